#!/usr/bin/env bash
# Compares the kenc of this tree with the kenc of another revision: both are
# built in Release, run in alternating pairs over the glibc file list that
# bench/glibc-bench.sh leaves behind (reference, new, reference, new, ...),
# and their databases are compared byte for byte, on glibc and on the sample
# project. On a machine shared with other work only alternating runs give
# figures worth comparing; the medians are printed.
#
# Usage: bash bench/kenc-compare.sh [revision] [pairs]
#   revision  the reference (default main)
#   pairs     number of alternating pairs (default 3)
#   KENC_REF, KENC_NEW  compare these two kenc programs instead (each of a
#                      build folder of its own tree, bin/linux/kenc): nothing
#                      is built, revision is ignored
#   KENWISE_BENCH_DIR  the folder bench/glibc-bench.sh used (default
#                      ${TMPDIR:-/tmp}/kenwise-bench)
# Exit status 1 when a database differs.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
rev=${1:-main}
pairs=${2:-3}
data=${KENWISE_BENCH_DIR:-${TMPDIR:-/tmp}/kenwise-bench}
list="$data/files.txt"
[ -f "$list" ] || { echo "no file list at $list (run bench/glibc-bench.sh first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both programs are built from a tree of their own under one parent, so that
# each finds its compiler definitions the same way.
build() {
  local src=$1 out=$2
  cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
  cmake --build "$out" -j3 --target kenc >/dev/null
}
if [ -n "${KENC_REF:-}" ] || [ -n "${KENC_NEW:-}" ]; then
  ref=$(realpath "${KENC_REF:?KENC_REF and KENC_NEW go together}")
  new=$(realpath "${KENC_NEW:?KENC_REF and KENC_NEW go together}")
  for bin in "$ref" "$new"; do [ -x "$bin" ] || { echo "no kenc at $bin" >&2; exit 1; }; done
else
  mkdir -p "$work/ref-src"
  git -C "$here" archive "$rev" | tar -x -C "$work/ref-src"
  build "$work/ref-src" "$work/ref-build"
  build "$here" "$here/build-bench"
  ref="$work/ref-build/bin/linux/kenc"
  new="$here/build-bench/bin/linux/kenc"
fi

# One timed run: wall and user+system seconds, peak KiB.
run() {
  local bin=$1 db=$2
  rm -f "$db"
  (cd "$work" && /usr/bin/time -f "%e %U %S %M" -o "$db.time" "$bin" -q -db "$db" -f "$list" >/dev/null 2>&1)
  awk '{ printf "%.2f %.2f %d\n", $1, $2 + $3, $4 }' "$db.time"
}
: >"$work/ref.runs"
: >"$work/new.runs"
for i in $(seq 1 "$pairs"); do
  run "$ref" "$work/ref.kdb" >>"$work/ref.runs"
  run "$new" "$work/new.kdb" >>"$work/new.runs"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
for which in ref new; do
  wall=$(cut -d' ' -f1 "$work/$which.runs" | median)
  cpu=$(cut -d' ' -f2 "$work/$which.runs" | median)
  peak=$(cut -d' ' -f3 "$work/$which.runs" | sort -n | tail -n 1)
  printf "%-4s median wall %6.2f s  cpu %6.2f s  peak %7.1f MB  (%s pairs)\n" "$which" "$wall" "$cpu" \
    "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$pairs"
done

status=0
if cmp -s "$work/ref.kdb" "$work/new.kdb"; then echo "glibc databases: identical"; else echo "glibc databases: DIFFER"; status=1; fi

# The sample project, analysed in one folder by each program in turn (the
# database records the project's folder).
sample() {
  rm -rf "$work/sample"
  cp -r "$here/sample" "$work/sample"
  rm -f "$work/sample/"*.kdb
  (cd "$work/sample" && "$1" -kdc sample.kdc -q >/dev/null 2>&1)
  mv "$work/sample/sample.kdb" "$2"
}
sample "$ref" "$work/sample-ref.kdb"
sample "$new" "$work/sample-new.kdb"
if cmp -s "$work/sample-ref.kdb" "$work/sample-new.kdb"; then echo "sample databases: identical"; else echo "sample databases: DIFFER"; status=1; fi
exit $status
