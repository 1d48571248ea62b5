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
. "$(dirname "$0")/bench-common.sh"
bench_start "${1:-}" "${2:-}" kw_analyzer kw_database kw_foundation
# The locator's list logic and glue need no window: compiled straight in.
g++ -std=c++17 -O2 -I"$root" "$root/bench/locator_bench.cpp" "$root/gui/main/mainiloc.cpp" \
    "$root/gui/main/locatorlist.cpp" \
    "$build/lib/libkw_database.a" "$build/lib/libkw_analyzer.a" "$build/lib/libkw_database.a" \
    "$build/lib/libkw_foundation.a" -o "$work/locator_bench"
ls -l "$db" | awk '{ printf "database: %s (%s bytes)\n", $9, $5 }'
"$work/locator_bench" "$db"
