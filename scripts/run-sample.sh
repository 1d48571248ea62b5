#!/usr/bin/env bash
# Installs what is needed, builds Kenwise (Release) and analyses the bundled
# sample project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF
cmake --build build -j "$(nproc)"
if [ -x build/bin/linux/kenc ] && [ -f sample/sample.kdc ]; then
  build/bin/linux/kenc -kdc sample/sample.kdc
fi
