# A general-purpose C++ library's headers and the example programs it ships
# (Debian's libglibmm-2.4-dev: /usr/include/glibmm-2.4, /usr/include/giomm-2.4
# and the examples): a string class with overloads for character pointers,
# the standard string and its own iterators, reference-counted object
# handles converting along a class hierarchy, variants and containers of the
# C library's types, key files and option groups with getters and setters
# overloaded by value type, streams, sockets, D-Bus proxies and a main loop
# whose sources take callbacks of the signal library below.
# The headers of the libraries below (sigc++, glib, gio) stay outside the
# code base: clang reads them, the analysis does not.
# The headers and the programs are copied into the work folder; each
# program file is one of clang's units, and the analysis reads every header
# and program.
project_packages=(libglibmm-2.4-dev libglibmm-2.4-doc)
project_describe() {
  local doc=/usr/share/doc/libglibmm-2.4-dev/examples
  local glibmm=/usr/include/glibmm-2.4 giomm=/usr/include/giomm-2.4
  local conf1=/usr/lib/x86_64-linux-gnu/glibmm-2.4/include conf2=/usr/lib/x86_64-linux-gnu/giomm-2.4/include
  [ -f "$glibmm/glibmm.h" ] && [ -f "$giomm/giomm.h" ] && [ -d "$doc" ] \
    || { echo "the library's headers and programs are not installed ($glibmm, $giomm, $doc)" >&2; exit 1; }
  mkdir -p "$1/glibmm/include" "$1/glibmm/examples"
  cp -r "$glibmm/glibmm" "$glibmm/glibmm.h" "$giomm/giomm" "$giomm/giomm.h" "$1/glibmm/include/"
  cp "$conf1"/*.h "$conf2"/*.h "$1/glibmm/include/"
  cpp_copy_examples "$doc" "$1/glibmm/examples"
  truth_root="$1/glibmm"
  includes=("$1/glibmm/include")
  defines=()
  cpp_ext="cc h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/glibmm" -type f \( -name '*.h' -o -name '*.cc' \) | LC_ALL=C sort > sources.lst
  # clang finds the copied headers first, then the libraries below
  local below
  below=$(cpp_below_includes giomm-2.4 "$glibmm" "$giomm" "$conf1" "$conf2")
  find "$1/glibmm/examples" -type f -name '*.cc' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/glibmm/include\t$below|" > units.lst
}
