#!/usr/bin/env bash
# Runs a Windows program under Wine on a screen of <dpi> dots per inch
# (HKCU\Control Panel\Desktop "LogPixels"), in a Wine prefix of its own,
# <build dir>/wine-dpi, so that the prefix of the other Windows tests stays at 96:
#   wine_dpi.sh <build dir> <dpi> <program.exe> [arguments...]
#   wine_dpi.sh <build dir> --stop
# One run at a time: the setting belongs to the prefix. The wineserver reads it when it
# starts, so it is stopped, the setting written, and the program run on a new one.
set -euo pipefail

build=$(readlink -f "$1")
shift
here=$(dirname "$(readlink -f "$0")")
export ZL_WINE_STATE=$build/wine-dpi
mkdir -p "$ZL_WINE_STATE"
if [[ ${1:-} == --stop ]]; then
  exec bash "$here/wine_run.sh" "$build" --stop
fi
dpi=$1
shift

exec 8>"$ZL_WINE_STATE/dpi.lock"
flock 8
bash "$here/wine_run.sh" "$build" --start 8>&-
bash "$here/wine_run.sh" "$build" --stop 8>&-
(
  export WINEPREFIX=$ZL_WINE_STATE/prefix WINEDEBUG=-all
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1 </dev/null 8>&-
  wineserver -w 8>&-
)
bash "$here/wine_run.sh" "$build" "$@" 8>&-
