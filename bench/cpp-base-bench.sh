#!/usr/bin/env bash
# C++ base classes on a code base (googletest's sources and unit test unless
# CPP_PROJECT names another: bench/cpp-project-*.sh), measured against
# clang's own parse of the same code with the same include folders: for each
# base specifier of a class of the code base whose base is one of its
# classes, whether the database
# records the class clang resolves (by its names and defining file), and
# every class the database records as its own base.
# Target: at least 99% right, no class deriving from itself.
#
#   bench/cpp-base-bench.sh [build-dir]
#
#   CPP_PROJECT=juce-core bench/cpp-base-bench.sh build-bench
#
# Needs clang and the code base's packages (scripts/install-deps.sh installs
# what is missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
measures=base
project="${CPP_PROJECT:-}"
build="${1:-}"
. "$root/bench/cpp-measure-common.sh"
echo "clang: $(wc -l < "$work/truth-base.tsv") base specifiers naming the code base's own classes"
"$work/cpp_base_bench" "$work/project.kdb" "$work/truth-base.tsv"
