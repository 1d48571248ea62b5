# A text-terminal widget toolkit's headers and the example programs Debian
# ships (libfinal-dev: /usr/include/final; libfinal-examples): a string
# class with operators and overloads for character pointers, wide strings
# and numbers, points, sizes and rectangles with arithmetic operators,
# widgets whose geometry and text setters are overloaded by those types,
# callbacks connected by name to member functions, lambdas and plain
# functions, and dialogs, menus, list and tree views that programs derive
# their own widgets from.
# The library's headers and the programs are copied into the work folder;
# each program is one of clang's units, and the analysis reads every header
# and program; the mouse library below (gpm.h) stays outside the code base.
# The package ships the library compiled, so its definitions
# are not part of the code base.
project_packages=(libfinal-dev libfinal-examples libgpm-dev)
project_describe() {
  local doc=/usr/share/doc/libfinal/examples
  [ -f /usr/include/final/final.h ] && [ -d "$doc" ] \
    || { echo "the library's headers and programs are not installed (/usr/include/final, $doc)" >&2; exit 1; }
  mkdir -p "$1/finalcut/include" "$1/finalcut/examples"
  cp -r /usr/include/final "$1/finalcut/include/"
  find "$doc" -maxdepth 1 -type f -name '*.cpp' -exec cp {} "$1/finalcut/examples/" \;
  truth_root="$1/finalcut"
  includes=("$1/finalcut/include")
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/finalcut" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  find "$1/finalcut/examples" -type f -name '*.cpp' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/finalcut/include|" > units.lst
}
