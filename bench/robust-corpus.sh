#!/usr/bin/env bash
# Robustness run of the console road on code nobody here wrote: kenc over the
# system headers (as C, as C++, the C++ library headers without extension),
# the glibc sources and the binutils sources, in batches with a time limit
# each; then kenreport over every database it wrote (HTML set, text reports,
# metrics file). A batch that fails is taken apart file by file so that the
# summary names the files that crash, hang or leave a sanitizer report.
#
#   bash bench/robust-corpus.sh [build-folder]      (default: build)
#
# The build folder should hold a sanitizer build (-DKENWISE_SANITIZE=ON).
# Sources: /usr/include; glibc from KENWISE_GLIBC_DIR, /tmp/kenwise-bench/src
# or Debian's glibc-source; binutils from KENWISE_BINUTILS_DIR or Debian's
# binutils-source (apt-get install glibc-source binutils-source).
#   ROBUST_OUT       result folder (default /tmp/kenwise-robust)
#   ROBUST_SETS      sets to run (default: usrinc-c usrinc-cpp cxxstd glibc binutils)
#   ROBUST_BATCH     files per kenc run (default 200)
#   ROBUST_TIMEOUT   seconds per kenc or kenreport run (default 600)
#   ROBUST_FILE_TIMEOUT seconds per single-file rerun of a failed batch (default 120)
#   ROBUST_LIMIT     at most this many files per set (default 0: all)
#   ROBUST_JOBS      batches run side by side (default 2)
#   ROBUST_KEEP=1    keep the reports (else only the sampled checks remain)
# Output: $ROBUST_OUT/summary.tsv (one line per run), failures.txt (every
# failing run with its command and the first sanitizer lines), and the
# per-run stdout/stderr under logs/.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
bin=$root/$build/bin/linux
out=${ROBUST_OUT:-/tmp/kenwise-robust}
sets=${ROBUST_SETS:-usrinc-c usrinc-cpp cxxstd glibc binutils}
batch=${ROBUST_BATCH:-200}
tmo=${ROBUST_TIMEOUT:-600}
ftmo=${ROBUST_FILE_TIMEOUT:-120}
limit=${ROBUST_LIMIT:-0}
jobs=${ROBUST_JOBS:-2}
keep=${ROBUST_KEEP:-0}
for p in kenc kenreport; do
  [ -x "$bin/$p" ] || { echo "missing $bin/$p: build first" >&2; exit 1; }
done
# Distinct exit codes for the sanitizers, so that they are told apart from
# the tools' own error status 1.
export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=86:detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-exitcode=87:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-exitcode=88}

mkdir -p "$out/logs" "$out/lists" "$out/db" "$out/reports" "$out/tmp"
: > "$out/summary.tsv"
: > "$out/failures.txt"

corpus_dir() {  # $1 = glibc | binutils: prints an unpacked tree or nothing
  local name=$1 var dir tarball
  if [ "$name" = glibc ]; then var=${KENWISE_GLIBC_DIR:-}; else var=${KENWISE_BINUTILS_DIR:-}; fi
  if [ -n "$var" ]; then echo "$var"; return; fi
  if [ "$name" = glibc ] && [ -f /tmp/kenwise-bench/src/include/stdio.h ]; then
    echo /tmp/kenwise-bench/src; return
  fi
  tarball=$(ls /usr/src/$name/$name-*.tar.xz 2>/dev/null | head -n 1 || true)
  [ -n "$tarball" ] || return 0
  dir=$out/src/$(basename "$tarball" .tar.xz)
  if [ ! -d "$dir" ]; then mkdir -p "$out/src"; tar -xJf "$tarball" -C "$out/src" || return 0; fi
  echo "$dir"
}

# classify rc stderr-file: the kind of failure, or "ok"
classify() {
  local rc=$1 err=$2
  if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then echo timeout; return; fi
  if grep -q 'ERROR: AddressSanitizer' "$err" 2>/dev/null; then echo asan; return; fi
  if grep -q 'ERROR: LeakSanitizer' "$err" 2>/dev/null; then echo leak; return; fi
  if grep -q 'runtime error:' "$err" 2>/dev/null; then echo ubsan; return; fi
  if [ "$rc" -ge 128 ]; then echo "signal$((rc - 128))"; return; fi
  if [ "$rc" != 0 ]; then echo "exit$rc"; return; fi
  echo ok
}

