# An XML library's interface and the programs its documentation ships as
# examples (Debian's libxml2-doc: /usr/share/doc/libxml2-doc/examples, and
# the headers of libxml2-dev), its command line checker among them: trees
# walked through node, attribute and document structs (`cur->children`,
# `attr->ns->href`), parser contexts and their input stacks, XPath results
# and SAX handler tables set member by member. The headers are copied into
# the code base, so that the library's structs count as its own.
project_packages=(libxml2-doc libxml2-dev)
project_describe() {
  local doc=/usr/share/doc/libxml2-doc/examples
  [ -f /usr/include/libxml2/libxml/tree.h ] && [ -d "$doc" ] \
    || { echo "the library's headers and examples are not installed (libxml2/libxml/tree.h, $doc)" >&2; exit 1; }
  mkdir -p "$1/libxml2/include" "$1/libxml2/examples"
  cp -r /usr/include/libxml2/libxml "$1/libxml2/include/"
  find "$doc" -maxdepth 1 -type f -name '*.c' -exec cp {} "$1/libxml2/examples/" \;
  truth_root="$1/libxml2"
  includes=("$1/libxml2/include")
  defines=()
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_compiling_units "$1/libxml2/examples" "-I$1/libxml2/include"
  find "$1/libxml2" -type f \( -name '*.h' -o -name '*.c' \) | LC_ALL=C sort > sources.lst
}
