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
bench_start "${1:-}" "${2:-}" kw_gui_main kw_diagrams kw_project kw_reports kw_analyzer kw_database kw_foundation
# The locator's list logic asks the engine facade of the main window's room,
# which needs no window: that room's library is linked, no other.
libs=()
for l in kw_gui_main kw_diagrams kw_project kw_reports kw_analyzer kw_database kw_foundation; do
  libs+=("$build/lib/lib$l.a")
done
# shellcheck disable=SC2046
g++ -std=c++17 -O2 -I"$root" $(wx-config --cxxflags) "$root/bench/locator_bench.cpp" \
    -Wl,--start-group "${libs[@]}" -Wl,--end-group $(wx-config --libs) $(pkg-config --libs gtk+-3.0) \
    -o "$work/locator_bench"
ls -l "$db" | awk '{ printf "database: %s (%s bytes)\n", $9, $5 }'
"$work/locator_bench" "$db"
