#!/usr/bin/env bash
# Tree diagram benchmark: the call graph of the function with the most
# callers on the glibc database that bench/glibc-bench.sh makes (or any
# database named), drawn by the shipped configuration's "Callby" view: every
# caller, level by level, loaded, laid out and styled, then read back
# through the canvas's getters for every node and edge. Target: under 1 s.
#
#   bench/tree-bench.sh [database] [build-dir]
# Default database: ${TMPDIR:-/tmp}/kenwise-bench/glibc.kdb (run
# bench/glibc-bench.sh first; it needs the glibc-source package).
#
# Measured (Release, glibc 2.36: 20,929 functions; printf has the most
# callers, 2,114): Callby tree 4,540 nodes and 8,505 edges in 26 columns,
# loaded, laid out and styled in 0.06 s, every node and edge read back in
# 1 ms; as a NonCrossing tree 8,506 nodes in 0.07 s.
set -euo pipefail
. "$(dirname "$0")/bench-common.sh"
bench_start "${1:-}" "${2:-}" kw_diagrams kw_database kw_analyzer kw_foundation
g++ -std=c++17 -O2 -I"$root" "$root/bench/tree_bench.cpp" \
    "$build/lib/libkw_diagrams.a" "$build/lib/libkw_database.a" "$build/lib/libkw_analyzer.a" \
    "$build/lib/libkw_database.a" "$build/lib/libkw_foundation.a" -o "$work/tree_bench"
# The shipped configuration, plus the Callby view laid out as a true tree
# (a node per call, so the most nodes the loader makes).
cfg="$work/bench.cfg"
cat "$root/conf/kenwise/configs/c.cfg" > "$cfg"
cat >> "$cfg" <<'CFG'
Tree VIEW "Callby NonCrossing" {
  StartEntity: Function;
  StartRelation: Callby;
  Relation: Callby;
  Title: "Callers of [name]";
  Layout: NonCrossing;
  ArrowDir: Up;
}
CFG
QMSHOME="$root" "$work/tree_bench" "$db" "$cfg"
