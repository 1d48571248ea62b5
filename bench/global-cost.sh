#!/usr/bin/env bash
# Global object cost: the time kenc, kenreport and kendiag take on projects
# of N programs that each define an object of one name, g, of a class of
# their own, declared extern in a header of their own and used through it
# in a file that defines none (which g a use means is found through the
# headers its file includes), against the same projects with a name for
# each program's object (bench/global_cost_gen.py writes both), at
# N = 250, 500, 1,000. Target: each "one" time within 2x of its "distinct"
# time, growing with N as the "distinct" one does.
#
#   bench/global-cost.sh BIN-FOLDER [work-folder]
#
# BIN-FOLDER holds kenc, kenreport and kendiag (a Release build's
# bin/linux). Prints one line per input: seconds, one run each, and
# whether the last program's use reaches its own class's member.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:?usage: $0 BIN-FOLDER [work-folder]}" && pwd)
work=${2:-${TMPDIR:-/tmp}/kenwise-global-cost}
mkdir -p "$work"

. "$here/bench-common.sh"

printf "%-22s %8s %10s %8s\n" input kenc kenreport kendiag
for n in ${GLOBAL_COST_SIZES:-250 500 1000}; do
  for naming in one distinct; do
    dir="$work/global-$n-$naming"
    rm -rf "$dir"
    python3 "$here/global_cost_gen.py" "global-$naming" "$dir" "$n"
    kenc=$( (cd "$dir" && bench_seconds "$bin/kenc" -q -db db.kdb common.h h*.h d*.cc u*.cc) )
    report=$( (cd "$dir" && bench_seconds "$bin/kenreport" -q -kdb db.kdb -text all.txt) )
    diag=$( (cd "$dir" && bench_seconds "$bin/kendiag" -q -db db.kdb -entity "S$((n - 1))::get" -view Callby \
               -ps out.ps) )
    printf "%-22s %8s %10s %8s\n" "global-$n-$naming" "$kenc" "$report" "$diag"
    if grep -aq "use$((n - 1))" "$dir/out.ps"; then
      echo "  use$((n - 1)) calls S$((n - 1))::get"
    else
      echo "  use$((n - 1)) does not call S$((n - 1))::get"
    fi
  done
done
