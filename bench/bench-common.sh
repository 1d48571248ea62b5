# Sourced by the benches that run on the glibc database that
# bench/glibc-bench.sh leaves behind. bench_start DB BUILD TARGET...: sets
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
