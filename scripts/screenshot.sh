#!/usr/bin/env bash
# Makes docs/screenshot.png: the desk's real window under Xvfb, with a window manager
# for its title bar, showing two files taken in from a share folder and, in its team
# view, what colleagues hold there; docs/screenshot-english.png: the same window on an
# English desktop; and docs/confirmation.png: the question before a discard, on a Japanese desktop (its
# standard buttons in Japanese); and docs/progress.png: the progress window of a file
# dragged out of a slow share (the end-to-end test's drag, which keeps the picture); and
# docs/screenshot-2x.png: the whole of a laptop's 1280x800 screen at twice the scale,
# where the window makes itself smaller to fit.
set -euo pipefail
# xdotool matches the Japanese window title as a regular expression, which needs a
# UTF-8 locale whatever the caller's is.
export LC_ALL=C.UTF-8
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/docs/screenshot.png"
out_confirmation="$root/docs/confirmation.png"
out_twice="$root/docs/screenshot-2x.png"
out_english="$root/docs/screenshot-english.png"
source "$root/scripts/lib/desktop.sh"
source "$root/scripts/lib/xvfb.sh"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/native" --target ruduvive ruduvive-cli -j "$(nproc)" >/dev/null
desk_exe="$root/build/native/src/app/ruduvive"
cli_exe="$root/build/native/src/app/ruduvive-cli"

scene="$(mktemp -d /tmp/desk.XXXX)"
pids=()
clean_up() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  stop_xvfb
  chmod -R u+w "$scene" 2>/dev/null || true
  rm -rf "$scene"
}
trap clean_up EXIT


# The scene: two files of a share folder taken in by this desk's terminal, records
# beside them and all; beside them a file that a colleague took in with her desk (her
# record, hers as a file of the share would be). The team view shows three lines whole.
share="$scene/share/sales/"
work="$scene/work"
mkdir -p "$share" "$work/KUV/BACKUP" "$scene/home" "$scene/runtime"
chmod 700 "$scene/runtime"
: >"$work/include.txt"
export HOME="$scene/home" XDG_RUNTIME_DIR="$scene/runtime"
for name in plan.txt 見積書.txt 予算2026.xlsx; do
  printf 'draft\n' >"$share$name"
  touch -d '2026-04-01 09:05' "$share$name"
done
(cd "$work" && "$cli_exe" -q take-in "${share}plan.txt" "${share}見積書.txt") ||
  { echo "the terminal did not take the files in" >&2; exit 1; }
chmod a-w "${share}予算2026.xlsx"
printf 'Hanako Sato,hanako,sales-pc2,01.04.2026 10:12,file:///home/hanako/Documents/ruduvive/;\n' \
  >"${share}.~lock.予算2026.xlsx#"
chown 65534:65534 "${share}予算2026.xlsx" "${share}.~lock.予算2026.xlsx#"
# The desk asks for no maximise button; this window manager draws its buttons from its
# own layout, so it is told the same.
cat >"$scene/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>NLIC</titleLayout></theme>
</openbox_config>
XML
# By the ASCII end of its title: a desk started in a locale that the C library lacks
# gives its window a legacy title property without the Japanese that xdotool matches.
# The English title, "RUDuvive 2.0", ends alike.
find_desk() { xdotool search --onlyvisible --name 'ridarver2\.0$|RUDuvive 2\.0$' 2>/dev/null | head -1; }
has_desk() { [[ -n "$(find_desk)" ]]; }

# An X server of GEOMETRY with the window manager, and the desk in it (its environment
# given before the program); `desk` names its window.
start_scene() {
  local geometry="$1"
  shift
  start_xvfb "$geometry" /dev/null || exit 1
  openbox --config-file "$scene/openbox.xml" >/dev/null 2>&1 &
  pids+=($!)
  # A window mapped while the window manager is still starting can be left unmanaged and
  # unviewable: the desk starts once the manager has announced itself.
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  retry 100 wm_ready || { echo "the window manager did not start" >&2; exit 1; }
  # A Japanese user unless told otherwise: the desk reads the language from the
  # environment (the script's own LC_ALL would override it).
  (cd "$work" && exec env -u LANGUAGE LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$@" "$desk_exe") \
    >"$scene/desk.log" 2>&1 &
  pids+=($!)
  retry 150 has_desk ||
    { echo "the desk's window did not appear: $(cat "$scene/desk.log")" >&2; exit 1; }
  desk="$(find_desk)"
}

# The desk and its window manager end (one desk per user), then their X server.
stop_scene() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
  stop_xvfb
}

# The window with its frame (the window manager's parent of ours) into FILE.
picture_of_desk() {
  local frame
  frame="$(xwininfo -children -id "$desk" | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
  import -window "${frame:-$desk}" "$1"
  echo "wrote $1"
}

mkdir -p "$(dirname "$out")"
start_scene 1024x600x24 LC_ALL=C.UTF-8 LANG=C.UTF-8
xdotool windowmove "$desk" 20 40
sleep 2.5  # the clock ticks, the window manager frames the window, the team view fills
picture_of_desk "$out_english"
stop_scene

start_scene 1024x600x24
xdotool windowmove "$desk" 20 40
sleep 2.5
picture_of_desk "$out"

# The first row, then the discard button (the window is laid out in dialog units): the
# desk asks before it discards.
xdotool mousemove 120 78 click 1
sleep 0.3
xdotool mousemove 170 181 click 1
find_box() { xdotool search --onlyvisible --name '^ruduvive$' 2>/dev/null | head -1; }
has_box() { [[ -n "$(find_box)" ]]; }
retry 50 has_box || { echo "the discard's question did not appear" >&2; exit 1; }
box="$(find_box)"
sleep 1
box_frame="$(xwininfo -children -id "$box" | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
import -window "${box_frame:-$box}" "$out_confirmation"
echo "wrote $out_confirmation"
stop_scene

# Twice the scale on a laptop's screen: 640x400 of room for the window, which shrinks to
# fit with every control in it.
start_scene 1280x800x24 QT_SCALE_FACTOR=2
sleep 1.5  # the window manager places and frames the window
import -window root "$out_twice"
echo "wrote $out_twice"
stop_scene

# The test's desk speaks Japanese, as under CTest.
LANGUAGE=ja RUDUVIVE_PROGRESS_PICTURE="$root/docs/progress.png" \
  bash "$root/tests/e2e/drag_from_slow_share.sh" "$desk_exe" "$root/tests/support/slow-share" >/dev/null
echo "wrote $root/docs/progress.png"
