#!/usr/bin/python3
"""ruduvive-cli's progress line over a slow share (tests/support/slow-share): shown on a
terminal, absent from a pipe, and Ctrl-C on a terminal stops a take-in's copy.

    terminal_progress_test.py RUDUVIVE_CLI SLOW_SHARE"""
import os, pty, select, signal, subprocess, sys, tempfile, time, unittest

CLI, SLOW_SHARE = sys.argv[1], sys.argv[2]
BIG = 24 << 20  # a few seconds at the share's rate


class SlowShare:
    def __init__(self, root):
        self.source = os.path.join(root, "source")
        self.mount = os.path.join(root, "share")
        os.mkdir(self.source)
        os.mkdir(self.mount)
        self.process = subprocess.Popen([SLOW_SHARE, self.source, self.mount, "--rate", "8"])
        deadline = time.monotonic() + 20
        while not os.path.ismount(self.mount):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("slow-share did not mount")
            time.sleep(0.05)

    def close(self):
        subprocess.run(["fusermount3", "-u", self.mount], check=False)
        self.process.wait(timeout=20)


class TerminalProgress(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.work = os.path.join(self.root.name, "desk")
        os.mkdir(self.work)
        self.share = SlowShare(self.root.name)
        self.addCleanup(self.root.cleanup)
        self.addCleanup(self.share.close)
        with open(os.path.join(self.share.source, "big.bin"), "wb") as f:
            f.write(b"b" * BIG)
        # The working area exists, so that its notices do not come into the comparisons.
        subprocess.run([CLI, "list"], cwd=self.work, capture_output=True, check=True)
        self.big = os.path.join(self.share.mount, "big.bin")

    def run_on_pty(self, interrupt_when=None, arguments=None):
        """Runs the take-in (or `arguments`) with standard error on a terminal; returns
        (status, output)."""
        leader, follower = pty.openpty()
        child = subprocess.Popen([CLI] + (arguments or ["take-in", self.big]), cwd=self.work,
                                 stdin=follower,
                                 stdout=subprocess.DEVNULL, stderr=follower,
                                 start_new_session=True,
                                 preexec_fn=lambda: __import__("fcntl").ioctl(
                                     0, __import__("termios").TIOCSCTTY, 0))
        os.close(follower)
        output = b""
        interrupted = False
        while True:
            ready, _, _ = select.select([leader], [], [], 0.1)
            if ready:
                try:
                    chunk = os.read(leader, 4096)
                except OSError:
                    break
                if not chunk:
                    break
                output += chunk
            if interrupt_when and not interrupted and interrupt_when(output):
                os.write(leader, b"\x03")  # Ctrl-C, through the terminal's line discipline
                interrupted = True
            if child.poll() is not None and not ready:
                break
        os.close(leader)
        return child.wait(timeout=60), output.decode("utf-8", "replace")

    def test_a_terminal_shows_one_line_rewritten_in_place(self):
        status, output = self.run_on_pty()
        self.assertEqual(status, 0, output)
        self.assertIn("\r取り込み中：big.bin", output)
        self.assertIn("%", output)
        self.assertIn("/秒", output)
        self.assertGreater(output.count("\r取り込み中"), 1, output)
        self.assertTrue(output.endswith("\r\x1b[K"), repr(output[-40:]))
        self.assertEqual(os.path.getsize(os.path.join(self.work, "KUV", "big.bin")), BIG)

    def test_a_pipe_gets_no_progress(self):
        run = subprocess.run([CLI, "take-in", self.big], cwd=self.work, capture_output=True,
                             stdin=subprocess.DEVNULL)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, b"")
        self.assertEqual(run.stdout, b"")

    def test_ctrl_c_stops_the_take_in_and_leaves_the_source_writable(self):
        status, output = self.run_on_pty(interrupt_when=lambda out: "取り込み中".encode() in out)
        self.assertEqual(status, 1, output)
        self.assertIn("取り込みを中止しました。次のファイルは取り込まれていません。\nbig.bin", output.replace("\r\n", "\n"))
        self.assertFalse(os.path.exists(os.path.join(self.work, "KUV", "big.bin")))
        self.assertTrue(os.stat(os.path.join(self.share.source, "big.bin")).st_mode & 0o200)
        listed = subprocess.run([CLI, "list"], cwd=self.work, capture_output=True, check=True)
        self.assertEqual(listed.stdout, b"")

    def test_ctrl_c_during_the_write_over_the_source_waits_for_the_command_to_end(self):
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
        status, output = self.run_on_pty(interrupt_when=lambda out: "返却中".encode() in out,
                                         arguments=["--yes", "return", "plan.txt"])
        self.assertEqual(status, -signal.SIGINT, output)
        with open(small, "rb") as f:
            self.assertEqual(f.read(), b"n" * BIG)
        self.assertFalse(os.path.exists(work))
        listed = subprocess.run([CLI, "list"], cwd=self.work, capture_output=True, check=True)
        self.assertEqual(listed.stdout, b"")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
