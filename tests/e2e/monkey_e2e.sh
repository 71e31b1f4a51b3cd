#!/usr/bin/env bash
# A monkey test of the real zephra_lund under Xvfb: random clicks inside the main
# window and random keys and texts, now and then a valid observation with the report
# switched on. The program must stay up to the end, end with status 0 on Exit, and
# the report file must hold whole reports only.
#
#   monkey_e2e.sh <zephra_lund> <zephra_lund_batch> <station file> [actions] [seed]
#
# The seed is printed first; the same seed replays the same actions (the timing of
# the program's answers may still differ). MONKEY_SEED in the environment sets it as
# well; without either the seed comes from the clock. Every wait is on what the
# script observes (a window shown or gone, the report file's size, the program's
# end), with a generous ceiling (ZL_E2E_WAIT seconds, 60).
set -euo pipefail

exe=$(readlink -f "$1")
batch=$(readlink -f "$2")
station=$(readlink -f "$3")
action_count=${4:-400}
seed=${5:-${MONKEY_SEED:-$(( $(date +%s%N) % 1000000000 ))}}

export QT_QPA_PLATFORM=xcb
if [[ -z "${ZL_E2E_INSIDE_XVFB:-}" ]]; then
  echo "monkey seed: $seed (replay: MONKEY_SEED=$seed $0 $*)"
  export ZL_E2E_INSIDE_XVFB=1 MONKEY_SEED=$seed
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$1" "$2" "$3" \
    "$action_count" "$seed"
fi
RANDOM=$seed
here=$(dirname "$(readlink -f "$0")")
source "$here/../worked/worked_observation.sh"
source "$here/e2e_common.sh"
# The main window's template size in dialog units, and the two push buttons that
# random clicks leave alone, with a margin of two units: Exit (the program is to stay
# up to the end) and the report toggle (the script keeps its state: off, but for the
# moment between its click and Apply in a valid observation).
units_w=485 units_h=308
no_click=("433 288 487 310" "352 7 427 39")

fail() { echo "FAIL (seed $seed, after ${actions:-0} actions): $*" >&2; exit 1; }

make_work_folder /tmp
cp "$station" "$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"
cd "$work/ZEPHRA_LUND"
# The program may not end before the script presses Exit.
alive() {
  kill -0 "$program_pid" 2>/dev/null && return 0
  local status=0
  wait "$program_pid" || status=$?
  program_pid=""
  echo "--- exit status $status; standard error of the program ---" >&2
  tail -n 40 "$work/stderr.txt" >&2
  fail "the program ended on its own"
}

while_waiting() { alive; }

"$exe" 2>"$work/stderr.txt" &
program_pid=$!
about=$(find_window "$about_title") || fail "no about dialog"
xdotool windowfocus --sync "$about" key --clearmodifiers Return
main=$(find_window "$main_title") || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$main")"
win_w=$WIDTH win_h=$HEIGHT

# A point of the main window in pixels from one in dialog units.
px() { echo $(($1 * win_w / units_w)); }
py() { echo $(($1 * win_h / units_h)); }

click_units() {
  xdotool mousemove --window "$main" "$(px "$1")" "$(py "$2")" click 1
}

# No Return and no blank, typed or in a text: with the keyboard focus on a push
# button they would press it (after a click that missed its field, say, or when a
# Message dialog closed under the click). Texts go into an input field clicked first.
keys=(Tab shift+Tab Escape Up Down Left Right BackSpace Delete Home End
      ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z alt+F4 F1 Page_Up Page_Down minus period comma)
# The centres of the input fields that take typing, in dialog units.
fields=("89 56" "121 69" "96 82" "127 82" "96 95" "127 95" "122 108" "122 121" "121 148"
        "121 180" "118 193")
texts=("12.0" "20" "-5.5" "1008.4" "99" "abc" "1e20" "-" "." "0" "007" "35,41" "****"
       "9999999" "1.5e-3" "T_w" "%" "x'y\"z" "12.34.5" "-100" "6000" "1013.25")

# While the Message dialog is up it takes the keys (the main window takes nothing);
# Return closes it. Each one shown is closed, and gone before the next step.
close_messages() {
  local message
  while message=$(xdotool search --onlyvisible --name "$message_title" 2>/dev/null | head -n 1) &&
      [[ -n "$message" ]]; do
    xdotool windowfocus --sync "$message" key --clearmodifiers Return
    wait_until "the Message dialog to close" window_gone "$message"
  done
}

