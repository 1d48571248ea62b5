#!/usr/bin/env bash
# Installs the Debian packages that building and testing Kenwise need.
# Idempotent and quick when everything is there; run as root (or via sudo).
set -euo pipefail
pkgs=(build-essential g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev)
# The GUI: wxWidgets 3.2 on GTK 3, and an X server and fonts for its tests
# (their fontconfig file, tests/gui/support/fonts.conf, reads DejaVu's folder).
pkgs+=(libwxgtk3.2-dev libgtk-3-dev xvfb xauth fonts-dejavu-core)
# The PostScript tests render with ghostscript and build a comma-decimal
# locale with localedef from the locales data.
pkgs+=(ghostscript locales)
# The tests of new files under a folder's default ACL set it with setfacl.
pkgs+=(acl)
pkgs+=("$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
