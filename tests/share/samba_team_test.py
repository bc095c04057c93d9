"""Three desks on the folder a private Samba server exports, while a colleague at another
machine lists it over SMB again and again: desk A is the real window, read over AT-SPI as
a screen reader reads it; desk B is ruduvive-cli of a second user that owns the shared
files; desk C is a third user's `who --watch`. A hold of B shows in A's team view and in
C's watch, and its end clears it from both; a colleague who opens a file over SMB with an
office program's record beside it shows there too; what the colleague sees of the folder
meanwhile stays sane. Every step waits for what the desks show; the time limits only catch
a hang. The figures printed (how soon each desk saw a change) are measured, never asserted.

usage: samba_team_test.py RUDUVIVE RUDUVIVE_CLI"""
import json, os, shutil, signal, subprocess, sys, tempfile, threading, time, unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui", "qt"))
import team_view_tree as view  # noqa: E402  (adds tests/ui/cli to the path)
import holders_test  # noqa: E402
import samba_server as samba  # noqa: E402

SHARE = "team"
WATCHER = "www-data"  # a third user, outside the team's group: reads the folder only
BY_OFFICE_PROGRAM = "オフィスソフトで開いている"
OFFICE_RECORD = ",colleague,their-pc,02.01.2027 09:00,file:///C:/Users/colleague/profile;"


def free_line(path):
    return path + ": 空いています"


