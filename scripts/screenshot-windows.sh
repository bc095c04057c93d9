#!/usr/bin/env bash
# Makes docs/screenshot-windows.png: the Windows desk's real window under Wine on a
# private X server, showing two files taken in from a share folder; and
# docs/progress-windows.png: the same desk part-way through taking in a third file, its
# progress window over it (tests/e2e/win32/progress_scene.cpp).
set -euo pipefail
# xdotool reads the Japanese caption as a regular expression: a UTF-8 locale is needed.
export LC_ALL=C.UTF-8
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/docs/screenshot-windows.png"
progress_out="$root/docs/progress-windows.png"
build="$root/build/windows"
wine_run="$root/scripts/wine-run.sh"
source "$root/scripts/lib/xvfb.sh"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" --target RUDuvive start_in_folder progress_scene -j 6 >/dev/null

scene="$(mktemp -d /tmp/desk-windows.XXXX)"
desk_pid=""
clean_up() {
  [[ -n "$desk_pid" ]] && kill "$desk_pid" 2>/dev/null
  "$wine_run" --stop
  stop_xvfb
  rm -rf "$scene"
}
trap clean_up EXIT

windows_path() { local p="${1//\//\\}"; printf 'Z:%s' "$p"; }

# The scene: two files of a share folder taken in, as the desk itself records them, in
# its include file's code page and line ends.
share="$scene/share/sales/"
work="$scene/work"
mkdir -p "$share" "$work/KUV/BACKUP"
chmod 0755 "$scene"
for name in plan.txt 見積書.txt; do
  printf 'draft\r\n' >"$share$name"
  touch -d '2026-04-01 09:05' "$share$name"
  cp --preserve=timestamps "$share$name" "$work/KUV/$name"
  chmod a-w "$share$name"
  printf '%s\r\n%s\r\n%s\r\n' "$name" "$(windows_path "$share")" "2026/04/01 09:05" |
    iconv -f UTF-8 -t CP932 >>"$work/include.txt"
done
head -c $((24 << 20)) /dev/zero >"$share/売上集計2026.xlsx"
cp "$build/src/app/RUDuvive.exe" "$scene/RUDuvive.exe"
# Under the desk's name, which its boxes and its progress window bear as their caption.
mkdir "$scene/progress"
cp "$build/tests/e2e/progress_scene.exe" "$scene/progress/RUDuvive.exe"
((EUID != 0)) || chown -R 65534:65534 "$scene/share" "$work"

start_xvfb 1024x600x24 "$scene/xvfb.log"
"$wine_run" --start
"$wine_run" "$build/tests/e2e/start_in_folder.exe" "$(windows_path "$work")" \
  "$(windows_path "$scene/RUDuvive.exe")" >/dev/null 2>&1 &

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
find_desk() { find_window '^くぶridarver2.0$'; }
wait_for_window() {  # NAME
  for _ in $(seq 1 300); do
    [[ -n "$(find_window "$1")" ]] && return 0
    sleep 0.2
  done
  return 1
}
wait_for_window '^くぶridarver2.0$' || { echo "the desk's window did not appear" >&2; exit 1; }
desk="$(find_desk)"
desk_pid="$(xdotool getwindowpid "$desk" 2>/dev/null || true)"
sleep 1.5  # the clock ticks, the icons are drawn

mkdir -p "$(dirname "$out")"
# Wine draws the caption and frame itself, inside the window.
import -window "$desk" "$out"
echo "wrote $out"

# The second desk waits for the first to be gone: one desk at a time.
kill "$desk_pid" 2>/dev/null || true
desk_pid=""
for _ in $(seq 1 100); do
  [[ -z "$(find_desk)" ]] && break
  sleep 0.1
done
"$wine_run" "$build/tests/e2e/start_in_folder.exe" "$(windows_path "$work")" \
  "$(windows_path "$scene/progress/RUDuvive.exe")" "$(windows_path "$share")売上集計2026.xlsx" \
  >/dev/null 2>&1 &
wait_for_window '^RUDuvive$' || { echo "the progress window did not appear" >&2; exit 1; }
desk="$(find_desk)"
desk_pid="$(xdotool getwindowpid "$desk" 2>/dev/null || true)"
sleep 1  # the rate and the time left settle
# The screen where the desk is, so that its progress window shows over it.
eval "$(xdotool getwindowgeometry --shell "$desk")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$progress_out"
echo "wrote $progress_out"
