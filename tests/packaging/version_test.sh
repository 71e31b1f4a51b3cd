#!/bin/sh
# A program answers --version with its name and the project's version, status 0,
# nothing on standard error, and needs no display for it. The command may be the
# program behind a runner (tests/wine/wine_run.sh for a Windows program; the CR of
# its CR LF line ends is dropped).
#   version_test.sh NAME VERSION COMMAND...
name=$1 version=$2
shift 2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" --version >"$out" 2>"$err" </dev/null
status=$?
fail=0
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status, expected 0"; fail=1; }
printed=$(tr -d '\r' <"$out")
[ "$printed" = "$name $version" ] || { echo "FAIL: printed '$printed', expected '$name $version'"; fail=1; }
[ -s "$err" ] && { echo "FAIL: standard error:"; cat "$err"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: $name --version"
exit $fail
