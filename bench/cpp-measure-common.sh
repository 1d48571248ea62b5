# Shared by the measures against clang: the C++ ones (cpp-binding-bench.sh,
# cpp-base-bench.sh, cpp-overload-bench.sh, cpp-accuracy-all.sh) and the C
# one (c-member-bench.sh). Sourced with root set, $lang the language ("cpp",
# the default, or "c"), $measures naming the measures to take ("overload
# binding base" in C++, any of them; "member" in C), $project naming a code
# base (bench/<lang>-project-$project.sh describes it; googletest when unset
# or empty in C++) and $build the build folder (build-bench of the tree when
# empty). Builds kenc and bench/<lang>_<measure>_bench.cpp for each measure,
# analyses the code base into $work/project.kdb and writes clang's truth for
# each measure (bench/<lang>-<measure>-truth.py) to
# $work/truth-<measure>.tsv. The caller prints and compares.
#
# A project description is a bash file that defines project_describe, called
# in the work folder with the first argument that folder. It sets
#   truth_root   the code base's folder: clang's truth keeps what lies under it
#   includes     (array) include folders for the analysis, the code base's own
#   defines      (array) NAME or NAME=value for the analysis, besides
#                __cplusplus=201703L, which every C++ measure sets: clang reads
#                at -std=c++17, and the analysis reads C++ at __cplusplus 1
#                unless a project defines it
#   cpp_ext      the extensions read as C++ (LanguageExtCpp); in C every
#                file is read as C, and clang reads at its default (gnu17)
#   kdc_extra    (array, optional) more lines for the project file
# and writes sources.lst (the analysis's sources, absolute) and units.lst
# (clang's translation units, one a line: the source, relative to
# truth_root or absolute, then clang's options, all separated by tabs).
# cpp_units_from_compile_commands below writes units.lst, includes and
# defines from a build's compile_commands.json; cpp_one_unit writes the
# one unit of a code base built as one. Before it is sourced,
# project_packages may name Debian packages it needs (scripts/install-deps.sh
# installs them with clang).
#
# clang runs once per unit however many measures read it: its dump goes
# through named pipes to each truth script, TRUTH_JOBS units at a time
# (default 2: a dump can take gigabytes of memory to print).
build="$(realpath -m "${build:-$root/build-bench}")"
lang="${lang:-cpp}"
[ "$lang" = c ] || project="${project:-googletest}"
describe="$root/bench/$lang-project-$project.sh"
[ -f "$describe" ] || { echo "no description of a code base named $project ($describe)" >&2; exit 1; }
project_packages=()
. "$describe"
if [ -z "${SKIP_INSTALL:-}" ]; then
  bash "$root/scripts/install-deps.sh" clang "${project_packages[@]}"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-3}" --target kenc kw_database kw_analyzer kw_foundation >/dev/null
# CPP_MEASURE_WORK keeps the work folder (database, truths, listings) there.
if [ -n "${CPP_MEASURE_WORK:-}" ]; then
  work="$(realpath -m "$CPP_MEASURE_WORK")"
  rm -rf "$work"
  mkdir -p "$work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
for m in $measures; do
  g++ -std=c++17 -O2 -I"$root" "$root/bench/${lang}_${m}_bench.cpp" \
      "$build/lib/libkw_database.a" "$build/lib/libkw_analyzer.a" "$build/lib/libkw_database.a" \
      "$build/lib/libkw_foundation.a" -o "$work/${lang}_${m}_bench"
done

