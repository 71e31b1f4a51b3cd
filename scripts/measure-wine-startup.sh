#!/usr/bin/env bash
# Time from `wine zephra_lund.exe` to the about dialog on screen, with a warm Wine
# server (the prefix, server and display of tests/wine/wine_run.sh): median of N runs.
#   scripts/measure-wine-startup.sh [build dir] [runs] [program.exe, by default the build's]
set -euo pipefail
build=${1:-build/windows}
runs=${2:-7}
root=$(cd "$(dirname "$0")/.." && pwd)
eval "$("$root/tests/wine/wine_run.sh" "$build" --env)"
exe=$(readlink -f "${3:-$build/src/shell/zephra_lund.exe}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ZEPHRA_LUND"
cp "$root/data/ZEPHRA_LUND.IN" "$work/ZEPHRA_LUND/"
cd "$work/ZEPHRA_LUND"
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s.%N)
  wine "$exe" >/dev/null 2>&1 </dev/null &
  pid=$!
  # Polled every 10 ms (xdotool's own --sync waits half a second between tries).
  for ((tries = 0; tries < 3000; tries++)); do
    xdotool search --onlyvisible --name '^Zephra_Lund  Version 1\.3 {18}Tessavar' >/dev/null && break
    sleep 0.01
  done
  end=$(date +%s.%N)
  times+=("$(awk -v a="$start" -v b="$end" 'BEGIN {print (b - a) * 1000}')")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.5
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "about dialog after %.0f ms (median of %d; min %.0f, max %.0f)\n", a[int((NR+1)/2)], NR, a[1], a[NR]}'
