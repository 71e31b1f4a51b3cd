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
wait_s=${ZL_E2E_WAIT:-60}   # generous: the sanitizer build starts slowly
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d /tmp/zl-message-XXXXXX)
program_pid=""
cleanup() {
  if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then kill "$program_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

"$exe" --message "Zephra_Lund: ~/ZEPHRA_LUND is there but is not a folder" 2>"$work/stderr" &
program_pid=$!
window=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^Error :' | head -n 1)
[[ -n $window ]] || fail "no message box"
[[ $(xdotool search --onlyvisible --pid "$program_pid" | wc -l) == 1 ]] ||
  fail "more windows than the message box"

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $expected ]] || fail "the desktop entry names no StartupWMClass"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
[[ $class == "$expected" ]] || fail "window class '$class', the desktop entry says '$expected'"

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Return
waited=0
while kill -0 "$program_pid" 2>/dev/null; do
  sleep 0.2
  waited=$((waited + 1))
  ((waited <= wait_s * 5)) || fail "the program did not end after OK"
done
status=0
wait "$program_pid" || status=$?
program_pid=""
[[ $status == 0 ]] || fail "exit status $status"
[[ -z $(ls -A "$work" | grep -v '^stderr$') ]] || fail "files made: $(ls -A "$work")"
if grep -q 'ERROR: \(Address\|Leak\|UndefinedBehavior\)Sanitizer\|runtime error' "$work/stderr"; then
  cat "$work/stderr" >&2
  fail "sanitizer report"
fi
echo "PASS: message box"
