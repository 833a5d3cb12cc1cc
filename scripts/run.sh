#!/usr/bin/env bash
# Sets up, builds and runs the game's main job: vorn-race playing the main road with its
# autopilot. Headless (screenshots and a JSON report in build/run/) unless a display is present.
# Extra arguments go to vorn-race instead. Usage: scripts/run.sh [vorn-race options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/build"
build_log="$root/build/build.log"
echo "run.sh: setting up and building (output in build/build.log)"
if ! "$root/scripts/build.sh" default >"$build_log" 2>&1; then
  cat "$build_log"
  exit 1
fi
bin="$root/build/default/vorn-race"
if [[ $# -gt 0 ]]; then
  exec "$bin" "$@"
fi
out="$root/build/run"
rm -rf "$out"
mkdir -p "$out"
# The autopilot answers the name dialog with a nickname of its own.
common=(--autoplay --save-dir "$out/save" --report "$out/report.json")
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "${common[@]}"
fi
# A seeded headless run is reproducible; these frames show the intro, the main menu,
# the tutorial, the lobby, the loading screen, the race and the results. The run ends
# back at the main menu at frame 5537; a picture it does not take fails it.
shots=()
for frame in 60 140 170 600 1200 1800 3000 5490; do
  shots+=(--screenshot "$out/frame-$frame.png" --at "$frame")
done
echo "at 12000 quit" > "$out/limit.txt"
"$bin" --headless --seed 1 --script "$out/limit.txt" "${common[@]}" "${shots[@]}"
echo "vorn-race: report in $out/report.json, screenshots in $out/"
cat "$out/report.json"