# run name timeout cmd...: runs one tool, appends to summary, records failures
run() {
  local name=$1 t=$2; shift 2
  local log=$out/logs/$name start end rc kind
  start=$(date +%s.%N)
  timeout -k 10 "$t" "$@" > "$log.out" 2> "$log.err"
  rc=$?
  end=$(date +%s.%N)
  kind=$(classify "$rc" "$log.err")
  printf '%s\t%s\t%s\t%.1f\n' "$name" "$rc" "$kind" "$(echo "$end - $start" | bc)" >> "$out/summary.tsv"
  if [ "$kind" != ok ]; then
    {
      echo "== $name: $kind (status $rc)"
      echo "   cd $PWD && $*"
      grep -m 8 -E 'ERROR: |SUMMARY: |runtime error:|#[0-9] 0x' "$log.err" | sed 's/^/   /'
      tail -n 3 "$log.out" | sed 's/^/   out: /'
    } > "$log.fail"
    cat "$log.fail" >> "$out/failures.txt"
  fi
  [ "$kind" = ok ]
}

# Writes a project file: $1 kdc, $2 db, $3 list file, $4 language lines, rest include folders
write_kdc() {
  local kdc=$1 db=$2 list=$3 lang=$4; shift 4
  {
    echo "DbFilename:$db"
    echo "SourceListfile:$list"
    printf '%b' "$lang"
    for i in "$@"; do echo "Includes:$i"; done
  } > "$kdc"
}

# kenc_batch set index list mode includes...: mode "cmd" (command line) or a
# project's language lines
kenc_batch() {
  local set=$1 idx=$2 list=$3 mode=$4; shift 4
  local name=$set-$idx db=$out/db/$set-$idx args=() i
  rm -f "$db.kdb"
  if [ "$mode" = cmd ]; then
    for i in "$@"; do args+=(-i "$i"); done
    [ "$set" = glibc ] && args+=(-d _LIBC=1)
    if ! run "kenc-$name" "$tmo" "$bin/kenc" -q -db "$db" "${args[@]}" -f "$list"; then
      bisect "$set" "$idx" "$list" cmd "$@"
    fi
  else
    write_kdc "$out/db/$name.kdc" "$db.kdb" "$list" "$mode" "$@"
    if ! run "kenc-$name" "$tmo" "$bin/kenc" -q -kdc "$out/db/$name.kdc"; then
      bisect "$set" "$idx" "$list" "$mode" "$@"
    fi
  fi
  [ -f "$db.kdb" ] && kenreport_db "$name" "$db.kdb"
  return 0
}

# Reruns every file of a failed batch alone, so failures.txt names the file.
bisect() {
  local set=$1 idx=$2 list=$3 mode=$4; shift 4
  local n=0 f one args=() i
  while IFS= read -r f; do
    n=$((n + 1))
    one=$out/tmp/$set-$idx-$n
    printf '%s\n' "$f" > "$one.lst"
    if [ "$mode" = cmd ]; then
      args=()
      for i in "$@"; do args+=(-i "$i"); done
      [ "$set" = glibc ] && args+=(-d _LIBC=1)
      run "kenc-$set-$idx-file$n" "$ftmo" "$bin/kenc" -q -db "$one" "${args[@]}" "$f" || true
    else
      write_kdc "$one.kdc" "$one.kdb" "$one.lst" "$mode" "$@"
      run "kenc-$set-$idx-file$n" "$ftmo" "$bin/kenc" -q -kdc "$one.kdc" || true
    fi
    rm -f "$one.kdb" "$one.kdc" "$one.lst"
  done < "$list"
}

