#!/usr/bin/env bash
# Three desks on a folder a private Samba server exports, the window among them read over
# AT-SPI under Xvfb, in a session bus of its own (which starts the accessibility bus).
#
# usage: samba_team_test.sh PATH_TO_RUDUVIVE PATH_TO_RUDUVIVE_CLI
set -euo pipefail
desk_exe="$(readlink -f "$1")"
cli_exe="$(readlink -f "$2")"
here="$(dirname "$(readlink -f "$0")")"
source "$here/../../scripts/lib/xvfb.sh"

root="$(mktemp -d /tmp/ruduvive-team-smb.XXXXXX)"
trap 'stop_xvfb; rm -rf "$root"' EXIT
export LC_ALL=C.UTF-8
start_xvfb 1024x768x24 "$root/xvfb.log"
dbus-run-session -- /usr/bin/python3 "$here/samba_team_test.py" "$desk_exe" "$cli_exe"
