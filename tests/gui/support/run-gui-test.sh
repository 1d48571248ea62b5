#!/usr/bin/env bash
# Runs one GUI test program on the X display that is there, or under a
# private Xvfb when there is none. Fonts come from the tests' own fontconfig
# file (the test main sets it too), whatever fonts the machine has.
set -euo pipefail
mkdir -p "$(dirname "$1")/../screens"
export FONTCONFIG_FILE
FONTCONFIG_FILE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fonts.conf"
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
