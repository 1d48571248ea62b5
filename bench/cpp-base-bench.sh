#!/usr/bin/env bash
# C++ base classes on googletest's sources (Debian's googletest package,
# /usr/src/googletest), measured against clang's own parse of the same code
# with the same include folders: for each base specifier of a class of
# googletest whose base is a class of googletest, whether the database
# records the class clang resolves (by its names and defining file), and
# every class the database records as its own base.
# Target: at least 99% right, no class deriving from itself.
#
#   bench/cpp-base-bench.sh [build-dir]
#
# Needs the googletest and clang packages (scripts/install-deps.sh installs
# what is missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
src=/usr/src/googletest
if [ -z "${SKIP_INSTALL:-}" ]; then
  bash "$root/scripts/install-deps.sh" googletest clang
fi
[ -d "$src/googletest/src" ] || { echo "googletest sources are not installed ($src)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kenc kw_database kw_analyzer kw_foundation >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O2 -I"$root" "$root/bench/cpp_base_bench.cpp" \
    "$build/lib/libkw_database.a" "$build/lib/libkw_analyzer.a" "$build/lib/libkw_database.a" \
    "$build/lib/libkw_foundation.a" -o "$work/cpp_base_bench"

# The project: googletest's and googlemock's own sources and headers, read
# as C++, with the include folders clang is given below. The *-all.cc files
# only include the others.
(cd "$src" && find "$src/googletest/src" "$src/googletest/include" "$src/googlemock/src" \
   "$src/googlemock/include" -type f \( -name '*.cc' -o -name '*.h' \) ! -name '*-all.cc' | LC_ALL=C sort) \
   > "$work/sources.lst"
gcc_inc=$(dirname "$(gcc -print-libgcc-file-name)")/include
cat > "$work/gtest.kdc" <<KDC
DbFilename:gtest.kdb
SourceListfile:sources.lst
Includes:$src/googletest/include
Includes:$src/googletest
Includes:$src/googlemock/include
Includes:$src/googlemock
Includes:/usr/include/c++/$(gcc -dumpversion)
Includes:/usr/include/x86_64-linux-gnu/c++/$(gcc -dumpversion)
Includes:$gcc_inc
Includes:/usr/include/x86_64-linux-gnu
Includes:/usr/include
Language:2
LanguageExtC:c
LanguageExtCpp:cc h
KDC
(cd "$work" && /usr/bin/time -f "kenc: %e s, peak %M KiB" "$build/bin/linux/kenc" -kdc gtest.kdc -q)

inc=(-I"$src/googletest/include" -I"$src/googletest" -I"$src/googlemock/include" -I"$src/googlemock")
for tu in googletest/src/gtest-all.cc googlemock/src/gmock-all.cc; do
  python3 "$root/bench/cpp-base-truth.py" "$src" testing "$tu" "${inc[@]}"
done | LC_ALL=C sort -u > "$work/truth.tsv"
echo "clang: $(wc -l < "$work/truth.tsv") base specifiers naming googletest's own classes"
"$work/cpp_base_bench" "$work/gtest.kdb" "$work/truth.tsv"
