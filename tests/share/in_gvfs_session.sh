#!/usr/bin/env bash
# Inside a session bus: mounts SHARE-URL with GVfs (`gio mount`, answering its questions
# for the domain and RUDUVIVE_SMB_PASSWORD), waits for GVfs's local path of it, runs
# COMMAND, unmounts. The exit status is COMMAND's.
#   in_gvfs_session.sh SHARE-URL -- COMMAND...
set -uo pipefail
share="$1"; shift 2

if ! printf 'WORKGROUP\n%s\n' "$RUDUVIVE_SMB_PASSWORD" | gio mount "$share" >/dev/null; then
  echo "gio mount $share failed"
  exit 1
fi
# The FUSE daemon comes up beside the mount; its path is there once GIO reports it.
for _ in $(seq 100); do
  gio info "$share" 2>/dev/null | grep -q "^local path: $XDG_RUNTIME_DIR/gvfs/" && break
  sleep 0.1
done

"$@"
status=$?
gio mount -u "$share" 2>/dev/null
exit "$status"
