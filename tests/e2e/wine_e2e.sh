#!/usr/bin/env bash
# Drives the real zephra_lund.exe under Wine and Xvfb with xdotool, as an observer
# would: the about dialog, Return, the main window; types the worked observation of the
# report tests into the window of a station like theirs, switches the report on,
# Apply, Exit. The report file then holds one report of 31 CR LF lines, the same as
# the golden report of the observation tests (which the Linux program also meets),
# except for the clock.
#
#   wine_e2e.sh <build dir> <zephra_lund.exe> <golden report>
#
# The Wine prefix, server and display are those of tests/wine/wine_run.sh. Wine draws
# the window frame itself; the client area lies inside it, so a point in dialog units
# maps to the window as frame + units * base unit (6 x 13 pixels for 9 points).
set -euo pipefail

build=$(readlink -f "$1")
exe=$(readlink -f "$2")
golden=$(readlink -f "$3")
here=$(dirname "$(readlink -f "$0")")
eval "$("$here/../wine/wine_run.sh" "$build" --env)"

about_title='^Zephra_Lund  Version 1\.3 {18}Tessavar'
main_title='^Zephra_Lund  Version 1\.3 {28}Tessavar'
wait_s=60

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "$build/wine/e2e-XXXXXX")
program_pid=""
cleanup() {
  if [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/ZEPHRA_LUND"
printf '%s\r\n' "Zephra_Lund Met Desk" "ZEPHRA_LUND  Ver 1.1" "====================" \
  "Tessavar Synoptic" "-100.0< ELV. <6000.0" "ELEVATION        0.0" \
  "25,03 < LAT. < 39,47" "LATITUDE       35,41" "44,05 < LON. < 63,18" \
  "LONGITUDE      51,19" "====================" >"$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"

find_window() {
  timeout "$wait_s" xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# A click at a point in dialog units of the main window (client 485 x 308 units).
click_at_units() {
  local window=$1 ux=$2 uy=$3
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local client_w=$(((485 * 6 + 2) / 4)) client_h=$(((308 * 13 + 4) / 8))
  local side=$(((WIDTH - client_w) / 2))
  local top=$((HEIGHT - client_h - side))
  xdotool mousemove --window "$window" --sync $((side + ux * 6 / 4)) $((top + uy * 13 / 8))
  xdotool click 1
}

type_into() {  # window, control centre in units, text
  click_at_units "$1" "$2" "$3"
  xdotool type --delay 20 -- "$4"
}

cd "$work/ZEPHRA_LUND"
wine "$exe" >"$work/output.txt" 2>&1 </dev/null &
program_pid=$!

about=$(find_window "$about_title") || fail "no about dialog"
[[ -n "$about" ]] || fail "no about dialog"
xdotool windowfocus --sync "$about"
xdotool key Escape   # the about dialog has no close command
sleep 0.5
xdotool search --onlyvisible --name "$about_title" >/dev/null || fail "Escape closed the about dialog"
xdotool key Return

main=$(find_window "$main_title") || fail "no main window"
[[ -n "$main" ]] || fail "no main window"
xdotool windowfocus --sync "$main"
xdotool key Escape   # a cancel: the window stays
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "Escape ended the program"
type_into "$main" 122 108 "12.0"     # IDC_T_12H_PREVIOUS
type_into "$main" 122 121 "20.0"     # IDC_DRY_BULB
type_into "$main" 121 148 "15.0"     # IDC_HUMIDITY_VALUE (wet bulb)
type_into "$main" 121 180 "22"       # IDC_BAROMETER_TEMPERATURE
type_into "$main" 118 193 "1008.4"   # IDC_PRESSURE_READING
click_at_units "$main" 389 23        # IDC_REPORT_TOGGLE: " Save"
click_at_units "$main" 25 299        # IDC_APPLY: one report
sleep 1
if xdotool search --onlyvisible --name '^Error :$' >/dev/null; then
  fail "the observation was rejected (Message dialog shown)"
fi
click_at_units "$main" 460 299       # IDC_EXIT
waited=0
while kill -0 "$program_pid" 2>/dev/null; do
  sleep 0.2
  waited=$((waited + 1))
  ((waited < wait_s * 5)) || fail "the program did not end"
done
status=0
wait "$program_pid" || status=$?
program_pid=""
[[ "$status" == 0 ]] || fail "exit status $status"
"$here/check_report.sh" "$work/ZEPHRA_LUND/ZEPHRA_LUND.OU" "$golden"
echo "PASS: the report of zephra_lund.exe"
