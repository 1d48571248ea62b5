# An XML library's C++ headers and the example programs it ships (Debian's
# libxml++2.6-dev and libxml++2.6-doc: /usr/include/libxml++-2.6 and the
# examples): a hierarchy of nodes (elements, text, comments, attributes)
# reached through base pointers and dynamic casts, documents and parsers
# with overloads taking a file name, a string or a stream, a SAX parser
# whose callbacks a program overrides, and a string class of the library
# below that converts from character pointers and the standard string.
# The headers of the libraries below (glibmm, sigc++, libxml2) stay outside
# the code base: clang reads them, the analysis does not.
# The headers and the programs are copied into the work folder; each
# program file is one of clang's units, and the analysis reads every header
# and program.
project_packages=(libxml++2.6-dev libxml++2.6-doc)
project_describe() {
  local doc=/usr/share/doc/libxml++2.6-dev/examples
  local inc=/usr/include/libxml++-2.6 conf=/usr/lib/x86_64-linux-gnu/libxml++-2.6/include
  [ -f "$inc/libxml++/libxml++.h" ] && [ -d "$doc" ] \
    || { echo "the library's headers and programs are not installed ($inc, $doc)" >&2; exit 1; }
  mkdir -p "$1/xmlpp/include" "$1/xmlpp/examples"
  cp -r "$inc/libxml++" "$1/xmlpp/include/"
  cp "$conf"/*.h "$1/xmlpp/include/"
  cp "$doc"/testutilities.* "$1/xmlpp/examples/"
  cpp_copy_examples "$doc" "$1/xmlpp/examples"
  truth_root="$1/xmlpp"
  includes=("$1/xmlpp/include")
  defines=()
  cpp_ext="cc h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/xmlpp" -type f \( -name '*.h' -o -name '*.cc' \) | LC_ALL=C sort > sources.lst
  # clang finds the copied headers first, then the libraries below
  local below
  below=$(cpp_below_includes libxml++-2.6 "$inc" "$conf")
  find "$1/xmlpp/examples" -type f -name '*.cc' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/xmlpp/include\t-I$1/xmlpp/examples\t$below|" > units.lst
}
