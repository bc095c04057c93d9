"""A private Samba server on 127.0.0.1 for the share tests, a colleague who uses it over
SMB, and the desk run as the user who owns the shared files.

The server runs as root from a configuration, state folders and a port of its own; its
users exist only for it (nss_wrapper), so the machine's own accounts stay untouched.
"""

import contextlib
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
from pathlib import Path

from impacket import smb3structs
from impacket.smbconnection import SMBConnection

NSS_WRAPPER = "/usr/lib/x86_64-linux-gnu/libnss_wrapper.so"

# The desk's user owns the shared folder and the files it takes in; the colleague is a
# member of the folder's group, as the people of one office would be.
DESK_UID = 65534
TEAM_GID = 61100
COLLEAGUE = "colleague"
COLLEAGUE_UID = 61001
COLLEAGUE_PASSWORD = "colleague-secret"

# The settings recommended to administrators (README, "Sharing the folders").
RECOMMENDED_SETTINGS = {
    "store dos attributes": "no",
    "map readonly": "yes",
    "inherit owner": "unix only",
    "create mask": "0664",
    "directory mask": "2775",
}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class SambaServer:
    """smbd in the foreground with one share per entry of `shares`: name -> settings.
    Each share exports its own folder, owned by the desk's user and the team's group."""

    def __init__(self, shares):
        self.root = Path(tempfile.mkdtemp(prefix="ruduvive-samba-"))
        os.chmod(self.root, 0o755)
        self.port = free_port()
        self.shares = shares
        self.process = None

    def folder(self, share):
        return self.root / "exports" / share

    def start(self):
        self._write_users()
        self._write_configuration()
        for share in self.shares:
            folder = self.folder(share)
            folder.mkdir(parents=True)
            os.chown(folder, DESK_UID, TEAM_GID)
            os.chmod(folder, 0o2775)
        subprocess.run(["smbpasswd", "-c", str(self.conf), "-a", "-s", COLLEAGUE],
                       input=f"{COLLEAGUE_PASSWORD}\n{COLLEAGUE_PASSWORD}\n", text=True,
                       env=self._server_environment(), check=True, capture_output=True)
        self.log = open(self.root / "smbd.log", "w")
        self.process = subprocess.Popen(
            ["smbd", "--foreground", "--debug-stdout",
             "--configfile", str(self.conf)],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT,
            env=self._server_environment())
        self._wait_until_listening()

    def stop(self):
        if self.process is not None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def server_log(self):
        return (self.root / "smbd.log").read_text(errors="replace")

    def _write_users(self):
        self.passwd = self.root / "passwd"
        self.group = self.root / "group"
        self.passwd.write_text(
            "root:x:0:0:root:/root:/bin/sh\n"
            f"nobody:x:{DESK_UID}:{TEAM_GID}:desk:/nonexistent:/usr/sbin/nologin\n"
            f"{COLLEAGUE}:x:{COLLEAGUE_UID}:{TEAM_GID}:colleague:/nonexistent:/usr/sbin/nologin\n")
        self.group.write_text(f"root:x:0:\nteam:x:{TEAM_GID}:{COLLEAGUE}\n")

    def _write_configuration(self):
        state = self.root / "state"
        lines = ["[global]",
                 f"smb ports = {self.port}",
                 "interfaces = 127.0.0.1",
                 "bind interfaces only = yes",
                 "server role = standalone server",
                 "passdb backend = tdbsam",
                 "rpc start on demand helpers = no",
                 "disable spoolss = yes",
                 "load printers = no",
                 "printcap name = /dev/null",
                 "disable netbios = yes",
                 f"log file = {state}/log.%m"]
        for setting in ("lock directory", "state directory", "cache directory",
                        "private dir", "pid directory", "ncalrpc dir"):
            folder = state / setting.replace(" ", "-")
            folder.mkdir(parents=True)
            lines.append(f"{setting} = {folder}")
        for share, settings in self.shares.items():
            lines += [f"[{share}]", f"path = {self.folder(share)}", "read only = no"]
            lines += [f"{key} = {value}" for key, value in settings.items()]
        self.conf = self.root / "smb.conf"
        self.conf.write_text("\n".join(lines) + "\n")

    def _server_environment(self):
        env = dict(os.environ)
        env.update(LD_PRELOAD=NSS_WRAPPER, NSS_WRAPPER_PASSWD=str(self.passwd),
                   NSS_WRAPPER_GROUP=str(self.group))
        return env

    def _wait_until_listening(self):
        for _ in range(300):
            if self.process.poll() is not None:
                raise RuntimeError("smbd stopped at start:\n" + self.server_log())
            with contextlib.suppress(OSError), socket.create_connection(
                    ("127.0.0.1", self.port), timeout=1):
                return
            time.sleep(0.05)
        raise RuntimeError("smbd does not listen:\n" + self.server_log())


