#!/usr/bin/env bash
# View list benchmark: how long the engine takes to build the locator's
# View and Top lists of every view group and to find the views applicable
# to an entity, on the glibc database that bench/glibc-bench.sh makes (or
# any database named). Target: each list and each entity under 2 seconds.
#
#   bench/view-bench.sh [database] [build-dir]
# Default database: ${TMPDIR:-/tmp}/kenwise-bench/glibc.kdb (run
# bench/glibc-bench.sh first; it needs the glibc-source package).
#
# Measured (Release, glibc 2.36: 14,363 files, 207,493 entities, shipped
# c.cfg with 16 view groups): slowest View/Top list 0.83 s ("Object
# References"), all 32 lists 4.1 s together, every group cache 1.5 s,
# views applicable to an entity 0.03 ms on average and 2 ms at most.
set -euo pipefail
. "$(dirname "$0")/bench-common.sh"
bench_start "${1:-}" "${2:-}" kw_diagrams kw_database kw_analyzer kw_foundation
g++ -std=c++17 -O2 -I"$root" "$root/bench/view_bench.cpp" \
    "$build/lib/libkw_diagrams.a" "$build/lib/libkw_database.a" "$build/lib/libkw_analyzer.a" \
    "$build/lib/libkw_database.a" "$build/lib/libkw_foundation.a" -o "$work/view_bench"
# The configuration is found below the source tree's conf/.
QMSHOME="$root" "$work/view_bench" "$db"
