# A cross-platform GUI toolkit's headers and the sample programs Debian
# ships (wx3.2-headers: /usr/include/wx-3.2 with the GTK build's setup.h;
# wx3.2-examples): a string class with overloads for every character type,
# the standard strings and numbers, windows, controls, sizers and dialogs
# in a deep class hierarchy whose constructors and Create functions take
# points, sizes, colours and fonts, event tables and Bind calls naming
# member functions, drawing contexts overloaded by coordinates and by
# points, and containers and streams of the toolkit's own.
# The headers and the programs are copied into the work folder (with the
# images the programs include); each sample's .cpp file is one of clang's
# units, and the analysis reads every header and sample source. A sample
# that clang cannot compile on this platform (one written for another
# system's interfaces) is left out of both. The headers of GTK and the C
# library stay outside the code base.
project_packages=(libwxgtk3.2-dev wx3.2-examples)
project_describe() {
  local doc=/usr/share/doc/wx3.2-examples/examples/samples
  local wx=/usr/include/wx-3.2 conf
  conf=$(wx-config --cxxflags | tr ' ' '\n' | sed -n 's/^-I\(.*gtk3-unicode.*\)$/\1/p' | head -1)
  [ -f "$wx/wx/wx.h" ] && [ -f "$conf/wx/setup.h" ] && [ -d "$doc" ] \
    || { echo "the toolkit's headers and samples are not installed ($wx, $conf, $doc)" >&2; exit 1; }
  mkdir -p "$1/wx/include" "$1/wx/samples"
  cp -r "$wx/wx" "$1/wx/include/"
  cp "$conf/wx/setup.h" "$1/wx/include/wx/"
  cp -r "$doc"/. "$1/wx/samples/"
  truth_root="$1/wx"
  includes=("$1/wx/include")
  defines=(__WXGTK__ WXUSINGDLL _FILE_OFFSET_BITS=64)
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_compiling_units "$1/wx/samples" -I"$1/wx/include" -D__WXGTK__ -DWXUSINGDLL -D_FILE_OFFSET_BITS=64 -pthread
  find "$1/wx" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
}
