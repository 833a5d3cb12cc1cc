#!/usr/bin/env bash
# Sets up, builds and runs the game's main job: vorn-race playing the main road with its
# autopilot. Headless (screenshots and a JSON report in build/run/) unless a display is present.
# Extra arguments go to vorn-race instead. Usage: scripts/run.sh [vorn-race options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default
bin="$root/build/default/vorn-race"
if [[ $# -gt 0 ]]; then
  exec "$bin" "$@"
fi
out="$root/build/run"
mkdir -p "$out"
common=(--autoplay --name Newcomer --save-dir "$out/save" --report "$out/report.json")
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "${common[@]}"
fi
shots=()
for frame in 60 400 900 1500 2400 3600; do
  shots+=(--screenshot "$out/frame-$frame.png" --at "$frame")
done
"$bin" --headless --frames 7200 "${common[@]}" "${shots[@]}"
echo "vorn-race: report in $out/report.json, screenshots in $out/"
cat "$out/report.json"
