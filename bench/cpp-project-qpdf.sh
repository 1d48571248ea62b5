# A PDF library's headers and the example programs Debian ships with them
# (libqpdf-dev: /usr/include/qpdf and /usr/share/doc/libqpdf-dev/examples):
# object handles with many overloads of one name (replaceKey, newString,
# getKey), helper classes over a document in a class hierarchy, pipelines
# deriving from one abstract class, smart pointers and lambdas handed to
# the library. The headers are copied into the code base; the C examples
# are left out, the library's compiled code is not analysed.
project_packages=(libqpdf-dev)
project_describe() {
  local doc=/usr/share/doc/libqpdf-dev/examples
  [ -f /usr/include/qpdf/QPDF.hh ] && [ -d "$doc" ] \
    || { echo "the PDF library's headers and examples are not installed (/usr/include/qpdf, $doc)" >&2; exit 1; }
  mkdir -p "$1/qpdf/include" "$1/qpdf/examples"
  cp -r /usr/include/qpdf "$1/qpdf/include/"
  find "$doc" -maxdepth 1 -type f -name '*.cc' -exec cp {} "$1/qpdf/examples/" \;
  truth_root="$1/qpdf"
  includes=("$1/qpdf/include")
  defines=()
  cpp_ext="cc hh h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  unit_ext=cc cpp_compiling_units "$1/qpdf/examples" -I"$1/qpdf/include"
  find "$1/qpdf" -type f | LC_ALL=C sort > sources.lst
}
