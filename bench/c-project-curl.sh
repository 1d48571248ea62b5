# A transfer library's interface and the example programs its documentation
# ships (Debian's libcurl4-doc: /usr/share/doc/libcurl4/examples, and the
# headers of libcurl4-openssl-dev): programs that fill option structs, walk
# lists (`slist->next`, `msg->data.result`), read header and file-info
# structs and keep their own state in structs of their own. The headers are
# copied into the code base, so that the library's structs count as its
# own. Programs that need another library's interfaces are no units for
# clang and are left out of the analysis too.
project_packages=(libcurl4-doc libcurl4-openssl-dev)
project_describe() {
  local doc=/usr/share/doc/libcurl4/examples headers="" d
  for d in /usr/include/x86_64-linux-gnu/curl /usr/include/curl; do
    [ -n "$headers" ] || [ ! -f "$d/curl.h" ] || headers=$d
  done
  [ -n "$headers" ] && [ -d "$doc" ] \
    || { echo "the library's headers and examples are not installed (curl/curl.h, $doc)" >&2; exit 1; }
  mkdir -p "$1/curl/include" "$1/curl/examples"
  cp -r "$headers" "$1/curl/include/"
  find "$doc" -maxdepth 1 -type f -name '*.c' -exec cp {} "$1/curl/examples/" \;
  truth_root="$1/curl"
  includes=("$1/curl/include")
  defines=()
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_compiling_units "$1/curl/examples" "-I$1/curl/include"
  find "$1/curl" -type f \( -name '*.h' -o -name '*.c' \) | LC_ALL=C sort > sources.lst
}
