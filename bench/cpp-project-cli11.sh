# A second command-line parsing library's headers (Debian's libcli11-dev,
# /usr/include/CLI): an application class with options, flags and
# subcommands added through families of overloaded and templated members,
# validators, formatters, config readers and string tools, written in the
# newer style of lambdas, std::function and type traits, all inline in the
# headers. The package ships only the headers, so the code base is the
# headers: clang reads one unit that includes the library's one header
# (which includes every other), written in the work folder, and the
# analysis reads every header of the folder.
project_packages=(libcli11-dev)
project_describe() {
  local cli=/usr/include/CLI
  [ -f "$cli/CLI.hpp" ] || { echo "the library's headers are not installed ($cli)" >&2; exit 1; }
  truth_root=$cli
  includes=()
  defines=()
  cpp_ext="cpp hpp"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$cli" -maxdepth 1 -type f -name '*.hpp' | LC_ALL=C sort > sources.lst
  echo '#include <CLI/CLI.hpp>' > "$1/cli11-all.cpp"
  echo "$1/cli11-all.cpp" > units.lst
}
