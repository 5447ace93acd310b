#!/usr/bin/env bash
# Drags in the real program with a real pointer, timed from each pointer move
# to the window's new picture.
#
# Starts a virtual X display (Xvfb), opens the program on a database with the
# drag benchmark's profile (1,000 stations, 50 bodies of 20 vertices, gravity
# in 2-D, recalculated while moving), and drags through the X server's test
# extension as a user would: press on a vertex (left button) or inside a body
# (right button), move 2 pixels at a time out and back, one move every 16 ms,
# release. The first drag is the first after the database was opened. The
# time of a move runs from sending the motion to the last update of the
# window's picture that it brought about, as the X server reports it (Damage
# extension). Prints each drag's median and 95th percentile and those of all
# drags together.
#
# With REDRAWS=N in the environment it times N redraws of the whole window
# instead (the window made 8 pixels narrower and wider again in turn, from
# the resize to the window's new picture), and STATIONS=N gives the profile
# N stations instead of 1,000.
#
# Usage: bench/drag-pointer.sh [BUILD_DIR] [DRAGS] [MOVES] [PROGRAM]
#   BUILD_DIR  a release build (default build/release); the program and the
#              database writer are built there
#   DRAGS      drags, alternating vertex and body, a vertex first (default 6)
#   MOVES      pointer moves per drag (default 100)
#   PROGRAM    the program to time (default BUILD_DIR/app/korveld), to time
#              another build against the same database
#
# Needs the Debian packages xvfb and python3-xlib.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build/release}"
# The program starts in a folder of its own: paths given relative to where
# this script was started are made absolute first.
[ -d "$build" ] || { echo "no build folder $build" >&2; exit 2; }
build="$(cd "$build" && pwd)"
drags="${2:-6}"
moves="${3:-100}"
redraws="${REDRAWS:-0}"
stations="${STATIONS:-1000}"
for n in "$drags" "$moves" "$stations"; do
  case "$n" in
    '' | *[!0-9]* | 0) echo "DRAGS, MOVES and STATIONS must be positive whole numbers" >&2; exit 2 ;;
  esac
done
case "$redraws" in
  '' | *[!0-9]*) echo "REDRAWS must be a whole number" >&2; exit 2 ;;
esac
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
/usr/bin/python3 -c 'import Xlib.ext.damage, Xlib.ext.xtest' 2>/dev/null ||
  { echo "python3-xlib is missing (apt-get install python3-xlib)" >&2; exit 2; }

cmake --build "$build" --target korveld korveld_drag_database >/dev/null
program="${4:-$build/app/korveld}"
case "$program" in
  /*) ;;
  */*) program="$PWD/$program" ;;
esac

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/config" "$work/run"
where="$("$build/bench/korveld_drag_database" "$work/DRAG.KRV" "$stations")"
read -r _ vfx vfy <<<"$(grep '^vertex ' <<<"$where")"
read -r _ bfx bfy <<<"$(grep '^body ' <<<"$where")"

# A free display number, chosen by the server.
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/displayfd" ] && break
  sleep 0.1
done
display=":$(head -n1 "$work/displayfd")"
[ "$display" != ":" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

(cd "$work/run" && DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" \
  exec "$program" "$work/DRAG.KRV" >"$work/program.log" 2>&1) &
program_pid=$!

/usr/bin/python3 "$here/drag-pointer.py" "$display" "$vfx" "$vfy" "$bfx" "$bfy" "$drags" "$moves" "$redraws"
