#!/usr/bin/env bash
# C++ member-call binding on a code base (googletest's sources and unit test
# unless CPP_PROJECT names another: bench/cpp-project-*.sh), measured
# against clang's own parse of the same code with the same include folders:
# per context (this, object, Class::) the share of calls of members of the
# code base's own classes that
# lead to a member of the right class (all of them, then those written at
# their site, not made by a macro's body), every wrong binding, and a sample of
# 200 bound calls with their source lines to check by hand.
# Target: at least 90% right in each context, no wrong binding.
#
#   bench/cpp-binding-bench.sh [build-dir]
#
#   CPP_PROJECT=juce-core bench/cpp-binding-bench.sh build-bench
#
# Needs clang and the code base's packages (scripts/install-deps.sh installs
# what is missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
measures=binding
project="${CPP_PROJECT:-}"
build="${1:-}"
. "$root/bench/cpp-measure-common.sh"
echo "clang: $(wc -l < "$work/truth-binding.tsv") calls of the code base's own members"
"$work/cpp_binding_bench" "$work/project.kdb" "$work/truth-binding.tsv" 200
