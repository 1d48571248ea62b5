# A single-header C++ test framework with its implementation and its own
# test suite (Debian's doctest-dev: /usr/include/doctest/doctest.h and
# /usr/share/doc/doctest-dev/examples/all_features). Ordinary classes (a
# String with its operators, Approx, Context, an XML writer, the reporters'
# hierarchy), named overloads (the toString family, setOption, addFilter)
# and operator families (operator<<, comparisons, String's +), called by
# real test code. The header and the suite are copied into one folder, as
# the framework's own tree lays them out (doctest/doctest.h beside
# all_features/), so that clang's truth keeps both. clang reads each file of
# the suite's all_features program as its CMakeLists builds it (the three
# macros it sets; main.cpp defines DOCTEST_CONFIG_IMPLEMENT itself), and
# the analysis reads the header with DOCTEST_CONFIG_IMPLEMENT too, so that
# its implementation, which only main.cpp's unit compiles, is read when the
# header is analysed on its own. One test includes the framework's unbundled
# forward header, which the single-header package does not ship: a header
# of that name in a folder outside the code base includes the whole one.
project_packages=(doctest-dev)
project_describe() {
  local header=/usr/include/doctest/doctest.h ex=/usr/share/doc/doctest-dev/examples/all_features f
  [ -f "$header" ] && [ -f "$ex/main.cpp" ] || { echo "doctest and its examples are not installed ($header, $ex)" >&2; exit 1; }
  truth_root="$1/doctest"
  mkdir -p "$truth_root/doctest" "$truth_root/all_features" "$1/doctest-fwd"
  cp "$header" "$truth_root/doctest/"
  echo '#include <doctest/doctest.h>' > "$1/doctest-fwd/doctest_fwd.h"
  # The all_features program of the suite's CMakeLists (files_all), with
  # the headers its files include.
  local units=(main.cpp alternative_macros.cpp assertion_macros.cpp stringification.cpp
               double_stringification.cpp reporters_and_listeners.cpp subcases.cpp logging.cpp
               templated_test_cases.cpp test_cases_and_suites.cpp asserts_used_outside_of_tests.cpp
               enums.cpp decomposition.cpp concurrency.cpp coverage_maxout.cpp
               namespace1.cpp namespace2.cpp namespace3.cpp namespace4.cpp namespace5.cpp
               namespace6.cpp namespace7.cpp namespace8.cpp namespace9.cpp no_failures.cpp)
  for f in "${units[@]}" header.h doctest_proxy.h; do cp "$ex/$f" "$truth_root/all_features/"; done
  includes=("$truth_root" "$1/doctest-fwd")
  local macros=(DOCTEST_CONFIG_COLORS_NONE DOCTEST_CONFIG_NO_POSIX_SIGNALS DOCTEST_CONFIG_NO_WINDOWS_SEH)
  defines=("${macros[@]}" DOCTEST_CONFIG_IMPLEMENT)
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$truth_root" -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort > sources.lst
  local opts=() i
  for i in "${includes[@]}"; do opts+=("-I$i"); done
  for i in "${macros[@]}"; do opts+=("-D$i"); done
  opts+=(-pthread)
  for f in "${units[@]}"; do
    (IFS=$'\t'; echo "all_features/$f"$'\t'"${opts[*]}")
  done > units.lst
}
