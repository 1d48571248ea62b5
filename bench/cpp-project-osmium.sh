# A map data library's headers and the example programs it ships (Debian's
# libosmium2-dev: /usr/include/osmium and its examples): a header-only
# library of OSM objects laid out in memory buffers and read through
# iterators over them, handlers whose members the visitor calls by the
# object's type, index maps as class templates over id and value types,
# readers and writers chosen by file format through a factory, and builders
# that write objects into buffers. The libraries it reads through (protozero,
# the compression and XML parsing libraries) stay outside the code base.
# The headers and the programs are copied into the work folder; each program
# is one of clang's units, and the analysis reads every header and program.
project_packages=(libosmium2-dev)
project_describe() {
  local doc=/usr/share/doc/libosmium2-dev/examples
  [ -f /usr/include/osmium/osm.hpp ] && [ -d "$doc" ] \
    || { echo "the library's headers and programs are not installed (/usr/include/osmium, $doc)" >&2; exit 1; }
  mkdir -p "$1/osmium/include" "$1/osmium/examples"
  cp -r /usr/include/osmium "$1/osmium/include/"
  cp "$doc"/*.cpp "$1/osmium/examples/"
  truth_root="$1/osmium"
  includes=("$1/osmium/include")
  defines=()
  cpp_ext="cpp hpp"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/osmium" -type f \( -name '*.hpp' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  # clang finds the copied headers first, not the installed ones
  find "$1/osmium/examples" -type f -name '*.cpp' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/osmium/include|" > units.lst
}
