#!/usr/bin/env bash
# Macro chain benchmark: a source defines 100,000 object-like macros each
# naming the next (#define m0 m1 ... #define m99999 42) and uses m0 a given
# number of times (100 by default, so that the uses outweigh the noise of a
# busy machine); kenc analyses it once without uses and once with them.
# Prints both times and the time per use. Target: under one second per use
# (the whole chain expands in linear time).
#
# Usage: bash bench/macro-chain.sh [uses] [chain length]
#   KENC=path/to/kenc     use this kenc instead of building one (Release)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
uses=${1:-100}
length=${2:-100000}
if [ -z "${KENC:-}" ]; then
  cmake -S "$here" -B "$here/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKENWISE_TESTS=OFF >/dev/null
  cmake --build "$here/build-bench" -j4 --target kenc >/dev/null
  KENC="$here/build-bench/bin/linux/kenc"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kenwise-chain.XXXXXX")
trap 'rm -rf "$work"' EXIT
awk -v n="$length" 'BEGIN {
  for (i = 0; i < n; i++) printf "#define m%d %s\n", i, (i + 1 < n ? "m" (i + 1) : "42")
}' > "$work/defs.h"
cp "$work/defs.h" "$work/none.c"
{ cat "$work/defs.h"; for i in $(seq 1 "$uses"); do echo "int x$i = m0;"; done; } > "$work/uses.c"
seconds() {
  local start end
  start=$(date +%s.%N)
  "$KENC" -q -db "$work/out.kdb" "$1" >/dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}
t0=$(seconds "$work/none.c")
t1=$(seconds "$work/uses.c")
awk -v t0="$t0" -v t1="$t1" -v u="$uses" -v n="$length" 'BEGIN {
  per = (t1 - t0) / u
  printf "chain of %d macros: definitions only %.3f s, with %d uses %.3f s\n", n, t0, u, t1
  printf "per use: %.3f s (target < 1 s) %s\n", per, (per < 1 ? "ok" : "SLOW")
}'
