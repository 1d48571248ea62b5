# A widget toolkit's interface and the example and test programs it ships
# (Debian's libfltk1.3-dev and fltk1.3-doc: /usr/include/FL and
# /usr/share/doc/fltk1.3-doc/examples): classic class hierarchies of
# widgets, each with overloaded getters and setters (`label()` and
# `label(const char*)`, `color(Fl_Color)` and `color(Fl_Color, Fl_Color)`),
# free drawing functions overloaded by their arguments, callbacks through
# function pointers, and programs that derive their own widgets. The
# library's sources are not shipped: the code base is its headers (inline
# members and declarations) and the programs. One program includes the
# others' sources as text; those are read by the analysis but are not
# units of their own. Programs that need the library's build configuration
# (config.h), its private sources or OpenGL extension headers are read by
# the analysis but are no units for clang.
project_packages=(libfltk1.3-dev fltk1.3-doc)
project_describe() {
  local doc=/usr/share/doc/fltk1.3-doc/examples
  [ -f /usr/include/FL/Fl.H ] && [ -d "$doc" ] \
    || { echo "the toolkit's headers and programs are not installed (/usr/include/FL, $doc)" >&2; exit 1; }
  mkdir -p "$1/fltk/include" "$1/fltk/examples"
  cp -r /usr/include/FL "$1/fltk/include/"
  cp -r "$doc/." "$1/fltk/examples/"
  truth_root="$1/fltk"
  includes=("$1/fltk/include" "$1/fltk/examples")
  defines=()
  cpp_ext="cxx h H"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/fltk" -type f \( -name '*.h' -o -name '*.H' -o -name '*.cxx' \) | LC_ALL=C sort > sources.lst
  local ex="$1/fltk/examples" f
  local included
  included=$(cd "$ex" && grep -ho '#include *"[A-Za-z_]*\.cxx"' ./*.cxx | sed 's/.*"\(.*\)"/\1/' | sort -u)
  for f in "$ex"/*.cxx; do
    local b=${f##*/}
    printf '%s\n' "$included" | grep -qxF "$b" && continue
    case "$b" in OpenGL3*|menubar.cxx|shapedwindow.cxx|CubeView*.cxx) continue ;; esac
    grep -qE '#include *[<"](config\.h|list_visuals\.cxx)[>"]' "$f" && continue
    printf '%s\t-I%s\t-I%s\n' "$f" "$1/fltk/include" "$ex"
  done > units.lst
}