report_size() { [[ -e ZEPHRA_LUND.OU ]] && wc -c <ZEPHRA_LUND.OU || echo 0; }
report_grew() { (($(report_size) > $1)); }
grown_or_message() { report_grew "$1" || message_shown; }

# A valid observation: the station and input fields typed anew, the modes wet bulb
# and barometer reading picked, the report toggle switched on and Apply: one report
# more in the file, and the toggle is off again. A Message dialog that an earlier
# click's Apply left to come holds the window and takes these clicks: it is closed
# and the observation made again.
valid_observation() {
  local field size attempt
  for attempt in 1 2 3; do
    close_messages
    size=$(report_size)
    click_units 24 136    # IDC_WET_BULB_MODE
    click_units 24 168    # IDC_BAROMETER_MODE
    # The worked observation, field by field: the centre in dialog units, the text.
    local -a fields=(
      "89 56" "$WORKED_LOCATION"                "121 69" "$WORKED_ELEVATION"
      "96 82" "$WORKED_LATITUDE_DEGREES"        "127 82" "$WORKED_LATITUDE_MINUTES"
      "96 95" "$WORKED_LONGITUDE_DEGREES"       "127 95" "$WORKED_LONGITUDE_MINUTES"
      "122 108" "$WORKED_T_12H_PREVIOUS"        "122 121" "$WORKED_DRY_BULB"
      "121 148" "$WORKED_WET_BULB"              "121 180" "$WORKED_BAROMETER_TEMPERATURE"
      "118 193" "$WORKED_BAROMETER_READING")
    local i
    for ((i = 0; i < ${#fields[@]}; i += 2)); do
      click_units ${fields[i]}
      xdotool key --clearmodifiers ctrl+a BackSpace type --delay 5 -- "${fields[i + 1]}"
    done
    click_units 389 23   # IDC_REPORT_TOGGLE: on
    click_units 25 299   # IDC_APPLY: one report, the toggle off again
    wait_until "a report or a Message dialog" grown_or_message "$size"
    report_grew "$size" && return 0
  done
  fail "the valid observation was not taken"
}

actions=0
valid=0
while ((actions < action_count)); do
  alive
  ((actions % 10 == 0)) && close_messages
  choice=$((RANDOM % 100))
  if ((choice < 45)); then
    # A click anywhere inside the window but on the two buttons left alone.
    while :; do
      ux=$((RANDOM % units_w)) uy=$((RANDOM % units_h)) inside=0
      for box in "${no_click[@]}"; do
        set -- $box
        ((ux >= $1 && ux < $3 && uy >= $2 && uy < $4)) && inside=1
      done
      ((inside)) || break
    done
    click_units "$ux" "$uy"
  elif ((choice < 75)); then
    xdotool windowfocus "$main" key --clearmodifiers "${keys[RANDOM % ${#keys[@]}]}"
  elif ((choice < 97)); then
    set -- ${fields[RANDOM % ${#fields[@]}]}
    click_units "$1" "$2"
    xdotool type --delay 2 -- "${texts[RANDOM % ${#texts[@]}]}"
  else
    valid_observation
    valid=$((valid + 1))
  fi
  actions=$((actions + 1))
done

# A last valid observation: once its report is in, every earlier click and key has
# been taken. Then Exit, and the program ends.
valid_observation
click_units 460 299   # IDC_EXIT
deadline=$((SECONDS + wait_s))
while kill -0 "$program_pid" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "Exit did not end the program within $wait_s s"
  sleep 0.05
done
status=0
wait "$program_pid" || status=$?
program_pid=""
if [[ $status != 0 ]]; then
  tail -n 40 "$work/stderr.txt" >&2
  fail "exit status $status"
fi

"$batch" --check-report ZEPHRA_LUND.OU || fail "the report file holds a piece that is not a whole report"
if sanitizer_report "$work/stderr.txt"; then
  cat "$work/stderr.txt" >&2
  fail "sanitizer report"
fi
echo "PASS: $actions actions ($((valid + 1)) valid observations), seed $seed"