# cpp_copy_examples DOC DEST: a library's example programs, one folder
# each under DOC, copied folder by folder to DEST (their C++ sources and
# headers only).
cpp_copy_examples() {
  local d f
  for d in "$1"/*/; do
    mkdir -p "$2/$(basename "$d")"
    for f in "$d"*.cc "$d"*.h; do
      [ -f "$f" ] && cp "$f" "$2/$(basename "$d")/"
    done
  done
}

# cpp_compiling_units FOLDER CLANG-OPTION...: the .cpp files (.c in C;
# .$unit_ext where a description sets unit_ext) below FOLDER that clang
# compiles here with those options (each with its own folder
# first on the include path) are clang's units, written to units.lst with
# the options; the others (written for another system's interfaces) are
# removed from FOLDER, so that the analysis leaves them out too.
cpp_compiling_units() {
  local folder="$1" u ext=cpp compiler="clang++ -std=c++17"
  shift
  [ "$lang" != c ] || { ext=c; compiler=clang; }
  find "$folder" -type f -name "*.${unit_ext:-$ext}" | LC_ALL=C sort > all-units.lst
  xargs -P "${TRUTH_JOBS:-2}" -I{} sh -c \
    'c="$1"; u="$2"; shift 2; if $c -fsyntax-only -w -I"$(dirname "$u")" "$@" "$u" >/dev/null 2>&1; then echo "$u"; fi' \
    _ "$compiler" {} "$@" < all-units.lst | LC_ALL=C sort > good-units.lst
  comm -23 all-units.lst good-units.lst | xargs -r rm -f
  local opts
  opts=$(printf '\t%s' "$@")
  while IFS= read -r u; do
    printf '%s\t-I%s%s\n' "$u" "$(dirname "$u")" "$opts"
  done < good-units.lst > units.lst
}

# cpp_below_includes PACKAGE FOLDER...: the include options pkg-config gives
# PACKAGE, without those of the FOLDERs the code base copies, tab-separated:
# the libraries below it, which clang reads and the analysis does not.
cpp_below_includes() {
  local package="$1" folder
  shift
  local drop=(-e '^$')
  for folder in "$@"; do drop+=(-e "^-I$folder\$"); done
  pkg-config --cflags-only-I "$package" | tr ' ' '\n' | grep -v "${drop[@]}" | paste -sd '\t'
}

# cpp_units_from_compile_commands JSON [FILTER]: the units of a build's
# compile_commands.json whose source lies under truth_root and matches the
# extended regular expression FILTER, with the options clang reads the same
# way (include folders, macros, forced includes, language level); the
# union of their include folders and macros, in order, for the analysis.
cpp_units_from_compile_commands() {
  python3 - "$1" "${2:-}" "$truth_root" "$work" <<'PY'
import json, os, re, shlex, sys
db, pattern, root, work = sys.argv[1:5]
keep_value = ("-I", "-isystem", "-iquote", "-D", "-U", "-include")
includes, defines, units = [], [], []
for entry in json.load(open(db)):
    src = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if not src.startswith(root + os.sep) or (pattern and not re.search(pattern, src)):
        continue
    args = entry.get("arguments") or shlex.split(entry["command"])
    opts, i = [], 1
    while i < len(args):
        a = args[i]
        flag = next((f for f in keep_value if a == f or (a.startswith(f) and f != "-include")), None)
        if flag:
            value = args[i + 1] if a == flag else a[len(flag):]
            i += 2 if a == flag else 1
            if flag in ("-I", "-isystem", "-iquote", "-include"):
                value = os.path.normpath(os.path.join(entry["directory"], value))
                if flag != "-include" and value not in includes:
                    includes.append(value)
            elif flag == "-D" and value not in defines:
                defines.append(value)
            opts += [flag, value]
            continue
        if a.startswith("-std=") or a == "-pthread":
            opts.append(a)
        elif a == "-o":
            i += 1
        i += 1
    units.append("\t".join([src] + opts))
with open(os.path.join(work, "units.lst"), "w") as f:
    f.write("".join(u + "\n" for u in sorted(units)))
with open(os.path.join(work, "cc-includes.lst"), "w") as f:
    f.write("".join(x + "\n" for x in includes))
with open(os.path.join(work, "cc-defines.lst"), "w") as f:
    f.write("".join(x + "\n" for x in defines))
PY
  mapfile -t includes < "$work/cc-includes.lst"
  mapfile -t defines < "$work/cc-defines.lst"
}

# cpp_one_unit FOLDER UNIT: a code base that builds as one unit (UNIT, a
# path under FOLDER, includes its sources), read with the include folders
# and macros of includes and defines: writes units.lst, and prints every
# file the unit reaches, absolute and each named once (sources that include
# each other by relative paths are folded), the unit itself left out.
cpp_one_unit() {
  local folder=$1 unit=$2 opts=() d
  for d in "${includes[@]}"; do opts+=("-I$d"); done
  for d in "${defines[@]}"; do opts+=("-D$d"); done
  (IFS=$'\t'; echo "$folder/$unit"$'\t'"${opts[*]}") > units.lst
  (cd "$folder" && clang++ -std=c++17 -MM "${opts[@]}" "$unit") | tr ' \\' '\n\n' \
    | grep '\.\(h\|cpp\)$' | sed "\|^/|!s|^|$folder/|" | xargs realpath -ms | grep -vx "$folder/$unit" \
    | LC_ALL=C sort -u
}

kdc_extra=()
pushd "$work" >/dev/null
project_describe "$work"
popd >/dev/null
gcc_inc=$(dirname "$(gcc -print-libgcc-file-name)")/include
{
  echo "DbFilename:project.kdb"
  echo "SourceListfile:sources.lst"
  for i in "${includes[@]}"; do echo "Includes:$i"; done
  if [ "$lang" != c ]; then
    echo "Includes:/usr/include/c++/$(gcc -dumpversion)"
    echo "Includes:/usr/include/x86_64-linux-gnu/c++/$(gcc -dumpversion)"
  fi
  echo "Includes:$gcc_inc"
  echo "Includes:/usr/include/x86_64-linux-gnu"
  echo "Includes:/usr/include"
  [ "$lang" = c ] || echo "Defines:__cplusplus=201703L"
  for d in "${defines[@]}"; do echo "Defines:$d"; done
  if [ "$lang" = c ]; then
    echo "Language:1"
    echo "LanguageExtC:c h"
  else
    echo "Language:2"
    echo "LanguageExtC:c"
    echo "LanguageExtCpp:$cpp_ext"
  fi
  for l in "${kdc_extra[@]}"; do echo "$l"; done
} > "$work/project.kdc"
echo "$project: $(wc -l < "$work/sources.lst") files analysed, $(wc -l < "$work/units.lst") units for clang"
(cd "$work" && /usr/bin/time -f "kenc: %e s, peak %M KiB" "$build/bin/linux/kenc" -kdc project.kdc -q)

# clang's truth: each unit's dump read by every measure's truth script.
cpp_truth_unit() {
  local n="$1" line="$2" m pids=() status=0
  local -a args
  IFS=$'\t' read -r -a args <<< "$line"
  for m in $measures; do
    mkfifo "$work/dump-$n-$m"
    TRUTH_DUMP="$work/dump-$n-$m" python3 "$root/bench/$lang-$m-truth.py" "$truth_root" "${args[@]}" \
      > "$work/truth-$n-$m.tsv" &
    pids+=($!)
  done
  local fifos=()
  for m in $measures; do fifos+=("$work/dump-$n-$m"); done
  python3 "$root/bench/clangjson.py" "$truth_root" "${args[@]}" 2> "$work/clang-$n.err" \
    | tee "${fifos[@]:1}" > "${fifos[0]}" || status=1
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  rm -f "${fifos[@]}"
  if [ "$status" != 0 ]; then
    echo "clang's truth failed on ${args[0]}:" >&2
    head -n 20 "$work/clang-$n.err" >&2
    return 1
  fi
}
export -f cpp_truth_unit
# clangjson.py reads the unit in the measure's language.
TRUTH_LANG="$lang"
export work root truth_root measures lang TRUTH_LANG
# CPP_TRUTH_CACHE keeps clang's truth between runs: it depends only on the
# units, their sources and the truth scripts, so a second measure of the
# same code (before and after a change to the analyzer) reads it back. A
# code base laid out in the work folder (this system's own sources, the
# test framework's copy) names it in its units and in the truth: the cache
# holds @WORK@ in its place, so that a measure into another out-dir reads
# it back too.
# cpp_swap FROM TO: standard input with every FROM, a literal string, made TO.
cpp_swap() {
  awk -v from="$1" -v to="$2" '{ out = ""
    while ((i = index($0, from)) > 0) { out = out substr($0, 1, i - 1) to; $0 = substr($0, i + length(from)) }
    print out $0 }'
}
# Each measure's truth has a key of its own (the units, their sources, the
# dump script and that measure's truth script), so a change to one truth
# script runs clang again for that measure alone.
declare -A truth_key=()
missing=""
for m in $measures; do
  if [ -n "${CPP_TRUTH_CACHE:-}" ]; then
    mkdir -p "$CPP_TRUTH_CACHE"
    cached="$project"
    [ "$lang" = cpp ] || cached="$lang-$project"
    truth_key[$m]="$CPP_TRUTH_CACHE/$cached-$( { cpp_swap "$work/" @WORK@/ < "$work/units.lst"; xargs -d '\n' -a "$work/sources.lst" cat 2>/dev/null;
      cat "$root"/bench/clangjson.py "$root/bench/$lang-$m-truth.py"; } | sha256sum | cut -c1-16)"
  fi
  if [ -n "${truth_key[$m]:-}" ] && [ -f "${truth_key[$m]}-$m.tsv" ]; then
    echo "clang's truth of the $m measure read back from ${truth_key[$m]}-$m.tsv"
    cpp_swap @WORK@/ "$work/" < "${truth_key[$m]}-$m.tsv" | LC_ALL=C sort -u > "$work/truth-$m.tsv"
  else
    missing="$missing $m"
  fi
done
if [ -n "$missing" ]; then
  n=0
  while IFS= read -r line; do
    n=$((n + 1))
    printf '%s\0%s\0' "$n" "$line"
  done < "$work/units.lst" | measures="${missing# }" xargs -0 -n 2 -P "${TRUTH_JOBS:-2}" bash -c 'set -o pipefail; cpp_truth_unit "$@"' _ \
    || { echo "clang's truth is incomplete" >&2; exit 1; }
  for m in $missing; do
    cat "$work"/truth-*-"$m".tsv 2>/dev/null | LC_ALL=C sort -u > "$work/truth-$m.tsv"
    [ -z "${truth_key[$m]:-}" ] || cpp_swap "$work/" @WORK@/ < "$work/truth-$m.tsv" > "${truth_key[$m]}-$m.tsv"
  done
fi
