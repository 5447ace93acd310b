#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it on the
# demo database. Without a display it runs under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target korveld -j "$(nproc 2>/dev/null || echo 2)"

args=()
[ -f examples/demo.KRV ] && args=("$PWD/examples/demo.KRV")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Korveld under a virtual X display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" build/release/app/korveld "${args[@]}"
fi
exec build/release/app/korveld "${args[@]}"