class Colleague:
    """A colleague at another machine: smbclient for what a user does to a file, and a
    Python SMB client where a file must stay open with a chosen share mode."""

    def __init__(self, server, share):
        self.server = server
        self.share = share
        self.scratch = Path(tempfile.mkdtemp(prefix="ruduvive-colleague-"))
        credentials = self.scratch / "credentials"
        credentials.write_text(f"username = {COLLEAGUE}\npassword = {COLLEAGUE_PASSWORD}\n")
        self.credentials = credentials

    def close(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def smbclient(self, command):
        """Runs one smbclient command; returns (succeeded, output)."""
        run = subprocess.run(
            ["smbclient", f"//127.0.0.1/{self.share}", "--port", str(self.server.port),
             "--configfile", "/dev/null", "--authentication-file", str(self.credentials),
             "--command", command],
            capture_output=True, text=True, timeout=60)
        output = run.stdout + run.stderr
        return run.returncode == 0 and "NT_STATUS_" not in output, output

    def attributes(self, name):
        """The file's DOS attribute letters as the colleague sees them, e.g. "RA"."""
        ok, output = self.smbclient(f'allinfo "{name}"')
        assert ok, output
        for line in output.splitlines():
            if line.startswith("attributes:"):
                return line.split(":", 1)[1].split("(")[0].replace(" ", "")
        raise AssertionError("no attributes in:\n" + output)

    def write(self, name, content):
        local = self.scratch / "upload"
        local.write_bytes(content)
        ok, output = self.smbclient(f'put "{local}" "{name}"')
        return ok

    def read(self, name):
        local = self.scratch / "download"
        local.unlink(missing_ok=True)
        ok, output = self.smbclient(f'get "{name}" "{local}"')
        assert ok, output
        return local.read_bytes()

    def rename(self, old, new):
        return self.smbclient(f'rename "{old}" "{new}"')[0]

    def delete(self, name):
        return self.smbclient(f'del "{name}"')[0]

    @contextlib.contextmanager
    def holding_open(self, name, access, share_mode):
        """Keeps `name` open over SMB with the given access and share mode meanwhile."""
        connection = SMBConnection("127.0.0.1", "127.0.0.1", sess_port=self.server.port)
        connection.login(COLLEAGUE, COLLEAGUE_PASSWORD)
        tree = connection.connectTree(self.share)
        handle = connection.openFile(tree, name, desiredAccess=access, shareMode=share_mode)
        try:
            yield
        finally:
            connection.closeFile(tree, handle)
            connection.logoff()
            connection.close()


# Access and share modes for holding_open.
READ = smb3structs.FILE_READ_DATA
WRITE = smb3structs.FILE_WRITE_DATA | smb3structs.FILE_READ_DATA
SHARE_READ = smb3structs.FILE_SHARE_READ
SHARE_ALL = (smb3structs.FILE_SHARE_READ | smb3structs.FILE_SHARE_WRITE |
             smb3structs.FILE_SHARE_DELETE)


class Desk:
    """ruduvive-cli in a working folder of its own, run as the desk's user with the
    umask a shared folder wants (group-writable files)."""

    def __init__(self, program):
        self.folder = Path(tempfile.mkdtemp(prefix="ruduvive-desk-"))
        # The build tree may sit where the desk's user cannot reach it.
        self.program = self.folder / "bin" / "ruduvive-cli"
        self.program.parent.mkdir()
        shutil.copy2(program, self.program)
        self.work = self.folder / "work"
        self.runtime = self.folder / "runtime"
        self.work.mkdir()
        self.runtime.mkdir()
        for folder in (self.folder, self.program.parent, self.work, self.runtime):
            os.chown(folder, DESK_UID, TEAM_GID)
        os.chmod(self.folder, 0o755)
        os.chmod(self.runtime, 0o700)

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def run(self, *arguments):
        """Runs one command; returns (exit status, standard error)."""
        run = self._run(arguments)
        return run.returncode, run.stderr.decode()

    def output(self, *arguments):
        """Runs one command; returns (exit status, standard output)."""
        run = self._run(arguments)
        return run.returncode, run.stdout.decode()

    def listed_names(self):
        run = self._run(("list",))
        assert run.returncode == 0, run.stderr.decode()
        return [line.split("\t")[0] for line in run.stdout.decode().splitlines()]

    def _run(self, arguments):
        env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8",
               "XDG_RUNTIME_DIR": str(self.runtime),
               "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/bus",
               "ASAN_OPTIONS": "detect_leaks=0"}
        # The language the test was started in (the desk speaks Japanese in the tests).
        env.update({name: os.environ[name] for name in ("LC_MESSAGES", "LANGUAGE")
                    if name in os.environ})
        return subprocess.run(
            ["setpriv", f"--reuid={DESK_UID}", f"--regid={TEAM_GID}", "--clear-groups",
             str(self.program), *arguments],
            cwd=self.work, env=env, umask=0o002, stdin=subprocess.DEVNULL,
            capture_output=True, timeout=60)

    def work_copy(self, name):
        return self.work / "KUV" / name
