#!/usr/bin/env bash
# Installs what is needed, builds every program and test with the address and
# undefined-behaviour sanitizers, and runs the tests. KENWISE_TEST_BUILD names
# the build folder (default build-test), inside the tree or anywhere else.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${KENWISE_TEST_BUILD:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKENWISE_SANITIZE=ON
cmake --build "$build" -j "$(nproc)"
# Leaks fail the tests. The suppressions for the toolkit's own leaks
# (tests/lsan.supp) reach every test through ctest, and the programs they
# start inherit them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
# One X server for the whole run; the GUI tests take turns on it.
export NO_AT_BRIDGE=1
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
