#!/usr/bin/env bash
# A file manager's "Open With" → ruduvive, as the desktop does it: the desk's own .desktop
# file installed in a private XDG_DATA_HOME, launched with a file by GIO's desktop-file
# launcher (`gio launch`, the code a GIO file manager such as pcmanfm runs for its Open
# With entries), under Xvfb. The first launch starts the desk in its menu folder and takes
# the file in; a second launch with another file while the desk runs hands that file to
# the same desk and ends.
#
# usage: open_with_from_file_manager.sh PATH_TO_RUDUVIVE PATH_TO_DESKTOP_FILE
set -euo pipefail
export LC_ALL=C.UTF-8
desk_exe="$1"
desktop_file="$2"
self="$(readlink -f "$0")"
scripts="$(dirname "$self")/../../scripts"
source "$scripts/lib/desktop.sh"
source "$scripts/lib/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb xdotool gio update-desktop-database; do
  command -v "$tool" >/dev/null || "$scripts/install-deps.sh" >&2 || true
  command -v "$tool" >/dev/null || fail "$tool is missing and could not be installed"
done
[[ -x "$desk_exe" ]] || fail "no desk at $desk_exe"

root="$(mktemp -d /tmp/ruduvive-open-with.XXXXXX)"
desk_pid=""
clean_up() {
  [[ -z "$desk_pid" ]] || kill "$desk_pid" 2>/dev/null || true
  stop_xvfb
  chmod -R u+w "$root" 2>/dev/null || true
  rm -rf "$root"
}
trap clean_up EXIT

home="$root/home"
applications="$home/.local/share/applications"
# The menu folder with a complete working area: the start shows no notices.
work="$home/Documents/ruduvive"
mkdir -p "$applications" "$root/bin" "$root/runtime" "$root/share" "$work/KUV/BACKUP"
chmod 700 "$root/runtime"
: >"$work/include.txt"
printf 'plan for the week\n' >"$root/share/plan.txt"
printf 'minutes\n' >"$root/share/memo.txt"
# Installed as a package installs it: the .desktop file unchanged, the program on PATH.
cp "$desktop_file" "$applications/ruduvive.desktop"
ln -s "$(readlink -f "$desk_exe")" "$root/bin/ruduvive"

start_xvfb 1280x800x24 "$root/xvfb.log" || fail "no X display"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
export XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$root/runtime" PATH="$root/bin:$PATH"
export XDG_DATA_DIRS=/usr/share

# As the package's trigger does; GIO finds applications for a type through this cache.
update-desktop-database "$applications"
# The desk is registered for files of any content: GIO knows it for the octet stream.
# Read whole first: `grep -q` ends at its match, and the writer's SIGPIPE would fail the
# pipeline under pipefail.
for_files="$(gio mime application/octet-stream)"
[[ "$for_files" == *ruduvive.desktop* ]] ||
  fail "the desk is not among the applications for files: $for_files"

read_only() { (( (8#$(stat -c %a "$1") & 8#222) == 0 )); }
rows() { wc -l <"$work/include.txt"; }
has_rows() { (( $(rows) == 3 * $1 )); }
desk_windows() { xdotool search --onlyvisible --name '^くぶridarver2.0$' 2>/dev/null || true; }
has_desk_window() { [[ -n "$(desk_windows)" ]]; }

# Hang-only limits: each wait ends as soon as what it waits for is there.
gio launch "$applications/ruduvive.desktop" "$root/share/plan.txt" ||
  fail "gio could not launch the desk"
retry 600 has_desk_window || fail "the desk's window did not appear"
desk_pid="$(xdotool getwindowpid "$(desk_windows | head -1)")"
retry 600 read_only "$root/share/plan.txt" || fail "plan.txt was not taken in"
retry 600 has_rows 1 || fail "include.txt has no row for plan.txt: $(cat "$work/include.txt")"

gio launch "$applications/ruduvive.desktop" "$root/share/memo.txt" ||
  fail "gio could not launch the desk a second time"
retry 600 read_only "$root/share/memo.txt" || fail "memo.txt was not handed to the desk"
retry 600 has_rows 2 || fail "include.txt has no row for memo.txt: $(cat "$work/include.txt")"
(( $(desk_windows | wc -l) == 1 )) || fail "a second desk window appeared"
[[ "$(xdotool getwindowpid "$(desk_windows | head -1)")" == "$desk_pid" ]] ||
  fail "another desk took memo.txt"

mapfile -t lines <"$work/include.txt"
[[ "${lines[0]}" == plan.txt && "${lines[3]}" == memo.txt ]] || fail "listed: ${lines[*]}"
[[ "${lines[1]}" == "$root/share/" && "${lines[4]}" == "$root/share/" ]] ||
  fail "listed folders: ${lines[1]} ${lines[4]}"
cmp -s "$root/share/plan.txt" "$work/KUV/plan.txt" || fail "the work copy of plan.txt differs"
cmp -s "$root/share/memo.txt" "$work/KUV/memo.txt" || fail "the work copy of memo.txt differs"
echo "1 passed, 0 failed"
