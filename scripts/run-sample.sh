#!/usr/bin/env bash
# Installs what is needed, builds Kenwise (Release) and analyses the bundled
# sample project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF
cmake --build build -j "$(nproc)"
build/bin/linux/kenc -kdc sample/sample.kdc
build/bin/linux/kenreport -kdc sample/sample.kdc
build/bin/linux/kenreport -kdc sample/sample.kdc -metric sample/sample.csv
echo
echo "Database:      sample/sample.kdb"
echo "HTML reports:  open sample/html/index.html in a browser"
echo "Text reports:  sample/sample.txt"
echo "Metrics file:  sample/sample.csv"
