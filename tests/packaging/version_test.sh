#!/bin/sh
# A program answers --version with its name and the project's version, status 0,
# nothing on standard error, and needs no display for it.
#   version_test.sh PROGRAM NAME VERSION
program=$1 name=$2 version=$3
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version >"$out" 2>"$err" </dev/null
status=$?
fail=0
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status, expected 0"; fail=1; }
[ "$(cat "$out")" = "$name $version" ] || { echo "FAIL: printed '$(cat "$out")', expected '$name $version'"; fail=1; }
[ -s "$err" ] && { echo "FAIL: standard error:"; cat "$err"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: $name --version"
exit $fail
