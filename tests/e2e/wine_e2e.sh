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
# Every wait is on what the script observes (a window shown or gone, the report
# file's size, the program's end), with a generous ceiling.
set -euo pipefail

build=$(readlink -f "$1")
exe=$(readlink -f "$2")
golden=$(readlink -f "$3")
here=$(dirname "$(readlink -f "$0")")
source "$here/../worked/worked_observation.sh"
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
worked_station_file >"$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"

# The first visible window whose title matches, once it is mapped. A search that
# meets a window going away as it looks (xdotool then ends with BadWindow) is made
# again, up to the ceiling.
find_window() {
  local id deadline=$((SECONDS + wait_s))
  until id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [[ -n $id ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
  echo "$id"
}

# Waits until the command succeeds, at most wait_s seconds.
wait_until() {
  local what=$1 deadline=$((SECONDS + wait_s))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "waited ${wait_s} s in vain for $what"
    sleep 0.05
  done
}
window_shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
window_gone() { ! window_shown "$1"; }
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
file_size() { [[ -e $1 ]] && wc -c <"$1" || echo 0; }
report_size_is() { [[ $(file_size "$work/ZEPHRA_LUND/ZEPHRA_LUND.OU") == "$1" ]]; }
message_shown() { xdotool search --onlyvisible --name '^Error :$' >/dev/null 2>&1; }
report_or_message() { report_size_is "$1" || message_shown; }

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
# The about dialog has no close command: Escape leaves it up (checked without a
# display by Win32Dialog.ModalDialogIgnoresCancelAndEndsWithOk), Return is its OK.
xdotool windowfocus --sync "$about"
xdotool key Escape
xdotool key Return

main=$(find_window "$main_title") || fail "no main window"
[[ -n "$main" ]] || fail "no main window"
xdotool windowfocus --sync "$main"
# Escape, a cancel: the window stays. Apply on the empty window, clicked after it,
# shows the Message dialog of a missing value, which Return closes.
xdotool key Escape
click_at_units "$main" 25 299        # IDC_APPLY
message=$(find_window '^Error :$') || fail "Escape ended the program (no Message dialog after it)"
window_shown "$main" || fail "Escape closed the main window"
xdotool windowfocus --sync "$message"
xdotool key Return
wait_until "the Message dialog to close" window_gone "$message"
type_into "$main" 122 108 "$WORKED_T_12H_PREVIOUS"  # IDC_T_12H_PREVIOUS
type_into "$main" 122 121 "$WORKED_DRY_BULB"  # IDC_DRY_BULB
type_into "$main" 121 148 "$WORKED_WET_BULB"  # IDC_HUMIDITY_VALUE (wet bulb)
type_into "$main" 121 180 "$WORKED_BAROMETER_TEMPERATURE"  # IDC_BAROMETER_TEMPERATURE
type_into "$main" 118 193 "$WORKED_BAROMETER_READING"  # IDC_PRESSURE_READING
click_at_units "$main" 389 23        # IDC_REPORT_TOGGLE: " Save"
click_at_units "$main" 25 299        # IDC_APPLY: one report
# The report is in once the file has the golden report's size.
wait_until "the report (or a Message dialog)" report_or_message "$(file_size "$golden")"
report_size_is "$(file_size "$golden")" || fail "the observation was rejected (Message dialog shown)"
click_at_units "$main" 460 299       # IDC_EXIT
wait_until "the program to end" ended
status=0
wait "$program_pid" || status=$?
program_pid=""
[[ "$status" == 0 ]] || fail "exit status $status"
"$here/check_report.sh" "$work/ZEPHRA_LUND/ZEPHRA_LUND.OU" "$golden"
echo "PASS: the report of zephra_lund.exe"
