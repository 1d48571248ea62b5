#!/usr/bin/env bash
# C++ binding against clang on every code base bench/cpp-project-*.sh
# describes (googletest with its unit test, this system's own sources, a
# framework's core module, a physics library, a test framework with its own
# suite, a number-theory library's headers, a 3D physics library's headers,
# two command-line parsing libraries' headers, one old-style, one new, and
# the others bench/cpp-project-*.sh describe):
# for each, the overload, member-call and base measures of
# cpp-overload-bench.sh, cpp-binding-bench.sh and cpp-base-bench.sh from one
# analysis and one clang run per unit, the full
# output of each to OUT/<code base>.txt, then one table of all of them.
#
#   bench/cpp-accuracy-all.sh [build-dir] [out-dir] [code base...]
#
# out-dir defaults to a temporary folder (named at the end); LIMIT (default
# 100) is how many sites each listing shows. CPP_SITES names code bases whose
# every site not right is also listed, to OUT/sites-<code base>.txt. TRUTH_JOBS
# (default 2) units are read at once; CPP_SUMMARY_ONLY=1 prints the table of
# the outputs out-dir already holds. The code bases in CPP_HELD_OUT (default
# box2d doctest ntl bullet tclap cli11 pugixml rapidjson geographiclib cppunit asio fltk xmlpp wx irrlicht osg pqxx: the ones no binding work is tuned on) get their
# figures only, no listing of sites.
#
# Table columns: named overloaded call sites (right, wrong overload, other
# entity or none), operators written as such (right, wrong, nothing
# recorded; another entity in the remainder), the overloads clang calls at
# their site with no caller in the database, of the sites not right how many
# need a template's arguments (bound only in instances, or clang's overload
# is a function template) against those decided by what the file states,
# then member calls right (all contexts) and base specifiers right.
#
# Needs clang and the code bases' packages (scripts/install-deps.sh installs
# what is missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-bench}")"
out="${2:-}"
shift 2 || shift $#
bases=("$@")
[ ${#bases[@]} -gt 0 ] || bases=(googletest kenwise juce-core arith conversions box2d doctest ntl bullet tclap cli11 pugixml rapidjson geographiclib cppunit asio spdlog fltk osmium sfml xmlpp glibmm finalcut wx irrlicht osg pqxx qpdf)
if [ -z "$out" ]; then
  out="$(mktemp -d)"
fi
out="$(realpath -m "$out")"
mkdir -p "$out"
limit="${LIMIT:-100}"

# The measures' output without their listings of sites: each listing's
# heading stays (it counts), its indented entries go, and so do the base
# faults after the base table.
figures_only() {
  awk '/^== / { bases = /: bases$/; faults = 0 }
       faults { next }
       /^(wrong-overload sites|named calls reaching|operators written as such reaching|overloads with no caller|wrong bindings|not bound|sample of)/ {
         print; listing = 1; next }
       listing && /^ / { next }
       { listing = 0; print }
       bases && /^classes deriving from themselves/ { faults = 1 }'
}

# CPP_SUMMARY_ONLY=1 prints the table of the outputs already in out-dir.
if [ -z "${CPP_SUMMARY_ONLY:-}" ]; then
  for base in "${bases[@]}"; do
    (
      measures="overload binding base"
      project="$base"
      CPP_MEASURE_WORK="$out/work-$base"
      . "$root/bench/cpp-measure-common.sh"
      {
        echo "== $base: overloads"
        echo "clang: $(grep '^call' "$work/truth-overload.tsv" | cut -f1-10 | sort -u | wc -l) calls of the code base's own functions"
        "$work/cpp_overload_bench" "$work/project.kdb" "$work/truth-overload.tsv" "$limit"
        echo
        echo "== $base: member calls"
        echo "clang: $(wc -l < "$work/truth-binding.tsv") calls of the code base's own members"
        "$work/cpp_binding_bench" "$work/project.kdb" "$work/truth-binding.tsv" 200
        echo
        echo "== $base: bases"
        echo "clang: $(wc -l < "$work/truth-base.tsv") base specifiers naming the code base's own classes"
        "$work/cpp_base_bench" "$work/project.kdb" "$work/truth-base.tsv"
      } > "$out/$base.partial"
      if [[ " ${CPP_HELD_OUT-box2d doctest ntl bullet tclap cli11 pugixml rapidjson geographiclib cppunit asio fltk xmlpp wx irrlicht osg pqxx} " == *" $base "* ]]; then
        figures_only < "$out/$base.partial" > "$out/$base.figures"
        mv "$out/$base.figures" "$out/$base.partial"
      elif [[ " ${CPP_SITES:-} " == *" $base "* ]]; then
        {
          echo "$base: every overloaded call site whose call the database gets wrong or misses, against clang"
          echo "(kenc of $build, $(date -u +%F)). [in a template]: clang binds the call only in a template's"
          echo "instances; [a function template]: clang's overload is one. \"| \" shows the site's line."
          echo
          "$work/cpp_overload_bench" "$work/project.kdb" "$work/truth-overload.tsv" 1000000 \
            | sed -n '/^wrong-overload sites/,/^figures:/p' | grep -v '^figures:'
        } > "$out/sites-$base.txt"
      fi
      mv "$out/$base.partial" "$out/$base.txt"
    ) || { echo "$base: the measure failed" >&2; exit 1; }
  done
fi

# One row per code base from the "figures:" line and the tables.
summary() {
  pc() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f%%", 100 * a / b; else printf "-" }'; }
  printf '%-11s | %-26s | %-26s | %-9s | %-13s | %-15s | %s\n' "" "named overloaded calls" \
    "operators written as such" "overloads" "not right" "member calls" "bases" \
    "code base" "sites  right  wrong  other" "sites  right  wrong   none" "uncalled" "tmpl/file" "all/at site" "right"
  local base f kv member bases_right
  for base in "$@"; do
    f="$out/$base.txt"
    declare -A v=()
    for kv in $(grep '^figures:' "$f" | cut -d' ' -f2-); do v[${kv%%=*}]=${kv#*=}; done
    member=$(sed -n '/^== .*: member calls/,/^== /p' "$f" | awk '$1 == "all" { printf "%s%s", sep, $7; sep = "/" }')
    bases_right=$(sed -n '/^== .*: bases/,$p' "$f" | awk -F'|' '$2 ~ /[0-9]/ { gsub(/ /, "", $8); print $8; exit }')
    printf '%-11s | %5s %6s %6s %6s | %5s %6s %6s %6s | %4s/%-4s | %6s/%-6s | %15s | %s\n' "$base" \
      "${v[named]}" "$(pc "${v[named_right]}" "${v[named]}")" "$(pc "${v[named_wrong]}" "${v[named]}")" \
      "$(pc $((v[named_other] + v[named_none])) "${v[named]}")" \
      "${v[op]}" "$(pc "${v[op_right]}" "${v[op]}")" "$(pc "${v[op_wrong]}" "${v[op]}")" \
      "$(pc "${v[op_none]}" "${v[op]}")" "${v[uncalled]}" "${v[called]}" \
      "$((v[named_tmpl] + v[op_tmpl]))" "$((v[named_stated] + v[op_stated]))" "${member:--}" "${bases_right:--}"
    unset v
  done
}
summary "${bases[@]}"
echo "outputs: $out"
