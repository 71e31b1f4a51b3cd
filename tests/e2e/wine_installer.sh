#!/usr/bin/env bash
# Runs the installer silently under Wine and checks what it leaves:
#   wine_installer.sh <build dir> <setup.exe> <version> <publisher>
# the programs, the station file, README.txt, LICENSE.txt and the uninstaller in the
# folder given, the Start-menu shortcuts to the program and to the station folder, the
# uninstall entry with its version, publisher and size; while the installed program
# runs, a silent upgrade and a silent uninstall end with status 2 and change nothing;
# once it is closed an upgrade keeps a changed station file; the uninstaller removes
# the programs, the shortcuts and the entry and keeps the station file and the report.
set -euo pipefail
build=$(readlink -f "$1")
setup=$(readlink -f "$2")
version=$3 publisher=$4
here=$(dirname "$(readlink -f "$0")")
eval "$("$here/../wine/wine_run.sh" "$build" --env)"
source "$here/e2e_common.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

name=ZL$$   # a folder of its own on drive C:, without blanks (/D= takes none)
target=$WINEPREFIX/drive_c/$name
station=$target/ZEPHRA_LUND
cleanup() {
  if [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$target"
}
trap cleanup EXIT
rm -rf "$target"

wine "$setup" /S "/D=C:\\$name" </dev/null >/dev/null 2>&1 || fail "installer status $?"
for file in zephra_lund.exe zephra_lund_batch.exe README.txt LICENSE.txt ZEPHRA_LUND.IN; do
  [[ -f $station/$file ]] || fail "not installed: ZEPHRA_LUND\\$file"
done
[[ -f $target/Uninstall.exe ]] || fail "no uninstaller"
cmp -s "$station/ZEPHRA_LUND.IN" "$here/../../data/ZEPHRA_LUND.IN" || fail "station file differs"
[[ $(grep -c $'\r$' "$station/README.txt") == $(wc -l <"$station/README.txt") ]] ||
  fail "README.txt lacks CR LF line ends"
shortcut=$(find "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/Zephra_Lund.lnk' | head -n 1)
[[ -n $shortcut ]] || fail "no Start-menu shortcut"
# The shortcut's working folder is the station folder itself (UTF-16 in the link), not
# only the start of the program's path.
LC_ALL=C tr -d '\0' <"$shortcut" | grep -qaE "C:\\\\$name\\\\ZEPHRA_LUND([^\\]|\$)" ||
  fail "the shortcut's working folder is not the station folder"

# The second shortcut opens the station folder itself.
folder_shortcut=$(find "$WINEPREFIX/drive_c/users" \
  -path '*Start Menu/Programs/Zephra_Lund station folder.lnk' | head -n 1)
[[ -n $folder_shortcut ]] || fail "no Start-menu shortcut to the station folder"
LC_ALL=C tr -d '\0' <"$folder_shortcut" | grep -qaE "C:\\\\$name\\\\ZEPHRA_LUND([^\\]|\$)" ||
  fail "the station folder shortcut does not lead to the station folder"
LC_ALL=C tr -d '\0' <"$folder_shortcut" | grep -qai 'zephra_lund\.exe' &&
  fail "the station folder shortcut starts the program"

# The uninstall entry: version, publisher, and the installed size in KiB (the files'
# sizes, each rounded up to whole KiB).
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zephra_Lund'
entry=$(wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r') || fail "no uninstall entry"
value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<<"$entry"; }
[[ $(value DisplayVersion) == "$version" ]] || fail "DisplayVersion is '$(value DisplayVersion)'"
[[ $(value Publisher) == "$publisher" ]] || fail "Publisher is '$(value Publisher)'"
size=$(value EstimatedSize)
[[ $size == 0x* ]] || fail "EstimatedSize is '$size'"
expected=0
for file in zephra_lund.exe zephra_lund_batch.exe README.txt LICENSE.txt ZEPHRA_LUND.IN; do
  expected=$((expected + ($(stat -c %s "$station/$file") + 1023) / 1024))
done
(( size >= expected - 4 && size <= expected + 4 )) ||
  fail "EstimatedSize is $((size)) KiB, the files take $expected KiB"

# What an upgrade or an uninstall would change: the files of the folder with their
# contents, the shortcuts and the uninstall entry.
state_now() {
  (cd "$target" && find . -type f -exec md5sum {} + | sort)
  find "$WINEPREFIX/drive_c/users" -name 'Zephra_Lund*.lnk' | sort
  wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r' | sort
}

# With the program running (its about dialog up), a silent upgrade and a silent
# uninstall end with status 2 and change nothing. The marks below would go with a
# real upgrade: README.txt rewritten and the entry's version written again.
printf 'mark\r\n' >>"$station/README.txt"
wine reg add "$key" /v DisplayVersion /d 0.0 /f </dev/null >/dev/null 2>&1
(cd "$station" && exec wine ./zephra_lund.exe </dev/null >/dev/null 2>&1) &
program_pid=$!
find_window "$about_title" >/dev/null || fail "the installed program shows no window"
before=$(state_now)
status=0
wine "$setup" /S "/D=C:\\$name" </dev/null >/dev/null 2>&1 || status=$?
[[ $status == 2 ]] || fail "upgrade over a running program: status $status, not 2"
[[ $(state_now) == "$before" ]] || fail "the refused upgrade changed something"
status=0
wine "$target/Uninstall.exe" /S "_?=C:\\$name" </dev/null >/dev/null 2>&1 || status=$?
[[ $status == 2 ]] || fail "uninstall of a running program: status $status, not 2"
[[ $(state_now) == "$before" ]] || fail "the refused uninstall changed something"
kill "$program_pid"
wait_for_exit

# An upgrade over a station's own file keeps it.
printf 'own station\r\n' >"$station/ZEPHRA_LUND.IN"
printf 'report\r\n' >"$station/ZEPHRA_LUND.OU"
wine "$setup" /S "/D=C:\\$name" </dev/null >/dev/null 2>&1 || fail "upgrade status $?"
[[ $(cat "$station/ZEPHRA_LUND.IN") == $'own station\r' ]] || fail "the upgrade replaced the station file"
grep -q '^mark' "$station/README.txt" && fail "the upgrade kept the old README.txt"
wine reg query "$key" /v DisplayVersion </dev/null 2>/dev/null | tr -d '\r' | grep -q " $version\$" ||
  fail "the upgrade did not record its version"

# The uninstaller, run in place (_?=) so that it ends before the check.
wine "$target/Uninstall.exe" /S "_?=C:\\$name" </dev/null >/dev/null 2>&1 || fail "uninstaller status $?"
[[ ! -e $station/zephra_lund.exe && ! -e $station/zephra_lund_batch.exe ]] || fail "programs left"
[[ ! -e $station/README.txt && ! -e $station/LICENSE.txt ]] || fail "README.txt or LICENSE.txt left"
[[ -z $(find "$WINEPREFIX/drive_c/users" -name 'Zephra_Lund*.lnk') ]] || fail "shortcut left"
wine reg query "$key" </dev/null >/dev/null 2>&1 && fail "uninstall entry left"
[[ -f $station/ZEPHRA_LUND.IN && -f $station/ZEPHRA_LUND.OU ]] || fail "observer's files removed"
echo "PASS: installer"
