# A geodesy library's interface and the example programs it ships (Debian's
# libgeographiclib-dev: /usr/include/GeographicLib and
# /usr/share/doc/libgeographiclib-dev/examples): classes in one namespace
# whose members are overloaded by how many results they write back (Direct,
# Inverse, Forward and Reverse take two to eight reference parameters),
# with static helpers written as function templates over the number type
# (Math::sq, Math::AngNormalize) and called with doubles, ints and
# literals. The package ships the library compiled, so its definitions are
# not part of the code base: the headers and the examples are copied into
# the work folder in the library's own layout (the examples include
# <GeographicLib/...> from an include folder), each example is one of
# clang's units (reading the copied headers), and the analysis reads every
# header and every example.
project_packages=(libgeographiclib-dev)
project_describe() {
  local examples=/usr/share/doc/libgeographiclib-dev/examples
  [ -f /usr/include/GeographicLib/Geodesic.hpp ] && [ -d "$examples" ] \
    || { echo "the library's headers and examples are not installed (/usr/include/GeographicLib, $examples)" >&2; exit 1; }
  mkdir -p "$1/geographiclib/include" "$1/geographiclib/examples"
  cp -r /usr/include/GeographicLib "$1/geographiclib/include/"
  find "$examples" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.hpp' \) \
    -exec cp {} "$1/geographiclib/examples/" \;
  truth_root="$1/geographiclib"
  includes=("$1/geographiclib/include")
  defines=()
  cpp_ext="cpp hpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/geographiclib" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  # clang finds the copied headers first, not the installed ones
  find "$1/geographiclib/examples" -type f -name '*.cpp' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/geographiclib/include|" > units.lst
}
