# A generated code base (bench/conversion_gen.py, seed 7): overload sets
# drawn from every scalar, enumeration, pointer and string type, as free
# functions, members, static members and assignment operators, called with
# literals, variables, expressions and default arguments, only the calls
# clang accepts kept. Declarations in conv.h, definitions in conv.cc, the
# calls in use_N.cc: clang reads each .cc as a unit of its own, the
# analysis every file.
project_packages=()
project_describe() {
  local gen="$1/conversions"
  python3 "$root/bench/conversion_gen.py" "$gen" "${CONVERSION_SEED:-7}" "${CONVERSION_SETS:-24}" \
    || { echo "the generator failed" >&2; exit 1; }
  truth_root=$gen
  includes=("$gen")
  defines=()
  cpp_ext="cc h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$gen" -name '*.cc' -o -name '*.h' | LC_ALL=C sort > sources.lst
  local tu
  for tu in $(cd "$gen" && ls *.cc | LC_ALL=C sort); do
    printf '%s\t-I%s\n' "$gen/$tu" "$gen"
  done > units.lst
}
