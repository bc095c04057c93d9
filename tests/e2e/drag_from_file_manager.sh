#!/usr/bin/env bash
# Drags a file from a real file manager (pcmanfm) onto the running desk under Xvfb, with
# the mouse as a person would, and checks that the file was taken in: listed in the
# include file, copied into the work folder, marked read-only at its source, and still
# there (copied, not moved). Then asks for Open With on its row and checks that the real
# desktop portal (xdg-desktop-portal with its GTK backend, started by the session bus)
# opens its chooser, and that cancelling the chooser shows no error.
#
# usage: drag_from_file_manager.sh PATH_TO_RUDUVIVE
# The tools come from scripts/packages.txt (xvfb, xdotool, pcmanfm, dbus,
# xdg-desktop-portal, xdg-desktop-portal-gtk).
set -euo pipefail
# xdotool matches the Japanese window title as a regular expression, which needs a
# UTF-8 locale whatever the caller's is.
export LC_ALL=C.UTF-8

if [[ "${1:-}" == --session ]]; then
  mode=session
  shift
else
  mode=outer
fi
desk_exe="$1"
self="$(readlink -f "$0")"
scripts="$(dirname "$self")/../../scripts"
source "$scripts/lib/desktop.sh"
source "$scripts/lib/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

# ---- inside the session bus: the file manager, the desk and the drag -------------
if [[ $mode == session ]]; then
  root="$E2E_ROOT"
  pids=()
  stop_programs() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
  trap stop_programs EXIT

  pcmanfm --no-desktop "$root/share" >"$root/pcmanfm.log" 2>&1 &
  pids+=($!)
  (cd "$root/work" && exec "$desk_exe") >"$root/desk.log" 2>&1 &
  pids+=($!)

  find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
  has_window() { [[ -n "$(find_window "$1")" ]]; }
  retry 150 has_window '^share$' || fail "the file manager's window did not appear"
  retry 150 has_window '^くぶridarver2.0$' || fail "the desk's window did not appear (desk log: $(cat "$root/desk.log"))"
  files="$(find_window '^share$')"
  desk="$(find_window '^くぶridarver2.0$')"

  # Without a window manager the windows stay where they are put: side by side.
  xdotool windowsize "$files" 640 480
  xdotool windowmove "$files" 0 0
  xdotool windowmove "$desk" 0 520
  at_place() { xdotool getwindowgeometry "$desk" | grep -q 'Position: 0,520'; }
  retry 50 at_place || fail "the desk's window could not be placed"
  # Both windows laid out where they were put: the folder view at its new size too.
  files_sized() { xdotool getwindowgeometry "$files" | grep -q 'Geometry: 640x480'; }
  retry 50 files_sized || fail "the file manager's window could not be sized"

  # The first icon of the folder view, right of the side pane and below the tool bar.
  from_x=206 from_y=100
  # The list's body, below its header.
  to_x=300 to_y=590

  taken_in() { [[ -s "$root/work/include.txt" ]]; }

  for attempt in 1 2 3; do
    drag_with_mouse "$from_x" "$from_y" "$to_x" "$to_y"
    # Long enough for a busy machine to take the drop in; a missed drag costs only time.
    if retry 300 taken_in; then break; fi
    echo "drag $attempt left the list empty; trying again" >&2
  done
  taken_in || fail "the dragged file was not taken in (desk log: $(cat "$root/desk.log"))"

  # Open With on the new row: the portal's chooser is a new window of its own.
  visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }
  before="$(visible_windows)"
  new_windows() { comm -13 <(echo "$before") <(visible_windows); }
  has_new_window() { [[ -n "$(new_windows)" ]]; }
  # The window is laid out in dialog units: the first row, then the Open With button.
  xdotool mousemove 100 558 click 1
  sleep 0.3
  xdotool mousemove 450 661 click 1
  retry 150 has_new_window || fail "no chooser opened for Open With (desk log: $(cat "$root/desk.log"))"
  chooser="$(new_windows | head -1)"
  title="$(xdotool getwindowname "$chooser")"
  [[ "$title" == "Open With"* ]] || fail "the new window is not the chooser: $title"

  # Cancel, at the left of the chooser's header bar: the portal answers "cancelled",
  # which is no failure, so the desk shows no box.
  eval "$(xdotool getwindowgeometry --shell "$chooser")"
  xdotool mousemove $((X + 40)) $((Y + 22)) click 1
  chooser_gone() { ! visible_windows | grep -qx "$chooser"; }
  retry 50 chooser_gone || fail "the chooser did not close on Cancel"
  sleep 1
  box="$(xdotool search --onlyvisible --name '^ruduvive$' 2>/dev/null | head -1 || true)"
  [[ -z "$box" ]] || fail "the desk showed a box after the chooser was cancelled"
  exit 0
fi

# ---- outside: a private X server and folders, then the session -------------------
tools=(Xvfb xdotool pcmanfm dbus-run-session /usr/libexec/xdg-desktop-portal
       /usr/libexec/xdg-desktop-portal-gtk)
have_tools() {
  for tool in "${tools[@]}"; do command -v "$tool" >/dev/null || return 1; done
}
# Like every test, this one installs what it needs (as root, from scripts/packages.txt).
if ! have_tools; then
  "$scripts/install-deps.sh" >&2 || true
fi
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || fail "$tool is missing and could not be installed"
done
[[ -x "$desk_exe" ]] || fail "no desk at $desk_exe"

root="$(mktemp -d /tmp/ruduvive-e2e.XXXXXX)"
clean_up() {
  stop_xvfb
  chmod -R u+w "$root" 2>/dev/null || true
  rm -rf "$root"
}
trap clean_up EXIT

mkdir -p "$root/home" "$root/runtime" "$root/share" "$root/work/KUV/BACKUP"
chmod 700 "$root/runtime"
: >"$root/work/include.txt"  # a complete working area: the start shows no notices
printf 'plan for the week\n' >"$root/share/plan.txt"

start_xvfb 1280x800x24 "$root/xvfb.log" || fail "no X display"

# A private HOME: the file manager's settings and the desk's guard stay in the test.
HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_DATA_HOME="$root/home/.local/share" \
XDG_CACHE_HOME="$root/home/.cache" XDG_RUNTIME_DIR="$root/runtime" E2E_ROOT="$root" \
  dbus-run-session -- bash "$self" --session "$desk_exe"

# ---- what the drag must have done ---------------------------------------------------
mapfile -t lines <"$root/work/include.txt"
[[ ${#lines[@]} -eq 3 ]] || fail "include.txt has ${#lines[@]} lines: ${lines[*]}"
[[ "${lines[0]}" == plan.txt ]] || fail "listed name: ${lines[0]}"
[[ "${lines[1]}" == "$root/share/" ]] || fail "listed folder: ${lines[1]}"
[[ "${lines[2]}" =~ ^[0-9]{4}/[0-9]{2}/[0-9]{2}\ [0-9]{2}:[0-9]{2}$ ]] || fail "listed time: ${lines[2]}"
[[ -f "$root/share/plan.txt" ]] || fail "the source was moved, not copied"
mode="$(stat -c %a "$root/share/plan.txt")"
(( (8#$mode & 8#222) == 0 )) || fail "the source is not marked read-only (mode $mode)"
cmp -s "$root/share/plan.txt" "$root/work/KUV/plan.txt" || fail "the work copy differs"
echo "2 passed, 0 failed"
