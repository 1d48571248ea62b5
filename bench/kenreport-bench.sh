#!/usr/bin/env bash
# Report benchmark: kenreport writing every report of the glibc database
# that the analyzer benchmark (bench/glibc-bench.sh) builds: the alphabetic
# HTML set with annotated sources, all text reports in one file and the
# metrics file, in one run.
#
# Prints the wall-clock time, the peak resident memory (from /usr/bin/time
# -v) and the size of what was written. Target: under 60 s and 1 GB.
#
# Usage: bash bench/kenreport-bench.sh [work-folder]
#   The work folder is the analyzer benchmark's (default
#   ${TMPDIR:-/tmp}/kenwise-bench); its glibc.kdb is made first when missing.
#   KENREPORT=path/to/kenreport   use this kenreport instead of building one
#   SKIP_INSTALL=1                do not install the Debian packages
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-${TMPDIR:-/tmp}/kenwise-bench}
mkdir -p "$work"
work=$(cd "$work" && pwd)

if [ -z "${SKIP_INSTALL:-}" ]; then
  bash "$here/scripts/install-deps.sh" time
fi
command -v /usr/bin/time >/dev/null || { echo "missing: /usr/bin/time" >&2; exit 1; }

if [ ! -f "$work/glibc.kdb" ]; then
  [ -f "$here/bench/glibc-bench.sh" ] || { echo "no $work/glibc.kdb and no analyzer benchmark" >&2; exit 1; }
  bash "$here/bench/glibc-bench.sh" "$work"
fi

# A Release kenreport unless one was named.
if [ -z "${KENREPORT:-}" ]; then
  cmake -S "$here" -B "$here/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKENWISE_TESTS=OFF >/dev/null
  cmake --build "$here/build-bench" -j "$(nproc)" --target kenreport >/dev/null
  KENREPORT="$here/build-bench/bin/linux/kenreport"
fi
[ -x "$KENREPORT" ] || { echo "no kenreport at $KENREPORT" >&2; exit 1; }

out="$work/reports"
rm -rf "$out"
mkdir -p "$out"
status=0
(cd "$out" && /usr/bin/time -v -o "$work/kenreport.time" "$KENREPORT" -q \
   -kdb "$work/glibc.kdb" -html html -htmlalpha -text all.txt -metric metrics.csv) || status=$?

wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {
  n = split($2, t, ":"); s = 0
  for (i = 1; i <= n; i++) s = s * 60 + t[i]
  printf "%.2f", s }' "$work/kenreport.time")
rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/kenreport.time")
pages=$(find "$out/html" -type f | wc -l)
size=$(du -sk "$out" | awk '{ print $1 }')

echo "database: $(stat -c %s "$work/glibc.kdb") bytes ($work/glibc.kdb)"
echo "kenreport exit status: $status"
awk -v t="$wall" -v m="$rss" -v p="$pages" -v s="$size" 'BEGIN {
  printf "kenreport    %8.2f s  peak %7.1f MB  %d HTML pages, %.1f MB written\n", t, m / 1024, p, s / 1024
  printf "target: under 60 s (%s) and 1 GB (%s)\n", (t < 60 ? "met" : "MISSED"), (m < 1048576 ? "met" : "MISSED")
}'
[ "$status" -eq 0 ]
