#!/usr/bin/env bash
# Side-by-side comparison of Korveld's gravity forward calculation with GMT's
# talwani2d on the same model: 50 bodies of 20 vertices (1,000 edges) under
# NSTAT stations, in 2-D and in 2.5-D (bodies reaching 6 km to one side of
# the profile and 9 km to the other; talwani2d's finite-strike mode). Both
# programs read the same model and station files.
#
# The two are timed in turn, round after round (so that both see the same
# load), each on one core: Korveld's calculation as timed inside its process,
# talwani2d's run less a run of its own over one small triangle with the same
# stations in the same round (start-up, reading and writing). The script
# prints every round, the median rates and the median of the rounds' ratios,
# and checks that the two programs' anomalies agree to 1e-6 relative.
#
# Usage: bench/compare-forward.sh [BUILD_DIR] [NSTAT] [ROUNDS]
#   BUILD_DIR  a release build of Korveld (default build/release); the
#              ForwardCompare program is built there when missing
#   NSTAT      number of stations (default 100000)
#   ROUNDS     rounds per mode (default 5)
#
# Needs the Debian package gmt (apt-get install gmt), which is used for this
# comparison only and is not one of Korveld's dependencies.
#
# Conventions made equal: talwani2d takes z positive down, its observation
# level in km (with -Mz) and the strike reaches in metres; Korveld lifts every
# station 1.524e-4 km above its level, so talwani2d observes 0.1524 m above
# 0. talwani2d's gravitational constant is 6.67430e-11, Korveld's 6.673e-11
# (single precision 6.672999858856201): its values are scaled by the ratio.
# Values are compared relative to their own size, with a floor of 1e-6 of the
# largest anomaly for values near zero.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build/release}"
nstat="${2:-100000}"
rounds="${3:-5}"
for n in "$nstat" "$rounds"; do
  case "$n" in
    '' | *[!0-9]* | 0) echo "NSTAT and ROUNDS must be positive whole numbers" >&2; exit 2 ;;
  esac
done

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
printf '> 100\n1 1\n2 1\n1.5 2\n' > "$work/tiny.txt"
level=-0.15239999629557133
y1=6
y2=9

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", b - a }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# talwani2d over MODEL into OUT; prints its wall time in seconds.
talwani() {
  local model="$1" out="$2" t0 t1
  shift 2
  t0=$(now)
  OMP_NUM_THREADS=1 gmt talwani2d "$model" -Mhz -N"$work/stations.txt" "$@" --FORMAT_FLOAT_OUT=%.17g > "$out"
  t1=$(now)
  elapsed "$t0" "$t1"
}

# Korveld's anomaly and talwani2d's (files of "x value" lines) agree.
agree() {
  paste "$1" "$2" | awk -v name="$3" '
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
      printf "%s: %d stations agree, largest relative difference %.3g (station %d), largest anomaly %.6g mGal\n", name, NR, worst, at, big
      exit !(worst <= 1e-6)
    }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
status=0
for mode in 2-D 2.5-D; do
  if [ "$mode" = 2-D ]; then
    kargs=()
    zarg=(-Z"$level")
  else
    kargs=("$y1" "$y2")
    zarg=(-Z"$level/-${y1}000/${y2}000")
  fi
  ratios="" krates="" grates=""
  for r in $(seq 1 "$rounds"); do
    line=$("$tool" run "$work/model.txt" "$work/stations.txt" "$work/korveld.txt" 1 1 "${kargs[@]}")
    kt=$(printf '%s\n' "$line" | sed -n 's/.*, \([0-9.]*\) s, .*/\1/p')
    gt=$(talwani "$work/model.txt" "$work/talwani2d.txt" "${zarg[@]}")
    it=$(talwani "$work/tiny.txt" "$work/tiny-out.txt" "${zarg[@]}")
    read -r kr gr ratio < <(awk -v e="$edges" -v n="$nstat" -v k="$kt" -v g="$gt" -v i="$it" 'BEGIN {
      c = g - i; if (c <= 0) c = g
      printf "%.3f %.3f %.3f\n", e * n / k / 1e6, e * n / c / 1e6, c / k }')
    printf '%s round %d: korveld %.4f s (%s M/s), talwani2d %.4f s less %.4f s = %s M/s, ratio %s\n' \
      "$mode" "$r" "$kt" "$kr" "$gt" "$it" "$gr" "$ratio"
    ratios+="$ratio"$'\n' krates+="$kr"$'\n' grates+="$gr"$'\n'
  done
  printf '%s, %d stations x %d edges, one core: korveld %s M/s, talwani2d %s M/s (median of %d rounds); median ratio %sx\n' \
    "$mode" "$nstat" "$edges" "$(printf '%s' "$krates" | median)" "$(printf '%s' "$grates" | median)" "$rounds" \
    "$(printf '%s' "$ratios" | median)"
  agree "$work/korveld.txt" "$work/talwani2d.txt" "$mode" || status=1
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$status" -ne 0 ]; then
  echo "FAILED: the anomalies differ by more than 1e-6 relative" >&2
fi
exit "$status"
