#!/usr/bin/env bash
# The program's message box alone (--message, what the menu launcher shows when it
# cannot start the program), under Xvfb: it opens as the Message dialog, its window
# class is the one the desktop entry names (so a dock puts the program's windows with
# its launcher), and Return on its OK ends the program with status 0 without any
# other window or any file touched.
#   message_window_e2e.sh <zephra_lund> <desktop entry>
set -euo pipefail
exe=$(readlink -f "$1")
entry=$(readlink -f "$2")
export QT_QPA_PLATFORM=xcb
if [[ -z "${ZL_E2E_INSIDE_XVFB:-}" ]]; then
  export ZL_E2E_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset -nolisten tcp" bash "$0" "$@"
fi
source "$(dirname "$(readlink -f "$0")")/e2e_common.sh"
make_work_folder /tmp
cd "$work/ZEPHRA_LUND"

"$exe" --message "Zephra_Lund: ~/ZEPHRA_LUND is there but is not a folder" 2>"$work/stderr" &
program_pid=$!
window=$(find_window '^Error :') || fail "no message box"
[[ $(xdotool search --onlyvisible --pid "$program_pid" | wc -l) == 1 ]] ||
  fail "more windows than the message box"

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $expected ]] || fail "the desktop entry names no StartupWMClass"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
[[ $class == "$expected" ]] || fail "window class '$class', the desktop entry says '$expected'"

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Return
wait_for_exit
[[ $exit_status == 0 ]] || fail "exit status $exit_status"
[[ -z $(ls -A "$work/ZEPHRA_LUND") ]] || fail "files made: $(ls -A "$work/ZEPHRA_LUND")"
if sanitizer_report "$work/stderr"; then
  cat "$work/stderr" >&2
  fail "sanitizer report"
fi
echo "PASS: message box"
