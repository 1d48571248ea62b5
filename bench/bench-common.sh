# Sourced by the benches: bench_start and bench_glibc_src for those that run
# on the glibc database that bench/glibc-bench.sh leaves behind, bench_seconds
# for those that time whole commands. bench_start DB BUILD TARGET...: sets
# root, db, build and work (a temporary folder removed on exit), checks the
# database is there and builds the named libraries in Release.
bench_start() {
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  db="${1:-${TMPDIR:-/tmp}/kenwise-bench/glibc.kdb}"
  build="${2:-$root/build-bench}"
  shift 2 || shift $#
  [ -f "$db" ] || { echo "no database at $db (run bench/glibc-bench.sh first)" >&2; exit 1; }
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKENWISE_TESTS=OFF >/dev/null
  cmake --build "$build" -j4 --target "$@" >/dev/null
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
}

# bench_glibc_src WORK: unpacks the newest glibc-source tarball into WORK/src
# once (a marker file says it is complete) and sets src to that folder and
# tarball to the tarball it came from.
bench_glibc_src() {
  tarball=$(ls /usr/src/glibc/glibc-*.tar.xz 2>/dev/null | sort | tail -n 1 || true)
  [ -n "$tarball" ] || { echo "glibc-source is not installed (/usr/src/glibc)" >&2; exit 1; }
  src="$1/src"
  if [ ! -f "$src/.unpacked" ]; then
    rm -rf "$src"
    mkdir -p "$src"
    tar -xJf "$tarball" -C "$src" --strip-components=1
    touch "$src/.unpacked"
  fi
}

# bench_seconds COMMAND...: runs the command (its output and its failure
# passed over) and prints the seconds it took, to the hundredth.
bench_seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}
