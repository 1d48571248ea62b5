#!/usr/bin/env bash
# Hyper Grep benchmark: an identifier searched as whole words (match case)
# over a source tree, by `grep -rnw`, by the search engine alone and in a
# Hyper Grep window under Xvfb; prints the three times and hit counts.
#
#   bench/hypergrep-bench.sh [build-dir] [tree] [identifier]
#
# The tree defaults to the glibc sources of Debian's glibc-source package,
# unpacked once into the build folder (KENWISE_GLIBC_DIR names an unpacked
# tree instead). Builds the GUI library in build-dir (default build-bench,
# Release). Target: engine at most 2x and window at most 3x grep's time,
# with the same number of hits.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
tree="${2:-${KENWISE_GLIBC_DIR:-}}"
word="${3:-memcpy}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target kw_gui >/dev/null
if [ -z "$tree" ]; then
  # shellcheck source=bench/bench-common.sh
  source "$root/bench/bench-common.sh"
  bench_glibc_src "$build/corpus"
  tree="$src"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
libs=()
for l in kw_gui kw_gui_drawing kw_gui_source kw_gui_project kw_gui_prefs kw_gui_server kw_gui_main kw_reports kw_project kw_analyzer kw_diagrams kw_database kw_foundation; do
  [ -f "$build/lib/lib$l.a" ] && libs+=("$build/lib/lib$l.a")
done
# shellcheck disable=SC2046
g++ -std=c++17 -O2 -I"$root" $(wx-config --cxxflags) "$root/bench/hypergrep_bench.cpp" \
    -Wl,--start-group "${libs[@]}" -Wl,--end-group $(wx-config --libs core,base,net) $(pkg-config --libs gtk+-3.0) \
    -o "$work/hypergrep_bench"
# Warm the page cache so that every run reads from memory.
grep -rnw --include='*.c' --include='*.h' --exclude-dir='.*' "$word" "$tree" >/dev/null || true
start=$(date +%s.%N)
count=$(grep -rnw --include='*.c' --include='*.h' --exclude-dir='.*' "$word" "$tree" | wc -l)
end=$(date +%s.%N)
echo "grep -rnw: $(echo "$end - $start" | bc) s, $count hits"
if [ -n "${DISPLAY:-}" ]; then
  NO_AT_BRIDGE=1 "$work/hypergrep_bench" "$tree" "$word"
else
  NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/hypergrep_bench" "$tree" "$word"
fi
