#!/bin/sh
# Runs the real zephra_lund_batch: run_cli.sh BINARY EXPECTED_STATUS EXPECTED_OUTPUT
# STDERR_PART ARGS... ; checks the exit status, the whole standard output and that
# standard error holds STDERR_PART (or is empty when STDERR_PART is "-"). With
# REPORT_FILE and REPORT_LINES set, the report file starts absent and must end with
# that many CR LF lines.
binary=$1 status=$2 expected=$3 errpart=$4
shift 4
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
[ -n "${REPORT_FILE:-}" ] && rm -f "$REPORT_FILE"
"$binary" "$@" >"$out" 2>"$err"
got=$?
fail=0
if [ "$got" -ne "$status" ]; then echo "exit status $got, expected $status"; fail=1; fi
if ! cmp -s "$out" "$expected"; then echo "output differs:"; diff "$expected" "$out"; fail=1; fi
if [ "$errpart" = "-" ]; then
  if [ -s "$err" ]; then echo "unexpected standard error:"; cat "$err"; fail=1; fi
elif ! grep -qF -- "$errpart" "$err"; then
  echo "standard error lacks: $errpart"; cat "$err"; fail=1
fi
if [ -n "${REPORT_FILE:-}" ]; then
  lines=$(grep -c "$(printf '\r')\$" "$REPORT_FILE" 2>/dev/null || echo 0)
  if [ "$lines" -ne "$REPORT_LINES" ]; then
    echo "report has $lines CR LF lines, expected $REPORT_LINES"; fail=1
  fi
  rm -f "$REPORT_FILE"
fi
exit $fail
