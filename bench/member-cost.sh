#!/usr/bin/env bash
# Member lookup cost: the time kenc, kenreport and kendiag take on projects
# whose member calls and data member uses share one name across many
# classes, against the same projects with a name for each class's member
# (where a lookup by name finds the one class at once):
#   get N        N classes each with "int get() const", each called once
#                (N = 10,000, 20,000, 40,000)
#   field        32,000 structs with a data member v, each set once
#   operator     2,000 classes' operator<< used 80,000 times
#                (bench/overload_cost_gen.py writes it)
#   using N      N classes each bringing its own base's "int get() const"
#                in with "using Base::get;" beside its own get(int), each
#                called once as k.get() (N = 10,000, 20,000, 40,000)
#   chain        a chain of 66 classes deriving one from another, a member
#                of the first called through the last: the kendiag drawing
#                of the call's function shows the member it reaches
# (bench/member_cost_gen.py writes the others). Target: each "one" time
# within 2x of its "distinct" time, for kenreport and for kendiag.
#
#   bench/member-cost.sh BIN-FOLDER [work-folder]
#
# BIN-FOLDER holds kenc, kenreport and kendiag (a Release build's
# bin/linux). Prints one line per input: seconds, one run each.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:?usage: $0 BIN-FOLDER [work-folder]}" && pwd)
work=${2:-${TMPDIR:-/tmp}/kenwise-member-cost}
mkdir -p "$work"

. "$here/bench-common.sh"

printf "%-22s %8s %10s %8s\n" input kenc kenreport kendiag
for input in get:10000 get:20000 get:40000 field:32000 using:10000 using:20000 using:40000 operator:2000:80000 chain:66; do
  IFS=: read -r shape n calls <<<"$input"
  for naming in one distinct; do
    dir="$work/$shape-$n-$naming"
    rm -rf "$dir"
    if [ "$shape" = operator ]; then
      python3 "$here/overload_cost_gen.py" "$shape-$naming" "$dir" "$n" "$calls"
    else
      python3 "$here/member_cost_gen.py" "$shape-$naming" "$dir" "$n"
    fi
    kenc=$( (cd "$dir" && bench_seconds "$bin/kenc" -q -db db.kdb types.h defs.cc use*.cc) )
    report=$( (cd "$dir" && bench_seconds "$bin/kenreport" -q -kdb db.kdb -text all.txt) )
    diag=$( (cd "$dir" && bench_seconds "$bin/kendiag" -q -db db.kdb -entity c0 -view XRef -ps out.ps) )
    printf "%-22s %8s %10s %8s\n" "$shape-$n-$naming" "$kenc" "$report" "$diag"
    if [ "$shape" = chain ]; then
      # The call through the last class reaches the first class's member:
      # the drawing of that member shows c0 among its callers (a text
      # report lists a call by the member's bare name, reached or not).
      want=$([ "$naming" = one ] && echo "K0::get" || echo "K$((n - 1))::last")
      if (cd "$dir" && "$bin/kendiag" -q -db db.kdb -entity "$want" -view XRef -ps called.ps >/dev/null 2>&1 &&
          grep -aq 'Call .* c0)' called.ps); then
        echo "  c0 calls $want"
      else
        echo "  c0 does not call $want"
      fi
    fi
  done
done
