"""The holder records end to end, with the real ruduvive-cli: two desks of two real users
on one share (tests/support/slow-share --full-access) taking the same files in at the same
moment, `who` and `break` as a colleague uses them, and LibreOffice, driven through UNO by
the system's Python, reading a desk's record.

usage: holders_test.py RUDUVIVE_CLI SLOW_SHARE [ROUNDS]"""
import fcntl, json, os, pwd, shutil, subprocess, sys, tempfile, time, unittest

from terminal_session import unmount_and_end

CLI = SLOW_SHARE = None
ROUNDS = 200
USERS = ("nobody", "www-data")  # two unprivileged users with names the system knows
HANG = 120  # seconds before a step counts as hung; no step is timed


def record_of(path):
    return os.path.join(os.path.dirname(path), ".~lock." + os.path.basename(path) + "#")


class Desk:
    """A working area of its own for a user, and the command line that runs there."""

    def __init__(self, root, user):
        entry = pwd.getpwnam(user)
        self.uid, self.gid, self.login = entry.pw_uid, entry.pw_gid, user
        self.folder = os.path.join(root, "desk-" + user)
        self.runtime = os.path.join(root, "run-" + user)
        for folder, mode in ((self.folder, 0o755), (self.runtime, 0o700)):
            os.mkdir(folder)
            os.chmod(folder, mode)
            os.chown(folder, self.uid, self.gid)

    def command(self, *arguments):
        return ["setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.gid, "--clear-groups",
                "env", "HOME=" + self.folder, "XDG_RUNTIME_DIR=" + self.runtime, CLI] + list(arguments)

    def run(self, *arguments, stdin=subprocess.DEVNULL):
        return subprocess.run(self.command(*arguments), cwd=self.folder, stdin=stdin,
                              capture_output=True, timeout=HANG)

    def rows(self):
        path = os.path.join(self.folder, "include.txt")
        if not os.path.exists(path):
            return []
        lines = open(path, encoding="utf-8").read().splitlines()
        return [lines[i] for i in range(0, len(lines) - 2, 3)]


class FullAccessShare:
    """ROOT/source, or a folder that exists already, served at ROOT/share."""

    def __init__(self, root, source=None):
        self.mount = os.path.join(root, "share")
        os.mkdir(self.mount)
        if source is None:
            source = os.path.join(root, "source")
            os.mkdir(source)
            os.chmod(source, 0o777)
        self.source = source
        self.process = subprocess.Popen(
            ["/usr/bin/python3", SLOW_SHARE, self.source, self.mount, "--full-access",
             "--allow-other", "--rate", "1000", "--latency", "0.2"])
        deadline = time.monotonic() + HANG
        while not os.path.ismount(self.mount):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("slow-share did not mount")
            time.sleep(0.05)

    def close(self):
        unmount_and_end(self.mount, self.process, HANG)


class TwoDesksTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ruduvive-holders-")
        os.chmod(self.root, 0o755)
        self.share = FullAccessShare(self.root)
        self.addCleanup(shutil.rmtree, self.root, True)
        self.addCleanup(self.share.close)
        self.desks = [Desk(self.root, user) for user in USERS]

    def test_simultaneous_take_ins_have_one_winner_that_the_loser_names(self):
        go = os.path.join(self.root, "go")
        for n in range(ROUNDS):
            path = os.path.join(self.share.mount, "f%03d.txt" % n)
            with open(os.path.join(self.share.source, "f%03d.txt" % n), "w") as f:
                f.write("content %d\n" % n)
            # Each desk says it is ready, then waits for the go: both start together.
            ready = [os.path.join(self.root, "ready%d" % i) for i in range(len(self.desks))]
            children = [subprocess.Popen(
                ["sh", "-c",
                 'touch "$0"; go="$1"; shift; while [ ! -e "$go" ]; do sleep 0.002; done; exec "$@"',
                 ready[i], go] + desk.command("--yes", "take-in", path),
                cwd=desk.folder, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                stderr=subprocess.PIPE) for i, desk in enumerate(self.desks)]
            while not all(os.path.exists(r) for r in ready):
                time.sleep(0.002)
            open(go, "w").close()
            results = [child.communicate(timeout=HANG) + (child.returncode,) for child in children]
            for f in ready + [go]:
                os.unlink(f)
            name = os.path.basename(path)
            winners = [i for i, desk in enumerate(self.desks) if name in desk.rows()]
            self.assertEqual(len(winners), 1, (n, results))
            winner, loser = self.desks[winners[0]], self.desks[1 - winners[0]]
            self.assertFalse(os.stat(path).st_mode & 0o222, n)
            records = [e for e in os.listdir(self.share.source) if e == ".~lock.%s#" % name]
            self.assertEqual(len(records), 1, n)
            fields = open(record_of(path), encoding="utf-8").read().split(",")
            self.assertEqual(fields[1], winner.login, n)
            loser_said = results[1 - winners[0]][1].decode()
            self.assertFalse(os.path.exists(os.path.join(loser.folder, "KUV", name)), (n, loser_said))
            self.assertIn(winner.login, loser_said, (n, loser_said))
            self.assertNotEqual(results[1 - winners[0]][2], 0, n)
        leftovers = [e for e in os.listdir(self.share.source)
                     if not e.startswith("f") and not e.startswith(".~lock.f")]
        self.assertEqual(leftovers, [])

    def test_who_and_break_as_a_colleague_uses_them(self):
        holder, colleague = self.desks
        path = os.path.join(self.share.mount, "report.odt")
        open(os.path.join(self.share.source, "report.odt"), "w").write("r")
        free = os.path.join(self.share.mount, "free.txt")
        open(os.path.join(self.share.source, "free.txt"), "w").write("f")
        self.assertEqual(holder.run("--yes", "take-in", path).returncode, 0)

        who = colleague.run("--json", "who", path, free, path + ".none")
        self.assertEqual(who.returncode, 5, who)
        answers = json.loads(who.stdout)
        self.assertEqual([a["state"] for a in answers], ["taken", "free", "not-there"])
        self.assertEqual(answers[0]["login"], holder.login)
        self.assertEqual(answers[0]["folder"], holder.folder)
        self.assertRegex(answers[0]["since"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$")
        self.assertEqual(colleague.run("who", free).returncode, 0)
        # who reads only: it runs where a desk holds the working area's lock.
        with open(os.path.join(holder.folder, "kuvlock.lck"), "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            beside = holder.run("who", path)
            self.assertEqual((beside.returncode, beside.stderr), (5, b""))
        self.assertEqual(colleague.run("who", path + ".none").returncode, 4)
        listed = json.loads(colleague.run("--json", "who", self.share.mount).stdout)
        self.assertEqual([a["path"] for a in listed], [path])

        # The colleague's drop is refused and names the holder.
        refused = colleague.run("--yes", "take-in", path)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn(holder.folder, refused.stderr.decode())

        # No terminal and no --yes: break does nothing. The holder's own desk refuses.
        self.assertEqual(colleague.run("break", path).returncode, 1)
        self.assertTrue(os.path.exists(record_of(path)))
        self.assertEqual(holder.run("--yes", "break", path).returncode, 5)
        self.assertEqual(colleague.run("--yes", "break", path).returncode, 0)
        self.assertFalse(os.path.exists(record_of(path)))
        self.assertTrue(os.stat(path).st_mode & 0o200)

        # The holder comes back after the colleague wrote the file: its return warns that
        # the mark was lifted, and its backup keeps the colleague's version.
        # The colleague's save leaves the file theirs: the return's copy is given that owner
        # and is still read back.
        open(path, "w").write("colleague's")
        os.chown(path, colleague.uid, colleague.gid)
        with open(os.path.join(holder.folder, "KUV", "report.odt"), "w") as work_copy:
            work_copy.write("holder's")
        back = holder.run("--yes", "return", "report.odt")
        self.assertEqual(back.returncode, 0, back.stderr.decode())
        self.assertIn("読み取り専用の設定が解除されています", back.stderr.decode())
        self.assertEqual(open(path).read(), "holder's")
        backups = os.path.join(holder.folder, "KUV", "BACKUP")
        kept = [open(os.path.join(backups, s, "report.odt")).read() for s in os.listdir(backups)]
        self.assertEqual(kept, ["colleague's"])


OFFICE_SCRIPT = r'''
import os, subprocess, sys, time, uno
from com.sun.star.beans import PropertyValue
profile, document, mode = sys.argv[1:4]
pipe = "ruduvive%d" % os.getpid()
office = subprocess.Popen(["soffice", "--headless", "--norestore", "--nologo", "--nodefault",
                           "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                           "--accept=pipe,name=%s;urp;" % pipe],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
while True:
    try:
        context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        break
    except Exception:
        if office.poll() is not None:
            sys.exit("soffice ended")
        time.sleep(0.1)
desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
def prop(name, value):
    p = PropertyValue(); p.Name = name; p.Value = value; return p
if mode == "make":
    doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, (prop("Hidden", True),))
    doc.getText().setString("hello")
    doc.storeToURL(uno.systemPathToFileUrl(document), (prop("FilterName", "writer8"),))
else:
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(document), "_blank", 0, (prop("Hidden", True),))
    print("read-only" if doc.isReadonly() else "writable")
doc.close(True)
try:
    desktop.terminate()
except Exception:
    pass
office.wait(timeout=60)
'''


class OfficeProgramTest(unittest.TestCase):
    """LibreOffice opens a taken file read-only, and the record alone makes it do so. It
    runs as a colleague would: another user (one who names the desk's own login and
    machine is asked whether the lock is a stale one of their own)."""

    def office(self, document, mode):
        colleague = pwd.getpwnam(USERS[0])
        result = subprocess.run(["setpriv", "--reuid=%d" % colleague.pw_uid,
                                 "--regid=%d" % colleague.pw_gid, "--clear-groups",
                                 "env", "HOME=" + self.home,
                                 "/usr/bin/python3", "-c", OFFICE_SCRIPT, self.profile, document, mode],
                                capture_output=True, timeout=HANG)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.decode().strip()

    def test_office_program_reads_the_desks_record(self):
        root = tempfile.mkdtemp(prefix="ruduvive-office-")
        self.addCleanup(shutil.rmtree, root, True)
        os.chmod(root, 0o755)
        self.home = os.path.join(root, "home")
        os.mkdir(self.home)
        colleague = pwd.getpwnam(USERS[0])
        os.chown(self.home, colleague.pw_uid, colleague.pw_gid)
        self.profile = os.path.join(self.home, "profile")
        share, desk = os.path.join(root, "share"), os.path.join(root, "desk")
        os.mkdir(share)
        os.mkdir(desk)
        os.chmod(share, 0o777)  # the colleague could write a lock file of its own there
        report = os.path.join(share, "report.odt")
        self.office(report, "make")
        env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(root, "run"))
        os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
        taken = subprocess.run([CLI, "--yes", "take-in", report], cwd=desk, env=env,
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=HANG)
        self.assertEqual(taken.returncode, 0, taken.stderr)
        record = open(record_of(report), "rb").read()

        self.assertEqual(self.office(report, "open"), "read-only")
        self.assertEqual(open(record_of(report), "rb").read(), record)

        # The same record beside a writable copy: the record alone holds the program off.
        copy = os.path.join(share, "copy.odt")
        shutil.copyfile(report, copy)
        os.chmod(copy, 0o666)
        shutil.copyfile(record_of(report), record_of(copy))
        self.assertEqual(self.office(copy, "open"), "read-only")
        self.assertEqual(open(record_of(copy), "rb").read(), record)


if __name__ == "__main__":
    CLI, SLOW_SHARE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if len(sys.argv) > 3:
        ROUNDS = int(sys.argv[3])
    unittest.main(argv=sys.argv[:1], verbosity=2)
