#!/usr/bin/env bash
# A day of load on one share: two desks of two real users and a colleague on one
# slow-share mount, the desks' commands killed now and then, a ledger of every version
# checked at quiet points and at the end (scripts/lib/soak.py says what is checked).
#
#   scripts/soak.sh [SECONDS] [--seed N] [--files N] [--quiet-every SECONDS]
#
# Runs as root (the desks run as nobody and www-data, the colleague as daemon) from the
# native build (build/native). Prints its seed, each kill and one figure line; exits 1 on
# any violation. Everything lives in one temporary folder that goes, with its mount and
# every process started in it, when the soak ends or is stopped.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
cli="$root/build/native/src/app/ruduvive-cli"
if [ ! -x "$cli" ]; then
  echo "soak: build the native build first ($cli is missing)" >&2
  exit 2
fi
if [ "$(id -u)" != 0 ]; then
  echo "soak: run as root (the desks run as other users)" >&2
  exit 2
fi
for tool in strace fusermount3 setpriv; do
  if ! command -v "$tool" >/dev/null; then
    echo "soak: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 2
  fi
done
if [ ! -c /dev/fuse ]; then
  echo "soak: no /dev/fuse here: the share is a FUSE mount" >&2
  exit 2
fi
seconds=120
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi

work="$(mktemp -d /tmp/ruduvive-soak.XXXXXX)"
chmod 755 "$work"
driver=""
clean_up() {
  if [ -n "$driver" ] && kill -0 "$driver" 2>/dev/null; then
    kill -TERM "$driver" 2>/dev/null || true
    wait "$driver" 2>/dev/null || true
  fi
  # The driver unmounts and ends its processes itself; this is for a driver that died.
  if mountpoint -q "$work/share" 2>/dev/null; then
    fusermount3 -u "$work/share" 2>/dev/null || fusermount3 -uz "$work/share" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

status=0
/usr/bin/python3 "$here/lib/soak.py" --work "$work" --cli "$cli" \
  --slow-share "$root/tests/support/slow-share" --seconds "$seconds" "$@" &
driver=$!
wait "$driver" || status=$?
driver=""
exit "$status"
