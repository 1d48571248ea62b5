#!/usr/bin/env bash
# Runs one GUI test program on the X display that is there, or under a
# private Xvfb when there is none.
set -euo pipefail
mkdir -p "$(dirname "$1")/../screens"
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
