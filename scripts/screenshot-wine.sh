#!/usr/bin/env bash
# A picture of the Windows program's main window under Wine on a screen of <dpi> dots
# per inch (the prefix of tests/wine/wine_dpi.sh), with the example station file or
# the one given:
#   scripts/screenshot-wine.sh <dpi> <picture.png> [build dir] [station file]
set -euo pipefail
dpi=$1
picture=$(readlink -f "$2")
build=$(readlink -f "${3:-build/windows}")
root=$(cd "$(dirname "$0")/.." && pwd)
station=$(readlink -f "${4:-$root/data/ZEPHRA_LUND.IN}")
exe=$build/src/shell/zephra_lund.exe
# The prefix at that setting (the program itself is not run by this step).
"$root/tests/wine/wine_dpi.sh" "$build" "$dpi" cmd /c exit 0 >/dev/null 2>&1 || true
eval "$(ZL_WINE_STATE=$build/wine-dpi "$root/tests/wine/wine_run.sh" "$build" --env)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ZEPHRA_LUND"
cp "$station" "$work/ZEPHRA_LUND/ZEPHRA_LUND.IN"
cd "$work/ZEPHRA_LUND"
wine "$exe" >/dev/null 2>&1 </dev/null &
pid=$!
wait_for() {
  for ((tries = 0; tries < 600; tries++)); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    sleep 0.05
  done
  echo "screenshot-wine.sh: no window '$1'" >&2
  return 1
}
about=$(wait_for '^Zephra_Lund  Version 1\.3 {18}Tessavar')
xdotool windowfocus --sync "$about" key Return
main=$(wait_for '^Zephra_Lund  Version 1\.3 {28}Tessavar')
# Gone: the about dialog (Wine unmaps a dialog about 2 s after it ends).
for ((tries = 0; tries < 200; tries++)); do
  xdotool search --onlyvisible --name '^Zephra_Lund  Version 1\.3 {18}Tessavar' >/dev/null 2>&1 || break
  sleep 0.05
done
geometry="$(xdotool getwindowgeometry "$main" | awk '/Geometry/ {print $2}')"
position="$(xdotool getwindowgeometry "$main" | awk -F'[ ,]+' '/Position/ {print $3"+"$4}')"
# Taken once the window has been painted: when two pictures in a row are the same.
previous=
for ((tries = 0; tries < 100; tries++)); do
  import -window root -crop "$geometry+$position" "$picture"
  sum=$(md5sum <"$picture")
  [[ $sum == "$previous" ]] && break
  previous=$sum
  sleep 0.3
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$picture"
