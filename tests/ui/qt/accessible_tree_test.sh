#!/usr/bin/env bash
# The desk's accessible tree read over AT-SPI, as a screen reader reads it: the real
# program under Xvfb, in a session bus of its own that starts the accessibility bus.
#
# usage: accessible_tree_test.sh PATH_TO_RUDUVIVE
set -euo pipefail
desk_exe="$(readlink -f "$1")"
self="$(readlink -f "$0")"
here="$(dirname "$self")"
source "$here/../../../scripts/lib/xvfb.sh"

root="$(mktemp -d /tmp/ruduvive-a11y.XXXXXX)"
trap 'stop_xvfb; rm -rf "$root"' EXIT
# A complete working area: the start shows no notices.
mkdir -p "$root/work/KUV/BACKUP" "$root/home" "$root/runtime"
chmod 700 "$root/runtime"
: >"$root/work/include.txt"
export HOME="$root/home" XDG_RUNTIME_DIR="$root/runtime" XDG_CONFIG_HOME="$root/home/.config"
export LC_ALL=C.UTF-8
start_xvfb 1024x768x24 "$root/xvfb.log"
dbus-run-session -- /usr/bin/python3 "$here/accessible_tree.py" "$desk_exe" "$root/work"
