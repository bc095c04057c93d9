"""Drops from GVfs: the share of a private Samba server mounted with `gio mount` in a
session bus of its own, then the drop tests (gvfs_drop_tests) run inside that session.

    /usr/bin/python3 gvfs_drop_test.py GVFS-DROP-TESTS RUDUVIVE-CLI
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import samba_server as samba

SHARE = "recommended"
CONTENT = "the plan, as the share holds it\n"
SESSION = Path(__file__).with_name("in_gvfs_session.sh")


def stale_mounts_under(folder):
    with open("/proc/mounts") as mounts:
        points = [line.split()[1] for line in mounts]
    return [point for point in points if point.startswith(str(folder) + "/")]


def main(drop_tests, cli):
    if os.geteuid() != 0:
        print("skipped: the server and the second users need root")
        return 0
    server = samba.SambaServer({SHARE: samba.RECOMMENDED_SETTINGS})
    session = Path(tempfile.mkdtemp(prefix="ruduvive-gvfs-"))
    try:
        server.start()
        plan = server.folder(SHARE) / "plan.txt"
        plan.write_text(CONTENT)
        os.chown(plan, samba.DESK_UID, samba.TEAM_GID)
        os.chmod(plan, 0o664)

        runtime, home = session / "runtime", session / "home"
        runtime.mkdir(mode=0o700)
        home.mkdir()
        share_url = f"smb://{samba.COLLEAGUE}@127.0.0.1:{server.port}/{SHARE}/"
        env = dict(os.environ, XDG_RUNTIME_DIR=str(runtime), HOME=str(home),
                   RUDUVIVE_SMB_PASSWORD=samba.COLLEAGUE_PASSWORD,
                   RUDUVIVE_GVFS_FILE=share_url + "plan.txt",
                   RUDUVIVE_GVFS_CONTENT=CONTENT,
                   RUDUVIVE_GVFS_ELSEWHERE=(f"smb://{samba.COLLEAGUE}:not-shown@127.0.0.1:"
                                            f"{server.port}/unmounted/plan.txt"),
                   RUDUVIVE_CLI=cli, QT_QPA_PLATFORM="offscreen")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("DISPLAY", None)
        run = subprocess.run(["dbus-run-session", "--", "bash", str(SESSION), share_url, "--",
                              drop_tests], env=env, stdin=subprocess.DEVNULL, timeout=240)
        return run.returncode
    finally:
        # A FUSE daemon that died leaves its mount point behind; let it go before removal.
        for point in stale_mounts_under(session):
            subprocess.run(["fusermount3", "-u", "-z", point], check=False)
        shutil.rmtree(session, ignore_errors=True)
        server.stop()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
