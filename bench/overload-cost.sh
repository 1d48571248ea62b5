#!/usr/bin/env bash
# Overload resolution cost: the time kenreport and kendiag take to open a
# database whose calls choose among many overloads of one name, against
# the same project with a name for each function (which costs no choice):
#   free       10,000 free overloads of one name, 10,000 calls
#   member     10,000 member overloads of one name, 10,000 calls
#   operator   500 classes each with an operator<<, 20,000 os << x
#   convert    1,000 classes each converting to bool, 20,000 functions
#              testing an object in a condition and with "!", against each
#              class converting to a pointer of its own (1,000 conversion
#              functions' names: "one" is operator bool, "distinct" these)
# (bench/overload_cost_gen.py writes them). Target: each "one name" time
# within 1.5x of its "distinct names" time, for kenreport and for kendiag.
#
#   bench/overload-cost.sh BIN-FOLDER [work-folder]
#
# BIN-FOLDER holds kenc, kenreport and kendiag (a Release build's
# bin/linux). Prints one line per input and program: seconds, one run each.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:?usage: $0 BIN-FOLDER [work-folder]}" && pwd)
work=${2:-${TMPDIR:-/tmp}/kenwise-overload-cost}
mkdir -p "$work"

. "$here/bench-common.sh"

printf "%-18s %8s %10s %8s\n" input kenc kenreport kendiag
for input in free:10000:10000 member:10000:10000 operator:500:20000 convert:1000:20000; do
  IFS=: read -r shape n calls <<<"$input"
  for naming in one distinct; do
    dir="$work/$shape-$naming"
    if [ ! -f "$dir/db.kdb" ]; then
      rm -rf "$dir"
      python3 "$here/overload_cost_gen.py" "$shape-$naming" "$dir" "$n" "$calls"
      (cd "$dir" && "$bin/kenc" -q -db db.kdb types.h defs.cc use*.cc >/dev/null)
      kenc=$( (cd "$dir" && bench_seconds "$bin/kenc" -q -db again.kdb types.h defs.cc use*.cc) )
      echo "$kenc" >"$dir/kenc.time"
    fi
    report=$( (cd "$dir" && rm -f all.txt && bench_seconds "$bin/kenreport" -q -kdb db.kdb -text all.txt) )
    diag=$( (cd "$dir" && bench_seconds "$bin/kendiag" -q -db db.kdb -entity c0 -view XRef -ps out.ps) )
    printf "%-18s %8s %10s %8s\n" "$shape-$naming" "$(cat "$dir/kenc.time")" "$report" "$diag"
  done
done
