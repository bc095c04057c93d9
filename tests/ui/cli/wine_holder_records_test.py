#!/usr/bin/python3
"""One record format on both systems: a file taken in by ruduvive-cli.exe under Wine and
one taken in by the Linux desk, side by side in one shared folder. Each desk reads the
other's record (`who`, and the refusal of a take-in names the holder), and each desk's own
record holds off neither its own return nor its discard, which remove it.

    wine_holder_records_test.py WINE_RUN RUDUVIVE_CLI_EXE LINUX_RUDUVIVE_CLI"""
import json, os, shutil, subprocess, sys, tempfile, unittest

WINE_RUN, CLI_EXE, LINUX_CLI = sys.argv[1:4]
WINE_UID = 65534 if os.geteuid() == 0 else os.geteuid()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def record_of(path):
    return os.path.join(os.path.dirname(path), ".~lock." + os.path.basename(path) + "#")


class WineHolderRecords(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ruduvive-wine-holders-")
        self.addCleanup(shutil.rmtree, self.root, True)
        os.chmod(self.root, 0o755)
        self.share = os.path.join(self.root, "share")
        self.win_desk = os.path.join(self.root, "desk-win")
        self.linux_desk = os.path.join(self.root, "desk-linux")
        for folder in (self.share, self.win_desk, self.linux_desk):
            os.mkdir(folder)
        os.chmod(self.share, 0o777)
        os.chown(self.win_desk, WINE_UID, WINE_UID)
        self.program = os.path.join(self.root, os.path.basename(CLI_EXE))
        shutil.copy(CLI_EXE, self.program)
        os.chmod(self.program, 0o755)
        self.runtime = os.path.join(self.root, "run")
        os.mkdir(self.runtime, 0o700)

    def windows(self, *arguments):
        return subprocess.run([WINE_RUN, "--here", self.program] + list(arguments),
                              cwd=self.win_desk, capture_output=True, stdin=subprocess.DEVNULL,
                              timeout=300)

    def linux(self, *arguments):
        return subprocess.run([LINUX_CLI] + list(arguments), cwd=self.linux_desk,
                              env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime),
                              capture_output=True, stdin=subprocess.DEVNULL, timeout=300)

    def shared(self, name, owner):
        path = os.path.join(self.share, name)
        with open(path, "w") as f:
            f.write(name)
        os.chown(path, owner, owner)
        return path

    def test_each_desk_reads_the_others_record(self):
        win_file = self.shared("win.txt", WINE_UID)
        linux_file = self.shared("linux.txt", 0)
        taken = self.windows("--yes", "take-in", windows_path(win_file))
        self.assertEqual(taken.returncode, 0, taken.stderr.decode("utf-8", "replace"))
        self.assertEqual(self.linux("--yes", "take-in", linux_file).returncode, 0)
        win_record = open(record_of(win_file), encoding="utf-8").read()
        self.assertIn(",file:///Z:/", win_record)
        self.assertTrue(win_record.endswith("/desk-win/;"), win_record)

        linux_view = self.linux("--json", "who", self.share)
        self.assertEqual(linux_view.returncode, 5)
        held = {os.path.basename(a["path"]): a for a in json.loads(linux_view.stdout)}
        self.assertEqual(held["win.txt"]["state"], "taken")
        self.assertEqual(held["win.txt"]["folder"], windows_path(self.win_desk))
        self.assertEqual(held["linux.txt"]["folder"], self.linux_desk)

        windows_view = self.windows("--json", "who", windows_path(linux_file))
        self.assertEqual(windows_view.returncode, 5, windows_view.stderr)
        [answer] = json.loads(windows_view.stdout.decode("utf-8"))
        self.assertEqual((answer["state"], answer["login"], answer["folder"]),
                         ("taken", "root", self.linux_desk))

        # Each desk refused the other's file, naming where it is held.
        refused = self.windows("--yes", "take-in", windows_path(linux_file))
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn(self.linux_desk, refused.stderr.decode("utf-8", "replace"))
        refused = self.linux("--yes", "take-in", win_file)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn(windows_path(self.win_desk), refused.stderr.decode())

        # Its own record holds off neither desk, and goes with the mark.
        returned = self.windows("--yes", "return", "win.txt")
        self.assertEqual(returned.returncode, 0, returned.stderr.decode("utf-8", "replace"))
        self.assertFalse(os.path.exists(record_of(win_file)))
        self.assertEqual(self.linux("--yes", "discard", "linux.txt").returncode, 0)
        self.assertFalse(os.path.exists(record_of(linux_file)))
        self.assertEqual(sorted(os.listdir(self.share)), ["linux.txt", "win.txt"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
