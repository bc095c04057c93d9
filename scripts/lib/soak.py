#!/usr/bin/python3
"""The soak's driver (scripts/soak.sh starts it): two desks of two real users and a
colleague on one slow-share mount, for a given time.

Each desk runs a loop of random terminal commands (take-in, return --yes, discard --yes,
list, who, and take-in --wait=SECONDS after a take-in refused as held) and edits of its
work copies, on a few files of 1 KB to 5 MB. About one desk
command in eight is killed with SIGKILL: strace delivers the signal as the command enters
its nth call of one system call, the call and n drawn from what an earlier run of the
same command made, so the kill is aimed by the command's own progress and its step is
logged. The colleague reads files through the mount, and now and then saves an edit as
office programs do: lifts the read-only mark, writes a temporary, renames it over the
file and puts the mark back. Its edits wait until no desk command runs, so that what it
changes is known; its reads race the desks.

A ledger keeps every version anyone wrote (a hash of the content per file). At quiet
points (nothing runs, and every desk has been started once since: its start mends what a
kill left) and at the end it checks:
  - every version still wanted is whole on the share, in a work copy or in a snapshot
    (KUV/BACKUP/*/); a version is no longer wanted once its own writer replaced it (an
    edit over an edit not yet returned, a colleague's save over what was on the share);
  - every file of the share is there under its own name and holds a version someone
    wrote; nothing else lies on the share but holder records;
  - no file of the share is read-only without a row or a record (.~lock.NAME#) of a desk;
  - no file is listed by both desks as taken in and marked (include-memory.txt);
  - the include files parse.
After every command: its desk's include file parses, and the command ended within 60 s.
The colleague's reads hold versions someone wrote.
"""
import argparse, collections, hashlib, os, pwd, random, re, shutil, signal, stat, subprocess
import sys, threading, time

HANG = 60  # seconds after which a command counts as hung
WAIT_SECONDS = (1, 4)  # how long a take-in --wait waits at most
# A command that starts the desk, whose start mends what a kill left, and does nothing
# else: list and status only read the include file beside whatever desk runs. No row has
# this name (the soak's files are fNN.bin).
START_DESK = ["--no", "discard", "no-such-row"]
DESK_USERS = ("nobody", "www-data")
COLLEAGUE = "daemon"
KILL_SHARE = 8  # about one desk command in this many is killed
# The calls a command is traced for, and may be killed at.
TRACED = ("openat,read,write,pread64,pwrite64,close,rename,renameat,renameat2,unlink,unlinkat,"
          "link,linkat,mkdir,mkdirat,rmdir,fchmod,fchmodat,chmod,fchown,fchownat,fsync,"
          "fdatasync,ftruncate,copy_file_range,sendfile,utimensat,flock,fcntl,newfstatat,statx,"
          "getdents64,lseek")
TRACE_LINE = re.compile(r"^(\d+)\s+(\w+)\((.*)$")
STAMP_RE = re.compile(r"^\d{14}(_\d{3})?$")
MODIFIED_RE = re.compile(r"^\d{4}/\d{2}/\d{2} \d{2}:\d{2}$")


def sha(data):
    return hashlib.sha256(data).hexdigest()[:16]


