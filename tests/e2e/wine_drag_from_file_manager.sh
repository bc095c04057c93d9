#!/usr/bin/env bash
# The Windows desk under Wine takes in a file that a person drags onto its list from a
# real file manager (pcmanfm): Wine turns the X drag into WM_DROPFILES. Checks the
# include file, the work copy and the read-only mark at the source.
#
# usage: wine_drag_from_file_manager.sh WINE_RUN START_IN_FOLDER_EXE RUDUVIVE_EXE
# Uses the X display in DISPLAY, or a private one when none is set. Tools: Xvfb,
# xdotool, pcmanfm, dbus-run-session (scripts/packages.txt).
set -euo pipefail
# xdotool reads the Japanese caption as a regular expression: a UTF-8 locale is needed.
export LC_ALL=C.UTF-8
self="$(readlink -f "$0")"
here="$(dirname "$self")"
caption='^くぶridarver2.0$'

source "$here/../../scripts/lib/desktop.sh"
source "$here/../../scripts/lib/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [[ -n "$(window_named "$1")" ]]; }
# A Unix path as Wine shows it on drive Z.
windows_path() { local p="${1//\//\\}"; printf 'Z:%s' "$p"; }

# ---- in the session bus: the file manager, the desk, the drag ----------------------
if [[ "${1:-}" == --in-session ]]; then
  wine_run="$2" launcher="$3" scene="$4"
  children=()
  desk_pid=""
  # The desk is a Wine process of its own, not a child of its launcher's script: it is
  # found by its window and ended by its id.
  stop_children() {
    [[ -n "$desk_pid" ]] && kill "$desk_pid" 2>/dev/null
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  }
  trap stop_children EXIT

  "$wine_run" "$launcher" "$(windows_path "$scene/work")" "$(windows_path "$scene/RUDuvive.exe")" \
    >"$scene/desk.log" 2>&1 &
  children+=($!)
  desk_run=$!
  retry 300 shows "$caption" || fail "the desk's window did not appear: $(cat "$scene/desk.log")"
  desk="$(window_named "$caption")"
  desk_pid="$(xdotool getwindowpid "$desk" 2>/dev/null || true)"

  pcmanfm --no-desktop "$scene/share" >"$scene/pcmanfm.log" 2>&1 &
  children+=($!)
  retry 150 shows '^share$' || fail "the file manager's window did not appear"
  files="$(window_named '^share$')"
  # Wine places its window itself and misses moves made from outside: the file manager
  # goes under the desk instead.
  xdotool windowsize "$files" 640 420
  xdotool windowmove "$files" 0 320
  sleep 1

  # The first icon of the folder view, right of the side pane; the list's rows.
  from_x=206 from_y=420
  to_x=250 to_y=80
  listed() { [[ -s "$scene/work/include.txt" ]]; }
  for attempt in 1 2 3; do
    drag_with_mouse "$from_x" "$from_y" "$to_x" "$to_y" 24
    # Long enough for a busy machine to take the drop in; a missed drag costs only time.
    retry 300 listed && break
    echo "drag $attempt took nothing in; again" >&2
  done
  listed || fail "the dragged file was not taken in: $(cat "$scene/desk.log")"

  # Esc ends the desk, once a click on its list has given it the keyboard.
  xdotool mousemove "$to_x" "$to_y" click 1
  sleep 0.5
  xdotool key Escape
  for _ in $(seq 1 100); do
    if ! kill -0 "$desk_run" 2>/dev/null; then desk_pid=""; exit 0; fi
    sleep 0.2
  done
  fail "Esc did not end the desk"
fi

# ---- outside: the scene and the X display, then the session ------------------------
wine_run="$1" launcher="$2" desk_exe="$3"
for tool in Xvfb xdotool pcmanfm dbus-run-session; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
[[ -f "$desk_exe" ]] || fail "no desk at $desk_exe"

scene="$(mktemp -d /tmp/ruduvive-wine-e2e.XXXXXX)"
clean_up() {
  stop_xvfb
  chmod -R u+w "$scene" 2>/dev/null || true
  rm -rf "$scene"
}
trap clean_up EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  start_xvfb 1280x800x24 "$scene/xvfb.log" || fail "no X display"
fi

# The desk runs as Wine's unprivileged user, who must own what it works on.
mkdir -p "$scene/home" "$scene/runtime" "$scene/share" "$scene/work/KUV/BACKUP"
chmod 0755 "$scene"
chmod 0700 "$scene/runtime"
: >"$scene/work/include.txt"  # a complete working area: no notices at the start
printf 'plan for the week\n' >"$scene/share/plan.txt"
cp "$desk_exe" "$scene/RUDuvive.exe"
if ((EUID == 0)); then chown -R 65534:65534 "$scene/share" "$scene/work"; fi

# The session's own chatter goes to a log, shown when the session fails.
if ! HOME="$scene/home" XDG_CONFIG_HOME="$scene/home/.config" XDG_CACHE_HOME="$scene/home/.cache" \
     XDG_DATA_HOME="$scene/home/.local/share" XDG_RUNTIME_DIR="$scene/runtime" \
     dbus-run-session -- bash "$self" --in-session "$wine_run" "$launcher" "$scene" \
     2>"$scene/session.log"; then
  grep '^FAIL' "$scene/session.log" >&2 || tail -n 20 "$scene/session.log" >&2
  exit 1
fi

# ---- what the drop did ---------------------------------------------------------------
mapfile -t lines < <(tr -d '\r' <"$scene/work/include.txt")
((${#lines[@]} == 3)) || fail "include.txt holds ${#lines[@]} lines: ${lines[*]}"
[[ "${lines[0]}" == plan.txt ]] || fail "name listed: ${lines[0]}"
[[ "${lines[1]}" == "$(windows_path "$scene/share/")" ]] || fail "folder listed: ${lines[1]}"
[[ "${lines[2]}" =~ ^[0-9]{4}/[0-9]{2}/[0-9]{2}\ [0-9]{2}:[0-9]{2}$ ]] || fail "time listed: ${lines[2]}"
cmp -s "$scene/share/plan.txt" "$scene/work/KUV/plan.txt" || fail "the work copy differs"
mode="$(stat -c %a "$scene/share/plan.txt")"
(((8#$mode & 8#222) == 0)) || fail "the source is not marked read-only (mode $mode)"
echo "taken in: ${lines[*]}"
