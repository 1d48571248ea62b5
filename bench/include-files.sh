#!/usr/bin/env bash
# Include graph against the compiler: how many of glibc's headers the
# database draws with the includers the compiler itself finds, for the kenc
# and resolver of a reference revision and of this tree.
#
# glibc (Debian's glibc-source, unpacked as bench/glibc-bench.sh does) is
# analysed with the include folders of an x86-64 Linux build of glibc, in the
# order its makefiles give them, by each kenc. A sample of its sources (every
# n-th .c file of the sorted list, 200 by default) is run through
# `gcc -M -MG -H` with the same folders: the lines of depth one are the
# headers each source includes itself, as the preprocessor resolved them
# (-MG lets it go on past a header that a configured build would generate).
# Only headers inside the glibc tree count. bench/include_files.cpp, built
# against each tree's libraries, prints the includers the database gives each
# file by full path. Printed, reference -> this tree:
#   - headers the sample includes whose includers among the sample are
#     exactly those the compiler shows ("right");
#   - of those, headers the database draws with no includer at all;
#   - include pairs (source, header) of the compiler's the database shows;
#   - base names that name headers in more than one folder of glibc.
#
# Usage: bash bench/include-files.sh [work-folder] [sample-size]
#   REF_BUILD, NEW_BUILD  Release build folders (bin/linux/kenc and lib/) of
#                         the reference and of this tree; without them both
#                         are built: the reference from revision REV (default
#                         main) into a temporary folder, this tree into
#                         build-bench
#   KENWISE_BENCH_DIR     see bench/glibc-bench.sh (the work folder default)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-${KENWISE_BENCH_DIR:-${TMPDIR:-/tmp}/kenwise-bench}}
sample=${2:-200}
mkdir -p "$work"
work=$(cd "$work" && pwd)
# shellcheck source=bench/bench-common.sh
source "$here/bench/bench-common.sh"
bench_glibc_src "$work"
list="$work/files.txt"
[ -f "$list" ] || (cd "$src" && find "$src" -type f \( -name '*.c' -o -name '*.h' \) | LC_ALL=C sort) >"$list"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

build() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
  cmake --build "$2" -j3 --target kenc >/dev/null
}
if [ -z "${REF_BUILD:-}" ]; then
  mkdir -p "$tmp/ref-src"
  git -C "$here" archive "${REV:-main}" | tar -x -C "$tmp/ref-src"
  build "$tmp/ref-src" "$tmp/ref-build"
  REF_BUILD="$tmp/ref-build"
fi
if [ -z "${NEW_BUILD:-}" ]; then
  build "$here" "$here/build-bench"
  NEW_BUILD="$here/build-bench"
fi

# The include folders of glibc's x86-64 Linux build, in its order.
folders=(include sysdeps/unix/sysv/linux/x86_64/64 sysdeps/unix/sysv/linux/x86_64 sysdeps/unix/sysv/linux/x86
  sysdeps/x86/nptl sysdeps/unix/sysv/linux/wordsize-64 sysdeps/x86_64/nptl sysdeps/unix/sysv/linux/include
  sysdeps/unix/sysv/linux sysdeps/nptl sysdeps/pthread sysdeps/gnu sysdeps/unix/inet sysdeps/unix/sysv
  sysdeps/unix/x86_64 sysdeps/unix sysdeps/posix sysdeps/x86_64/64 sysdeps/x86_64/fpu/multiarch sysdeps/x86_64/fpu
  sysdeps/x86/fpu sysdeps/x86_64/multiarch sysdeps/x86_64 sysdeps/x86 sysdeps/ieee754/float128
  sysdeps/ieee754/ldbl-96/include sysdeps/ieee754/ldbl-96 sysdeps/ieee754/dbl-64 sysdeps/ieee754/flt-32
  sysdeps/wordsize-64 sysdeps/ieee754 sysdeps/generic . libio)
kargs=()
gargs=()
for d in "${folders[@]}"; do
  kargs+=(-i "$src/$d")
  gargs+=(-I "$src/$d")
done

# The compiler's own resolution: depth-one headers of each sampled source.
grep '\.c$' "$list" | awk -v n="$sample" '{ a[NR] = $0 } END { s = NR / n; for (i = 0; i < n && i < NR; i++) print a[int(i * s) + 1] }' \
  >"$tmp/sample.txt"
