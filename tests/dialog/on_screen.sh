#!/usr/bin/env bash
# Runs a program on a virtual X screen of a given size, with Qt scaling by a factor (as
# a desktop set to that scale does), and no window manager: the work area is the screen.
#   on_screen.sh <width>x<height> <scale> <program> [arguments...]
set -euo pipefail
if [[ -z "${ZL_INSIDE_XVFB:-}" ]]; then
  export ZL_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 $1x24 -noreset -nolisten tcp" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$2
shift 2
exec "$@"
