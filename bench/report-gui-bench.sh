#!/usr/bin/env bash
# Report window benchmark: the GUI's Report > Generate against kenreport -kdc
# on the same project, a slice of Debian's glibc sources (the first N .c and
# .h files outside sysdeps, in byte order; default 3000) with HTML pages,
# annotated sources and all text reports in one file.
#
# kenreport runs in one copy of the project folder, the GUI (under Xvfb, or
# on the display there is) in another; their outputs must be identical.
# In alternating rounds (ROUNDS, default 3) prints both times, the best
# of each and their ratio, and the GUI's longest time without a
# progress update and with a blank report name; saves a picture of the
# window two seconds into the run (report-window.png in the work folder).
# Target: the GUI within 1.3 times kenreport's time, and a progress update
# at least once a second.
#
# Usage: bash bench/report-gui-bench.sh [work-folder] [files]
#   work folder default ${TMPDIR:-/tmp}/kenwise-report-bench; the glibc
#   sources are unpacked there once and the project analysed once per size.
#   BUILD=dir        Release build folder (default build-bench)
#   SKIP_INSTALL=1   do not install the Debian packages
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-${TMPDIR:-/tmp}/kenwise-report-bench}
files=${2:-3000}
build=${BUILD:-$root/build-bench}
mkdir -p "$work"
work=$(cd "$work" && pwd)

if [ -z "${SKIP_INSTALL:-}" ]; then
  bash "$root/scripts/install-deps.sh" glibc-source xz-utils xvfb xauth
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-3}" --target kenc kenreport kw_gui >/dev/null
libs=()
for l in kw_gui kw_gui_drawing kw_gui_source kw_gui_project kw_gui_prefs kw_gui_server kw_gui_main kw_diagrams \
         kw_reports kw_project kw_analyzer kw_database kw_foundation; do
  [ -f "$build/lib/lib$l.a" ] && libs+=("$build/lib/lib$l.a")
done
stale=0
[ -x "$work/report_gui_bench" ] || stale=1
for f in "$root/bench/report_gui_bench.cpp" "${libs[@]}"; do
  [ "$f" -nt "$work/report_gui_bench" ] && stale=1
done
# shellcheck disable=SC2046
[ "$stale" = 0 ] || g++ -std=c++17 -O2 -I"$root" $(wx-config --cxxflags) "$root/bench/report_gui_bench.cpp" \
    -Wl,--start-group "${libs[@]}" -Wl,--end-group $(wx-config --libs core,base,net) $(pkg-config --libs gtk+-3.0) \
    -o "$work/report_gui_bench"

# The glibc sources, unpacked once.
# shellcheck source=bench/bench-common.sh
source "$root/bench/bench-common.sh"
bench_glibc_src "$work"

# The project, analysed once for each size.
proj="$work/project-$files"
if [ ! -f "$proj/p.kdb" ]; then
  rm -rf "$proj"
  mkdir -p "$proj"
  (cd "$src" && find . -path ./sysdeps -prune -o -type f \( -name '*.c' -o -name '*.h' \) -print |
     LC_ALL=C sort | head -n "$files" | sed "s#^\.#$src#") > "$proj/files.lst"
  cat > "$proj/p.kdc" <<EOF
DbFilename:p.kdb
SourceListfile:files.lst
Includes:$src/include
Includes:$src
Html:True
HtmlDirname:html
HtmlOption:1
Report:True
Text:True
TextFilename:p.txt
EOF
  (cd "$proj" && "$build/bin/linux/kenc" -kdc p.kdc -q)
fi
echo "project: $(wc -l < "$proj/files.lst") files, database $(stat -c %s "$proj/p.kdb") bytes"

export QMSHOME="$build"  # the bench program lies outside the build tree: conf/ is found here
run() {
  if [ -n "${DISPLAY:-}" ]; then
    NO_AT_BRIDGE=1 "$@"
  else
    NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}
# A warm-up read of the sources, so that neither side pays for a cold cache.
tr '\n' '\0' < "$proj/files.lst" | xargs -0 cat >/dev/null

# Alternating rounds (ROUNDS, default 3); the best time of each side counts,
# the outputs are compared every round.
same=identical
ken=""
gui=""
for round in $(seq "${ROUNDS:-3}"); do
  # Two copies of the project folder: one for each program.
  for side in ken gui; do
    rm -rf "${work:?}/$side"
    mkdir -p "$work/$side"
    cp -p "$proj/p.kdc" "$proj/p.kdb" "$proj/files.lst" "$work/$side/"
  done
  start=$(date +%s.%N)
  (cd "$work/ken" && "$build/bin/linux/kenreport" -kdc p.kdc -q)
  k=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  run "$work/report_gui_bench" "$work/gui/p.kdc" "$work/report-window.png" > "$work/gui.out"
  g=$(awk '/^gui seconds:/ { print $3 }' "$work/gui.out")
  echo "round $round: kenreport $k s, GUI $g s"
  sed 's/^/  /' "$work/gui.out"
  diff -r "$work/ken" "$work/gui" >/dev/null || same=DIFFERENT
  ken=$(awk -v a="$ken" -v b="$k" 'BEGIN { print (a == "" || b < a) ? b : a }')
  gui=$(awk -v a="$gui" -v b="$g" 'BEGIN { print (a == "" || b < a) ? b : a }')
done

awk -v k="$ken" -v g="$gui" -v s="$same" 'BEGIN {
  printf "kenreport -kdc %8.2f s (best)\n", k
  printf "GUI Generate   %8.2f s (best, %.2f times kenreport; target 1.3)\n", g, g / k
  printf "outputs: %s\n", s
}'
[ "$same" = identical ]
