#!/usr/bin/env bash
# Side-by-side comparison of Korveld's 2-D gravity forward calculation with
# GMT's talwani2d on the same model, in one run: 50 bodies of 20 vertices
# (1,000 edges) under 100,000 stations. Both programs read the same model and
# station files; the script reports each one's edge x station evaluations per
# second and checks that the anomalies agree to 1e-6 relative.
#
# Usage: bench/compare-forward.sh [BUILD_DIR] [NSTAT]
#   BUILD_DIR  a release build of Korveld (default build/release); the
#              ForwardCompare program is built there when missing
#   NSTAT      number of stations (default 100000)
#
# Needs the Debian package gmt (apt-get install gmt), which is used for this
# comparison only and is not one of Korveld's dependencies.
#
# Conventions made equal: talwani2d takes z positive down and its observation
# level in metres; Korveld lifts every station 1.524e-4 km above its level, so
# talwani2d observes 0.1524 m above 0. talwani2d's gravitational constant is
# 6.67430e-11, Korveld's 6.673e-11 (single precision 6.672999858856201): its
# values are scaled by the ratio. Values are compared relative to their own
# size, with a floor of 1e-6 of the largest anomaly for values near zero.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build/release}"
nstat="${2:-100000}"
case "$nstat" in
  '' | *[!0-9]*) echo "NSTAT must be a whole number" >&2; exit 2 ;;
esac

if ! command -v gmt > /dev/null 2>&1; then
  echo "gmt is not installed (apt-get install gmt); it is needed for this comparison only" >&2
  exit 2
fi
tool="$build/bench/ForwardCompare"
if [ ! -x "$tool" ]; then
  cmake --build "$build" --target ForwardCompare
fi

work="$(mktemp -d)"
trap 'rm -rf -- "$work"' EXIT

"$tool" generate "$work" "$nstat" 50 20
edges=$(grep -vc '^>' "$work/model.txt")

# Korveld: one thread, then the threads it chooses.
"$tool" run "$work/model.txt" "$work/stations.txt" "$work/korveld.txt" 1 3
"$tool" run "$work/model.txt" "$work/stations.txt" "$work/korveld-threads.txt" 0 3

# talwani2d (single-threaded), best of three, and its cost for the same
# stations over a single small triangle (start-up, reading and writing).
printf '> 100\n1 1\n2 1\n1.5 2\n' > "$work/tiny.txt"
now() { date +%s.%N; }
best_of_three() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(now)
    OMP_NUM_THREADS=1 gmt talwani2d "$@" > "$work/out.tmp"
    t1=$(now)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$t"; fi
  done
  echo "$best"
}
level=-0.15239999629557133
gmt_time=$(best_of_three "$work/model.txt" -Mhz -N"$work/stations.txt" -Z"$level" --FORMAT_FLOAT_OUT=%.17g)
mv "$work/out.tmp" "$work/talwani2d.txt"
io_time=$(best_of_three "$work/tiny.txt" -Mhz -N"$work/stations.txt" -Z"$level" --FORMAT_FLOAT_OUT=%.17g)

awk -v e="$edges" -v n="$nstat" -v t="$gmt_time" -v io="$io_time" 'BEGIN {
  ev = e * n
  printf "talwani2d: %d stations x %d edges, one thread, %.4f s, %.1f million evaluations per second", n, e, t, ev / t / 1e6
  if (t > io) printf " (%.1f million without its %.3f s of start-up and input/output)", ev / (t - io) / 1e6, io
  printf "\n"
}'

# Agreement, for both Korveld runs.
status=0
for k in korveld.txt korveld-threads.txt; do
  paste "$work/$k" "$work/talwani2d.txt" | awk -v name="$k" '
    function abs(v) { return v < 0 ? -v : v }
    {
      if ($1 + 0 != $3 + 0) { printf "%s: station %d at %s against %s\n", name, NR, $1, $3; bad = 1; exit 1 }
      k[NR] = $2; g[NR] = $4 * 6.672999858856201 / 6.6743
      if (abs(g[NR]) > big) big = abs(g[NR])
    }
    END {
      if (bad) exit 1
      floor = 1e-6 * big; worst = 0
      for (i = 1; i <= NR; i++) {
        d = abs(g[i]); if (d < floor) d = floor
        r = abs(k[i] - g[i]) / d
        if (r > worst) { worst = r; at = i }
      }
      printf "%s: %d stations, largest relative difference %.3g (station %d), largest anomaly %.6g mGal\n", name, NR, worst, at, big
      exit !(worst <= 1e-6)
    }' || status=1
done
if [ "$status" -ne 0 ]; then
  echo "FAILED: the anomalies differ by more than 1e-6 relative" >&2
fi
exit "$status"
