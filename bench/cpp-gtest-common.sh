# Shared by the C++ measures on googletest against clang
# (cpp-binding-bench.sh, cpp-base-bench.sh, cpp-overload-bench.sh). Sourced
# with $measure set to the measure's name: builds kenc and
# bench/cpp_${measure}_bench.cpp, analyses googletest's own sources and
# headers and its unit test into $work/gtest.kdb, and writes clang's truth
# (bench/cpp-${measure}-truth.py) for the library and the unit test to
# $work/truth.tsv. The caller prints and compares.
# Absolute: kenc runs in the work folder.
build="$(realpath -m "${1:-$root/build-bench}")"
src=/usr/src/googletest
if [ -z "${SKIP_INSTALL:-}" ]; then
  bash "$root/scripts/install-deps.sh" googletest clang
fi
[ -d "$src/googletest/src" ] || { echo "googletest sources are not installed ($src)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kenc kw_database kw_analyzer kw_foundation >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O2 -I"$root" "$root/bench/cpp_${measure}_bench.cpp" \
    "$build/lib/libkw_database.a" "$build/lib/libkw_analyzer.a" "$build/lib/libkw_database.a" \
    "$build/lib/libkw_foundation.a" -o "$work/cpp_${measure}_bench"

# The project: googletest's and googlemock's own sources and headers, read
# as C++, with the include folders clang is given below and the language
# level clang reads them at (bench/clangjson.py passes -std=c++17): the
# code googletest keeps for C++17 (its string_view printers and matchers)
# is then compiled for both. The *-all.cc files
# only include the others. googletest's own unit test joins them: it defines
# classes named as the library's in other namespaces (my_namespace::testing::
# Test) and derives hundreds of test classes from ::testing::Test.
unittest=googletest/test/gtest_unittest.cc
(cd "$src" && { find "$src/googletest/src" "$src/googletest/include" "$src/googlemock/src" \
   "$src/googlemock/include" -type f \( -name '*.cc' -o -name '*.h' \) ! -name '*-all.cc'; echo "$src/$unittest"; } \
   | LC_ALL=C sort) > "$work/sources.lst"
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
Defines:__cplusplus=201703L
Language:2
LanguageExtC:c
LanguageExtCpp:cc h
KDC
(cd "$work" && /usr/bin/time -f "kenc: %e s, peak %M KiB" "$build/bin/linux/kenc" -kdc gtest.kdc -q)

inc=(-I"$src/googletest/include" -I"$src/googletest" -I"$src/googlemock/include" -I"$src/googlemock")
# clang's truth: the library's own translation units and the unit test, each
# whole (its test classes are at global scope). The unit test's dump runs to
# gigabytes: the truth scripts read it as clang prints it.
for tu in googletest/src/gtest-all.cc googlemock/src/gmock-all.cc "$unittest"; do
  python3 "$root/bench/cpp-${measure}-truth.py" "$src" "$tu" "${inc[@]}" || exit 1
done | LC_ALL=C sort -u > "$work/truth.tsv"
