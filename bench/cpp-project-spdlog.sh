# A logging library's interface and the example and test programs it ships
# (Debian's libspdlog-dev: /usr/include/spdlog and
# /usr/share/doc/libspdlog-dev): a header-only library (each header pulls in
# its definitions from an -inl.h beside it) of loggers and sinks in one
# namespace, sinks as class templates over a mutex and derived from an
# abstract base, log calls overloaded by level, format string and message
# type and written as function templates over their arguments, a registry
# singleton and a pattern formatter built of flag formatter classes. The
# formatting library it calls (libfmt-dev) and the test framework (catch2)
# stay outside the code base. The headers and the programs are copied into
# the work folder (the programs include "spdlog/..." from an include
# folder; the compressed test sources are expanded), each program source is
# one of clang's units, and the analysis reads every header and every
# program. The Windows event log test is left out; the journal sink's test
# reads the system journal's header (libsystemd-dev).
project_packages=(libspdlog-dev libsystemd-dev)
project_describe() {
  local doc=/usr/share/doc/libspdlog-dev
  [ -f /usr/include/spdlog/spdlog.h ] && [ -d "$doc/tests" ] \
    || { echo "the library's headers and programs are not installed (/usr/include/spdlog, $doc)" >&2; exit 1; }
  mkdir -p "$1/spdlog/include" "$1/spdlog/example" "$1/spdlog/tests"
  cp -r /usr/include/spdlog "$1/spdlog/include/"
  cp "$doc/examples/example/example.cpp" "$1/spdlog/example/"
  (cd "$doc/tests" && for f in *.cpp *.h *.cpp.gz; do
     [ -f "$f" ] || continue
     case "$f" in test_eventlog*) continue ;; esac
     case "$f" in
       *.gz) gzip -dc "$f" > "$1/spdlog/tests/${f%.gz}" ;;
       *) cp "$f" "$1/spdlog/tests/" ;;
     esac
   done)
  truth_root="$1/spdlog"
  includes=("$1/spdlog/include")
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/spdlog" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  # clang finds the copied headers first, not the installed ones
  find "$1/spdlog/example" "$1/spdlog/tests" -type f -name '*.cpp' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/spdlog/include|" > units.lst
}
