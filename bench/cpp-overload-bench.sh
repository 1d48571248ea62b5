#!/usr/bin/env bash
# C++ overload binding on a code base (googletest's sources and unit test
# unless CPP_PROJECT names another: bench/cpp-project-*.sh), measured
# against clang's own parse of the same code with the same include folders:
# for each call site whose callee is a function or method of the code base
# of an overload set (two
# or more functions of one name in one class or namespace, function templates
# counted; a class template's specialization is a class of its own), the
# share where the database's call reaches the overload clang picked, another
# overload of the set, or another entity or none: all sites, those written
# at their site (not made by a macro's body), the same two of calls that name
# the function, then operators written as such; how many of the sites not
# right need a template's arguments to decide. Also the overloads clang
# calls at their site that no call in the database reaches, the
# wrong-overload sites and the named calls reaching another entity or none,
# LIMIT of each (default 100).
#
# A database function is matched to clang's by its name and the file and line
# of a declaration or definition it records, which holds however the two
# spell types; the parameter list of its long name ("Store::Add(int)")
# decides only between functions of the name on one line
# (bench/cpp_overload_bench.cpp says more).
#
#   bench/cpp-overload-bench.sh [build-dir] [limit]
#
#   CPP_PROJECT=juce-core bench/cpp-overload-bench.sh build-bench
#
# Needs clang and the code base's packages (scripts/install-deps.sh installs
# what is missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
measures=overload
project="${CPP_PROJECT:-}"
build="${1:-}"
. "$root/bench/cpp-measure-common.sh"
echo "clang: $(grep '^call' "$work/truth-overload.tsv" | cut -f1-10 | sort -u | wc -l) calls of the code base's own functions"
"$work/cpp_overload_bench" "$work/project.kdb" "$work/truth-overload.tsv" "${2:-100}"
