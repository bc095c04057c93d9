#!/usr/bin/env bash
# The team view of the real program read over AT-SPI under Xvfb, in a session bus of its
# own (which starts the accessibility bus and on which the test is the desktop's
# notification service), with desks of real users on a slow-share mount.
#
# usage: team_view_tree_test.sh PATH_TO_RUDUVIVE PATH_TO_RUDUVIVE_CLI SLOW_SHARE
set -euo pipefail
desk_exe="$(readlink -f "$1")"
cli_exe="$(readlink -f "$2")"
self="$(readlink -f "$0")"
here="$(dirname "$self")"
source "$here/../../../scripts/lib/xvfb.sh"

root="$(mktemp -d /tmp/ruduvive-team-a11y.XXXXXX)"
trap 'stop_xvfb; rm -rf "$root"' EXIT
export LC_ALL=C.UTF-8
start_xvfb 1024x768x24 "$root/xvfb.log"
dbus-run-session -- /usr/bin/python3 "$here/team_view_tree.py" "$desk_exe" "$cli_exe" "$3"