gccinc=$(gcc -print-file-name=include)
while read -r f; do
  (cd "$(dirname "$f")" && gcc -M -MG -H -w -nostdinc "${gargs[@]}" -isystem "$gccinc" -isystem /usr/include "$f" \
     2>&1 >/dev/null || true) | awk -v f="$f" '/^\. / { print substr($0, 3) "\t" f }'
done <"$tmp/sample.txt" >"$tmp/truth.tsv"

# Each tree: its kenc's database and the include graph its resolver draws.
for which in ref new; do
  b=$REF_BUILD
  [ "$which" = new ] && b=$NEW_BUILD
  tree=$here
  [ "$which" = ref ] && [ -d "$tmp/ref-src" ] && tree=$tmp/ref-src
  (cd "$tmp" && "$b/bin/linux/kenc" -q -db "$tmp/$which" -f "$list" "${kargs[@]}" >/dev/null 2>&1)
  g++ -std=c++17 -O2 -I"$tree" "$here/bench/include_files.cpp" -o "$tmp/dump-$which" \
    "$b/lib/libkw_database.a" "$b/lib/libkw_analyzer.a" "$b/lib/libkw_database.a" "$b/lib/libkw_foundation.a"
  "$tmp/dump-$which" "$tmp/$which.kdb" >"$tmp/graph-$which.tsv"
  ls -l "$tmp/$which.kdb" | awk -v w="$which" '{ print w " database: " $5 " bytes" }'
done

python3 - "$src" "$tmp/sample.txt" "$tmp/truth.tsv" "$tmp/graph-ref.tsv" "$tmp/graph-new.tsv" "$list" <<'EOF'
import os, sys
from collections import defaultdict
src, sample_file, truth_file, ref_file, new_file, list_file = sys.argv[1:]
src = os.path.normpath(src)
sample = {os.path.normpath(l.rstrip('\n')) for l in open(sample_file)}
truth = defaultdict(set)
for line in open(truth_file):
    h, s = line.rstrip('\n').split('\t')
    h = os.path.normpath(os.path.join(os.path.dirname(s), h))
    if h.startswith(src + '/'):
        truth[h].add(os.path.normpath(s))
def graph(path):
    g = defaultdict(set)
    for line in open(path):
        h, i = line.rstrip('\n').split('\t')
        g[h]
        if i:
            g[h].add(i)
    return g
pairs = sum(len(v) for v in truth.values())
print(f"sample: {len(sample)} sources; the compiler shows {len(truth)} headers of glibc included, {pairs} include pairs")
rows = []
for name, path in (("ref", ref_file), ("new", new_file)):
    g = graph(path)
    right = sum(1 for h, s in truth.items() if (g.get(h, set()) & sample) == s)
    none = sum(1 for h in truth if not g.get(h))
    found = sum(len(g.get(h, set()) & s) for h, s in truth.items())
    rows.append((right, none, found))
    if name == "new":
        # A few headers still drawn otherwise, with the includers the
        # compiler does not show (an include in a region the compiler
        # skips, a header found elsewhere).
        wrong = sorted(h for h, s in truth.items() if (g.get(h, set()) & sample) != s)
        for h in wrong[:8]:
            extra = sorted(g.get(h, set()) & sample - truth[h])
            missing = sorted(truth[h] - g.get(h, set()))
            cut = lambda p: p[len(src) + 1:] if p.startswith(src + '/') else p
            print(f"  still otherwise: {cut(h)}: extra {[cut(x) for x in extra[:3]]} missing {[cut(x) for x in missing[:3]]}")
print(f"headers with the compiler's includers: {rows[0][0]} -> {rows[1][0]} of {len(truth)}")
print(f"headers the compiler shows included that have no includer: {rows[0][1]} -> {rows[1][1]}")
print(f"include pairs shown: {rows[0][2]} -> {rows[1][2]} of {pairs}")
names = defaultdict(set)
for l in open(list_file):
    p = l.rstrip('\n')
    if p.endswith('.h'):
        names[os.path.basename(p)].add(os.path.dirname(p))
print(f"header base names in more than one folder: {sum(1 for v in names.values() if len(v) > 1)}")
EOF
