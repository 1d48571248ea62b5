# An asynchronous networking library's interface and the example programs
# it ships (Debian's libasio-dev and libasio-doc: /usr/include/asio and
# /usr/share/doc/libasio-dev/examples): a header-only library of class
# templates and function templates overloaded by completion handler, buffer
# kind and error reporting (every blocking call has an overload that throws
# and one that writes an error_code&), written in nested namespaces with
# detail classes, and examples that derive servers and sessions from
# enable_shared_from_this, hand lambdas and member functions to the
# library and stream their results. Only the C++11 and C++14 examples are
# taken (the C++03 ones are written against another library's binders and
# pointers, the C++17 ones need coroutine extensions), less the three that
# include that other library. The headers and the examples are copied into
# the work folder (the examples include <asio/...> from an include
# folder), each example source is one of clang's units (reading the copied
# headers and its own folder's), and the analysis reads every header and
# every example.
project_packages=(libasio-dev libasio-doc libssl-dev)
project_describe() {
  local examples=/usr/share/doc/libasio-dev/examples
  [ -f /usr/include/asio.hpp ] && [ -d "$examples/cpp11" ] \
    || { echo "the library's headers and examples are not installed (/usr/include/asio, $examples)" >&2; exit 1; }
  mkdir -p "$1/asio/include" "$1/asio/examples"
  cp -r /usr/include/asio /usr/include/asio.hpp "$1/asio/include/"
  (cd "$examples" && find cpp11 cpp14 -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0 \
     | xargs -0 grep -L '#include <boost' | tr '\n' '\0' \
     | xargs -0 cp --parents -t "$1/asio/examples/")
  truth_root="$1/asio"
  includes=("$1/asio/include")
  defines=()
  cpp_ext="cpp hpp ipp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/asio" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.ipp' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  # each example's unit reads its own folder's headers; clang finds the
  # copied library headers first, not the installed ones
  find "$1/asio/examples" -type f -name '*.cpp' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/asio/include|" > units.lst
}
