# A 3D scene graph's headers and the example programs Debian ships
# (libopenscenegraph-dev: /usr/include/osg*, /usr/include/OpenThreads;
# openscenegraph-examples: /usr/share/openscenegraph/examples): vectors,
# matrices, quaternions and bounding volumes with arithmetic and comparison
# operators, reference-counted nodes held by a smart pointer template,
# visitors and callbacks the programs derive their own classes from, and
# setters overloaded by value, vector and pointer. The headers have no
# extension, as the library names them.
# The headers and the programs are copied into the work folder; every
# example keeps its own folder. Each example's .cpp file is one of clang's
# units, and the analysis reads every header and example source. An example
# that clang cannot compile here (one written for another windowing system
# or a library not installed) is left out of both. The package ships the
# library compiled, so its definitions are not part of the code base.
project_packages=(libopenscenegraph-dev openscenegraph-examples)
project_describe() {
  local doc=/usr/share/openscenegraph/examples d
  [ -f /usr/include/osg/Node ] && [ -d "$doc" ] \
    || { echo "the scene graph's headers and examples are not installed (/usr/include/osg, $doc)" >&2; exit 1; }
  mkdir -p "$1/osg/include" "$1/osg/examples"
  for d in /usr/include/OpenThreads /usr/include/osg*; do cp -r "$d" "$1/osg/include/"; done
  (cd "$doc" && find . -type f \( -name '*.cpp' -o -name '*.h' \) -exec cp --parents {} "$1/osg/examples/" \;)
  truth_root="$1/osg"
  includes=("$1/osg/include")
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_compiling_units "$1/osg/examples" -I"$1/osg/include"
  find "$1/osg" -type f | LC_ALL=C sort > sources.lst
}
