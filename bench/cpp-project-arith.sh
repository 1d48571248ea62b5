# An arithmetic library written for this measure (bench/arith): big
# integers, integers modulo a global modulus, polynomials, and template
# vectors and matrices with typedefs of their instances, in a namespace
# opened and closed by macros. Every operation is a procedure with the
# result first (add(x, a, b), mul(x, a, long), conv(x, a) for each pair of
# types) beside inline operators written in terms of them and returning
# temporaries by value; free function templates over Vec<T> and Mat<T> sit
# beside non-template overloads of one name; implicit conversions from long
# and explicit ones from double and BigInt; friends declared in classes;
# const and non-const members of one name; default arguments. The test
# programs use all of it. Each source is one of clang's units.
project_packages=()
project_describe() {
  local lib="$root/bench/arith"
  truth_root=$lib
  includes=("$lib/include")
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  (cd "$lib" && find "$lib/include" "$lib/src" "$lib/tests" -type f \( -name '*.cpp' -o -name '*.h' \) \
     | LC_ALL=C sort) > sources.lst
  local tu
  (cd "$lib" && find src tests -name '*.cpp' | LC_ALL=C sort) | while read -r tu; do
    printf '%s\t-I%s\n' "$tu" "$lib/include"
  done > units.lst
}
