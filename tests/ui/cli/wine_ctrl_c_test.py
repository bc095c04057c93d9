#!/usr/bin/python3
"""ruduvive-cli.exe under Wine on a terminal, copying from a slow share
(tests/support/slow-share): Ctrl-C typed during a take-in's copy stops the take-in, and
during a return's write over the source it waits for the write to end. Wine's console on
a terminal turns the typed Ctrl-C into the console's CTRL_C_EVENT. Wine runs as an
unprivileged user (scripts/wine-run.sh), so the folders are handed to that user.

    wine_ctrl_c_test.py WINE_RUN START_IN_FOLDER_EXE RUDUVIVE_CLI_EXE SLOW_SHARE"""
import os, re, shutil, subprocess, sys, tempfile, unittest

from terminal_session import SlowShare, run_on_terminal, typed_input_taken, wait_for

WINE_RUN, START_IN_FOLDER, CLI, SLOW_SHARE = sys.argv[1:5]
BIG = 16 << 20  # a few seconds at the share's rate, held part-way at its gate
WINE_UID = 65534 if os.geteuid() == 0 else os.geteuid()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def plain(output):
    """The console's text without Wine's cursor sequences (which stand in for spaces)."""
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", output.decode("utf-8", "replace"))
    return text.replace("\r", "")


def temporaries(folder):
    return [n for n in os.listdir(folder) if ".kuvcopy" in n]


class WineCtrlC(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.addCleanup(self.root.cleanup)
        os.chmod(self.root.name, 0o755)
        # Where the Wine user may read the program.
        self.program = os.path.join(self.root.name, os.path.basename(CLI))
        shutil.copy(CLI, self.program)
        os.chmod(self.program, 0o755)
        self.work = os.path.join(self.root.name, "desk")
        os.mkdir(self.work)
        os.chown(self.work, WINE_UID, WINE_UID)
        self.share = SlowShare(SLOW_SHARE, self.root.name, rate=4, allow_other=True)
        os.chown(self.share.source, WINE_UID, WINE_UID)
        self.addCleanup(self.share.close)
        self.write_as_wine_user(os.path.join(self.share.source, "big.bin"), b"b" * BIG)
        # The working area exists, so that its notices do not come into the output.
        for folder in ("KUV", os.path.join("KUV", "BACKUP")):
            os.mkdir(os.path.join(self.work, folder))
            os.chown(os.path.join(self.work, folder), WINE_UID, WINE_UID)
        self.write_as_wine_user(os.path.join(self.work, "include.txt"), b"")

    def write_as_wine_user(self, path, content):
        with open(path, "wb") as f:
            f.write(content)
        os.chown(path, WINE_UID, WINE_UID)

    def cli(self, arguments):
        return subprocess.run(self.command(arguments), capture_output=True,
                              stdin=subprocess.DEVNULL, check=True)

    def command(self, arguments):
        """The program run under Wine in the desk's folder."""
        return [WINE_RUN, START_IN_FOLDER, windows_path(self.work),
                windows_path(self.program)] + arguments

    def run_on_terminal(self, arguments):
        """Runs the program with a terminal as its console; types Ctrl-C once its copy
        waits at the share's gate, part-way, and opens the gate once Wine's console has
        read the Ctrl-C. Returns (status, text shown)."""
        self.share.close_gate()

        def let_the_copy_go_on(_child, terminal):
            wait_for(lambda: typed_input_taken(terminal), "Wine's console reading Ctrl-C")
            self.share.open_gate()

        status, output, interrupted = run_on_terminal(
            self.command(arguments), lambda _: self.share.held(), stdout_on_terminal=True,
            after_interrupt=let_the_copy_go_on)
        self.assertTrue(interrupted, plain(output))
        return status, plain(output)

    def test_ctrl_c_during_a_take_in_copy_stops_it_and_leaves_the_source_writable(self):
        kuv = os.path.join(self.work, "KUV")
        big = os.path.join(self.share.source, "big.bin")
        status, output = self.run_on_terminal(
            ["take-in", windows_path(os.path.join(self.share.mount, "big.bin"))])
        self.assertEqual(status, 130, output)
        self.assertIn("取り込みを中止しました。次のファイルは取り込まれていません。\nbig.bin", output)
        self.assertEqual(os.listdir(kuv), ["BACKUP"])
        self.assertTrue(os.stat(big).st_mode & 0o200)
        self.assertEqual(os.path.getsize(big), BIG)
        self.assertEqual(self.cli(["list"]).stdout, b"")

    def test_ctrl_c_during_the_write_over_the_source_lets_the_command_end_as_it_does(self):
        source = os.path.join(self.share.source, "plan.txt")
        self.write_as_wine_user(source, b"old")
        self.cli(["take-in", windows_path(os.path.join(self.share.mount, "plan.txt"))])
        work = os.path.join(self.work, "KUV", "plan.txt")
        os.chmod(work, 0o644)
        with open(work, "wb") as f:
            f.write(b"n" * BIG)
        later = os.stat(work).st_mtime + 3600
        os.utime(work, (later, later))
        status, output = self.run_on_terminal(
            ["--yes", "return", "plan.txt"])
        self.assertEqual(status, 0, output)
        with open(source, "rb") as f:
            self.assertEqual(f.read(), b"n" * BIG)
        self.assertEqual(temporaries(self.share.source), [])
        self.assertFalse(os.path.exists(work))
        self.assertEqual(self.cli(["list"]).stdout, b"")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
