#!/usr/bin/env bash
# C++ member-call binding on googletest's sources (Debian's googletest
# package, /usr/src/googletest), measured against clang's own parse of the
# same code with the same include folders: per context (this, object,
# Class::) the share of calls of members of googletest's own classes that
# lead to a member of the right class (all of them, then those written at
# their site, not made by a macro's body), every wrong binding, and a sample of
# 200 bound calls with their source lines to check by hand.
# Target: at least 90% right in each context, no wrong binding.
#
#   bench/cpp-binding-bench.sh [build-dir]
#
# Needs the googletest and clang packages (scripts/install-deps.sh installs
# what is missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
measure=binding
. "$root/bench/cpp-gtest-common.sh"
echo "clang: $(wc -l < "$work/truth.tsv") calls of googletest's own members"
"$work/cpp_binding_bench" "$work/gtest.kdb" "$work/truth.tsv" 200
