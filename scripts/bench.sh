#!/usr/bin/env bash
# Runs every benchmark program of a build (default build/default/bench/bench_*)
# and prints one table: what was measured, the figure, the target. Figures
# never fail the run; a program that crashes or reports an error does.
# Usage: scripts/bench.sh [--quick] [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quick=0
build="$root/build/default"
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) build=$(cd "$arg" && pwd) ;;
  esac
done

shopt -s nullglob
programs=("$build"/bench/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench.sh: no benchmark programs in $build/bench (build the project first)" >&2
  exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
flags=()
[ "$quick" -eq 1 ] && flags+=(--benchmark_min_time=0.01)

status=0
for program in "${programs[@]}"; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  echo "running $name" >&2
  if ! "$program" "${flags[@]}" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
       >"$out/$name.log" 2>&1; then
    echo "bench.sh: $name failed:" >&2
    tail -5 "$out/$name.log" >&2
    status=1
  fi
done

/usr/bin/python3 - "$out" <<'PY'
import glob, json, os, re, sys

# Targets by benchmark name (a "target: ..." text in a benchmark's label wins).
TARGETS = {
    "BM_EngineFrame": "under 0.1 ms",
    "BM_TrackLoad": "under 20 ms",
    "BM_SaveWithFlushToDisk": "-",
    "BM_SaveWithoutFlushToDisk": "under 2 ms",
    "BM_LoadFromFiles": "-",
}
# Ratios worth a row of their own: (row name, measured, baseline, target).
RATIOS = [
    ("track load / bare XML parse", "BM_TrackLoad", "BM_BareXmlParse", "under 6"),
]
# Ratios a benchmark measures itself, as its "ratio" counter: (row name, benchmark, target).
COUNTED_RATIOS = [
    ("race frame / its physics step", "BM_RaceFrame4Cars", "under 1.5"),
    ("engine frame / plain loop", "BM_EngineFrame", "under 2"),
]
UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
SKIP_KEYS = {"name", "run_name", "run_type", "aggregate_name", "aggregate_unit", "repetitions",
             "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
             "label", "family_index", "per_family_instance_index", "error_occurred", "error_message"}

def figure(run):
    ms = run["real_time"] * UNIT_MS.get(run.get("time_unit", "ns"), 1e-6)
    text = "%.4g ms" % ms
    counters = ["%s=%.4g" % (k, v) for k, v in run.items()
                if k not in SKIP_KEYS and isinstance(v, (int, float)) and not isinstance(v, bool)]
    return ms, text + (" (" + ", ".join(counters) + ")" if counters else "")

def target(base, run):
    found = re.search(r"target:\s*([^;)]*)", run.get("label", ""))
    return found.group(1).strip() if found else TARGETS.get(base, "-")

rows, medians, counted = [], {}, {}
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    program = os.path.basename(path)[len("bench_"):-len(".json")]
    try:
        with open(path) as f:
            runs = json.load(f).get("benchmarks", [])
    except (OSError, ValueError) as e:
        rows.append((program, "no report (%s)" % e, "-"))
        continue
    aggregated = {r["run_name"] for r in runs if r.get("run_type") == "aggregate"}
    for run in runs:
        name = run.get("run_name", run["name"])
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if run.get("run_type") != "aggregate" and name in aggregated:
            continue
        name = re.sub(r"/repeats:\d+", "", name)
        base = name.split("/")[0]
        if run.get("error_occurred"):
            rows.append(("%s %s" % (program, name), "error: " + run.get("error_message", ""), "-"))
            continue
        ms, text = figure(run)
        medians.setdefault(base, ms)
        if isinstance(run.get("ratio"), (int, float)):
            counted.setdefault(base, run["ratio"])
        rows.append(("%s %s" % (program, name), text, target(base, run)))

for label, measured, baseline, goal in RATIOS:
    if medians.get(measured) and medians.get(baseline):
        rows.append((label, "%.2f" % (medians[measured] / medians[baseline]), goal))

for label, benchmark, goal in COUNTED_RATIOS:
    if benchmark in counted:
        rows.append((label, "%.2f" % counted[benchmark], goal))

header = ("what", "figure", "target")
widths = [max(len(r[i]) for r in rows + [header]) for i in range(3)]
line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
print(line(header))
print(line(tuple("-" * w for w in widths)))
for r in rows:
    print(line(r))
PY
exit "$status"
