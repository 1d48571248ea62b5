# A number-theory library's headers (Debian's libntl-dev, /usr/include/NTL):
# ordinary value classes (integers, reals, modular integers, polynomials
# over them, GF(2) and its extensions, their vectors and matrices) whose
# inline code is families of overloaded free functions (add, sub, mul, conv,
# power, clear, set, ... for each class, and with long or double operands)
# and operators that forward to them. The package ships the headers and a
# built library, not the library's sources, so the code base is the
# headers: clang reads one unit that includes every one of them (the
# configure probes HAVE_*.h, the feature lists *ALL_FEATURES.h and the
# s390x header left out: they are not the library's interface), written in
# the work folder, and the analysis reads the same headers, with the
# configuration NTL/config.h sets.
project_packages=(libntl-dev)
project_describe() {
  local ntl=/usr/include/NTL
  [ -f "$ntl/ZZ.h" ] || { echo "the library's headers are not installed ($ntl)" >&2; exit 1; }
  truth_root=$ntl
  includes=()
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$ntl" -maxdepth 1 -type f -name '*.h' | grep -vE '/(HAVE_[A-Z0-9_]*|linux_s390x|REPORT_ALL_FEATURES|ALL_FEATURES)\.h$' \
    | LC_ALL=C sort > sources.lst
  sed "s|^$ntl/\(.*\)|#include <NTL/\1>|" sources.lst > "$1/ntl-all.cpp"
  echo "$1/ntl-all.cpp" > units.lst
}
