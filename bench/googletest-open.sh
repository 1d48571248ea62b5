#!/usr/bin/env bash
# Open cost of a large C++ project: every .cc and .h file of Debian's
# googletest sources (/usr/src/googletest: googletest and googlemock with
# their tests and samples) analysed with kenc as one project, then opened by
# kenreport (-text: every entity), by kendiag (one small drawing: the XRef
# of testing::Message) and, where there is a display, by the GUI: kenwise_c
# runs already and k_client_c -p project.kdc -a open returns once the main
# window shows the loaded database (the bundled sample project is timed the
# same way, as what any open costs the GUI). Opening resolves every name of
# the database, and most of googletest's are members of many classes or
# operators of many overloads.
#
# COPIES lists how many copies of the sources each project holds (default
# "1 2"; the copies all include the first one's headers): the time should
# grow with the project, about twice for twice the copies, where a search
# that walks every member or every overload of a name grows four times.
# Each time is the median of ROUNDS runs (default 3).
# Target: one copy well under a second for kenreport's and kendiag's open
# and for the GUI's.
#
#   bench/googletest-open.sh [work-folder]
#     BUILD=dir   Release build folder (default build-bench of the tree)
#     BIN=dir     time the programs of this folder instead, built elsewhere
#                 (kenc, kenreport, kendiag, kenwise_c and k_client_c)
#     DISPLAY     the X display for the GUI's open (start Xvfb :N yourself
#                 and set DISPLAY=:N); without one the GUI is left out
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-${TMPDIR:-/tmp}/kenwise-googletest-open}
rounds=${ROUNDS:-3}
copies=${COPIES:-1 2}
src=/usr/src/googletest
[ -d "$src/googletest/src" ] || { echo "googletest sources are not installed ($src)" >&2; exit 1; }
mkdir -p "$work"
work=$(cd "$work" && pwd)

if [ -n "${BIN:-}" ]; then
  bin=$(cd "$BIN" && pwd)
else
  build=${BUILD:-$root/build-bench}
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
  targets=(kenc kenreport kendiag kenwise_c k_client_c)
  cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]}" >/dev/null
  bin=$build/bin/linux
fi

. "$root/bench/bench-common.sh"
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The project of n copies: copy 1 is the installed tree, the others copies
# of it in the work folder; every copy includes copy 1's headers.
make_project() {
  local n=$1 dir=$work/copies-$1 k v gcc_inc
  mkdir -p "$dir"
  {
    find "$src" -type f \( -name '*.cc' -o -name '*.h' \)
    for ((k = 2; k <= n; k++)); do
      [ -f "$work/src-$k/.copied" ] || { rm -rf "$work/src-$k"; cp -r "$src" "$work/src-$k"; touch "$work/src-$k/.copied"; }
      find "$work/src-$k" -type f \( -name '*.cc' -o -name '*.h' \)
    done
  } | LC_ALL=C sort > "$dir/sources.lst"
  v=$(gcc -dumpversion)
  gcc_inc=$(dirname "$(gcc -print-libgcc-file-name)")/include
  {
    echo "DbFilename:project.kdb"
    echo "SourceListfile:sources.lst"
    for k in googletest/include googletest googlemock/include googlemock; do echo "Includes:$src/$k"; done
    for k in "/usr/include/c++/$v" "/usr/include/x86_64-linux-gnu/c++/$v" "$gcc_inc" /usr/include/x86_64-linux-gnu \
             /usr/include; do
      echo "Includes:$k"
    done
    echo "Defines:__cplusplus=201703L"
    echo "Language:2"
    echo "LanguageExtC:c"
    echo "LanguageExtCpp:cc h"
  } > "$dir/project.kdc"
  kenc_time=$( (cd "$dir" && bench_seconds "$bin/kenc" -kdc project.kdc -q) )
  [ -f "$dir/project.kdb" ] || { echo "kenc wrote no database for $n copies" >&2; exit 1; }
}

# The GUI: one kenwise_c for all opens, with settings, socket and temporary
# files of its own under the work folder.
gui_pid=
gui_env=()
gui_start() {
  local run=$work/gui/run
  mkdir -p "$work/gui/config" "$run" "$work/gui/tmp"
  chmod 700 "$run"
  gui_env=(env -u windir XDG_CONFIG_HOME="$work/gui/config" XDG_RUNTIME_DIR="$run" TMPDIR="$work/gui/tmp"
           NO_AT_BRIDGE=1)
  "${gui_env[@]}" "$bin/kenwise_c" >"$work/gui/kenwise_c.log" 2>&1 &
  gui_pid=$!
  local i
  for ((i = 0; i < 600; i++)); do
    [ -S "$run/kenwise/4242" ] && break
    kill -0 "$gui_pid" 2>/dev/null || { echo "kenwise_c ended at start (see $work/gui/kenwise_c.log)" >&2; exit 1; }
    sleep 0.1
  done
  # Served once start-up (its splash) is over: the opens after it are
  # opens alone.
  "${gui_env[@]}" "$bin/k_client_c" -a close >/dev/null 2>&1 || true
}
gui_stop() {
  [ -n "$gui_pid" ] || return 0
  "${gui_env[@]}" "$bin/k_client_c" -a exit >/dev/null 2>&1 || true
  wait "$gui_pid" 2>/dev/null || true
  gui_pid=
}
trap gui_stop EXIT
gui_open() {
  local start end
  start=$(date +%s.%N)
  "${gui_env[@]}" "$bin/k_client_c" -p "$1" -a open >/dev/null 2>&1 || { echo "the GUI did not open $1" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

gui=
if [ -n "${DISPLAY:-}" ]; then
  gui=1
  gui_start
fi
printf "%-10s %6s %9s %8s %10s %8s\n" copies files kenc kenreport kendiag GUI
for n in $copies; do
  make_project "$n"
  dir=$work/copies-$n
  report=() diag=() open=()
  for ((r = 0; r < rounds; r++)); do
    report+=("$( (cd "$dir" && bench_seconds "$bin/kenreport" -q -kdb project.kdb -text all.txt) )")
    diag+=("$( (cd "$dir" && bench_seconds "$bin/kendiag" -q -db project.kdb -entity testing::Message -view XRef -ps out.ps) )")
    if [ -n "$gui" ]; then open+=("$(gui_open "$dir/project.kdc")"); fi
  done
  printf "%-10s %6s %9s %8s %10s %8s\n" "$n" "$(wc -l < "$dir/sources.lst")" "$kenc_time" "$(median "${report[@]}")" \
    "$(median "${diag[@]}")" "$(if [ -n "$gui" ]; then median "${open[@]}"; else echo -; fi)"
done
if [ -n "$gui" ]; then
  rm -rf "$work/sample"
  cp -r "$root/sample" "$work/sample"
  (cd "$work/sample" && "$bin/kenc" -kdc sample.kdc -q)
  sample=()
  for ((r = 0; r < rounds; r++)); do sample+=("$(gui_open "$work/sample/sample.kdc")"); done
  echo "GUI open of the sample project: $(median "${sample[@]}") s"
fi
