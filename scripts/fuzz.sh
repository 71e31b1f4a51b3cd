#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (preset "fuzz": clang, address and
# undefined-behaviour sanitizers) and runs each for FUZZ_SECONDS (default 60) on
# one core, from its seed corpus in tests/fuzz/corpus/<target>. New inputs go to a
# scratch corpus under build/fuzz, never into the tree. Fails on any finding (a
# crash, a sanitizer report, a leak, a timeout, a failed check); the input that
# found it is kept as build/fuzz/findings/<target>-*.
#   scripts/fuzz.sh [TARGET...]     (default: every target)
# FUZZ_LOG_DIR (default build/fuzz) takes the logs <target>.log with the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
all=(fields_fuzz windows_1256_fuzz station_file_fuzz batch_csv_fuzz observation_fuzz report_archive_fuzz
     check_report_fuzz)
targets=("${@:-${all[@]}}")

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

mkdir -p build/fuzz/findings "${FUZZ_LOG_DIR:-build/fuzz}"
status=0
for target in "${targets[@]}"; do
  scratch=build/fuzz/corpus/$target
  mkdir -p "$scratch"
  log=${FUZZ_LOG_DIR:-build/fuzz}/$target.log
  echo "== $target: ${seconds} s"
  if ! "build/fuzz/tests/fuzz/$target" "$scratch" "tests/fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=2048 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" >"$log" 2>&1; then
    echo "FAIL: $target found a problem (build/fuzz/findings/, log $log):"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -20 || tail -30 "$log"
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "   $runs executions, $rate per second, nothing found"
done
exit $status
