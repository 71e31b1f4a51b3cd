#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of the build tree:
#   wine_run.sh <build dir> <program.exe> [arguments...]
#   wine_run.sh <build dir> --start     lays out the prefix and starts what it needs
#   wine_run.sh <build dir> --stop      ends the wineserver and the display of the prefix
#   wine_run.sh <build dir> --env       prints the environment to use the prefix by hand
# The prefix and its state live in <build dir>/wine, or in ZL_WINE_STATE when set (a
# prefix of its own for tests that change its settings, wine_dpi.sh).
#
# The first call lays out the prefix (about 10 s): the Wine fonts copied in (Wine does
# not read /usr/share/wine/fonts by itself, and "MS Sans Serif" must be the raster
# font for the dialog base units of Windows), and the registry settings of
# wine_settings.reg. Every call then shares one persistent wineserver, one virtual
# display (Xvfb) and the keeper program: helper processes that Wine starts for a
# program would otherwise inherit ctest's output pipe and hold each test up.
set -euo pipefail

build=$(readlink -f "$1")
shift
here=$(dirname "$(readlink -f "$0")")
state=${ZL_WINE_STATE:-$build/wine}
mkdir -p "$state"

export WINEPREFIX=$state/prefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe="

alive() { [[ -f $1 ]] && kill -0 "$(cat "$1")" 2>/dev/null; }

stop() {
  if [[ -d $WINEPREFIX ]]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  if alive "$state/xvfb.pid"; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
  fi
  rm -f "$state/xvfb.pid" "$state/keeper.pid" "$state/display"
}

make_prefix() {
  rm -rf "$WINEPREFIX" "$state/ready"
  wineboot -i >/dev/null 2>&1 </dev/null 9>&-
  wineserver -w   # the prefix goes on settling after wineboot returns
  cp /usr/share/wine/fonts/*.fon /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  wine regedit /S "$(winepath -w "$here/wine_settings.reg" 9>&-)" >/dev/null 2>&1 </dev/null 9>&-
  wineserver -w
  touch "$state/ready"
}

start_display() {
  alive "$state/xvfb.pid" && return 0
  local fifo=$state/displayfd
  rm -f "$fifo"
  mkfifo "$fifo"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$fifo" </dev/null >/dev/null 2>&1 9>&- &
  echo $! >"$state/xvfb.pid"
  local number
  read -r -t 30 number <"$fifo" || { echo "wine_run.sh: Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  echo ":$number" >"$state/display"
}

start() {
  [[ -f $state/ready ]] || make_prefix
  start_display
  export DISPLAY
  DISPLAY=$(cat "$state/display")
  if ! alive "$state/keeper.pid"; then
    setsid wineserver -p </dev/null >/dev/null 2>&1 9>&-
    local keeper=$build/tests/wine/zl_wine_keeper.exe
    if [[ -f $keeper ]]; then
      wine "$keeper" --once </dev/null >/dev/null 2>&1 9>&- || true
      setsid wine "$keeper" </dev/null >/dev/null 2>&1 9>&- &
      echo $! >"$state/keeper.pid"
    fi
  fi
}

# One caller at a time lays out and starts; the others wait for it. Nothing started
# here may keep the lock's descriptor (9) open.
exec 9>"$state/lock"
flock 9
case "${1:-}" in
  --stop) stop; exit 0 ;;
  --start) start; exit 0 ;;
  --env)
    start
    echo "export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEDLLOVERRIDES='$WINEDLLOVERRIDES' DISPLAY='$DISPLAY'"
    exit 0 ;;
esac
start
exec 9>&-

# Wine's loader on Debian 12 now and then trips an assertion in the C library's exit
# code ("Inconsistency detected by ld.so: dl-fini.c") after the Windows program has
# ended, and the program's own status is lost. Such a run, and no other, is made
# once more, unless its standard input was a pipe that the first run has already
# read; any other failure stands as it is. Each such run adds a line to
# <build dir>/wine/loader-reruns, which `make test` counts after the Windows suite.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for attempt in 1 2; do
  status=0
  wine "$@" 2>"$errors" || status=$?
  cat "$errors" >&2
  if [[ $status -ne 0 && $attempt -eq 1 && ! -p /dev/stdin ]] &&
      grep -q 'Inconsistency detected by ld.so: dl-fini.c' "$errors"; then
    echo "wine_run.sh: Wine's loader failed after the program ended; running it once more" >&2
    echo "$(date -u +%FT%TZ) $*" >>"$state/loader-reruns"
    continue
  fi
  exit "$status"
done
