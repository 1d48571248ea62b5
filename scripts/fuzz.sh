#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (only where clang is installed) and,
# given a target name, runs it: bash scripts/fuzz.sh [fuzz_reader|fuzz_pp] [libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: apt-get install clang" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKENWISE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"
if [ $# -eq 0 ]; then
  echo "Fuzz targets in build-fuzz/fuzz:"; ls build-fuzz/fuzz
  exit 0
fi
target=$1; shift
# New inputs go to a corpus folder in the build tree; the seeds in the
# source tree are only read.
mkdir -p "build-fuzz/corpus/$target"
corpus=("build-fuzz/corpus/$target")
case "$target" in
  fuzz_pp) corpus+=(tests/analyzer/data/pp) ;;
  fuzz_config) corpus+=(conf/kenwise/configs tests/diagrams/data/config) ;;
esac
exec "build-fuzz/fuzz/$target" -max_len=4096 "$@" "${corpus[@]}"
