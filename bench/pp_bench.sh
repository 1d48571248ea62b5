#!/usr/bin/env bash
# Preprocessor benchmark over the real headers of this machine.
#
#   bench/pp_bench.sh [build-dir] [files]
#
# Builds the libraries in build-dir (default build-bench, Release) and a small
# driver, generates `files` C and C++ sources (default 200) that include
# common C and C++ system headers, and analyses them in one run, first with
# the include cache on, then off. Prints files, tokens and time per file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
files="${2:-200}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kw_analyzer kw_database kw_foundation >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O2 -I"$root" "$root/bench/pp_bench.cpp" \
    "$build/lib/libkw_analyzer.a" "$build/lib/libkw_database.a" "$build/lib/libkw_analyzer.a" \
    "$build/lib/libkw_foundation.a" -o "$work/pp_bench"

gccver="$(ls /usr/lib/gcc/x86_64-linux-gnu | sort -V | tail -1)"
inc=(-I "/usr/lib/gcc/x86_64-linux-gnu/$gccver/include" -I /usr/local/include
     -I /usr/include/x86_64-linux-gnu -I /usr/include)
cppinc=(-I "/usr/include/c++/$gccver" -I "/usr/include/x86_64-linux-gnu/c++/$gccver"
        -I "/usr/include/c++/$gccver/backward")
cheaders="stdio.h stdlib.h string.h stdint.h errno.h math.h time.h unistd.h fcntl.h signal.h pthread.h"
cppheaders="vector string map unordered_map memory algorithm iostream sstream functional thread"
srcs=()
for i in $(seq 1 "$files"); do
  if (( i % 2 )); then
    f="$work/s$i.c"
    { for h in $cheaders; do echo "#include <$h>"; done; echo "int f$i(void) { return EOF + EXIT_FAILURE; }"; } >"$f"
  else
    f="$work/s$i.cpp"
    { for h in $cheaders; do echo "#include <$h>"; done
      for h in $cppheaders; do echo "#include <$h>"; done
      echo "int f$i() { return EOF; }"; } >"$f"
  fi
  srcs+=("$f")
done
echo "include cache on:"
"$work/pp_bench" 1 "${srcs[@]}" "${cppinc[@]}" "${inc[@]}"
echo "include cache off:"
"$work/pp_bench" 0 "${srcs[@]}" "${cppinc[@]}" "${inc[@]}"
