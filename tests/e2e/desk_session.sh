# What the drags from a file manager share, sourced by the scripts beside it: failing,
# retrying, the file manager and the desk side by side on the display, and the drag
# itself, made with the mouse as a person would.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Retries `command...` every 0.2 s until it succeeds or `tries` run out.
retry() {
  local tries="$1"; shift
  for ((i = 0; i < tries; ++i)); do
    if "$@"; then return 0; fi
    sleep 0.2
  done
  return 1
}

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
has_window() { [[ -n "$(find_window "$1")" ]]; }

# Starts pcmanfm on $root/share and the desk ($desk_exe) in $root/work, and places them
# side by side (without a window manager the windows stay where they are put). Sets
# `files`, `desk` and adds both programs to `pids`.
open_file_manager_and_desk() {
  pcmanfm --no-desktop "$root/share" >"$root/pcmanfm.log" 2>&1 &
  pids+=($!)
  (cd "$root/work" && exec "$desk_exe") >"$root/desk.log" 2>&1 &
  pids+=($!)
  retry 150 has_window '^share$' || fail "the file manager's window did not appear"
  retry 150 has_window '^くぶridarver2.0$' || fail "the desk's window did not appear (desk log: $(cat "$root/desk.log"))"
  files="$(find_window '^share$')"
  desk="$(find_window '^くぶridarver2.0$')"
  xdotool windowsize "$files" 640 480
  xdotool windowmove "$files" 0 0
  xdotool windowmove "$desk" 0 520
  at_place() { xdotool getwindowgeometry "$desk" | grep -q 'Position: 0,520'; }
  retry 50 at_place || fail "the desk's window could not be placed"
  sleep 1  # let both windows lay themselves out and paint
}

# Drags the first icon of the folder view (right of the side pane, below the tool bar)
# onto the list's body, below its header.
drag_first_file_onto_list() {
  local from_x=206 from_y=100 to_x=300 to_y=590
  xdotool mousemove "$from_x" "$from_y"
  sleep 0.3
  xdotool mousedown 1
  for step in $(seq 1 20); do
    xdotool mousemove $((from_x + (to_x - from_x) * step / 20)) \
                      $((from_y + (to_y - from_y) * step / 20))
    sleep 0.05
  done
  xdotool mousemove $((to_x + 5)) $((to_y + 3))
  sleep 0.3
  xdotool mouseup 1
}

# A free display number, as ":N"; empty when there is none.
free_display() {
  for n in $(seq 70 199); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then echo ":$n"; return; fi
  done
}
