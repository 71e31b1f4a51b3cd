#!/usr/bin/env bash
# Drives the real zephra_lund.exe under Wine and Xvfb with xdotool, as an observer
# would: the about dialog, Return, the main window; types the worked observation of the
# report tests into the window of a station like theirs, its dry bulb first with a
# decimal comma (refused: the dry bulb's Message dialog, its reason on standard error,
# no report; the focus back on the field, where the number is typed again), switches
# the report on, Apply, Exit. The report file then holds one report of 31 CR LF lines, the same as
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

source "$here/e2e_common.sh"
make_work_folder "$build/wine"
worked_station_file >"$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"

# A click at a point in dialog units of the main window (client 485 x 308 units).
click_at_units() { wine_move_to_units "$1" "$2" "$3" 485 308; xdotool click 1; }

type_into() { click_at_units "$1" "$2" "$3"; xdotool type --delay 20 -- "$4"; }  # window, centre, text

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
message=$(find_window "$message_title") || fail "Escape ended the program (no Message dialog after it)"
window_shown "$main" || fail "Escape closed the main window"
xdotool windowfocus --sync "$message"
xdotool key Return
wait_until "the Message dialog to close" window_gone "$message"
type_into "$main" 122 108 "$WORKED_T_12H_PREVIOUS"  # IDC_T_12H_PREVIOUS
type_into "$main" 122 121 "${WORKED_DRY_BULB/./,}"  # IDC_DRY_BULB, with a decimal comma
type_into "$main" 121 148 "$WORKED_WET_BULB"  # IDC_HUMIDITY_VALUE (wet bulb)
type_into "$main" 121 180 "$WORKED_BAROMETER_TEMPERATURE"  # IDC_BAROMETER_TEMPERATURE
type_into "$main" 118 193 "$WORKED_BAROMETER_READING"  # IDC_PRESSURE_READING
click_at_units "$main" 389 23        # IDC_REPORT_TOGGLE: " Save"
click_at_units "$main" 25 299        # IDC_APPLY: the decimal comma is refused
message=$(find_window "$message_title") || fail "no Message dialog for the decimal comma"
xdotool windowfocus --sync "$message"
xdotool key Return
wait_until "the Message dialog to close" window_gone "$message"
grep -qF "zephra_lund: a decimal comma: write $WORKED_DRY_BULB" \
  "$work/output.txt" || fail "no reason on standard error: $(cat "$work/output.txt")"
[[ ! -e "$work/ZEPHRA_LUND/ZEPHRA_LUND.OU" ]] || fail "a report was appended"
# The focus is on the dry bulb with its text selected: the number typed replaces it.
xdotool windowfocus --sync "$main"
xdotool type --delay 20 -- "$WORKED_DRY_BULB"
click_at_units "$main" 25 299        # IDC_APPLY: one report
# The report is in once the file has the golden report's size.
wait_until "the report (or a Message dialog)" report_or_message "$(file_size "$golden")"
report_size_is "$(file_size "$golden")" || fail "the observation was rejected (Message dialog shown)"
click_at_units "$main" 460 299       # IDC_EXIT
wait_for_exit
[[ "$exit_status" == 0 ]] || fail "exit status $exit_status"
"$here/check_report.sh" "$work/ZEPHRA_LUND/ZEPHRA_LUND.OU" "$golden"
echo "PASS: the report of zephra_lund.exe"