kenreport_db() {
  local name=$1 db=$2 r=$out/reports/$1
  rm -rf "$r"; mkdir -p "$r"
  run "kenreport-html-$name" "$tmo" "$bin/kenreport" -q -kdb "$db" -html "$r/html"
  run "kenreport-text-$name" "$tmo" "$bin/kenreport" -q -kdb "$db" -text "$r/all.txt"
  run "kenreport-metric-$name" "$tmo" "$bin/kenreport" -q -kdb "$db" -metric "$r/metrics.csv"
  # The outputs a reader would look at first must be there and not empty.
  local miss=()
  [ -s "$r/html/index.html" ] || miss+=(html/index.html)
  [ -s "$r/all.txt" ] || miss+=(all.txt)
  [ -s "$r/metrics.csv" ] || miss+=(metrics.csv)
  if [ ${#miss[@]} -gt 0 ]; then
    echo "== kenreport-$name: missing or empty outputs: ${miss[*]} (db $db)" >> "$out/failures.txt"
  fi
  if [ "$keep" != 1 ]; then
    rm -rf "$r/html"
    rm -f "$r/all.txt"
  fi
  if [ "$keep" != 1 ]; then rm -f "$db"; fi
}

# make_lists set: writes $out/lists/<set>.all and its batches <set>.<n>
make_lists() {
  local set=$1 all=$out/lists/$1.all
  if [ "$limit" -gt 0 ]; then head -n "$limit" > "$all"; else cat > "$all"; fi
  rm -f "$out/lists/$set".[0-9]*
  split -d -a 4 -l "$batch" "$all" "$out/lists/$set."
  wc -l < "$all"
}

# run_set set mode includes...: every batch of a set, $jobs at a time
run_set() {
  local set=$1 mode=$2; shift 2
  local l idx start
  start=$(date +%s)
  for l in "$out/lists/$set".[0-9]*; do
    idx=${l##*.}
    kenc_batch "$set" "$idx" "$l" "$mode" "$@" &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  done
  wait
  echo "$set: $(wc -l < "$out/lists/$set.all") files in $(( $(date +%s) - start )) s"
}

sysinc=(/usr/include /usr/include/x86_64-linux-gnu)
for set in $sets; do
  case $set in
  usrinc-c)
    n=$(find /usr/include -name '*.h' -type f | LC_ALL=C sort | make_lists "$set")
    echo "$set: $n headers, command line (language by extension)"
    run_set "$set" cmd "${sysinc[@]}"
    ;;
  usrinc-cpp)
    n=$(find /usr/include -name '*.h' -type f | LC_ALL=C sort | make_lists "$set")
    echo "$set: $n headers, project with LanguageExtCpp h"
    run_set "$set" 'Language:2\nLanguageExtC:c\nLanguageExtCpp:cpp h\n' "${sysinc[@]}"
    ;;
  cxxstd)
    cxx=$(ls -d /usr/include/c++/* 2>/dev/null | tail -n 1)
    if [ -z "$cxx" ]; then echo "$set: no C++ library headers, skipped"; continue; fi
    n=$(find "$cxx" -type f | LC_ALL=C sort | make_lists "$set")
    echo "$set: $n files of $cxx, project with Language 0 (all C++)"
    run_set "$set" 'Language:0\n' "$cxx" "/usr/include/x86_64-linux-gnu/c++/$(basename "$cxx")" "${sysinc[@]}"
    ;;
  glibc)
    g=$(corpus_dir glibc)
    if [ -z "$g" ]; then echo "$set: glibc sources missing (apt-get install glibc-source), skipped"; continue; fi
    n=$(find "$g" -name '*.c' -type f | LC_ALL=C sort | make_lists "$set")
    echo "$set: $n .c files of $g"
    run_set "$set" cmd "$g/include" "$g" "$g/sysdeps/unix/sysv/linux" "$g/sysdeps/generic" "${sysinc[@]}"
    ;;
  binutils)
    b=$(corpus_dir binutils)
    if [ -z "$b" ]; then echo "$set: binutils sources missing (apt-get install binutils-source), skipped"; continue; fi
    n=$(find "$b" \( -name '*.c' -o -name '*.cc' \) -type f | LC_ALL=C sort | make_lists "$set")
    echo "$set: $n .c/.cc files of $b"
    run_set "$set" cmd "$b/include" "$b/bfd" "$b" "${sysinc[@]}"
    ;;
  *) echo "unknown set $set" >&2 ;;
  esac
done

total=$(wc -l < "$out/summary.tsv")
bad=$(awk -F'\t' '$3 != "ok"' "$out/summary.tsv" | wc -l)
echo "runs: $total, failing: $bad (see $out/failures.txt)"
awk -F'\t' '$3 != "ok" { k[$3]++ } END { for (x in k) printf "  %s: %d\n", x, k[x] }' "$out/summary.tsv"
[ "$bad" = 0 ]
