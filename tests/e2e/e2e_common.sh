# Sourced by the end-to-end scripts that drive the real program with xdotool, on Linux
# under Xvfb or under Wine: the windows' titles, the scratch station folder that goes
# away with the script (and the program with it), and waits on what the script
# observes (a window shown or gone, a file's size, the program's end), each with a
# generous ceiling of wait_s seconds (ZL_E2E_WAIT, 60: the sanitizer build starts
# slowly).
#
# A script may define its own fail() after sourcing this file, and a function
# while_waiting, which wait_until calls between its tries (to stop as soon as the
# program ends on its own, say).

# Titles as regular expressions (xdotool matches WM_NAME).
about_title='^Zephra_Lund  Version 1\.3 {18}Tessavar'
main_title='^Zephra_Lund  Version 1\.3 {28}Tessavar'
message_title='^Error :$'
wait_s=${ZL_E2E_WAIT:-60}

fail() { echo "FAIL: $*" >&2; exit 1; }

# Makes $work (a new folder in the given one) with an empty station folder
# $work/ZEPHRA_LUND in it; the folder is removed and a program still running
# ($program_pid) is killed when the script ends.
program_pid=""
make_work_folder() {
  work=$(mktemp -d "$1/zl-e2e-XXXXXX")
  trap e2e_cleanup EXIT
  mkdir -p "$work/ZEPHRA_LUND"
}
e2e_cleanup() {
  if [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# The first visible window whose title matches, once it is mapped. A search that
# meets a window going away as it looks (xdotool then ends with BadWindow) is made
# again, up to the ceiling.
find_window() {
  local id deadline=$((SECONDS + wait_s))
  until id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [[ -n $id ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
  echo "$id"
}

# Waits until the command succeeds, at most wait_s seconds.
wait_until() {
  local what=$1 deadline=$((SECONDS + wait_s))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "waited ${wait_s} s in vain for $what"
    if declare -F while_waiting >/dev/null; then while_waiting; fi
    sleep 0.05
  done
}

running() { kill -0 "$program_pid" 2>/dev/null; }
ended() { ! running; }
window_shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
window_gone() { ! window_shown "$1"; }
message_shown() { xdotool search --onlyvisible --name "$message_title" >/dev/null 2>&1; }
file_size() { [[ -e $1 ]] && wc -c <"$1" || echo 0; }
report_size_is() { [[ $(file_size "$work/ZEPHRA_LUND/ZEPHRA_LUND.OU") == "$1" ]]; }
report_or_message() { report_size_is "$1" || message_shown; }

# A report of the address, leak or undefined-behaviour sanitizer in the file.
sanitizer_report() {
  grep -q 'ERROR: \(Address\|Leak\|UndefinedBehavior\)Sanitizer\|runtime error' "$1"
}

# A picture of the window once it has drawn itself: pictures are taken until two in
# a row are the same (within the ceiling of 100 pictures); the last one stays.
shoot() {
  local window=$1 out=$2 tries=0
  import -window "$window" "$out.new.png"
  until [[ -e "$out" ]] && [[ $(compare -metric AE "$out" "$out.new.png" null: 2>&1 || true) == 0 ]]; do
    ((++tries < 100)) || fail "the picture of $out did not settle"
    mv "$out.new.png" "$out"
    import -window "$window" "$out.new.png"
  done
  rm -f "$out.new.png"
}

# Waits for the program to end; its exit status in exit_status.
exit_status=""
wait_for_exit() {
  wait_until "the program to end" ended
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=""
}

# Under Wine, which draws the window frame itself: the point of a window at dialog
# units (ux, uy) of a client area of cw x ch units, 6 x 13 pixels per 4 x 8 units
# (the 9-point font), the client area lying inside the frame.
wine_move_to_units() {
  local window=$1 ux=$2 uy=$3 cw=$4 ch=$5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local client_w=$(((cw * 6 + 2) / 4)) client_h=$(((ch * 13 + 4) / 8))
  local side=$(((WIDTH - client_w) / 2))
  local top=$((HEIGHT - client_h - side))
  xdotool mousemove --window "$window" --sync $((side + ux * 6 / 4)) $((top + uy * 13 / 8))
}