class Watch:
    """`who --watch FOLDER` of a desk, its output in a file."""

    def __init__(self, desk, folder):
        self.out = os.path.join(desk.folder, "watch.out")
        self.err = os.path.join(desk.folder, "watch.err")
        with open(self.out, "wb") as out, open(self.err, "wb") as err:
            self.child = subprocess.Popen(desk.command("who", "--watch", folder), cwd=desk.folder,
                                          stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        view.until(lambda: "使用状況を見ています" in view.read(self.err), "the watch to start")

    def lines_after(self, mark):
        return view.read(self.out).splitlines()[mark:]

    def line_naming(self, path, holder, mark=0):
        """The first line printed since `mark` of a hold on `path` that names `holder`."""
        return next((line for line in self.lines_after(mark)
                     if line.startswith(path + ": ") and holder in line), None)

    def mark(self):
        return len(view.read(self.out).splitlines())

    def stop(self):
        if self.child.poll() is None:
            self.child.send_signal(signal.SIGINT)
        return self.child.wait(timeout=view.HANG)


def held_by(window, name, holder):
    """The team view's line of `name` once it names `holder` (a record that is being
    written may name nobody yet)."""
    line = window.line_of(name)
    return line if line is not None and holder in line[1] else None


class Lister(threading.Thread):
    """The colleague's `ls` of the share, one after another until stopped."""

    def __init__(self, colleague):
        super().__init__(daemon=True)
        self.colleague = colleague
        self.listings = []  # (succeeded, output)
        self.halt = threading.Event()

    def run(self):
        while not self.halt.is_set():
            self.listings.append(self.colleague.smbclient("ls"))

    def stop(self):
        self.halt.set()
        self.join(timeout=view.HANG)


def entries(listing):
    """name -> attribute letters of an smbclient `ls` (names without spaces)."""
    found = {}
    for line in listing.splitlines():
        words = line.split()
        if len(words) >= 3 and line.startswith("  ") and words[0] not in (".", ".."):
            found[words[0]] = words[1] if words[1].isalpha() else ""
    return found


class TeamOnSambaTest(unittest.TestCase):
    def setUp(self):
        if os.geteuid() != 0:
            raise unittest.SkipTest("the server and the second users need root")
        self.server = samba.SambaServer({SHARE: samba.RECOMMENDED_SETTINGS})
        self.addCleanup(self.server.stop)
        self.server.start()
        self.folder = str(self.server.folder(SHARE))
        self.root = tempfile.mkdtemp(prefix="ruduvive-team-smb-")
        os.chmod(self.root, 0o755)
        self.addCleanup(shutil.rmtree, self.root, True)
        self.colleague = samba.Colleague(self.server, SHARE)
        self.addCleanup(self.colleague.close)
        self.holder = samba.Desk(holders_test.CLI)
        self.addCleanup(self.holder.close)
        self.watcher = holders_test.Desk(self.root, WATCHER)
        for name in ("plan.txt", "report.odt", "notes.txt"):
            self.shared(name)

    def shared(self, name):
        path = os.path.join(self.folder, name)
        with open(path, "w") as f:
            f.write(name + "\n")
        os.chown(path, samba.DESK_UID, samba.TEAM_GID)
        os.chmod(path, 0o664)
        return path

    def open_window(self, folder=None):
        mine = holders_test.Desk(self.root, "root")
        os.makedirs(os.path.join(mine.folder, "KUV", "BACKUP"))
        open(os.path.join(mine.folder, "include.txt"), "w").close()
        with open(os.path.join(mine.folder, "team-folders.txt"), "w") as f:
            f.write((folder or self.folder) + "/\n")
        window = view.Window(mine)
        self.addCleanup(window.close)
        view.until(lambda: view.named(window.window, view.TEAM_LIST), "the team view")
        return window

    def holder_runs(self, *arguments):
        status, err = self.holder.run("--yes", *arguments)
        self.assertEqual(status, 0, err)
        return time.monotonic()

    def seen(self, what, since, condition):
        """Waits until `condition` holds; prints how long after `since` that was."""
        value = view.until(condition, what)
        print("%s within %.0f ms" % (what, (time.monotonic() - since) * 1000), flush=True)
        return value

    def colleague_sees(self):
        ok, listing = self.colleague.smbclient("ls")
        self.assertTrue(ok, listing)
        return entries(listing)

    def test_each_desk_sees_the_others_holds_while_a_colleague_lists_the_share(self):
        window = self.open_window()
        watch = Watch(self.watcher, self.folder)
        self.addCleanup(watch.stop)
        lister = Lister(self.colleague)
        lister.start()
        self.addCleanup(lister.stop)
        plan, report = (os.path.join(self.folder, n) for n in ("plan.txt", "report.odt"))

        # B takes a file in: A and C name B, the colleague finds it read-only.
        mark = watch.mark()
        taken = self.holder_runs("take-in", plan)
        line = self.seen("window: the hold of a desk on the Samba share showed", taken,
                         lambda: held_by(window, "plan.txt", "（nobody）"))
        self.assertEqual((line[4], line[5], line[6]), (view.BY_DESK, "", self.folder))
        held = self.seen("watch: the hold of a desk showed", taken,
                         lambda: watch.line_naming(plan, "nobody", mark))
        self.assertIn(str(self.holder.work), held)
        listed = self.colleague_sees()
        self.assertIn("R", listed["plan.txt"])
        self.assertIn("H", listed[".~lock.plan.txt#"])
        self.assertFalse(self.colleague.write("plan.txt", b"colleague's edit\n"))

        # The colleague opens another file over SMB the way an office program does: the
        # file held open, its record written beside it.
        mark = watch.mark()
        with self.colleague.holding_open("report.odt", samba.WRITE, samba.SHARE_READ):
            # The record is made empty and then written, as over SMB it comes in two
            # requests: both desks may show "somebody" for a moment, then the colleague.
            self.assertTrue(self.colleague.write(".~lock.report.odt#", OFFICE_RECORD.encode()))
            opened = time.monotonic()
            line = self.seen("window: an office program's record written over SMB showed",
                             opened, lambda: held_by(window, "report.odt", "colleague"))
            self.assertEqual(line[4], BY_OFFICE_PROGRAM)
            office = self.seen("watch: an office program's record showed", opened,
                               lambda: watch.line_naming(report, "colleague", mark))
            self.assertIn("オフィスソフト", office)
            # The desk refuses the file the colleague holds open, names the colleague,
            # and leaves the file as it was.
            status, err = self.holder.run("--yes", "take-in", report)
            self.assertEqual(status, 5, err)
            self.assertIn("\n名前：colleague\n", err)
            self.assertTrue(os.stat(report).st_mode & 0o200)
            self.assertFalse(self.holder.work_copy("report.odt").exists())
            mark = watch.mark()
            self.assertTrue(self.colleague.delete(".~lock.report.odt#"))
            closed = time.monotonic()
        self.seen("window: the office program's record gone", closed,
                  lambda: window.line_of("report.odt") is None)
        self.seen("watch: the office program's record gone", closed,
                  lambda: free_line(report) in watch.lines_after(mark))
        self.assertIn("（nobody）", window.line_of("plan.txt")[1])

        # A takes a file in through the window: C and B name A.
        mark = watch.mark()
        notes = os.path.join(self.folder, "notes.txt")
        window.hand(notes)
        handed = time.monotonic()
        self.seen("window: its own take-in showed in its team view", handed,
                  lambda: (window.line_of("notes.txt") or [""] * 6)[5] == view.OWN)
        self.assertIn("notes.txt", window.own_rows())
        self.seen("watch: the window's hold showed", handed,
                  lambda: watch.line_naming(notes, "root", mark))
        status, said = self.holder.output("--json", "who", notes)
        self.assertEqual(status, 5, said)
        self.assertEqual((json.loads(said)[0]["state"], json.loads(said)[0]["login"]),
                         ("taken", "root"))
        self.assertIn("R", self.colleague_sees()["notes.txt"])

        # B gives the file back: gone from A and C, writable to the colleague again.
        mark = watch.mark()
        with open(self.holder.work_copy("plan.txt"), "w") as f:
            f.write("returned\n")
        returned = self.holder_runs("return", "plan.txt")
        self.seen("window: the returned file went", returned,
                  lambda: window.line_of("plan.txt") is None)
        self.seen("watch: the returned file went", returned,
                  lambda: free_line(plan) in watch.lines_after(mark))
        listed = self.colleague_sees()
        self.assertNotIn("R", listed["plan.txt"])
        self.assertNotIn(".~lock.plan.txt#", listed)
        self.assertEqual(self.colleague.read("plan.txt"), b"returned\n")

        lister.stop()
        self.assertEqual(watch.stop(), 130)
        failed = [out for ok, out in lister.listings if not ok]
        self.assertEqual(failed, [])
        # The colleague sees the files (for a moment under the name a desk's probe gives
        # one), their records, and now and then a desk's hidden temporary: nothing else.
        known = {"plan.txt", "report.odt", "notes.txt",
                 ".~lock.plan.txt#", ".~lock.report.odt#", ".~lock.notes.txt#"}
        for _, out in lister.listings:
            for name, attributes in entries(out).items():
                if name in known or name.endswith("kuvname.ren"):
                    continue
                self.assertTrue(name.startswith(".kuvcopy.") and name.endswith(".tmp"), out)
                self.assertIn("H", attributes, out)
        print("colleague: %d listings over SMB meanwhile, all whole" % len(lister.listings))

    def test_desks_that_get_no_notices_from_their_mount_catch_up_by_reading_it_again(self):
        # A and C see the exported folder through a mount that tells them nothing of what
        # B and the colleague do in the folder itself, as a network share often does.
        share = holders_test.FullAccessShare(self.root, self.folder)
        self.addCleanup(share.close)
        window = self.open_window(share.mount)
        watch = Watch(self.watcher, share.mount)
        self.addCleanup(watch.stop)
        seen_plan = os.path.join(share.mount, "plan.txt")

        mark = watch.mark()
        taken = self.holder_runs("take-in", os.path.join(self.folder, "plan.txt"))
        line = self.seen("window, no notices: the hold showed", taken,
                         lambda: held_by(window, "plan.txt", "（nobody）"))
        self.assertEqual(line[6], share.mount)
        self.seen("watch, no notices: the hold showed", taken,
                  lambda: watch.line_naming(seen_plan, "nobody", mark))

        mark = watch.mark()
        returned = self.holder_runs("return", "plan.txt")
        self.seen("window, no notices: the returned file went", returned,
                  lambda: window.line_of("plan.txt") is None)
        self.seen("watch, no notices: the returned file went", returned,
                  lambda: free_line(seen_plan) in watch.lines_after(mark))
        self.assertEqual(watch.stop(), 130)


if __name__ == "__main__":
    view.DESK, holders_test.CLI = (os.path.abspath(p) for p in sys.argv[1:3])
    holders_test.SLOW_SHARE = os.path.join(HERE, "..", "support", "slow-share")
    unittest.main(argv=sys.argv[:1], verbosity=2)
