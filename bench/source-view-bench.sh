#!/usr/bin/env bash
# Source view benchmark: opens a generated 100,000-line source file in a
# source text view under Xvfb, jumps to its end, and pages through it; then
# opens a file of nothing but line ends (64 MiB, the largest a view holds),
# and a file that is one line of 60 MB.
#
#   bench/source-view-bench.sh [build-dir] [lines] [newline-bytes] [long-line-bytes]
#
# Builds the GUI library in build-dir (default build-bench, Release), links
# bench/source_view_bench.cpp against it and runs it on the X display that is
# there, or under xvfb-run. Targets: open and reach the end in under a second;
# the file of line ends held in a few bytes a line over its size, and its
# memory given back when the view closes; the one-line file open and painted
# in a second or two, its peak memory a small multiple of its size.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
lines="${2:-100000}"
newlineBytes="${3:-67108864}"
longLineBytes="${4:-60000000}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kw_gui >/dev/null
work="$(mktemp -d "${TMPDIR:-/tmp}/kwbench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
libs=()
for l in kw_gui kw_gui_drawing kw_gui_source kw_gui_project kw_gui_prefs kw_gui_server kw_gui_main kw_diagrams kw_reports kw_project kw_analyzer kw_database kw_foundation; do
  [ -f "$build/lib/lib$l.a" ] && libs+=("$build/lib/lib$l.a")
done
# shellcheck disable=SC2046
g++ -std=c++17 -O2 -I"$root" $(wx-config --cxxflags) "$root/bench/source_view_bench.cpp" \
    -Wl,--start-group "${libs[@]}" -Wl,--end-group $(wx-config --libs core,base,net) $(pkg-config --libs gtk+-3.0) \
    -o "$work/source_view_bench"
run() {
  if [ -n "${DISPLAY:-}" ]; then
    NO_AT_BRIDGE=1 "$@"
  else
    NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}
run "$work/source_view_bench" "$lines"
echo "--- a file of $newlineBytes line ends"
run "$work/source_view_bench" newlines "$newlineBytes"
echo "--- a file of one line of $longLineBytes bytes"
run "$work/source_view_bench" longline "$longLineBytes"
