#!/usr/bin/env bash
# Entity locator benchmark on a large database (the glibc one that
# bench/glibc-bench.sh makes): building the locator index in each sort order
# (a sort by each column), text filters in each match mode and a selection
# filter. Target: each step under one second.
#
#   bench/locator-bench.sh [database.kdb] [build-dir]
#
# Without a database, the one glibc-bench.sh left in ${TMPDIR:-/tmp}/kenwise-bench
# is used (run that first; it takes a few minutes).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
db="${1:-${TMPDIR:-/tmp}/kenwise-bench/glibc.kdb}"
build="${2:-$root/build-bench}"
[ -f "$db" ] || { echo "no database at $db (run bench/glibc-bench.sh first)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kw_analyzer kw_database kw_foundation >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The locator's list logic and glue need no window: compiled straight in.
g++ -std=c++17 -O2 -I"$root" "$root/bench/locator_bench.cpp" "$root/gui/main/mainiloc.cpp" \
    "$root/gui/main/locatorlist.cpp" \
    "$build/lib/libkw_database.a" "$build/lib/libkw_analyzer.a" "$build/lib/libkw_database.a" \
    "$build/lib/libkw_foundation.a" -o "$work/locator_bench"
ls -l "$db" | awk '{ printf "database: %s (%s bytes)\n", $9, $5 }'
"$work/locator_bench" "$db"
