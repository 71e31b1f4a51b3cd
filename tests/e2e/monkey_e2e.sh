#!/usr/bin/env bash
# A monkey test of the real zephra_lund under Xvfb: random clicks inside the main
# window and random keys and texts for a bounded time, now and then a valid
# observation with the report switched on. A clean end through Exit pressed from
# the keyboard is checked and the program started again. Afterwards the program
# must be alive, end with status 0 on Exit, and the report file must hold whole
# reports only.
#
#   monkey_e2e.sh <zephra_lund> <zephra_lund_batch> <station file> [seconds] [seed]
#
# The seed is printed first; the same seed replays the same actions (the timing
# of the program's answers may still differ). MONKEY_SEED in the environment sets
# it as well.
set -euo pipefail

exe=$(readlink -f "$1")
batch=$(readlink -f "$2")
station=$(readlink -f "$3")
seconds=${4:-60}
seed=${5:-${MONKEY_SEED:-$(( $(date +%s%N) % 1000000000 ))}}

export QT_QPA_PLATFORM=xcb
if [[ -z "${ZL_E2E_INSIDE_XVFB:-}" ]]; then
  echo "monkey seed: $seed (replay: MONKEY_SEED=$seed $0 $*)"
  export ZL_E2E_INSIDE_XVFB=1 MONKEY_SEED=$seed
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$1" "$2" "$3" "$seconds" "$seed"
fi
RANDOM=$seed

main_title='^Zephra_Lund  Version 1\.3 {28}Tessavar'
about_title='^Zephra_Lund  Version 1\.3 {18}Tessavar'
message_title='^Error :$'
wait_s=${ZL_E2E_WAIT:-60}
# The main window's template size and its Exit button, in dialog units.
units_w=485 units_h=308
exit_x0=435 exit_y0=290 exit_x1=485 exit_y1=308

fail() { echo "FAIL (seed $seed): $*" >&2; exit 1; }

