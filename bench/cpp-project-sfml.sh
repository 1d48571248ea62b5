# A multimedia library's headers and the example programs it ships (Debian's
# libsfml-dev and libsfml-doc: /usr/include/SFML and the examples): value
# classes with operators (vectors, rectangles, colours, transforms), a
# string class that converts from every character type, a hierarchy of
# drawables, shapes and render targets with virtual members, streams and
# sockets with overloaded send and receive, and packets read and written
# through operators. The examples for other platforms (Android, iOS, macOS,
# Windows) stay out; OpenGL and X11 stay outside the code base.
# The headers and the programs are copied into the work folder (the
# compressed programs unpacked); each program is one of clang's units, and
# the analysis reads every header and program.
project_packages=(libsfml-dev libsfml-doc)
project_describe() {
  local doc=/usr/share/doc/libsfml-dev/examples
  [ -f /usr/include/SFML/Graphics.hpp ] && [ -d "$doc" ] \
    || { echo "the library's headers and programs are not installed (/usr/include/SFML, $doc)" >&2; exit 1; }
  mkdir -p "$1/sfml/include" "$1/sfml/examples"
  cp -r /usr/include/SFML "$1/sfml/include/"
  local d f
  for d in "$doc"/*/; do
    case "$(basename "$d")" in android|iOS|cocoa|win32) continue ;; esac
    mkdir -p "$1/sfml/examples/$(basename "$d")"
    for f in "$d"*.cpp "$d"*.hpp "$d"*.h "$d"*.gz; do
      [ -f "$f" ] || continue
      case "$f" in
        *.gz) gzip -dc "$f" > "$1/sfml/examples/$(basename "$d")/$(basename "$f" .gz)" ;;
        *) cp "$f" "$1/sfml/examples/$(basename "$d")/" ;;
      esac
    done
  done
  truth_root="$1/sfml"
  includes=("$1/sfml/include")
  defines=()
  cpp_ext="cpp hpp inl"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  find "$1/sfml" -type f \( -name '*.hpp' -o -name '*.inl' -o -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort > sources.lst
  # clang finds the copied headers first, not the installed ones
  find "$1/sfml/examples" -type f -name '*.cpp' | LC_ALL=C sort \
    | sed "s|\$|\t-I$1/sfml/include|" > units.lst
}
