# The core module of a C++ application framework (Debian's
# juce-modules-source-data, /usr/share/juce/modules/juce_core): strings,
# containers, files, streams, threads, with many overloads and operators.
# The module builds as one unit (juce_core.cpp includes its sources): clang
# reads it as a Linux build does, and the analysis reads every file that
# unit reaches under the module, the unit itself left out as googletest's
# *-all.cc are. The module's own header sets its configuration macros
# before any other header is read (JUCE_STRING_UTF_TYPE=8); each header
# analysed on its own is given the same. Its Linux network code includes the
# HTTP client library's header, so clang needs that library's headers.
project_packages=(juce-modules-source-data libcurl4-openssl-dev)
project_describe() {
  local modules=/usr/share/juce/modules
  [ -f "$modules/juce_core/juce_core.cpp" ] || { echo "the framework's modules are not installed ($modules)" >&2; exit 1; }
  truth_root=$modules
  includes=("$modules")
  defines=(JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_MODULE_AVAILABLE_juce_core=1 JUCE_STANDALONE_APPLICATION=1
           JUCE_STRING_UTF_TYPE=8 NDEBUG=1)
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_one_unit "$modules" juce_core/juce_core.cpp | grep "^$modules/juce_core/" > sources.lst
}
