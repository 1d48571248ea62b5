# A database client library's headers and the test programs Debian ships
# as its examples (libpqxx-dev: /usr/include/pqxx; libpqxx-doc: its
# examples): connections, transactions of several isolation levels as class
# templates, results and rows with iterators and subscript operators,
# string conversions specialised per type, streams into and out of tables,
# and errors in a class hierarchy. The headers come in pairs, one without
# an extension that includes the other.
# The headers and the programs are copied into the work folder; each test
# program is one of clang's units, and the analysis reads every header and
# program. A program clang cannot compile here is left out of both. The
# headers of the C client library below stay outside the code base, as
# does the library's compiled code.
project_packages=(libpqxx-dev libpqxx-doc)
project_describe() {
  local doc=/usr/share/doc/libpqxx-doc/examples below
  [ -f /usr/include/pqxx/pqxx ] && [ -d "$doc" ] \
    || { echo "the database client library's headers and examples are not installed (/usr/include/pqxx, $doc)" >&2; exit 1; }
  mkdir -p "$1/pqxx/include" "$1/pqxx/examples"
  cp -r /usr/include/pqxx "$1/pqxx/include/"
  find "$doc" -maxdepth 1 -type f \( -name '*.cxx' -o -name '*.hxx' \) -exec cp {} "$1/pqxx/examples/" \;
  find "$doc" -maxdepth 1 -type f -name '*.cxx.gz' -exec sh -c 'gzip -dc "$1" > "$2/$(basename "$1" .gz)"' _ {} "$1/pqxx/examples" \;
  truth_root="$1/pqxx"
  below=$(pkg-config --cflags-only-I libpq | xargs)
  includes=("$1/pqxx/include" "${below#-I}")
  defines=()
  cpp_ext="cxx hxx h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  unit_ext=cxx cpp_compiling_units "$1/pqxx/examples" -I"$1/pqxx/include" $below
  find "$1/pqxx" -type f | LC_ALL=C sort > sources.lst
}
