# This system's own sources (C++17, the GUI with wxWidgets 3.2), as a
# Release build compiles them: the tree at KENWISE_SOURCES_REV (a commit of
# the tree running the measure; by default the one the first measures were
# taken on, so that a later build is measured on the same code) is
# unpacked, configured with compile_commands.json, and every unit of it is
# one of clang's, with the include folders and macros of its own command
# (wx-config's among them); the analysis reads every source and header of
# the product (the test and bench programs and the sample left out) with
# the union of those folders and macros.
project_packages=()
project_describe() {
  local rev="${KENWISE_SOURCES_REV:-2d0c9e9}"
  mkdir -p "$1/kenwise"
  git -C "$root" archive "$rev" | tar -x -C "$1/kenwise"
  cmake -S "$1/kenwise" -B "$1/kenwise-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
  truth_root="$1/kenwise"
  # The precompiled header's own unit is the build's, not the code's.
  cpp_units_from_compile_commands "$1/kenwise-build/compile_commands.json" '\.(cpp|c)$'
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  (cd "$1/kenwise" && git -C "$root" ls-tree -r --name-only "$rev" \
     | grep -E '\.(cpp|h)$' | grep -vE '^(tests|bench|sample)/' | sed "s|^|$1/kenwise/|") > sources.lst
}
