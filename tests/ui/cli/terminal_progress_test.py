#!/usr/bin/python3
"""ruduvive-cli's progress line over a slow share (tests/support/slow-share): shown on a
terminal, absent from a pipe, and Ctrl-C on a terminal stops a take-in's copy.

    terminal_progress_test.py RUDUVIVE_CLI SLOW_SHARE"""
import os, subprocess, sys, tempfile, unittest

from terminal_session import SlowShare, interrupt_pending, run_on_terminal, wait_for

CLI, SLOW_SHARE = sys.argv[1], sys.argv[2]
BIG = 24 << 20  # a few seconds at the share's rate, held part-way where a test asks


class TerminalProgress(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.work = os.path.join(self.root.name, "desk")
        os.mkdir(self.work)
        self.share = SlowShare(SLOW_SHARE, self.root.name, rate=8)
        self.addCleanup(self.root.cleanup)
        self.addCleanup(self.share.close)
        with open(os.path.join(self.share.source, "big.bin"), "wb") as f:
            f.write(b"b" * BIG)
        # The working area exists, so that its notices do not come into the comparisons.
        os.makedirs(os.path.join(self.work, "KUV", "BACKUP"))
        open(os.path.join(self.work, "include.txt"), "wb").close()
        self.big = os.path.join(self.share.mount, "big.bin")

    def run_on_pty(self, interrupt_when=None, arguments=None):
        """Runs the take-in (or `arguments`) with standard error on a terminal; returns
        (status, output)."""
        status, output, _ = run_on_terminal([CLI] + (arguments or ["take-in", self.big]),
                                            interrupt_when, cwd=self.work,
                                            after_interrupt=self.let_the_copy_go_on)
        return status, output.decode("utf-8", "replace")

    def interrupt_while_held(self):
        """Ctrl-C is typed once the copy waits at the share's gate, part-way through."""
        self.share.close_gate()
        return lambda out: self.share.held()

    def let_the_copy_go_on(self, child, _terminal):
        """The gate opens once Ctrl-C waits for the command, stuck in the held read or
        write: the command sees it at the end of that chunk, however fast it copies."""
        wait_for(lambda: interrupt_pending(child.pid), "Ctrl-C reaching the command")
        self.share.open_gate()

    def test_a_terminal_shows_one_line_rewritten_in_place(self):
        status, output = self.run_on_pty()
        self.assertEqual(status, 0, output)
        self.assertIn("\r取り込み中：big.bin", output)
        self.assertIn("%", output)
        self.assertIn("/秒", output)
        self.assertGreater(output.count("\r取り込み中"), 1, output)
        # The line is wiped before what was done is said.
        self.assertTrue(output.endswith("\r\x1b[Kruduvive-cli: %s/ から big.bin を取り込みました\r\n"
                                        % os.path.realpath(self.share.mount)), repr(output[-80:]))
        self.assertEqual(os.path.getsize(os.path.join(self.work, "KUV", "big.bin")), BIG)

    def test_a_pipe_gets_no_progress_but_what_was_done(self):
        run = subprocess.run([CLI, "take-in", self.big], cwd=self.work, capture_output=True,
                             stdin=subprocess.DEVNULL)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr.decode(), "ruduvive-cli: %s/ から big.bin を取り込みました\n"
                         % os.path.realpath(self.share.mount))
        self.assertEqual(run.stdout, b"")

    def test_ctrl_c_stops_the_take_in_and_leaves_the_source_writable(self):
        status, output = self.run_on_pty(interrupt_when=self.interrupt_while_held())
        self.assertEqual(status, 130, output)
        self.assertIn("取り込みを中止しました。次のファイルは取り込まれていません。\nbig.bin", output.replace("\r\n", "\n"))
        self.assertFalse(os.path.exists(os.path.join(self.work, "KUV", "big.bin")))
        self.assertTrue(os.stat(os.path.join(self.share.source, "big.bin")).st_mode & 0o200)
        listed = subprocess.run([CLI, "list"], cwd=self.work, capture_output=True, check=True)
        self.assertEqual(listed.stdout, b"")

    def test_ctrl_c_during_the_write_over_the_source_lets_the_command_end_as_it_does(self):
        small = os.path.join(self.share.source, "plan.txt")
        with open(small, "wb") as f:
            f.write(b"old")
        subprocess.run([CLI, "take-in", os.path.join(self.share.mount, "plan.txt")],
                       cwd=self.work, capture_output=True, check=True)
        work = os.path.join(self.work, "KUV", "plan.txt")
        with open(work, "wb") as f:
            f.write(b"n" * BIG)
        later = os.stat(work).st_mtime + 3600
        os.utime(work, (later, later))
        status, output = self.run_on_pty(interrupt_when=self.interrupt_while_held(),
                                         arguments=["--yes", "return", "plan.txt"])
        self.assertEqual(status, 0, output)
        self.assertIn("ruduvive-cli: plan.txt を ", output)
        self.assertIn(" に返しました (バックアップ: ", output)
        with open(small, "rb") as f:
            self.assertEqual(f.read(), b"n" * BIG)
        self.assertFalse(os.path.exists(work))
        listed = subprocess.run([CLI, "list"], cwd=self.work, capture_output=True, check=True)
        self.assertEqual(listed.stdout, b"")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
