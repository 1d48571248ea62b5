# A unit-testing framework's interface and the examples it ships (Debian's
# libcppunit-dev and libcppunit-doc: /usr/include/cppunit and
# /usr/share/doc/libcppunit-doc/examples), the framework's own test suite
# among them: classes in one namespace that derive from abstract listeners,
# outputters and test decorators, assertion helpers overloaded by message
# type (std::string, Message, const char*) and written as function
# templates over the compared type (assertEquals, assertDoubleEquals), mock
# objects that override the framework's virtual members, and streams fed
# with the framework's own types. The package ships the framework compiled,
# so its definitions are not part of the code base: the headers and the
# examples are copied into the work folder in the framework's own layout
# (the examples include <cppunit/...> from an include folder), each example
# source is one of clang's units (reading the copied headers and its own
# folder's), and the analysis reads every header and every example.
project_packages=(libcppunit-dev libcppunit-doc)
project_describe() {
  local examples=/usr/share/doc/libcppunit-doc/examples
  [ -f /usr/include/cppunit/TestCase.h ] && [ -d "$examples" ] \
    || { echo "the framework's headers and examples are not installed (/usr/include/cppunit, $examples)" >&2; exit 1; }
  mkdir -p "$1/cppunit/include" "$1/cppunit/examples"
  cp -r /usr/include/cppunit "$1/cppunit/include/"
  # the clock plug-in's Windows timer needs the Windows headers: left out
  (cd "$examples" && find . -type f \( -name '*.cpp' -o -name '*.h' \) ! -name 'WinNt*' -print0 \
     | xargs -0 cp --parents -t "$1/cppunit/examples/")
  truth_root="$1/cppunit"
  includes=("$1/cppunit/include")
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/cppunit" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  # clang finds the copied headers first, not the installed ones
  find "$1/cppunit/examples" -type f -name '*.cpp' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/cppunit/include|" > units.lst
}
