# An XML library's interface and the sample programs it ships (Debian's
# libpugixml-dev: /usr/include/pugixml.hpp, pugiconfig.hpp and
# /usr/share/doc/libpugixml-dev/examples/samples): the code of a program
# that uses a library through its declared classes, not the library's own:
# nodes, attributes, documents, XPath queries and writers whose members are
# overloaded for every scalar type and for strings (set_value, as_int,
# append_attribute, operator=), called from small programs. The package
# ships the library compiled, so its definitions are not part of the code
# base: the header and the samples are copied into the work folder (the
# samples include the header by its own name), each sample is one of
# clang's units, and the analysis reads the header and every sample.
project_packages=(libpugixml-dev)
project_describe() {
  local samples=/usr/share/doc/libpugixml-dev/examples/samples
  [ -f /usr/include/pugixml.hpp ] && [ -d "$samples" ] \
    || { echo "the library's header and samples are not installed (/usr/include/pugixml.hpp, $samples)" >&2; exit 1; }
  mkdir -p "$1/pugixml"
  cp /usr/include/pugixml.hpp /usr/include/pugiconfig.hpp "$1/pugixml/"
  find "$samples" -maxdepth 1 -type f -name '*.cpp' -exec cp {} "$1/pugixml/" \;
  truth_root="$1/pugixml"
  includes=("$1/pugixml")
  defines=()
  cpp_ext="cpp hpp"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/pugixml" -maxdepth 1 -type f \( -name '*.hpp' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  find "$1/pugixml" -maxdepth 1 -type f -name '*.cpp' | LC_ALL=C sort > units.lst
}
