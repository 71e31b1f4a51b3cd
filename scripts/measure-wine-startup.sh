#!/usr/bin/env bash
# Time from `wine zephra_lund.exe` to the about dialog on screen, with a warm Wine
# server (the prefix, server and display of tests/wine/wine_run.sh), and the peak
# memory of the program's process (VmHWM) once that dialog shows: median of N runs.
#   scripts/measure-wine-startup.sh [build dir] [runs] [program.exe ...]
# With several programs (e.g. bench/win32/bare_dialog.exe, whose dialog has the about
# dialog's title, and the build's zephra_lund.exe), each round runs each of them in
# turn, so that they share the machine's moods; a line per program, and for each program
# after the first the median of its rounds' ratios to the first one's.
#   --title REGEX   the title of the window waited for (by default the about dialog's)
set -euo pipefail
title='^Zephra_Lund  Version 1\.3 {18}Tessavar'
if [[ ${1:-} == --title ]]; then
  title=$2
  shift 2
fi
build=${1:-build/windows}
runs=${2:-7}
root=$(cd "$(dirname "$0")/.." && pwd)
eval "$("$root/tests/wine/wine_run.sh" "$build" --env)"
programs=()
for program in "${@:3}"; do programs+=("$(readlink -f "$program")"); done
((${#programs[@]} > 0)) || programs=("$(readlink -f "$build/src/shell/zephra_lund.exe")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ZEPHRA_LUND"
cp "$root/data/ZEPHRA_LUND.IN" "$work/ZEPHRA_LUND/"
cd "$work/ZEPHRA_LUND"

# The peak resident memory in kB and the processor time in ms (user and system) of the
# Windows process started as `pid` (wine execs the loader, which execs the program in
# the same process), or of its child that runs the program where the loader forked.
# The processor time leaves out the wineserver's and the display's, and waits for
# neither: it shows the program's own work when the machine is busy.
process_use() {
  local pid=$1 candidate tick
  tick=$(getconf CLK_TCK)
  for candidate in "$pid" $(pgrep -P "$pid" 2>/dev/null); do
    if grep -qi '\.exe' "/proc/$candidate/cmdline" 2>/dev/null; then
      echo "$(awk '/^VmHWM/ {print $2}' "/proc/$candidate/status")" \
        "$(sed 's/.*) //' "/proc/$candidate/stat" | awk -v tick="$tick" '{print ($12 + $13) * 1000 / tick}')"
      return
    fi
  done
  echo 0 0
}

for ((i = 0; i < runs; i++)); do
  for ((p = 0; p < ${#programs[@]}; p++)); do
    start=$(date +%s.%N)
    wine "${programs[p]}" >/dev/null 2>&1 </dev/null &
    pid=$!
    # Polled every 10 ms (xdotool's own --sync waits half a second between tries).
    for ((tries = 0; tries < 3000; tries++)); do
      xdotool search --onlyvisible --name "$title" >/dev/null && break
      sleep 0.01
    done
    end=$(date +%s.%N)
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN {print (b - a) * 1000}') $(process_use "$pid")" \
      >>"$work/times-$p"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The next run starts once this window is gone.
    for ((tries = 0; tries < 500; tries++)); do
      xdotool search --onlyvisible --name "$title" >/dev/null || break
      sleep 0.01
    done
  done
done
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
for ((p = 0; p < ${#programs[@]}; p++)); do
  times=$work/times-$p
  cut -d' ' -f1 "$times" | sort -n | awk -v name="$(basename "${programs[p]}")" \
    -v memory="$(cut -d' ' -f2 "$times" | median)" -v cpu="$(cut -d' ' -f3 "$times" | median)" '
    {a[NR] = $1}
    END {
      printf "%s: window after %.0f ms (median of %d; min %.0f, max %.0f), peak memory %d kB, processor %.0f ms (medians)\n",
             name, a[int((NR + 1) / 2)], NR, a[1], a[NR], memory, cpu
    }'
done
# Each round's ratio to the first program's run of that round.
for ((p = 1; p < ${#programs[@]}; p++)); do
  paste -d' ' "$work/times-0" "$work/times-$p" >"$work/pairs"
  time_ratio=$(awk '{print $4 / $1}' "$work/pairs" | median)
  memory_ratio=$(awk '{print ($2 > 0 ? $5 / $2 : 0)}' "$work/pairs" | median)
  cpu_ratio=$(awk '{print ($3 > 0 ? $6 / $3 : 0)}' "$work/pairs" | median)
  printf '%s / %s: time %.3f, peak memory %.3f, processor %.3f (medians of the rounds'"'"' ratios)\n' \
    "$(basename "${programs[p]}")" "$(basename "${programs[0]}")" "$time_ratio" "$memory_ratio" "$cpu_ratio"
done
