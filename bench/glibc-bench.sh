#!/usr/bin/env bash
# Analyzer benchmark: kenc over every .c and .h file of Debian's glibc-source
# package (glibc 2.36, about 14,000 files and 1.5 million lines), timed as a
# whole process beside a full unconditional cscope build (cscope -b -k -u) of
# the same file list.
#
# Prints both wall-clock times, their ratio, lines per second and the peak
# resident memory of each (from /usr/bin/time -v). Target: kenc no slower
# than 3 times cscope, peak memory under 512 MB.
#
# Usage: bash bench/glibc-bench.sh [work-folder]
#   KENC=path/to/kenc     use this kenc instead of building one (Release)
#   KENC_ARGS="..."       extra kenc arguments (e.g. "-i include")
#   SKIP_INSTALL=1        do not install the Debian packages
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-${TMPDIR:-/tmp}/kenwise-bench}
mkdir -p "$work"
work=$(cd "$work" && pwd)

if [ -z "${SKIP_INSTALL:-}" ]; then
  bash "$here/scripts/install-deps.sh" glibc-source cscope time xz-utils
fi
for tool in cscope /usr/bin/time tar; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

# A Release kenc unless one was named.
if [ -z "${KENC:-}" ]; then
  cmake -S "$here" -B "$here/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKENWISE_TESTS=OFF >/dev/null
  cmake --build "$here/build-bench" -j "$(nproc)" --target kenc >/dev/null
  KENC="$here/build-bench/bin/linux/kenc"
fi
[ -x "$KENC" ] || { echo "no kenc at $KENC" >&2; exit 1; }

# The glibc source tree, unpacked once.
# shellcheck source=bench/bench-common.sh
source "$here/bench/bench-common.sh"
bench_glibc_src "$work"

# The same sorted file list for both tools (C locale: byte order).
list="$work/files.txt"
(cd "$src" && find "$src" -type f \( -name '*.c' -o -name '*.h' \) | LC_ALL=C sort) > "$list"
files=$(wc -l < "$list")
lines=$(tr '\n' '\0' < "$list" | xargs -0 cat | wc -l)

# Seconds and peak KiB of one command, from /usr/bin/time -v.
measure() {
  local log=$1; shift
  /usr/bin/time -v -o "$log" "$@" >/dev/null
}
field() {
  case $2 in
    wall)
      awk -F': ' '/Elapsed \(wall clock\)/ {
        n = split($2, t, ":"); s = 0
        for (i = 1; i <= n; i++) s = s * 60 + t[i]
        printf "%.2f", s }' "$1" ;;
    rss)
      awk -F': ' '/Maximum resident set size/ { print $2 }' "$1" ;;
  esac
}

rm -f "$work/glibc.kdb" "$work/cscope.out"
# A warm-up read so that neither tool pays for a cold page cache.
tr '\n' '\0' < "$list" | xargs -0 cat >/dev/null

# shellcheck disable=SC2086
(cd "$work" && measure "$work/kenc.time" "$KENC" -q -db "$work/glibc.kdb" \
   -f "$list" ${KENC_ARGS:-})
(cd "$work" && measure "$work/cscope.time" cscope -b -k -u -i "$list" \
   -f "$work/cscope.out")

kt=$(field "$work/kenc.time" wall)
ct=$(field "$work/cscope.time" wall)
km=$(field "$work/kenc.time" rss)
cm=$(field "$work/cscope.time" rss)

echo "glibc source: $files files, $lines lines ($tarball)"
awk -v kt="$kt" -v ct="$ct" -v km="$km" -v cm="$cm" -v lines="$lines" 'BEGIN {
  printf "kenc         %8.2f s  %10.0f lines/s  peak %7.1f MB\n", kt, (kt > 0 ? lines / kt : 0), km / 1024
  printf "cscope -b    %8.2f s  %10.0f lines/s  peak %7.1f MB\n", ct, (ct > 0 ? lines / ct : 0), cm / 1024
  ratio = (ct > 0 ? kt / ct : 0)
  printf "ratio kenc/cscope: %.2f (target <= 3.00), kenc peak %s 512 MB\n", ratio, (km < 524288 ? "under" : "OVER")
}'
ls -l "$work/glibc.kdb" 2>/dev/null | awk '{ printf "database: %s bytes\n", $5 }' || true
