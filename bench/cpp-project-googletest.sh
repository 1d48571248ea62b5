# googletest's and googlemock's own sources and headers (Debian's googletest
# package, /usr/src/googletest) and googletest's unit test, read as C++ with
# the include folders clang is given: the code googletest keeps for C++17
# (its string_view printers and matchers) is then compiled for both. The
# *-all.cc files only include the others. The unit test defines classes
# named as the library's in other namespaces (my_namespace::testing::Test)
# and derives hundreds of test classes from ::testing::Test. clang reads the
# library's own translation units and the unit test, each whole (its test
# classes are at global scope).
project_packages=(googletest)
project_describe() {
  local src=/usr/src/googletest unittest=googletest/test/gtest_unittest.cc
  [ -d "$src/googletest/src" ] || { echo "googletest sources are not installed ($src)" >&2; exit 1; }
  truth_root=$src
  includes=("$src/googletest/include" "$src/googletest" "$src/googlemock/include" "$src/googlemock")
  defines=()
  cpp_ext="cc h"
  (cd "$src" && { find "$src/googletest/src" "$src/googletest/include" "$src/googlemock/src" \
     "$src/googlemock/include" -type f \( -name '*.cc' -o -name '*.h' \) ! -name '*-all.cc'; echo "$src/$unittest"; } \
     | LC_ALL=C sort) > sources.lst
  local inc=() i tu
  for i in "${includes[@]}"; do inc+=("-I$i"); done
  for tu in googletest/src/gtest-all.cc googlemock/src/gmock-all.cc "$unittest"; do
    (IFS=$'\t'; echo "$tu"$'\t'"${inc[*]}")
  done > units.lst
}
