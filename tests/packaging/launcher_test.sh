#!/bin/sh
# The menu launcher, with HOME in a temporary folder, in a stand-in installation
# whose zephra_lund only records where and how it was started.
#   launcher_test.sh LAUNCHER EXAMPLE_STATION_FILE
launcher=$1 example=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
mkdir -p "$prefix/libexec/zephra-lund" "$prefix/bin" "$prefix/share/zephra-lund"
cp "$launcher" "$prefix/libexec/zephra-lund/zephra_lund_launcher"
cp "$example" "$prefix/share/zephra-lund/ZEPHRA_LUND.IN"
cat >"$prefix/bin/zephra_lund" <<'STANDIN'
#!/bin/sh
pwd >"$HOME/started-in"
printf '%s\n' "$@" >"$HOME/arguments"
STANDIN
chmod +x "$prefix/bin/zephra_lund"
run() {  # run HOME ARGUMENTS...
  run_home=$1; shift
  HOME=$run_home "$prefix/libexec/zephra-lund/zephra_lund_launcher" "$@" 2>"$root/stderr"
}

fail=0
check() {  # check DESCRIPTION COMMAND...
  what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}

# First start: the folder is made, the example copied, the program started in it.
home=$root/home
mkdir "$home"
run "$home" --one "two words"
check "first start ends with the program's status" [ $? -eq 0 ]
check "station folder made" [ -d "$home/ZEPHRA_LUND" ]
check "example station file copied" cmp -s "$example" "$home/ZEPHRA_LUND/ZEPHRA_LUND.IN"
check "program started in the station folder" [ "$(cat "$home/started-in")" = "$home/ZEPHRA_LUND" ]
check "arguments passed on" [ "$(cat "$home/arguments")" = "$(printf -- '--one\ntwo words')" ]
check "nothing on standard error" [ ! -s "$root/stderr" ]

# Next start after the observer edited the station file and wrote a report.
sed 's/^Tehran Mehrabad/Isfahan/' "$home/ZEPHRA_LUND/ZEPHRA_LUND.IN" >"$root/edited"
cp "$root/edited" "$home/ZEPHRA_LUND/ZEPHRA_LUND.IN"
echo report >"$home/ZEPHRA_LUND/ZEPHRA_LUND.OU"
rm "$home/started-in"
run "$home"
check "second start runs the program" [ "$(cat "$home/started-in")" = "$home/ZEPHRA_LUND" ]
check "edited station file left alone" cmp -s "$root/edited" "$home/ZEPHRA_LUND/ZEPHRA_LUND.IN"
check "report left alone" [ "$(cat "$home/ZEPHRA_LUND/ZEPHRA_LUND.OU")" = report ]
check "folder holds the two files only" [ "$(ls "$home/ZEPHRA_LUND" | tr '\n' ' ')" = "ZEPHRA_LUND.IN ZEPHRA_LUND.OU " ]

# A station folder without a station file gets the example again.
rm "$home/ZEPHRA_LUND/ZEPHRA_LUND.IN"
run "$home"
check "missing station file copied again" cmp -s "$example" "$home/ZEPHRA_LUND/ZEPHRA_LUND.IN"

# The folder cannot be made: a file of that name is in the way.
blocked=$root/blocked
mkdir "$blocked"
echo not-a-folder >"$blocked/ZEPHRA_LUND"
run "$blocked"
check "blocked: status 1" [ $? -eq 1 ]
check "blocked: says why" grep -q "cannot make the station folder $blocked/ZEPHRA_LUND: something that is not a folder has that name" "$root/stderr"
check "blocked: program not started" [ ! -e "$blocked/started-in" ]
check "blocked: the file is untouched" [ "$(cat "$blocked/ZEPHRA_LUND")" = not-a-folder ]

# The folder cannot be made: HOME does not exist.
run "$root/no-such-home"
check "no home: status 1" [ $? -eq 1 ]
check "no home: says why" grep -q "cannot make the station folder $root/no-such-home/ZEPHRA_LUND: No such file or directory" "$root/stderr"

# No example station file to copy.
rm "$prefix/share/zephra-lund/ZEPHRA_LUND.IN"
fresh=$root/fresh
mkdir "$fresh"
run "$fresh"
check "no example: status 1" [ $? -eq 1 ]
check "no example: says why" grep -q "cannot copy the example station file .* into $fresh/ZEPHRA_LUND: No such file or directory" "$root/stderr"
check "no example: program not started" [ ! -e "$fresh/started-in" ]

[ $fail -eq 0 ] && echo "PASS: launcher"
exit $fail
