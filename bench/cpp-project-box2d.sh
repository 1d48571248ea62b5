# A 2D rigid-body physics library as the application framework bundles it
# (Debian's juce-modules-source-data, /usr/share/juce/modules/juce_box2d/
# box2d): vectors, rotations and transforms with many free overloads (b2Mul,
# b2MulT, b2Cross, b2Dot) and operators on them, shapes, contacts, joints.
# The module builds as one unit (juce_box2d.cpp includes the library's
# sources after the framework's graphics header, which brings in its events
# and core, and int32-style aliases of the framework's types): clang reads it
# as a Linux build does, and the analysis reads every file that unit reaches
# under the library's own folder; the unit, the module's renderer and the
# framework are clang's context only. The framework's configuration macros
# are set as a build of the module sets them (each module the unit reaches
# available, JUCE_STRING_UTF_TYPE=8); each file analysed on its own is given
# the same. The framework's core, which the unit reaches, includes the HTTP
# client library's header.
project_packages=(juce-modules-source-data libcurl4-openssl-dev)
project_describe() {
  local modules=/usr/share/juce/modules
  [ -f "$modules/juce_box2d/juce_box2d.cpp" ] || { echo "the framework's modules are not installed ($modules)" >&2; exit 1; }
  # clang's truth keeps the library's own folder: the framework's headers
  # and the module's renderer are the unit's, not the code base's.
  truth_root=$modules/juce_box2d/box2d
  includes=("$modules")
  defines=(JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_MODULE_AVAILABLE_juce_core=1 JUCE_MODULE_AVAILABLE_juce_events=1
           JUCE_MODULE_AVAILABLE_juce_graphics=1 JUCE_MODULE_AVAILABLE_juce_box2d=1 JUCE_STANDALONE_APPLICATION=1
           JUCE_STRING_UTF_TYPE=8 NDEBUG=1)
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_one_unit "$modules" juce_box2d/juce_box2d.cpp | grep "^$truth_root/" > sources.lst
}
