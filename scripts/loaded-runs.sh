#!/usr/bin/env bash
# Runs the end-to-end suite (Linux, sanitizer build) and the Windows suite (under Wine)
# N times in a row with `stress --cpu 2` beside them, and lists every test that failed
# in each run with the log that shows its output:
#
#   scripts/loaded-runs.sh [runs] [log folder]      (10, build/loaded-runs)
#
# Both build trees must be built first (make asan windows-build). A flaky test shows
# here long before it blocks a landing.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
logs=${2:-build/loaded-runs}
mkdir -p "$logs"
command -v stress >/dev/null || { echo "loaded-runs.sh: stress is not installed" >&2; exit 2; }

stress --cpu 2 >/dev/null 2>&1 &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null; wait "$stress_pid" 2>/dev/null' EXIT

failures=0
for ((run = 1; run <= runs; run++)); do
  for suite in e2e windows; do
    log=$logs/$suite-$run.log
    if [[ $suite == e2e ]]; then
      ctest --preset asan -L e2e -j 2 --output-on-failure >"$log" 2>&1
    else
      ctest --preset windows -j 2 --output-on-failure >"$log" 2>&1
    fi
    failed=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(.*\))$/\1 (\2)/p' "$log")
    summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary")
    echo "run $run $suite: $summary (load $(cut -d' ' -f1 /proc/loadavg))"
    if [[ -n $failed ]]; then
      failures=$((failures + $(wc -l <<<"$failed")))
      sed 's/^/    failed: /' <<<"$failed"
      echo "    log: $log"
    fi
  done
done
echo "failures in $runs loaded runs: $failures"
[[ $failures -eq 0 ]]
