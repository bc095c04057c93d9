#!/usr/bin/env bash
# Drags a file of several hundred megabytes from a real file manager (pcmanfm) out of a
# folder mounted at a network's rate (tests/support/slow-share) onto the running desk
# under Xvfb, and checks that while it is copied the progress window shows and the
# desk's clock goes on ticking (a picture of the desk taken later differs from the
# first), and that the file is then taken in whole. The share holds the copy part-way
# until those have been seen; every wait is for an event, its limit there only to end a
# hang.
#
# usage: drag_from_slow_share.sh PATH_TO_RUDUVIVE PATH_TO_SLOW_SHARE
set -euo pipefail
export LC_ALL=C.UTF-8

if [[ "${1:-}" == --session ]]; then
  mode=session
  shift
else
  mode=outer
fi
desk_exe="$1"
slow_share="$2"
self="$(readlink -f "$0")"

scripts="$(dirname "$self")/../../scripts"
source "$scripts/lib/desktop.sh"
source "$scripts/lib/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
# What a failure message shows of the scene: the windows, the work copy so far, the logs.
state() {
  local id
  echo "windows:"
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "  $(xdotool getwindowname "$id" 2>/dev/null)"
  done
  echo "work copy: $(stat -c %s "$root/work/KUV/big.bin" 2>/dev/null || echo none) bytes"
  echo "list: $(cat "$root/work/include.txt")"
  echo "desk log: $(cat "$root/desk.log")"
  echo "file manager log: $(tail -20 "$root/pcmanfm.log")"
  echo "share log: $(tail -20 "$root/slow-share.log")"
  ls -la "$root/work/KUV" "$root/share"
}
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
has_window() { [[ -n "$(find_window "$1")" ]]; }

