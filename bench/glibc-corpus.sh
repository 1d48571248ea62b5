#!/usr/bin/env bash
# Analyses every .c file of the glibc sources with the analyzer built under the
# address and undefined-behaviour sanitizers, and prints files per second and
# the number of files in which the scanner had to drop a token.
#
# Needs Debian's glibc-source package (as root: apt-get install glibc-source),
# which puts /usr/src/glibc/glibc-<version>.tar.xz on the machine; this script
# unpacks it once into the build folder.
#   KENWISE_GLIBC_DIR  use an already unpacked tree instead
#   KENWISE_SLOW_BUILD build folder (default build-slow)
#   KENWISE_CORPUS_RELEASE=1  an optimised build without sanitizers, for speed
#                      figures (default folder then build-slow-rel)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${KENWISE_CORPUS_RELEASE:-0}" = 1 ]; then
  build=${KENWISE_SLOW_BUILD:-build-slow-rel}
  flags=(-DCMAKE_BUILD_TYPE=Release -DKENWISE_SANITIZE=OFF)
else
  build=${KENWISE_SLOW_BUILD:-build-slow}
  flags=(-DCMAKE_BUILD_TYPE=Debug -DKENWISE_SANITIZE=ON)
fi
if [ -z "${KENWISE_GLIBC_DIR:-}" ]; then
  # shellcheck source=bench/bench-common.sh
  source bench/bench-common.sh
  bench_glibc_src "$PWD/$build/corpus"
  export KENWISE_GLIBC_DIR="$src"
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" -DKENWISE_SLOW_TESTS=ON
cmake --build "$build" -j4 --target analyzer_slow_glibc
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
"$build/tests/analyzer_slow_glibc"
