#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan + UBSan) and runs every fuzz
# target for the given number of seconds (default 60), a few at a time.
# Fails when any target crashes, hangs, leaks or runs out of memory; the
# input that did it is kept in build/fuzz/artifacts/<target>/.
# Usage: scripts/fuzz.sh [seconds]     (VORN_FUZZ_JOBS: targets at once, default 4)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${VORN_FUZZ_JOBS:-4}
build="$root/build/fuzz"

mapfile -t targets < <(sed -n 's/^vorn_fuzz_target(\([A-Za-z0-9_]*\).*/\1/p' "$root/fuzz/CMakeLists.txt")
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no targets in fuzz/CMakeLists.txt" >&2
  exit 1
fi

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build "$build" -j8 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Targets whose readers open files by name write them to the temp folder;
# memory-backed, the save path's fsync costs nothing there.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

# The largest input a target is given. Most readers meet their limits on
# small inputs; the track reader's size limit (1 MiB) and content budgets
# need inputs past them.
max_len_for() {
  case $1 in
    track_reader) echo $((1100 * 1024)) ;;
    *) echo 8192 ;;
  esac
}

# Runs one target; its grown corpus stays in the build tree between runs.
run_target() {
  local name=$1
  local work="$build/fuzz-work/$name"
  local artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  local seeds=("$root/fuzz/corpus/$name")
  [ -d "$root/fuzz/regressions/$name" ] && seeds+=("$root/fuzz/regressions/$name")
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len_for "$name")" \
       -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" >"$build/fuzz-$name.log" 2>&1; then
    echo "fuzz $name: ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FAILED, log build/fuzz/fuzz-$name.log, input kept in build/fuzz/artifacts/$name/" >&2
    grep -E 'ERROR|SUMMARY|runtime error|not finite|read back' "$build/fuzz-$name.log" | head -5 >&2 || true
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz.sh: a target failed; once fixed, keep its input in fuzz/regressions/<target>/" >&2
fi
exit "$failed"
