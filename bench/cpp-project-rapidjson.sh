# A JSON library written wholly as class templates in headers, and the
# example programs it ships (Debian's rapidjson-dev: /usr/include/rapidjson,
# and rapidjson-doc: /usr/share/doc/rapidjson-doc/examples): values,
# documents, readers, writers and streams are templates over an encoding and
# an allocator, used through typedefs of their instances (Document, Value,
# Writer<StringBuffer>), with members overloaded for every scalar type and for
# strings (SetInt, AddMember, operator[], operator=) and handlers called by
# the reader's templates. The headers and the examples are copied into the
# work folder in the library's own layout (the examples include
# "rapidjson/..." from an include folder), each example is one of clang's
# units (reading the copied headers), and the analysis reads every header and every example.
project_packages=(rapidjson-dev rapidjson-doc)
project_describe() {
  local examples=/usr/share/doc/rapidjson-doc/examples
  [ -f /usr/include/rapidjson/document.h ] && [ -d "$examples" ] \
    || { echo "the library's headers and examples are not installed (/usr/include/rapidjson, $examples)" >&2; exit 1; }
  mkdir -p "$1/rapidjson/include" "$1/rapidjson/example"
  cp -r /usr/include/rapidjson "$1/rapidjson/include/"
  local f
  for f in "$examples"/*/*.cpp; do
    mkdir -p "$1/rapidjson/example/$(basename "$(dirname "$f")")"
    cp "$f" "$1/rapidjson/example/$(basename "$(dirname "$f")")/"
  done
  truth_root="$1/rapidjson"
  includes=("$1/rapidjson/include")
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/rapidjson" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  # clang finds the copied headers first, not the installed ones
  find "$1/rapidjson/example" -type f -name '*.cpp' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/rapidjson/include|" > units.lst
}
