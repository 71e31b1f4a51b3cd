#!/usr/bin/env bash
# Drives the real zephra_lund under Xvfb with xdotool, as an observer would.
#
#   window_e2e.sh <zephra_lund> <station file> <case> [screenshot.png]
#
# Cases:
#   exit         about dialog OK (Return), main window, Escape ignored (Apply on the empty
#                window then shows its Message dialog: the program took the Escape
#                and is still up), Exit -> status 0
#   no-station   about dialog OK (Return), start-up error dialog OK (Return) -> status 3
#   observation  types the worked observation of the report tests into the window of
#                a station like theirs, switches the report toggle on, Apply, Apply
#                again, Exit; the report file then holds one report, the same as the
#                golden report of the observation tests except for the clock
#                (the station file argument is not used: the script writes its own)
#   screenshot   like exit, with a picture of the main window saved first
#   scaled-1.25  like exit with QT_SCALE_FACTOR=1.25 on a 1366 x 768 screen; the whole
#                main window (with room for a title bar) lies on the screen
#   dpi-192      the same on a 1920 x 1080 screen of 192 dots per inch (Xft.dpi), which
#                scales by 2; a screenshot is saved when a path is given
#   file-size-limit  the observation with the report on, the program started under
#                a file-size limit that the report would pass: it stays alive, shows
#                the report failure, leaves the report file as it was; Exit -> 0
#   decimal-comma  the observation with its dry bulb typed with a decimal comma: the
#                dry bulb's Message dialog, the reason on standard error, no report;
#                the dry bulb typed again (the focus is on it) -> the one report
#
# Layout: <tmp>/ZEPHRA_LUND/ZEPHRA_LUND.IN with <tmp>/ZEPHRA_LUND as the current
# directory. There is no window manager: a window gets the keyboard through
# "xdotool windowfocus --sync" before keys are sent. Every wait is on what the script
# observes (a window shown or gone, a file's size, the program's end), with a
# generous ceiling. An Escape sent to the about and start-up error dialogs is
# followed at once by Return; that Escape leaves them up is checked without a
# display by tests/shell/main_window_test.cpp and tests/dialog/dialog_widgets_qtest.cpp.
set -euo pipefail

exe=$(readlink -f "$1")
station=$(readlink -f "$2")
case_name=$3
screenshot=${4:-}
here=$(dirname "$(readlink -f "$0")")
source "$here/../worked/worked_observation.sh"

export QT_QPA_PLATFORM=xcb
screen_size=1280x1024
screen_dpi=96
case "$case_name" in
  scaled-1.25) screen_size=1366x768; export QT_SCALE_FACTOR=1.25 ;;
  dpi-192) screen_size=1920x1080; screen_dpi=192 ;;
esac
if [[ -z "${ZL_E2E_INSIDE_XVFB:-}" ]]; then
  export ZL_E2E_INSIDE_XVFB=1
  # -noreset: the root window keeps its resources when a client such as xprop leaves.
  exec xvfb-run -a -s "-screen 0 ${screen_size}x24 -dpi $screen_dpi -noreset -nolisten tcp" \
    bash "$0" "$@"
fi
if [[ "$screen_dpi" != 96 ]]; then
  # Qt takes the screen's dots per inch from the Xft.dpi resource, as desktops set it.
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$screen_dpi
"
fi

source "$here/e2e_common.sh"
error_title='^Error :'
make_work_folder /tmp
if [[ "$case_name" == observation || "$case_name" == file-size-limit || "$case_name" == decimal-comma ]]; then
  worked_station_file >"$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"
elif [[ "$case_name" != no-station ]]; then
  cp "$station" "$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"
fi

# Keyboard to one window, then the key.
press() {
  xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers "$2"
}

# A click at a point given in the dialog's own units (the template's width and height
# map onto the window's client area, which is the whole window without a manager).
click_at_units() {
  local window=$1 ux=$2 uy=$3 uw=$4 uh=$5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local px=$((ux * WIDTH / uw)) py=$((uy * HEIGHT / uh))
  xdotool mousemove --window "$window" --sync "$px" "$py"
  xdotool click 1
}