# ---- inside the session bus ---------------------------------------------------------
if [[ $mode == session ]]; then
  root="$E2E_ROOT"
  pids=()
  stop_programs() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
  trap stop_programs EXIT

  pcmanfm --no-desktop "$root/share" >"$root/pcmanfm.log" 2>&1 &
  pids+=($!)
  (cd "$root/work" && exec "$desk_exe") >"$root/desk.log" 2>&1 &
  pids+=($!)
  retry 600 has_window '^share$' || fail "the file manager's window did not appear ($(state))"
  retry 600 has_window '^くぶridarver2.0$' || fail "the desk's window did not appear ($(state))"
  files="$(find_window '^share$')"
  desk="$(find_window '^くぶridarver2.0$')"
  # Side by side, as the other drag places them: the first icon of the folder view and
  # the list's body below its header are then at the same points.
  xdotool windowsize "$files" 640 480
  xdotool windowmove "$files" 0 0
  xdotool windowmove "$desk" 0 520
  at_place() { xdotool getwindowgeometry "$desk" | grep -q 'Position: 0,520'; }
  retry 150 at_place || fail "the desk's window could not be placed"
  # Both windows laid out where they were put: the folder view at its new size too.
  files_sized() { xdotool getwindowgeometry "$files" | grep -q 'Geometry: 640x480'; }
  retry 150 files_sized || fail "the file manager's window could not be sized"

  # The progress window bears the program's title, as the boxes do. The share holds the
  # copy part-way until this side opens its gate, so that it cannot end before it has
  # been seen however fast or slow the machine is.
  progress_shown() { has_window '^ruduvive$'; }
  copy_started() { [[ -e "$root/work/KUV/big.bin" ]] || progress_shown; }
  for attempt in 1 2 3 4 5; do
    drag_with_mouse 206 100 300 590
    if retry 150 copy_started; then break; fi
    echo "drag $attempt started no copy; trying again" >&2
  done
  copy_started || fail "no drag started a copy ($(state))"
  retry 300 progress_shown || fail "no progress window ($(state))"
  held() { [[ -e "$root/gate.held" ]]; }
  retry 600 held || fail "the copy did not reach the share's hold ($(state))"
  progress="$(find_window '^ruduvive$')"
  # Out of the desk's way, so that a picture of the desk shows only the desk.
  xdotool windowmove "$progress" 700 0
  import -window "$desk" "$root/desk-1.png"
  # The clock shows the seconds: another picture differs once it has ticked.
  clock_ticked() { import -window "$desk" "$root/desk-2.png" && ! cmp -s "$root/desk-1.png" "$root/desk-2.png"; }
  retry 150 clock_ticked || fail "the desk did not change during the copy: its clock stood still"
  [[ -s "$root/work/include.txt" ]] && fail "listed while the copy was held"
  # scripts/screenshot.sh keeps a picture of the progress window for the README.
  if [[ -n "${RUDUVIVE_PROGRESS_PICTURE:-}" ]]; then
    import -window "$progress" "$RUDUVIVE_PROGRESS_PICTURE"
  fi
  : >"$root/gate"

  # Its last step: the row is listed before the source is probed and marked.
  marked() { (( (8#$(stat -c %a "$root/share/big.bin") & 8#222) == 0 )); }
  retry 1500 marked || fail "the file was not taken in ($(state))"
  progress_gone() { ! has_window '^ruduvive$'; }
  retry 150 progress_gone || fail "the progress window stayed after the copy"
  exit 0
fi

# ---- outside: a private X server, the slow share, then the session -----------------
for tool in Xvfb xdotool pcmanfm dbus-run-session import fusermount3; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done
[[ -x "$desk_exe" ]] || fail "no desk at $desk_exe"

root="$(mktemp -d /tmp/ruduvive-e2e-slow.XXXXXX)"
share_pid=""
clean_up() {
  if [[ -n "$share_pid" ]]; then
    # A share whose unmount finds it busy, or whose server does not end once unmounted,
    # is ended: the teardown never waits for it for good.
    fusermount3 -u "$root/share" 2>/dev/null || fusermount3 -uz "$root/share" 2>/dev/null || true
    kill "$share_pid" 2>/dev/null || true
    wait "$share_pid" 2>/dev/null || true
  fi
  stop_xvfb
  chmod -R u+w "$root" 2>/dev/null || true
  rm -rf "$root"
}
trap clean_up EXIT

mkdir -p "$root/home" "$root/runtime" "$root/served" "$root/share" "$root/work/KUV/BACKUP"
chmod 700 "$root/runtime"
: >"$root/work/include.txt"
head -c $((300 << 20)) /dev/urandom >"$root/served/big.bin"
# 300 MB at 50 MB/s: six seconds of copying, held after the first 100 MB until the gate
# is made.
/usr/bin/python3 "$slow_share" "$root/served" "$root/share" --rate 50 --latency 1 \
  --hold-after 100 --gate "$root/gate" \
  >"$root/slow-share.log" 2>&1 &
share_pid=$!
mounted() { mountpoint -q "$root/share"; }
retry 600 mounted || fail "the slow share did not mount: $(cat "$root/slow-share.log")"

start_xvfb 1280x800x24 "$root/xvfb.log" || fail "no X display"

HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_DATA_HOME="$root/home/.local/share" \
XDG_CACHE_HOME="$root/home/.cache" XDG_RUNTIME_DIR="$root/runtime" E2E_ROOT="$root" \
  dbus-run-session -- bash "$self" --session "$desk_exe" "$slow_share"

mapfile -t lines <"$root/work/include.txt"
[[ "${lines[0]:-}" == big.bin ]] || fail "listed: ${lines[*]}"
cmp -s "$root/served/big.bin" "$root/work/KUV/big.bin" || fail "the work copy differs"
mode="$(stat -c %a "$root/served/big.bin")"
(( (8#$mode & 8#222) == 0 )) || fail "the source is not marked read-only (mode $mode)"
echo "1 passed, 0 failed"
