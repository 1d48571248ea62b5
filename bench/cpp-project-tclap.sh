# A command-line parsing library's headers (Debian's libtclap-dev,
# /usr/include/tclap): a hierarchy of argument classes (switches, valued and
# unlabeled arguments, their multi forms) reached through a parser interface,
# visitors, constraints and output writers, written in the older style of
# virtual functions and std::string and stream overloads, all inline in the
# headers. The package ships only the headers, so the code base is the
# headers: clang reads one unit that includes every one of them, written in
# the work folder, and the analysis reads the same headers.
project_packages=(libtclap-dev)
project_describe() {
  local tclap=/usr/include/tclap
  [ -f "$tclap/CmdLine.h" ] || { echo "the library's headers are not installed ($tclap)" >&2; exit 1; }
  truth_root=$tclap
  includes=()
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$tclap" -maxdepth 1 -type f -name '*.h' | LC_ALL=C sort > sources.lst
  sed "s|^$tclap/\(.*\)|#include <tclap/\1>|" sources.lst > "$1/tclap-all.cpp"
  echo "$1/tclap-all.cpp" > units.lst
}