work=$(mktemp -d /tmp/zl-monkey-XXXXXX)
program_pid=""
cleanup() {
  if [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/ZEPHRA_LUND"
cp "$station" "$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"
cd "$work/ZEPHRA_LUND"
find_window() { timeout "$wait_s" xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

# Starts the program, passes the about dialog and measures the main window.
launch() {
  "$exe" 2>>"$work/stderr.txt" &
  program_pid=$!
  about=$(find_window "$about_title") || fail "no about dialog"
  xdotool windowfocus --sync "$about" key --clearmodifiers Return
  main=$(find_window "$main_title") || fail "no main window"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  win_w=$WIDTH win_h=$HEIGHT
}

sanitizer_report() {
  grep -q 'ERROR: \(Address\|Leak\|UndefinedBehavior\)Sanitizer\|runtime error' "$work/stderr.txt"
}

alive() { kill -0 "$program_pid" 2>/dev/null; }
# The program ended on its own. A clean end with status 0 is Exit pressed from the
# keyboard (a space typed while Exit had the focus, say): the reports so far must be
# whole, and the program is started again. Anything else fails.
ended() {
  local status=0
  wait "$program_pid" || status=$?
  program_pid=""
  if [[ $status == 0 ]] && ! sanitizer_report; then
    if [[ -e ZEPHRA_LUND.OU ]]; then
      "$batch" --check-report ZEPHRA_LUND.OU >/dev/null ||
        fail "the report file holds a piece that is not a whole report"
    fi
    echo "the program ended with status 0 after $actions actions (Exit from the keyboard); started again"
    launch
    return 0
  fi
  echo "--- exit status $status; standard error of the program ---" >&2
  tail -n 40 "$work/stderr.txt" >&2
  fail "the program ended after $actions actions"
}

launch

# A point of the main window in pixels from one in dialog units.
px() { echo $(($1 * win_w / units_w)); }
py() { echo $(($1 * win_h / units_h)); }

click_units() {
  xdotool mousemove --window "$main" "$(px "$1")" "$(py "$2")" click 1
}

# No Return or space: with the keyboard focus on Exit they would press it, and the
# program is to stay up until the end. Texts go into an input field clicked first.
keys=(Tab shift+Tab Escape Up Down Left Right BackSpace Delete Home End
      ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z alt+F4 F1 Page_Up Page_Down minus period comma)
# The centres of the input fields that take typing, in dialog units.
fields=("89 56" "121 69" "96 82" "127 82" "96 95" "127 95" "122 108" "122 121" "121 148"
        "121 180" "118 193")
texts=("12.0" "20" "-5.5" "1008.4" "99" "abc" "1e20" "-" "." "0" "  7" "35,41" "****"
       "9999999" "1.5e-3" "T_w" "%" "x'y\"z" "12.34.5" "-100" "6000" "1013.25")

# A valid observation: the station and input fields typed anew, the modes wet
# bulb and barometer reading picked, then the report toggle and Apply twice, so
# that one of the two runs has the toggle on whatever it stood at before.
valid_observation() {
  local field
  close_message && sleep 0.3
  click_units 24 136    # IDC_WET_BULB_MODE
  click_units 24 168    # IDC_BAROMETER_MODE
  for field in "89 56 Tessavar" "121 69 0.0" "96 82 35" "127 82 41" "96 95 51" \
               "127 95 19" "122 108 12.0" "122 121 20.0" "121 148 15.0" "121 180 22" \
               "118 193 1008.4"; do
    set -- $field
    click_units "$1" "$2"
    xdotool key --clearmodifiers ctrl+a BackSpace type --delay 5 "$3"
  done
  local round
  for round in 1 2; do
    click_units 389 23   # IDC_REPORT_TOGGLE
    click_units 25 299   # IDC_APPLY
    sleep 0.3
  done
}

# While the Message dialog is up it takes the keys; Return closes it.
close_message() {
  local message
  message=$(xdotool search --onlyvisible --name "$message_title" 2>/dev/null | head -n 1) || true
  [[ -z "$message" ]] && return 1
  xdotool windowfocus "$message" key --clearmodifiers Return 2>/dev/null || true
  return 0
}

end=$((SECONDS + seconds))
actions=0
while ((SECONDS < end)); do
  alive || ended
  ((actions % 10 == 0)) && close_message || true
  choice=$((RANDOM % 100))
  if ((choice < 45)); then
    # A click anywhere inside the window except on Exit.
    while :; do
      ux=$((RANDOM % units_w)) uy=$((RANDOM % units_h))
      ((ux >= exit_x0 && ux < exit_x1 && uy >= exit_y0 && uy < exit_y1)) || break
    done
    click_units "$ux" "$uy" 2>/dev/null || true
  elif ((choice < 75)); then
    xdotool windowfocus "$main" key --clearmodifiers "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null || true
  elif ((choice < 97)); then
    set -- ${fields[RANDOM % ${#fields[@]}]}
    click_units "$1" "$2" 2>/dev/null || true
    xdotool type --delay 2 "${texts[RANDOM % ${#texts[@]}]}" 2>/dev/null || true
  else
    valid_observation 2>/dev/null || true
  fi
  actions=$((actions + 1))
done

alive || ended
# Every Message dialog closed, then Exit.
for ((i = 0; i < 20; i++)); do close_message || break; sleep 0.3; done
click_units 460 299
waited=0 retries=0
while alive; do
  sleep 0.2
  waited=$((waited + 1))
  if ((waited > 25)); then
    # A Message dialog that opened late holds the window: close it, Exit again.
    close_message || true
    sleep 0.3
    click_units 460 299
    waited=0
    ((++retries < 10)) || fail "Exit did not end the program"
  fi
done
status=0
wait "$program_pid" || status=$?
program_pid=""
if [[ $status != 0 ]]; then
  tail -n 40 "$work/stderr.txt" >&2
  fail "exit status $status"
fi

if [[ -e ZEPHRA_LUND.OU ]]; then
  "$batch" --check-report ZEPHRA_LUND.OU || fail "the report file holds a piece that is not a whole report"
else
  echo "no report written"
fi
if sanitizer_report; then
  cat "$work/stderr.txt" >&2
  fail "sanitizer report"
fi
echo "PASS: $actions actions in $seconds s, seed $seed"
