"""What the terminal tests of ruduvive-cli share: a folder served slowly through
tests/support/slow-share, and a program run on a terminal of its own with Ctrl-C typed
into it on cue."""
import os, pty, select, subprocess, time


class SlowShare:
    """ROOT/source served at ROOT/share at `rate` megabytes a second; `allow_other` lets
    users other than this one in."""

    def __init__(self, slow_share, root, rate, allow_other=False):
        self.source = os.path.join(root, "source")
        self.mount = os.path.join(root, "share")
        os.mkdir(self.source)
        os.mkdir(self.mount)
        command = [slow_share, self.source, self.mount, "--rate", str(rate)]
        self.process = subprocess.Popen(command + (["--allow-other"] if allow_other else []))
        deadline = time.monotonic() + 20
        while not os.path.ismount(self.mount):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("slow-share did not mount")
            time.sleep(0.05)

    def close(self):
        subprocess.run(["fusermount3", "-u", self.mount], check=False)
        self.process.wait(timeout=20)


def run_on_terminal(command, interrupt_when=None, cwd=None, stdout_on_terminal=False):
    """Runs `command` with standard input and error (and output, if asked) on a new
    terminal, its controlling one; types Ctrl-C once `interrupt_when(output so far)`
    holds. Returns (status, output bytes, whether Ctrl-C was typed)."""
    leader, follower = pty.openpty()
    child = subprocess.Popen(command, cwd=cwd, stdin=follower,
                             stdout=follower if stdout_on_terminal else subprocess.DEVNULL,
                             stderr=follower, start_new_session=True,
                             preexec_fn=lambda: __import__("fcntl").ioctl(
                                 0, __import__("termios").TIOCSCTTY, 0))
    os.close(follower)
    output = b""
    interrupted = False
    while True:
        ready, _, _ = select.select([leader], [], [], 0.05)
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
    return child.wait(timeout=60), output, interrupted
