#!/usr/bin/env bash
# Pictures of the about dialog and the main window of zephra_lund on a virtual X screen
# of a given size and Qt scale (as a desktop set to that scale gives), with the example
# station file and no window manager:
#
#   scripts/screenshot-linux.sh <zephra_lund> <width>x<height> <scale> <prefix>
#
# writes <prefix>-about.png and <prefix>-main.png. A picture is taken once two
# pictures in a row are the same (the window has drawn itself). The main window's
# clock shows the time, so two runs' main windows differ there.
set -euo pipefail
[[ $# == 4 ]] || { echo "usage: $0 <zephra_lund> <width>x<height> <scale> <prefix>" >&2; exit 2; }
exe=$(readlink -f "$1")
prefix=$(readlink -f "$(dirname "$4")")/$(basename "$4")
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z "${ZL_SHOT_INSIDE_XVFB:-}" ]]; then
  export ZL_SHOT_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 $2x24 -nolisten tcp" bash "$0" "$exe" "$2" "$3" "$prefix"
fi
source "$root/tests/e2e/e2e_common.sh"
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$3

make_work_folder "${TMPDIR:-/tmp}"
cp "$root/data/ZEPHRA_LUND.IN" "$work/ZEPHRA_LUND/"
cd "$work/ZEPHRA_LUND"
"$exe" >"$work/out.txt" 2>&1 &
program_pid=$!
about=$(find_window "$about_title") || fail "no about dialog"
rm -f "$prefix-about.png" "$prefix-main.png"
shoot "$about" "$prefix-about.png"
xdotool windowfocus --sync "$about" key Return
main=$(find_window "$main_title") || fail "no main window"
shoot "$main" "$prefix-main.png"
identify -format '%f: %w x %h\n' "$prefix-about.png" "$prefix-main.png"
