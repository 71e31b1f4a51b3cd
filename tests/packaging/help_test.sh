#!/bin/sh
# The window program answers --help (and -h) with its usage on standard output, status 0 and
# nothing on standard error, without a display; --message without its text is a
# wrong command line: status 1, the cause and the usage on standard error, nothing
# on standard output. The command may be the program behind a runner, as in
# version_test.sh.
#   help_test.sh COMMAND...
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0
run() {  # run ARGUMENTS...: status in $status, CR-less outputs in $out and $err
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$out.raw" 2>"$err.raw" </dev/null
  status=$?
  tr -d '\r' <"$out.raw" >"$out"
  tr -d '\r' <"$err.raw" >"$err"
  rm -f "$out.raw" "$err.raw"
}
usage_in() {  # usage_in FILE: the synopsis first, then every option
  [ "$(head -n 1 "$1")" = "Usage: zephra_lund [--help | --version | --message TEXT]" ] &&
    grep -q '^  -h, --help  ' "$1" && grep -q '^  --version  ' "$1" && grep -q '^  --message TEXT  ' "$1"
}

run "$@" --help
[ "$status" -eq 0 ] || { echo "FAIL: --help: exit status $status, expected 0"; fail=1; }
usage_in "$out" || { echo "FAIL: --help printed:"; cat "$out"; fail=1; }
[ -s "$err" ] && { echo "FAIL: --help: standard error:"; cat "$err"; fail=1; }

# -h is --help: the same usage, status 0, nothing on standard error, no display.
cp "$out" "$out.help"
run "$@" -h
[ "$status" -eq 0 ] && cmp -s "$out" "$out.help" && [ ! -s "$err" ] ||
  { echo "FAIL: -h: status $status, printed:"; cat "$out" "$err"; fail=1; }
rm -f "$out.help"

# An option the program does not know comes first: --help still answers.
run "$@" -unknown --help
[ "$status" -eq 0 ] && usage_in "$out" || { echo "FAIL: -unknown --help: status $status"; fail=1; }

run "$@" --message
[ "$status" -eq 1 ] || { echo "FAIL: --message alone: exit status $status, expected 1"; fail=1; }
[ -s "$out" ] && { echo "FAIL: --message alone: standard output:"; cat "$out"; fail=1; }
[ "$(head -n 1 "$err")" = "zephra_lund: --message needs the text to show" ] &&
  tail -n +3 "$err" >"$err.usage" && usage_in "$err.usage" ||
  { echo "FAIL: --message alone: standard error:"; cat "$err"; fail=1; }
rm -f "$err.usage"

[ $fail -eq 0 ] && echo "PASS: zephra_lund --help"
exit $fail
