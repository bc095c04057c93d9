"""What the terminal tests of ruduvive-cli share: a folder served slowly through
tests/support/slow-share, and a program run on a terminal of its own with Ctrl-C typed
into it on cue."""
import fcntl, os, pty, select, subprocess, sys, termios, time


# Only there so that a broken test cannot hang the run: the tests wait for what the
# command does, never for a time.
HANG = 120


def wait_for(condition, what):
    deadline = time.monotonic() + HANG
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(what + " did not happen")
        time.sleep(0.02)


class SlowShare:
    """ROOT/source served at ROOT/share at `rate` megabytes a second; `allow_other` lets
    users other than this one in. Reads (and writes) of a file past its first HOLD_MB
    megabytes wait at the gate until open_gate(); `held()` tells that one has."""

    def __init__(self, slow_share, root, rate, allow_other=False, hold_mb=4):
        """The gate starts open: a test that holds a copy closes it first."""
        self.source = os.path.join(root, "source")
        self.mount = os.path.join(root, "share")
        self.gate = os.path.join(root, "gate")
        os.mkdir(self.source)
        os.mkdir(self.mount)
        command = [slow_share, self.source, self.mount, "--rate", str(rate),
                   "--hold-after", str(hold_mb), "--gate", self.gate, "--hold-writes"]
        self.open_gate()
        self.process = subprocess.Popen(command + (["--allow-other"] if allow_other else []))
        deadline = time.monotonic() + HANG
        while not os.path.ismount(self.mount):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("slow-share did not mount")
            time.sleep(0.05)

    def held(self):
        return os.path.exists(self.gate + ".held")

    def open_gate(self):
        open(self.gate, "a").close()

    def close_gate(self):
        for path in (self.gate, self.gate + ".held"):
            if os.path.exists(path):
                os.remove(path)

    def close(self):
        self.open_gate()
        unmount_and_end(self.mount, self.process, 20)



def unmount_and_end(mount, process, timeout):
    """Unmounts a slow-share and waits for its server. FUSE lets go of a closed file a
    moment after close() returns, so a plain unmount right after the last command may find
    the mount busy: the lazy one detaches it at once; a server that does not end then is
    ended, so that no teardown waits for it for good."""
    if os.path.ismount(mount):
        subprocess.run(["fusermount3", "-uz", mount], check=False)
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.terminate()
        process.wait(timeout=timeout)

def interrupt_pending(pid):
    """Whether SIGINT waits, undelivered, for the process: so it does while the process
    sits in a read or write of the share, which a signal does not cut short."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(("ShdPnd:", "SigPnd:")) and int(line.split()[1], 16) & 2:
                    return True
    except OSError:
        pass
    return False


def typed_input_taken(terminal):
    """Whether the program on the terminal has read all that was typed."""
    waiting = fcntl.ioctl(terminal, termios.FIONREAD, b"\0\0\0\0")
    return int.from_bytes(waiting, sys.byteorder) == 0


def run_on_terminal(command, interrupt_when=None, cwd=None, stdout_on_terminal=False,
                    after_interrupt=None):
    """Runs `command` with standard input and error (and output, if asked) on a new
    terminal, its controlling one; types Ctrl-C once `interrupt_when(output so far)`
    holds, then calls `after_interrupt(child, terminal)` (`terminal`: the program's side,
    for typed_input_taken). Returns (status, output bytes, whether Ctrl-C was typed)."""
    leader, follower = pty.openpty()
    child = subprocess.Popen(command, cwd=cwd, stdin=follower,
                             stdout=follower if stdout_on_terminal else subprocess.DEVNULL,
                             stderr=follower, start_new_session=True,
                             preexec_fn=lambda: __import__("fcntl").ioctl(
                                 0, __import__("termios").TIOCSCTTY, 0))
    # The program's side stays open here only to look at what it has not read yet.
    terminal = os.dup(follower) if after_interrupt else None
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
            if after_interrupt:
                after_interrupt(child, terminal)
        if child.poll() is not None and not ready:
            break
    os.close(leader)
    if terminal is not None:
        os.close(terminal)
    return child.wait(timeout=HANG), output, interrupted
