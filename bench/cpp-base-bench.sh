#!/usr/bin/env bash
# C++ base classes on googletest's sources (Debian's googletest package,
# /usr/src/googletest), measured against clang's own parse of the same code
# with the same include folders: for each base specifier of a class of
# googletest whose base is a class of googletest, whether the database
# records the class clang resolves (by its names and defining file), and
# every class the database records as its own base.
# Target: at least 99% right, no class deriving from itself.
#
#   bench/cpp-base-bench.sh [build-dir]
#
# Needs the googletest and clang packages (scripts/install-deps.sh installs
# what is missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
measure=base
. "$root/bench/cpp-gtest-common.sh"
echo "clang: $(wc -l < "$work/truth.tsv") base specifiers naming googletest's own classes"
"$work/cpp_base_bench" "$work/gtest.kdb" "$work/truth.tsv"
