#!/usr/bin/env bash
# Runs the installer silently under Wine and checks what it leaves:
#   wine_installer.sh <build dir> <setup.exe>
# the programs, the station file, README.txt and the uninstaller in the folder given,
# the Start-menu shortcut; an upgrade keeps a changed station file; the uninstaller
# removes the programs and the shortcut and keeps the station file and the report.
set -euo pipefail
build=$(readlink -f "$1")
setup=$(readlink -f "$2")
here=$(dirname "$(readlink -f "$0")")
eval "$("$here/../wine/wine_run.sh" "$build" --env)"

fail() { echo "FAIL: $*" >&2; exit 1; }

name=ZL$$   # a folder of its own on drive C:, without blanks (/D= takes none)
target=$WINEPREFIX/drive_c/$name
station=$target/ZEPHRA_LUND
trap 'rm -rf "$target"' EXIT
rm -rf "$target"

wine "$setup" /S "/D=C:\\$name" </dev/null >/dev/null 2>&1 || fail "installer status $?"
for file in zephra_lund.exe zephra_lund_batch.exe README.txt ZEPHRA_LUND.IN; do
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

# An upgrade over a station's own file keeps it.
printf 'own station\r\n' >"$station/ZEPHRA_LUND.IN"
printf 'report\r\n' >"$station/ZEPHRA_LUND.OU"
wine "$setup" /S "/D=C:\\$name" </dev/null >/dev/null 2>&1 || fail "upgrade status $?"
[[ $(cat "$station/ZEPHRA_LUND.IN") == $'own station\r' ]] || fail "the upgrade replaced the station file"

# The uninstaller, run in place (_?=) so that it ends before the check.
wine "$target/Uninstall.exe" /S "_?=C:\\$name" </dev/null >/dev/null 2>&1 || fail "uninstaller status $?"
[[ ! -e $station/zephra_lund.exe && ! -e $station/zephra_lund_batch.exe ]] || fail "programs left"
[[ -z $(find "$WINEPREFIX/drive_c/users" -name Zephra_Lund.lnk) ]] || fail "shortcut left"
[[ -f $station/ZEPHRA_LUND.IN && -f $station/ZEPHRA_LUND.OU ]] || fail "observer's files removed"
echo "PASS: installer"