# Return on a Message dialog, which is then gone.
close_message() {
  press "$1" Return
  wait_until "the Message dialog to close" window_gone "$1"
}

type_into() {  # window, control centre in units, text
  local window=$1 ux=$2 uy=$3 text=$4
  click_at_units "$window" "$ux" "$uy" 485 308
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$text"
}

cd "$work/ZEPHRA_LUND"
if [[ "$case_name" == file-size-limit ]]; then
  # An earlier report of 1500 bytes; files may grow to 2048 (ulimit counts KiB).
  head -c 1498 /dev/zero | tr '\0' 'x' >ZEPHRA_LUND.OU
  printf '\r\n' >>ZEPHRA_LUND.OU
  (ulimit -f 2 && exec "$exe") 2>"$work/stderr.txt" &
else
  "$exe" 2>"$work/stderr.txt" &
fi
program_pid=$!

about=$(find_window "$about_title") || fail "no about dialog"
[[ -n "$about" ]] || fail "no about dialog"
# The about dialog has no close command: Escape leaves it up, Return is its OK.
press "$about" Escape
press "$about" Return

case "$case_name" in
  no-station)
    error=$(find_window "$error_title") || fail "no start-up error dialog"
    [[ -n "$error" ]] || fail "no start-up error dialog"
    # The error dialog's title-bar close and Escape do nothing; only OK ends it.
    press "$error" Escape
    press "$error" Return
    wait_for_exit
    [[ "$exit_status" == 3 ]] || fail "exit status $exit_status"
    # The cause, in one line on standard error.
    grep -qx 'zephra_lund: station file ../ZEPHRA_LUND/ZEPHRA_LUND.IN: cannot be opened: No such file or directory' \
      "$work/stderr.txt" || fail "no line naming the cause on standard error"
    ;;
  exit | screenshot | observation | scaled-1.25 | dpi-192 | file-size-limit | decimal-comma)
    main=$(find_window "$main_title") || fail "no main window"
    [[ -n "$main" ]] || fail "no main window"
    if [[ "$case_name" == scaled-1.25 || "$case_name" == dpi-192 ]]; then
      scale=1.25
      [[ "$case_name" == dpi-192 ]] && scale=2
      eval "$(xdotool getwindowgeometry --shell "$main")"
      echo "main window at scale $scale: ${WIDTH}x${HEIGHT} at $X,$Y on $screen_size"
      screen_w=${screen_size%x*}
      screen_h=${screen_size#*x}
      # The window grew with the scale (731 x 505 pixels at scale 1)...
      awk -v w="$WIDTH" -v s="$scale" 'BEGIN { exit !(w >= 731 * s * 0.95) }' ||
        fail "the window did not grow with the scale: $WIDTH pixels wide"
      # ...and lies on the screen with room for a title bar of 30 pixels at the scale.
      title_bar=$(awk -v s="$scale" 'BEGIN { printf "%d", 30 * s }')
      ((X >= 0 && Y >= 0 && X + WIDTH <= screen_w && HEIGHT + title_bar <= screen_h)) ||
        fail "the window does not fit the screen"
      if [[ -n "$screenshot" ]]; then
        xdotool mousemove --window "$main" --sync 20 20
        rm -f "$screenshot"
        shoot "$main" "$screenshot"
      fi
    fi
    if [[ "$case_name" == screenshot ]]; then
      # Messages make the clock show its seconds before the picture is taken.
      xdotool mousemove --window "$main" --sync 20 20
      rm -f "$screenshot"
      shoot "$main" "$screenshot"
    fi
    # Escape (a cancel) does not end the program: Apply on the empty window, sent
    # after it, shows the Message dialog of a missing value.
    press "$main" Escape
    click_at_units "$main" 25 299 485 308   # IDC_APPLY
    message=$(find_window "$message_title") || fail "Escape ended the program (no Message dialog after it)"
    running || fail "Escape ended the program"
    window_shown "$main" || fail "Escape closed the main window"
    close_message "$message"
    if [[ "$case_name" == observation || "$case_name" == file-size-limit || "$case_name" == decimal-comma ]]; then
      # The centres of the input fields, in dialog units of the main window.
      type_into "$main" 122 108 "$WORKED_T_12H_PREVIOUS"  # IDC_T_12H_PREVIOUS
      dry_bulb=$WORKED_DRY_BULB
      # A decimal comma, as a European or Persian keyboard types it.
      [[ "$case_name" == decimal-comma ]] && dry_bulb=${WORKED_DRY_BULB/./,}
      type_into "$main" 122 121 "$dry_bulb"  # IDC_DRY_BULB
      type_into "$main" 121 148 "$WORKED_WET_BULB"  # IDC_HUMIDITY_VALUE (wet bulb)
      type_into "$main" 121 180 "$WORKED_BAROMETER_TEMPERATURE"  # IDC_BAROMETER_TEMPERATURE
      type_into "$main" 118 193 "$WORKED_BAROMETER_READING"  # IDC_PRESSURE_READING
      click_at_units "$main" 389 23 485 308   # IDC_REPORT_TOGGLE: " Save"
      click_at_units "$main" 25 299 485 308   # IDC_APPLY: one report
    fi
    if [[ "$case_name" == file-size-limit ]]; then
      message=$(find_window "$message_title") || fail "no message about the report file"
      running || fail "the file-size limit killed the program"
      close_message "$message"
      [[ $(wc -c <"$work/ZEPHRA_LUND/ZEPHRA_LUND.OU") == 1500 ]] ||
        fail "the report file changed: $(wc -c <"$work/ZEPHRA_LUND/ZEPHRA_LUND.OU") bytes"
    fi
    if [[ "$case_name" == decimal-comma ]]; then
      # Refused with the dry bulb's own message and the reason on standard error (after
      # the bell of the earlier failure, a BEL without a line end when no sound device);
      # nothing appended. The focus is back on the dry bulb with its text selected:
      # the number typed next, as the field takes it, replaces it and is accepted.
      message=$(find_window "$message_title") || fail "no Message dialog for the decimal comma"
      close_message "$message"
      expected_reason="zephra_lund: a decimal comma: write $WORKED_DRY_BULB"
      grep -qF "$expected_reason" "$work/stderr.txt" || fail "no reason on standard error: $(cat "$work/stderr.txt")"
      [[ ! -e "$work/ZEPHRA_LUND/ZEPHRA_LUND.OU" ]] || fail "a report was appended"
      xdotool windowfocus --sync "$main"
      xdotool type --delay 20 "$WORKED_DRY_BULB"
      click_at_units "$main" 25 299 485 308   # IDC_APPLY: one report
    fi
    if [[ "$case_name" == observation || "$case_name" == decimal-comma ]]; then
      # The report is in once the file has the golden report's size.
      golden_size=$(file_size "$here/../observation/data/report_bt_tw.txt")
      wait_until "the report (or a Message dialog)" report_or_message "$golden_size"
      report_size_is "$golden_size" || fail "the observation was rejected (Message dialog shown)"
      # Apply again: the toggle is back off. Exit, clicked after it, ends the program
      # only once this Apply is done; the file must then still hold one report.
      click_at_units "$main" 25 299 485 308
    fi
    click_at_units "$main" 460 299 485 308    # IDC_EXIT
    wait_for_exit
    [[ "$exit_status" == 0 ]] || fail "exit status $exit_status"
    if [[ "$case_name" == observation || "$case_name" == decimal-comma ]]; then
      "$here/check_report.sh" "$work/ZEPHRA_LUND/ZEPHRA_LUND.OU" \
        "$here/../observation/data/report_bt_tw.txt"
    fi
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac

if [[ -s "$work/stderr.txt" ]]; then
  echo "--- standard error of the program ---" >&2
  cat "$work/stderr.txt" >&2
  if sanitizer_report "$work/stderr.txt"; then
    fail "sanitizer report"
  fi
fi
echo "PASS: $case_name"
