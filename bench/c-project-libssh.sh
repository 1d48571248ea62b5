# An SSH library's interface and the example programs its documentation
# ships (Debian's libssh-doc: /usr/share/doc/libssh-dev/examples, and the
# headers of libssh-dev): servers and clients that fill the library's
# callback tables member by member or by designated initializers, keep
# their state in structs of their own handed to callbacks as void
# pointers, and walk argument and channel structs. The headers are copied
# into the code base, so that the library's structs count as its own. The
# examples include the build's generated config.h, which is written empty
# here (no optional part on). Programs clang cannot compile so are left out
# of the analysis too.
project_packages=(libssh-doc libssh-dev)
project_describe() {
  local doc=/usr/share/doc/libssh-dev/examples
  [ -f /usr/include/libssh/libssh.h ] && [ -d "$doc" ] \
    || { echo "the library's headers and examples are not installed (libssh/libssh.h, $doc)" >&2; exit 1; }
  mkdir -p "$1/libssh/include" "$1/libssh/examples"
  cp -r /usr/include/libssh "$1/libssh/include/"
  find "$doc" -maxdepth 1 -type f \( -name '*.c' -o -name '*.h' \) -exec cp {} "$1/libssh/examples/" \;
  : > "$1/libssh/examples/config.h"
  truth_root="$1/libssh"
  includes=("$1/libssh/include")
  defines=()
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_compiling_units "$1/libssh/examples" "-I$1/libssh/include"
  find "$1/libssh" -type f \( -name '*.h' -o -name '*.c' \) | LC_ALL=C sort > sources.lst
}
