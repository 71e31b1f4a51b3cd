#!/usr/bin/env bash
# Without a display the program says so in one line and ends with status 2.
#   no_display_e2e.sh <zephra_lund>
set -uo pipefail
exe=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$exe" 2>"$err" </dev/null
status=$?
cat "$err" >&2
if [[ $status != 2 ]]; then
  echo "FAIL: exit status $status, expected 2" >&2
  exit 1
fi
if [[ $(grep -c 'zephra_lund: cannot open a window' "$err") != 1 ]]; then
  echo "FAIL: no one-line message on standard error" >&2
  exit 1
fi
if grep -q 'ERROR: \(Address\|Leak\|UndefinedBehavior\)Sanitizer\|runtime error' "$err"; then
  echo "FAIL: sanitizer report" >&2
  exit 1
fi
echo "PASS: no display"
