#!/usr/bin/env bash
# Drives the real zephra_lund.exe under Wine and Xvfb with xdotool, as an observer
# would, through the main window's commands: Ctrl+G before any Apply opens "Coded
# groups" (no observation yet); after the worked observation the right mouse button's
# menu opens them again and Copy puts them on the clipboard (read back with xclip);
# the menu's "Station tables" entry writes ZEPHRA_LUND.TB beside the report, and with
# a folder in the way of the CSV file it fails and leaves the earlier tables as they
# were. Nothing of the report file changes meanwhile.
#
#   wine_commands_e2e.sh <build dir> <zephra_lund.exe>
#
# Every wait is on what the script observes (a window shown or gone, a file, the
# clipboard, the program's end), with a generous ceiling.
set -euo pipefail

build=$(readlink -f "$1")
exe=$(readlink -f "$2")
here=$(dirname "$(readlink -f "$0")")
source "$here/../worked/worked_observation.sh"
eval "$("$here/../wine/wine_run.sh" "$build" --env)"

source "$here/e2e_common.sh"
make_work_folder "$build/wine"
worked_station_file >"$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"
tables=$work/ZEPHRA_LUND/ZEPHRA_LUND.TB

# The program's visible windows, one id a line, sorted; and whether one is visible
# now that was not in such a list. (A count would not do: a tooltip that hides as the
# menu opens leaves it the same.)
windows_shown() { xdotool search --onlyvisible --class 'zephra_lund' 2>/dev/null | sort; }
a_window_more_than() { [[ -n $(comm -13 <(echo "$1") <(windows_shown)) ]]; }
clipboard_is() { [[ "$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r')" == "$1" ]]; }

click_at_units() { wine_move_to_units "$1" "$2" "$3" 485 308; xdotool click 1; }
type_into() { click_at_units "$1" "$2" "$3"; xdotool type --delay 20 -- "$4"; }

# The main window's context menu, at a blank spot, and its entry at `downs` places.
choose_from_menu() {
  local downs=$1
  xdotool windowfocus --sync "$main"
  local shown_before
  shown_before=$(windows_shown)
  wine_move_to_units "$main" 190 275 485 308
  xdotool click 3
  # The menu is a window of its own: a visible window of the program that was not.
  wait_until "the context menu" a_window_more_than "$shown_before"
  for ((i = 0; i < downs; i++)); do xdotool key Down; done
  xdotool key Return
}

cd "$work/ZEPHRA_LUND"
wine "$exe" >"$work/output.txt" 2>&1 </dev/null &
program_pid=$!

about=$(find_window "$about_title") || fail "no about dialog"
xdotool windowfocus --sync "$about"
xdotool key Return
main=$(find_window "$main_title") || fail "no main window"
xdotool windowfocus --sync "$main"

# Ctrl+G before any Apply: the dialog says there is no observation yet; Copy is
# disabled, so the clipboard keeps what it held.
printf 'before' | xclip -selection clipboard -i
wait_until "the clipboard to hold the marker" clipboard_is before
xdotool key ctrl+g
groups=$(find_window '^Coded groups$') || fail "Ctrl+G opened no Coded groups dialog"
xdotool windowfocus --sync "$groups"
wine_move_to_units "$groups" 175 106 260 119   # IDC_COPY, disabled
xdotool click 1
xdotool key Return
wait_until "the Coded groups dialog to close" window_gone "$groups"
clipboard_is before || fail "Copy before any Apply changed the clipboard"

# The worked observation in mode QFE, then the groups from the context menu; Copy.
click_at_units "$main" 69 168         # IDC_QFE_MODE
type_into "$main" 122 108 "$WORKED_T_12H_PREVIOUS"  # IDC_T_12H_PREVIOUS
type_into "$main" 122 121 "$WORKED_DRY_BULB"  # IDC_DRY_BULB
type_into "$main" 121 148 "$WORKED_WET_BULB"  # IDC_HUMIDITY_VALUE (wet bulb)
type_into "$main" 118 193 "$WORKED_QFE"  # IDC_PRESSURE_READING (QFE)
click_at_units "$main" 25 299         # IDC_APPLY
! message_shown || fail "the observation was rejected (Message dialog shown)"
choose_from_menu 1
groups=$(find_window '^Coded groups$') || fail "the context menu opened no Coded groups dialog"
xdotool windowfocus --sync "$groups"
wine_move_to_units "$groups" 175 106 260 119   # IDC_COPY
xdotool click 1
expected=$'10200 20109 30050 40050 5////\n20/11 Q1004'
wait_until "Copy to put the groups on the clipboard" clipboard_is "$expected"
xdotool windowfocus --sync "$groups"
xdotool key Return
wait_until "the Coded groups dialog to close" window_gone "$groups"

# The tables from the context menu: written, then kept when a folder is in the way.
choose_from_menu 2
dialog=$(find_window '^Station tables$') || fail "the context menu opened no Station tables dialog"
[[ -s $tables && -s $tables.csv ]] || fail "no tables files after the dialog showed"
grep -q "$WORKED_LOCATION" "$tables" || fail "the tables do not name the station"
grep -q '1005' "$tables" || fail "the tables are not for the last QFE (1005 hPa)"
xdotool windowfocus --sync "$dialog"
xdotool key Return
wait_until "the Station tables dialog to close" window_gone "$dialog"
earlier=$(md5sum <"$tables")
rm -f "$tables.csv"
mkdir "$tables.csv"
click_at_units "$main" 95 23           # IDC_VENTILATION_TOGGLE: other tables
choose_from_menu 2
dialog=$(find_window '^Station tables$') || fail "no Station tables dialog after a failed write"
[[ "$(md5sum <"$tables")" == "$earlier" ]] || fail "a failed write changed the earlier tables"
xdotool windowfocus --sync "$dialog"
xdotool key Return
wait_until "the Station tables dialog to close" window_gone "$dialog"
[[ ! -e ZEPHRA_LUND.OU ]] || fail "a report was written without the report toggle"

click_at_units "$main" 460 299       # IDC_EXIT
wait_for_exit
[[ "$exit_status" == 0 ]] || fail "exit status $exit_status"
echo "PASS: the coded groups and station tables of zephra_lund.exe"
