#!/bin/sh
# The menu launcher, with HOME in a temporary folder, in a stand-in installation
# whose zephra_lund only records where and how it was started (and the text it was
# asked to show in its message box). A failure is told by a notification when a
# notifier works, else by that message box; outside a desktop session by neither.
#   launcher_test.sh LAUNCHER EXAMPLE_STATION_FILE
launcher=$1 example=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
mkdir -p "$prefix/libexec/zephra-lund" "$prefix/bin" "$prefix/share/zephra-lund"
cp "$launcher" "$prefix/libexec/zephra-lund/zephra_lund_launcher"
cp "$example" "$prefix/share/zephra-lund/ZEPHRA_LUND.IN"
cat >"$prefix/bin/zephra_lund" <<STANDIN
#!/bin/sh
if [ "\$1" = --message ]; then
  printf '%s\n' "\$2" >"$root/message-box"
  exit 0
fi
pwd >"\$HOME/started-in"
printf '%s\n' "\$@" >"\$HOME/arguments"
STANDIN
chmod +x "$prefix/bin/zephra_lund"
# The commands the launcher uses, and nothing else: whether a notifier is there is
# up to each test.
tools=$root/tools
env=$(command -v env)
mkdir "$tools"
for tool in readlink dirname mkdir cp; do ln -s "$(command -v $tool)" "$tools/$tool"; done
notifier() {  # notifier works|fails|none: a stand-in notify-send that records its text
  rm -f "$tools/notify-send"
  [ "$1" = none ] && return
  status=0; [ "$1" = fails ] && status=1
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/notification"\nexit %s\n' "$root" "$status" \
    >"$tools/notify-send"
  chmod +x "$tools/notify-send"
}
run() {  # run HOME ARGUMENTS...: outside a desktop session
  run_home=$1; shift
  rm -f "$root/message-box" "$root/notification"
  HOME=$run_home PATH=$tools "$env" -u DISPLAY -u WAYLAND_DISPLAY \
    "$prefix/libexec/zephra-lund/zephra_lund_launcher" "$@" 2>"$root/stderr"
}
run_desktop() {  # run_desktop HOME ARGUMENTS...: started from the menu of a session
  run_home=$1; shift
  rm -f "$root/message-box" "$root/notification"
  HOME=$run_home PATH=$tools DISPLAY=:99 \
    "$prefix/libexec/zephra-lund/zephra_lund_launcher" "$@" 2>"$root/stderr"
}
short_enough() {  # the message box's one line holds at most 72 characters
  [ -f "$root/message-box" ] && [ "$(wc -l <"$root/message-box")" -eq 1 ] &&
    [ "$(wc -m <"$root/message-box")" -le 73 ]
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
check "blocked, no desktop: neither notification nor message box" \
  [ ! -e "$root/notification" -a ! -e "$root/message-box" ]

# The same from the menu of a desktop session: a working notifier tells the whole cause.
notifier works
run_desktop "$blocked"
check "blocked, notifier: status 1" [ $? -eq 1 ]
check "blocked, notifier: the notification gives the cause" \
  [ "$(cat "$root/notification")" = "$(printf '%s\n' --app-name=Zephra_Lund "Zephra_Lund cannot start" \
      "cannot make the station folder $blocked/ZEPHRA_LUND: something that is not a folder has that name")" ]
check "blocked, notifier: no message box as well" [ ! -e "$root/message-box" ]
# No notifier installed, or one that no notification service answers: the message box.
for kind in none fails; do
  notifier $kind
  run_desktop "$blocked"
  check "blocked, notifier $kind: status 1" [ $? -eq 1 ]
  check "blocked, notifier $kind: the message box says so" \
    [ "$(cat "$root/message-box")" = "Zephra_Lund: ~/ZEPHRA_LUND is there but is not a folder" ]
  check "blocked, notifier $kind: the cause on standard error too" \
    grep -q "cannot make the station folder $blocked/ZEPHRA_LUND: something" "$root/stderr"
  check "blocked, notifier $kind: program not started" [ ! -e "$blocked/started-in" ]
done
run_desktop "$root/no-such-home"
check "no home, message box: one short line" short_enough
check "no home, message box: the reason" \
  [ "$(cat "$root/message-box")" = "Zephra_Lund: cannot make ~/ZEPHRA_LUND: No such file or directory" ]
HOME= PATH=$tools DISPLAY=:99 "$prefix/libexec/zephra-lund/zephra_lund_launcher" 2>"$root/stderr"
check "HOME empty: status 1" [ $? -eq 1 ]
check "HOME empty, message box: one short line" short_enough
notifier none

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
rm -rf "$fresh/ZEPHRA_LUND"
run_desktop "$fresh"
check "no example, message box: one short line" short_enough
check "no example, message box: the reason" \
  [ "$(cat "$root/message-box")" = "Zephra_Lund: cannot copy the station file: No such file or directory" ]

[ $fail -eq 0 ] && echo "PASS: launcher"
exit $fail
