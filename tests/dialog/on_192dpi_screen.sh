#!/usr/bin/env bash
# Runs a program on a virtual X screen of 1920 x 1080 at 192 dots per inch, with the
# Xft.dpi resource a desktop sets for it (Qt then scales by 2).
#   on_192dpi_screen.sh <program> [arguments...]
set -euo pipefail
if [[ -z "${ZL_INSIDE_XVFB:-}" ]]; then
  export ZL_INSIDE_XVFB=1
  # -noreset: the root window keeps its resources when xprop leaves.
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 192 -noreset -nolisten tcp" bash "$0" "$@"
fi
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192
"
export QT_QPA_PLATFORM=xcb
exec "$@"
