#!/usr/bin/env bash
# Sets up, builds and runs the game's main job: vorn-race, headless unless a display is present.
# Extra arguments go to vorn-race. Usage: scripts/run.sh [vorn-race options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default
bin="$root/build/default/vorn-race"
if [[ $# -gt 0 ]]; then
  exec "$bin" "$@"
fi
mkdir -p "$root/build/run"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" --save-dir "$root/build/run"
fi
exec "$bin" --headless --frames 600 --save-dir "$root/build/run"
