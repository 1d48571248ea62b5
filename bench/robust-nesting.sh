#!/usr/bin/env bash
# How the analyzer's time grows with input shapes that outside code can make
# as large as it likes: nested blocks, nested loops with blocks, and a macro
# whose nested arguments double at every level. Each shape is analysed at
# doubling sizes; the ratio column is the time against the previous size, so
# about 2 means linear growth, about 4 quadratic, and a macro level that
# doubles the time means the expansion is not bounded.
#
#   bash bench/robust-nesting.sh [build-folder]   (default: build-rel, an
#        optimised build: cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release)
#   ROBUST_NEST_TIMEOUT  seconds per run (default 120)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
kenc=$PWD/$build/bin/linux/kenc
[ -x "$kenc" ] || { echo "missing $kenc: build first" >&2; exit 1; }
tmo=${ROBUST_NEST_TIMEOUT:-120}
work=$(mktemp -d "${TMPDIR:-/tmp}/kwnest-XXXXXX")
trap 'rm -rf "$work"' EXIT

gen() {  # shape size -> C source on stdout
  python3 - "$1" "$2" <<'EOF'
import sys
shape, n = sys.argv[1], int(sys.argv[2])
if shape == 'blocks':
    print('int f(void) {' + '{' * n + '}' * n + '}')
elif shape == 'loops':
    print('void f(int a) { ' + 'while (a) {' * n + 'a--;' + '}' * n + ' }')
elif shape == 'doubling-macro':
    print('#define F(a) a a\nint x = ' + 'F(' * n + '1' + ')' * n + ';')
EOF
}

measure() {  # shape sizes...
  local shape=$1 prev="" n s e t rc
  shift
  for n in "$@"; do
    gen "$shape" "$n" > "$work/$shape.c"
    s=$(date +%s.%N)
    timeout "$tmo" "$kenc" -q -db "$work/out" "$work/$shape.c" > /dev/null 2>&1
    rc=$?
    e=$(date +%s.%N)
    t=$(echo "$e - $s" | bc)
    if [ "$rc" = 124 ]; then
      printf '%-15s %7d  timeout after %ss\n' "$shape" "$n" "$tmo"
      break
    fi
    if [ -n "$prev" ]; then
      printf '%-15s %7d  %7.2fs  ratio %.1f\n' "$shape" "$n" "$t" "$(echo "$t / $prev" | bc -l)"
    else
      printf '%-15s %7d  %7.2fs\n' "$shape" "$n" "$t"
    fi
    prev=$(echo "if ($t < 0.01) 0.01 else $t" | bc -l)
  done
}

measure blocks 5000 10000 20000 40000
measure loops 5000 10000 20000 40000
measure doubling-macro 16 18 20 22 24
