# A 3D engine's headers and the example programs Debian ships
# (libirrlicht-dev: /usr/include/irrlicht; libirrlicht-doc): vectors,
# dimensions, rectangles and matrices as class templates with arithmetic
# and comparison operators, a string template, reference-counted
# interfaces of devices, drivers, scene and GUI environments whose add and
# draw functions are overloaded by coordinates, rectangles and colours, and
# event receivers, scene nodes and animators the programs derive their
# own classes from.
# The headers and the programs are copied into the work folder; every
# example keeps its own folder, so several sources share the name main.cpp.
# Each example's .cpp file is one of clang's units, and the analysis reads
# every header and example source. An example that clang cannot compile on
# this platform (one written for another system's windows) is left out of
# both. The package ships the engine compiled, so its definitions are not
# part of the code base.
project_packages=(libirrlicht-dev libirrlicht-doc)
project_describe() {
  local doc=/usr/share/doc/libirrlicht-dev/examples
  [ -f /usr/include/irrlicht/irrlicht.h ] && [ -d "$doc" ] \
    || { echo "the engine's headers and examples are not installed (/usr/include/irrlicht, $doc)" >&2; exit 1; }
  mkdir -p "$1/irrlicht/include" "$1/irrlicht/examples"
  cp -r /usr/include/irrlicht "$1/irrlicht/include/"
  (cd "$doc" && find . -type f \( -name '*.cpp' -o -name '*.h' \) -exec cp --parents {} "$1/irrlicht/examples/" \;)
  truth_root="$1/irrlicht"
  includes=("$1/irrlicht/include/irrlicht")
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_compiling_units "$1/irrlicht/examples" -I"$1/irrlicht/include/irrlicht"
  find "$1/irrlicht" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
}
