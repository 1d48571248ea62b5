#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (only where clang is installed) and,
# given a target name, runs it:
#   bash scripts/fuzz.sh [fuzz_reader|fuzz_pp|fuzz_project] [libFuzzer options]
# fuzz_reader starts from small databases that kenc writes here first; the
# other targets from the seed files in the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: apt-get install clang" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKENWISE_FUZZ=ON >/dev/null
# The targets, and kenc for the reader's seeds; nothing of the GUI.
targets=(kenc)
for src in tests/*/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"
if [ $# -eq 0 ]; then
  echo "Fuzz targets in build-fuzz/fuzz:"; ls build-fuzz/fuzz
  exit 0
fi
target=$1; shift
# New inputs go to a corpus folder in the build tree; the seeds in the
# source tree are only read.
mkdir -p "build-fuzz/corpus/$target"
corpus=("build-fuzz/corpus/$target")
# Small databases for the reader: kenc over a few one-file sources (under the
# length limit) and over the sample project's sources.
seed_databases() {
  local seeds=build-fuzz/seeds/fuzz_reader kenc=build-fuzz/bin/linux/kenc work
  mkdir -p "$seeds"
  work=$(mktemp -d "${TMPDIR:-/tmp}/kwfuzzseed.XXXXXX")
  printf 'int f(void) { return 1; }\n' > "$work/a.c"
  printf '#define M(x) ((x) + 1)\nstatic int g;\nint f(int a) { g = M(a); return g; }\n' > "$work/b.c"
  printf 'struct S { int a; };\ntypedef struct S T;\nT v;\nint h(T *p) { return p->a; }\n' > "$work/c.c"
  printf 'class C { public: int m(); int x; };\nint C::m() { return x; }\nnamespace N { int k; }\n' > "$work/d.cpp"
  printf 'int f(void);\nint u(void) { return f() + f(); }\n' > "$work/e.c"
  local s
  for s in a.c b.c c.c d.cpp e.c; do
    "$kenc" -q -db "$seeds/${s%.*}.kdb" "$work/$s" >/dev/null 2>&1 || true
  done
  "$kenc" -q -db "$seeds/ab.kdb" "$work/a.c" "$work/b.c" >/dev/null 2>&1 || true
  "$kenc" -q -db "$seeds/sample.kdb" -i sample/include sample/src/*.c sample/src/*.cpp >/dev/null 2>&1 || true
  rm -rf "$work"
  ls "$seeds"/*.kdb >/dev/null 2>&1 || { echo "kenc wrote no seed databases" >&2; exit 1; }
}
case "$target" in
  fuzz_pp) corpus+=(tests/analyzer/data/pp) ;;
  fuzz_config) corpus+=(conf/kenwise/configs tests/diagrams/data/config) ;;
  fuzz_reader) seed_databases; corpus+=(build-fuzz/seeds/fuzz_reader) ;;
  fuzz_project)
    # The sample project file and the shipped compiler definitions as seeds.
    mkdir -p build-fuzz/seeds/fuzz_project
    cp sample/sample.kdc conf/kenwise/compilers/*.cfg build-fuzz/seeds/fuzz_project/
    corpus+=(tests/project/data/fuzz build-fuzz/seeds/fuzz_project) ;;
esac
# Crashes, leaks and slow inputs go to the build tree, not the current folder.
mkdir -p "build-fuzz/artifacts/$target"
exec "build-fuzz/fuzz/$target" -max_len=4096 -artifact_prefix="build-fuzz/artifacts/$target/" "$@" "${corpus[@]}"