def file_hash(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        while True:
            block = f.read(1 << 20)
            if not block:
                return h.hexdigest()[:16]
            h.update(block)


def record_name(name):
    return ".~lock." + name + "#"


def random_size(rng):
    # 1 KB to 5 MB, evenly over the orders of magnitude
    return int(1024 * (5 * 1024) ** rng.random())


def make_content(rng, who, serial):
    size = random_size(rng)
    head = ("%s version %d\n" % (who, serial)).encode()
    return head + rng.randbytes(max(0, size - len(head)))


class Ledger:
    """Every version written, and those still wanted."""

    def __init__(self):
        self.lock = threading.Lock()
        self.written = {}  # hash -> (writer, file, size)
        self.wanted = set()
        self.edits = {}  # hash -> (desk, name) of a work copy's edit not yet sent back
        self.sent = {}  # hash -> (desk, name) of an edit a return was started for

    def add(self, digest, writer, name, size, wanted=True):
        with self.lock:
            self.written[digest] = (writer, name, size)
            if wanted:
                self.wanted.add(digest)

    def edited(self, desk, name, before, digest, size, before_elsewhere):
        with self.lock:
            self.written[digest] = (desk + " (edit)", name, size)
            self.wanted.add(digest)
            if self.edits.get(before) == (desk, name) or \
                    (self.sent.get(before) == (desk, name) and not before_elsewhere()):
                # The user's own edit over an edit that never left the work copy (a return
                # that was refused or killed before it wrote the edit anywhere).
                self.wanted.discard(before)
                self.edits.pop(before, None)
                self.sent.pop(before, None)
            self.edits[digest] = (desk, name)

    def was_sent(self, desk, name, digest):
        with self.lock:
            return self.sent.get(digest) == (desk, name)

    def sending_back(self, desk, name):
        with self.lock:
            for digest, where in list(self.edits.items()):
                if where == (desk, name):
                    del self.edits[digest]
                    self.sent[digest] = where

    def replaced_on_share(self, before):
        with self.lock:
            self.wanted.discard(before)
            self.edits.pop(before, None)

    def knows(self, digest):
        with self.lock:
            return digest in self.written

    def describe(self, digest):
        with self.lock:
            writer, name, size = self.written.get(digest, ("nobody known", "?", 0))
        return "%s of %s by %s (%d bytes)" % (digest, name, writer, size)


class Soak:
    def __init__(self, options):
        self.options = options
        self.seed = options.seed
        self.work = options.work
        self.source = os.path.join(self.work, "source")
        self.mount = os.path.join(self.work, "share")
        self.traces = os.path.join(self.work, "traces")
        self.names = ["f%02d.bin" % i for i in range(options.files)]
        self.ledger = Ledger()
        self.violations = []
        self.kills = 0
        self.commands = 0
        self.counts_lock = threading.Lock()
        self.processes = set()
        self.processes_lock = threading.Lock()
        self.stopping = threading.Event()
        # Desk commands run together; the colleague's saves and the quiet points wait
        # until none runs and hold new ones back meanwhile.
        self.gate = threading.Condition()
        self.running = 0
        self.held = 0
        self.holder = threading.Lock()  # one holder at a time: a quiet point or a save
        self.share = None
        self.hash_cache = {}
        self.broken = None
        self.history = []
        self.desk_folders = []
        self.placeholder_reads = 0
        self.waits = collections.Counter()  # take-in --wait by how it ended
        self.began = time.monotonic()

    # ---- processes ------------------------------------------------------------------

    def start(self, command, **kwargs):
        unless_stopping = kwargs.pop("unless_stopping", False)
        with self.processes_lock:
            if self.stopping.is_set() and unless_stopping:
                return None
            process = subprocess.Popen(command, start_new_session=True, **kwargs)
            self.processes.add(process)
        return process

    def finish(self, process, timeout=HANG):
        try:
            out, err = process.communicate(timeout=timeout)
            hung = False
        except subprocess.TimeoutExpired:
            self.end_group(process)
            out, err = process.communicate()
            hung = True
        with self.processes_lock:
            self.processes.discard(process)
        return out or b"", err or b"", hung

    def end_group(self, process):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass

    def guarded(self, loop):
        try:
            loop()
        except Exception:
            import traceback
            self.broken = traceback.format_exc()
            print("soak: the driver broke:\n" + self.broken, flush=True)
            self.stopping.set()

    def violation(self, text):
        with self.counts_lock:
            self.violations.append(text)
        self.note("VIOLATION: " + text)
        print("VIOLATION: " + text, flush=True)

    def note(self, text):
        # The history of the run, kept for studying a failure (see main).
        with self.counts_lock:
            self.history.append("%9.3f %s" % (time.monotonic() - self.began, text))

    # ---- the share --------------------------------------------------------------------

    def mount_share(self):
        os.mkdir(self.source)
        os.mkdir(self.mount)
        os.mkdir(self.traces)
        os.chmod(self.source, 0o777)
        self.share = self.start(["/usr/bin/python3", self.options.slow_share, self.source,
                                 self.mount, "--full-access", "--allow-other"])
        # Until the share is there or its server has ended.
        while not os.path.ismount(self.mount):
            if self.share.poll() is not None:
                raise RuntimeError("slow-share did not mount")
            time.sleep(0.05)

    def unmount_share(self):
        if os.path.ismount(self.mount):
            if subprocess.run(["fusermount3", "-u", self.mount]).returncode != 0:
                subprocess.run(["fusermount3", "-uz", self.mount])
        if self.share is not None:
            try:
                self.share.wait(timeout=HANG)
            except subprocess.TimeoutExpired:
                self.end_group(self.share)
                self.share.wait()

    def fill_share(self, rng):
        colleague = pwd.getpwnam(COLLEAGUE)
        for name in self.names:
            data = make_content(rng, "start", 0)
            path = os.path.join(self.source, name)
            with open(path, "wb") as f:
                f.write(data)
            os.chown(path, colleague.pw_uid, colleague.pw_gid)
            os.chmod(path, 0o664)
            self.ledger.add(sha(data), "the start", name, len(data))
            self.note("the start writes %s: %s" % (name, sha(data)))

    def cached_hash(self, path):
        st = os.stat(path)
        key = (path, st.st_ino, st.st_size, st.st_mtime_ns, st.st_ctime_ns)
        digest = self.hash_cache.get(key)
        if digest is None:
            digest = file_hash(path)
            self.hash_cache[key] = digest
        return digest

    # ---- the gate ---------------------------------------------------------------------

    def enter_command(self):
        with self.gate:
            while self.held:
                self.gate.wait()
            self.running += 1

    def leave_command(self):
        with self.gate:
            self.running -= 1
            self.gate.notify_all()

    def hold_commands(self):
        self.holder.acquire()
        with self.gate:
            self.held += 1
            while self.running:
                self.gate.wait()

    def release_commands(self):
        with self.gate:
            self.held -= 1
            self.gate.notify_all()
        self.holder.release()

    # ---- the checks -------------------------------------------------------------------

    def check_include_file(self, desk, when):
        path = os.path.join(desk.folder, "include.txt")
        if not os.path.exists(path):
            return []
        try:
            text = open(path, "rb").read().decode("utf-8")
        except UnicodeDecodeError as error:
            self.violation("%s: %s does not parse (%s) %s" % (when, path, error, desk.last))
            return []
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        lines = [line[:-1] if line.endswith("\r") else line for line in lines]
        if len(lines) % 3:
            self.violation("%s: %s has %d lines, no whole rows, after %s"
                           % (when, path, len(lines), desk.last))
        rows = []
        for i in range(0, len(lines) - 2, 3):
            name, folder, modified = lines[i:i + 3]
            if not name or "/" in name or not folder.startswith("/") or not folder.endswith("/") \
                    or not MODIFIED_RE.match(modified):
                self.violation("%s: %s has a garbled row %r after %s"
                               % (when, path, lines[i:i + 3], desk.last))
            rows.append((name, folder))
        return rows

    def quiet_point(self, desks, final=False):
        self.hold_commands()
        try:
            when = "the end" if final else "a quiet point"
            # Every desk's next start mends what a kill left: start each once.
            for desk in desks:
                desk.start_desk(may_kill=False, gated=False)
            self.check_everything(desks, when)
        finally:
            self.release_commands()

    def check_everything(self, desks, when):
        found = collections.defaultdict(list)  # hash -> places
        rows = set()
        taken_by = collections.defaultdict(list)  # source -> desks that list it as marked
        for desk in desks:
            listed = set()
            for name, folder in self.check_include_file(desk, when):
                rows.add(folder + name)
                listed.add(folder + name)
            for source in desk.remembered_as_taken() & listed:
                taken_by[source].append(desk.login)
            kuv = os.path.join(desk.folder, "KUV")
            backup = os.path.join(kuv, "BACKUP")
            for entry in os.scandir(kuv) if os.path.isdir(kuv) else []:
                if entry.is_file(follow_symlinks=False):
                    found[self.cached_hash(entry.path)].append(entry.path)
            for snapshot in os.scandir(backup) if os.path.isdir(backup) else []:
                if not snapshot.is_dir(follow_symlinks=False):
                    continue
                for entry in os.scandir(snapshot.path):
                    if entry.name != "BackupLog.txt" and entry.is_file(follow_symlinks=False):
                        found[self.cached_hash(entry.path)].append(entry.path)
        for source, holders in sorted(taken_by.items()):
            if len(holders) > 1:
                self.violation("%s: %s is listed as taken in and marked by %s"
                               % (when, source, " and ".join(holders)))
        on_share = set(os.listdir(self.source))
        for name in self.names:
            path = os.path.join(self.source, name)
            if name not in on_share:
                self.violation("%s: %s is missing from the share; the share holds %s"
                               % (when, name, sorted(on_share)))
                continue
            digest = self.cached_hash(path)
            found[digest].append(path)
            if not self.ledger.knows(digest):
                self.violation("%s: %s on the share holds content nobody wrote (%s)"
                               % (when, name, digest))
            st = os.stat(path)
            if not st.st_mode & stat.S_IWUSR:
                shared = os.path.join(self.mount, name)
                if shared not in rows and not self.desk_record(name):
                    self.violation("%s: %s is read-only with neither a row nor a desk's record"
                                   % (when, name))
        for name in sorted(on_share - set(self.names)):
            held = name[len(".~lock."):-1] if name.startswith(".~lock.") and name.endswith("#") else None
            if held in self.names:
                continue
            path = os.path.join(self.source, name)
            digest = self.cached_hash(path) if os.path.isfile(path) else "-"
            self.violation("%s: %s lies on the share (%s)"
                           % (when, name, self.ledger.describe(digest) if self.ledger.knows(digest)
                              else "content nobody wrote"))
        with self.ledger.lock:
            wanted = set(self.ledger.wanted)
        for digest in sorted(wanted):
            if digest not in found:
                self.violation("%s: version lost: %s" % (when, self.ledger.describe(digest)))

    def stored_elsewhere(self, digest, work_copy):
        """Whether the version lies anywhere but in `work_copy`: the share, a snapshot, a
        work copy of another desk."""
        places = [os.path.join(self.source, n) for n in self.names]
        for folder in self.desk_folders:
            kuv = os.path.join(folder, "KUV")
            places += [e.path for e in os.scandir(kuv) if e.is_file(follow_symlinks=False)] \
                if os.path.isdir(kuv) else []
            backup = os.path.join(kuv, "BACKUP")
            for snapshot in os.scandir(backup) if os.path.isdir(backup) else []:
                places += [e.path for e in os.scandir(snapshot.path)
                           if e.name != "BackupLog.txt" and e.is_file(follow_symlinks=False)]
        for place in places:
            if place != work_copy:
                try:
                    if self.cached_hash(place) == digest:
                        return True
                except OSError:
                    pass
        return False

    def desk_record(self, name):
        try:
            text = open(os.path.join(self.source, record_name(name)), encoding="utf-8").read()
        except (OSError, UnicodeDecodeError):
            return False
        fields = text.split(",")
        return len(fields) > 1 and fields[1] in DESK_USERS


class Desk:
    """A working area of its own for a user, and its loop of commands."""

    def __init__(self, soak, user, seed):
        self.soak = soak
        entry = pwd.getpwnam(user)
        self.uid, self.gid, self.login = entry.pw_uid, entry.pw_gid, user
        self.folder = os.path.join(soak.work, "desk-" + user)
        self.runtime = os.path.join(soak.work, "run-" + user)
        for folder, mode in ((self.folder, 0o755), (self.runtime, 0o700)):
            os.mkdir(folder)
            os.chmod(folder, mode)
            os.chown(folder, self.uid, self.gid)
        soak.desk_folders.append(self.folder)
        self.rng = random.Random(seed)
        self.serial = 0
        self.profiles = {}  # command kind -> Counter of calls made by its last whole run
        self.killed_last = False
        self.last = "nothing yet"

    def command_line(self, arguments):
        return ["setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.gid, "--clear-groups",
                "env", "HOME=" + self.folder, "XDG_RUNTIME_DIR=" + self.runtime, "LANG=C.UTF-8",
                self.soak.options.cli] + arguments

    def rows(self):
        path = os.path.join(self.folder, "include.txt")
        try:
            lines = open(path, encoding="utf-8").read().splitlines()
        except (OSError, UnicodeDecodeError):
            return []
        return [lines[i] for i in range(0, len(lines) - 2, 3)]

    def start_desk(self, may_kill=True, gated=True):
        outcome = self.run_command(START_DESK, may_kill=may_kill, gated=gated, kind="start")
        if outcome and outcome[0] not in (4, None) and not self.killed_last:
            self.soak.violation("%s: the desk did not start" % self.last)
        return outcome

    def remembered_as_taken(self):
        """The sources the desk's memory says it took in and marked."""
        try:
            lines = open(os.path.join(self.folder, "include-memory.txt"),
                         encoding="utf-8").read().splitlines()
        except (OSError, UnicodeDecodeError):
            return set()
        state = {}  # a later line of a source replaces an earlier one
        for line in lines:
            fields = line.split("\t")
            if fields[0] == "row" and len(fields) >= 7:
                state[fields[-1]] = fields[1]
        return {source for source, now in state.items() if now == "taken"}

    def run_command(self, arguments, may_kill=True, gated=True, kind=None):
        soak = self.soak
        kind = kind or (arguments[0] if arguments[0] != "--yes" else arguments[1])
        aim = None
        profile = self.profiles.get(kind)
        if may_kill and profile and self.rng.randrange(KILL_SHARE) == 0:
            call = self.rng.choice(sorted(profile))
            aim = (call, self.rng.randint(1, profile[call]))
        trace = os.path.join(soak.traces, "%s-%d.txt" % (self.login, self.serial))
        self.serial += 1
        strace = ["strace", "-f", "-qq", "-o", trace, "-e", "trace=" + TRACED]
        if aim:
            strace += ["-e", "inject=%s:signal=KILL:when=%d" % aim]
        if gated:
            soak.enter_command()
        try:
            started = time.monotonic()
            process = soak.start(strace + self.command_line(arguments), cwd=self.folder,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, unless_stopping=True)
            if process is None:
                return None
            out, err, hung = soak.finish(process)
            took = time.monotonic() - started
        finally:
            if gated:
                soak.leave_command()
        with soak.counts_lock:
            soak.commands += 1
        calls, step, killed, pid = self.read_trace(trace)
        os.unlink(trace)
        self.last = "%s %s [pid %s] (%s)" % (self.login, " ".join(arguments), pid,
                                             "killed at " + step if killed
                                             else "exit %d" % process.returncode)
        said = " | ".join(err.decode(errors="replace").split("\n")).strip(" |")
        soak.note("%s: %s" % (self.last, said[:600]))
        if hung:
            soak.violation("%s ran past %d s; its stderr: %s"
                           % (self.last, HANG, err.decode(errors="replace")[-400:]))
        if killed:
            with soak.counts_lock:
                soak.kills += 1
            print("kill: desk %s: %s [pid %s] at %s #%d: %s"
                  % (self.login, " ".join(arguments), pid, aim[0], aim[1], step), flush=True)
            self.killed_last = True
        else:
            self.killed_last = False
            if not hung:
                self.profiles[kind] = calls
        if process.returncode == 255 and not killed:
            soak.violation("%s: a fatal stop: %s" % (self.last, err.decode(errors="replace")[-400:]))
        soak.check_include_file(self, "after " + self.last)
        return process.returncode, out, err, took

    def read_trace(self, trace):
        calls = collections.Counter()
        killed = False
        last_line = {}
        first_pid = None
        try:
            lines = open(trace, encoding="utf-8", errors="replace").read().splitlines()
        except OSError:
            return calls, "?", False, "?"
        step = "?"
        for line in lines:
            if "+++ killed by SIGKILL" in line:
                killed = True
                pid = line.split()[0]
                step = last_line.get(pid, "?")[:300]
                continue
            match = TRACE_LINE.match(line)
            if match:
                pid, call = match.group(1), match.group(2)
                first_pid = first_pid or pid
                last_line[pid] = call + "(" + match.group(3)
                if pid == first_pid:
                    calls[call] += 1
        return calls, step, killed, first_pid

    def edit(self, name):
        """The user edits a work copy in place, as an editor saving over it would."""
        path = os.path.join(self.folder, "KUV", name)
        try:
            before = file_hash(path)
        except OSError:
            return
        data = make_content(self.rng, self.login, self.serial)
        self.serial += 1
        with open(path, "r+b") as f:
            f.truncate(0)
            f.write(data)
        self.soak.ledger.edited(self.login, name, before, sha(data), len(data),
                                lambda: self.soak.stored_elsewhere(before, path))
        self.soak.note("%s edits KUV/%s: %s over %s" % (self.login, name, sha(data), before))

    def loop(self):
        soak = self.soak
        while not soak.stopping.is_set():
            if self.killed_last:
                # A user whose command was killed starts the desk again before editing.
                self.start_desk()
                continue
            rows = [row for row in self.rows() if row in soak.names]
            choice = self.rng.random()
            if choice < 0.3 or not rows:
                picks = self.rng.sample(soak.names, self.rng.choice((1, 1, 1, 2)))
                paths = [os.path.join(soak.mount, n) for n in picks]
                outcome = self.run_command(["--yes", "take-in"] + paths)
                if outcome and outcome[0] == 5 and not self.killed_last and self.rng.random() < 0.4:
                    # Refused, most often as held by the other desk: wait a little for it.
                    seconds = self.rng.randint(*WAIT_SECONDS)
                    waited = self.run_command(["--yes", "take-in", "--wait=%d" % seconds] + paths,
                                              kind="take-in --wait")
                    if waited:
                        ending = "killed" if self.killed_last else \
                            "taken in" if waited[0] == 0 else "in vain"
                        with soak.counts_lock:
                            soak.waits[ending] += 1
            elif choice < 0.5:
                name = self.rng.choice(rows)
                path = os.path.join(self.folder, "KUV", name)
                if os.path.exists(path):
                    # An edit over a version that a return was started for looks for it
                    # elsewhere while nothing runs; other edits run beside the commands.
                    exact = soak.ledger.was_sent(self.login, name, file_hash(path))
                    (soak.hold_commands if exact else soak.enter_command)()
                    try:
                        self.edit(name)
                    finally:
                        (soak.release_commands if exact else soak.leave_command)()
            elif choice < 0.68:
                name = self.rng.choice(rows)
                soak.ledger.sending_back(self.login, name)
                self.run_command(["--yes", "return", name])
            elif choice < 0.8:
                self.run_command(["--yes", "discard", name_of(self.rng, rows)])
            elif choice < 0.9:
                self.run_command(["list"])
            else:
                self.run_command(["who"] + [os.path.join(soak.mount, n)
                                            for n in self.rng.sample(soak.names, 3)])


def name_of(rng, rows):
    return rng.choice(rows)


class Colleague:
    """Reads files through the mount, and now and then saves an edit as office programs do."""

    def __init__(self, soak, seed):
        self.soak = soak
        entry = pwd.getpwnam(COLLEAGUE)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid
        self.rng = random.Random(seed)
        self.serial = 0
        self.edits = 0
        self.reads = 0

    def loop(self):
        soak = self.soak
        while not soak.stopping.wait(self.rng.uniform(0.05, 0.4)):
            name = self.rng.choice(soak.names)
            if self.rng.random() < 0.25:
                self.save(name)
            else:
                self.read(name)

    def read(self, name):
        try:
            with open(os.path.join(self.soak.mount, name), "rb") as f:
                data = f.read()
        except OSError:
            return  # gone for a moment: a desk's probe has it under another name
        self.reads += 1
        if data.startswith(b"ruduvive placeholder "):
            # A desk's probe has the file under its probe name and holds its name with a
            # placeholder meanwhile: counted and shown, the desk wrote it.
            with self.soak.counts_lock:
                self.soak.placeholder_reads += 1
            self.soak.note("the colleague read %s: a desk's placeholder" % name)
        elif not self.soak.ledger.knows(sha(data)):
            self.soak.violation("the colleague read %s holding content nobody wrote (%d bytes)"
                                % (name, len(data)))

    def save(self, name):
        soak = self.soak
        data = make_content(self.rng, COLLEAGUE, self.serial)
        self.serial += 1
        content = os.path.join(soak.work, "colleague-content")
        with open(content, "wb") as f:
            f.write(data)
        soak.hold_commands()
        try:
            path = os.path.join(soak.mount, name)
            try:
                before = file_hash(os.path.join(soak.source, name))
            except OSError:
                return
            process = soak.start(
                ["setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.gid, "--clear-groups",
                 "/usr/bin/python3", "-c", SAVE_AS_OFFICE_PROGRAMS_DO, path, content],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, unless_stopping=True)
            if process is None:
                return
            out, err, hung = soak.finish(process)
            if process.returncode == 0:
                soak.ledger.add(sha(data), "the colleague", name, len(data))
                soak.ledger.replaced_on_share(before)
                soak.note("the colleague saves %s: %s over %s" % (name, sha(data), before))
                self.edits += 1
            else:
                soak.violation("the colleague could not save %s: %s"
                               % (name, err.decode(errors="replace")[-300:]))
        finally:
            soak.release_commands()
            os.unlink(content)


# Run as the colleague: lift the mark, write a temporary, rename it over the file, put
# the mark back as it was.
SAVE_AS_OFFICE_PROGRAMS_DO = r"""
import os, stat, sys
path, content = sys.argv[1], sys.argv[2]
mode = stat.S_IMODE(os.stat(path).st_mode)
if not mode & stat.S_IWUSR:
    os.chmod(path, mode | stat.S_IWUSR)
folder, name = os.path.split(path)
temporary = os.path.join(folder, ".~tmp" + str(os.getpid()) + "-" + name)
with open(content, "rb") as f:
    data = f.read()
with open(temporary, "wb") as f:
    f.write(data)
    f.flush()
    os.fsync(f.fileno())
os.rename(temporary, path)
os.chmod(path, mode)
"""


def keep_history(soak, seed):
    kept = "/tmp/ruduvive-soak-%d.log" % seed
    with open(kept, "w") as f:
        f.write("\n".join(soak.history) + "\n")
    print("soak: the run's history is in " + kept, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--slow-share", required=True)
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--files", type=int, default=10)
    parser.add_argument("--quiet-every", type=float, default=20)
    options = parser.parse_args()
    if options.seed is None:
        options.seed = random.SystemRandom().randrange(1 << 32)
    print("soak: seed %d, %g s, %d files" % (options.seed, options.seconds, options.files), flush=True)

    def stop(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    soak = Soak(options)
    master = random.Random(options.seed)
    threads = []
    try:
        soak.mount_share()
        soak.fill_share(master)
        desks = [Desk(soak, user, master.randrange(1 << 32)) for user in DESK_USERS]
        colleague = Colleague(soak, master.randrange(1 << 32))
        threads = [threading.Thread(target=soak.guarded, args=(worker.loop,), daemon=True)
                   for worker in desks + [colleague]]
        for thread in threads:
            thread.start()
        started = time.monotonic()
        quiet_points = 0
        while time.monotonic() - started < options.seconds and not soak.broken:
            time.sleep(min(options.quiet_every, max(0.1, options.seconds - (time.monotonic() - started))))
            if time.monotonic() - started < options.seconds:
                soak.quiet_point(desks)
                quiet_points += 1
        soak.stopping.set()
        for thread in threads:
            thread.join(timeout=2 * HANG)
        soak.stopping.clear()
        soak.quiet_point(desks, final=True)
        soak.stopping.set()
        snapshots = sum(len(os.listdir(os.path.join(d.folder, "KUV", "BACKUP")))
                        for d in desks if os.path.isdir(os.path.join(d.folder, "KUV", "BACKUP")))
        print("soak: seed %d: commands %d, kills %d, versions %d, violations %d "
              "(quiet points %d, waits %d: %d taken in, %d in vain, %d killed; colleague's saves "
              "%d and reads %d, of them placeholders %d; snapshots %d)"
              % (options.seed, soak.commands, soak.kills, len(soak.ledger.written),
                 len(soak.violations), quiet_points + 1, sum(soak.waits.values()),
                 soak.waits["taken in"], soak.waits["in vain"], soak.waits["killed"],
                 colleague.edits, colleague.reads, soak.placeholder_reads, snapshots), flush=True)
        if soak.violations or soak.broken:
            keep_history(soak, options.seed)
            return 1
        return 0
    except KeyboardInterrupt:
        print("soak: stopped (seed %d)" % options.seed, flush=True)
        # A run stopped after it found something keeps what led there.
        if soak.violations:
            keep_history(soak, options.seed)
        return 130
    finally:
        soak.stopping.set()
        with soak.processes_lock:
            live = [p for p in soak.processes if p is not soak.share]
        for process in live:
            soak.end_group(process)
        for thread in threads:
            thread.join(timeout=HANG)
        soak.unmount_share()


if __name__ == "__main__":
    sys.exit(main())
