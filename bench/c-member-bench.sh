#!/usr/bin/env bash
# C data member references on a code base (a multimedia library's example
# programs with its headers unless C_PROJECT names another:
# bench/c-project-*.sh),
# measured against clang's own parse of the same code with the same include
# folders: of the member expressions (`p->x`, `s.a.b`, `arr[i].x`, the call
# through a function-pointer member) whose member is a field of a struct or
# union the code base declares, the share whose reference in the database
# reaches the member object declared where clang's field is (right), another
# declared entity (wrong), or an unknown member or nothing (other), for
# every site and for those written at their site (not made by a macro's
# body); the sites not right, LIMIT of them (default 100), with what the
# database reached, to OUT/sites-<code base>.txt. The code bases in
# C_HELD_OUT (default curl and libssh: the ones no binding work is tuned on) get their
# figures only: their listing holds its count and no site.
#
#   bench/c-member-bench.sh [build-dir] [out-dir]
#
#   C_PROJECT=curl bench/c-member-bench.sh build-bench /tmp/members
#
# out-dir defaults to a temporary folder, named at the end. Needs clang and
# the code base's packages (scripts/install-deps.sh installs what is
# missing). CPP_TRUTH_CACHE, CPP_MEASURE_WORK and TRUTH_JOBS serve as in the
# C++ measures (bench/cpp-measure-common.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lang=c
measures=member
project="${C_PROJECT:-ffmpeg}"
limit="${LIMIT:-100}"
for held in ${C_HELD_OUT-curl libssh}; do
  [ "$held" != "$project" ] || limit=0
done
build="${1:-}"
out="${2:-}"
[ -n "$out" ] || out="$(mktemp -d)"
out="$(realpath -m "$out")"
mkdir -p "$out"
start=$(date +%s)
. "$root/bench/cpp-measure-common.sh"
echo "clang: $(wc -l < "$work/truth-member.tsv") references of the code base's own data members"
"$work/c_member_bench" "$work/project.kdb" "$work/truth-member.tsv" "$out/sites-$project.txt" "$limit"
echo "sites not right: $out/sites-$project.txt; measured in $(( $(date +%s) - start )) s"
