#!/usr/bin/python3
"""ruduvive-cli.exe under Wine started in a folder whose Windows path is longer than 260
characters: Wine cannot open it and starts the program in its Windows folder, where the
desk must not build a working area. It stops, naming the folder it was given and why.

    wine_start_folder_test.py WINE_RUN RUDUVIVE_CLI_EXE"""
import os, shutil, subprocess, sys, tempfile, unittest

WINE_RUN, CLI = sys.argv[1:3]
WINE_UID = 65534 if os.geteuid() == 0 else os.geteuid()
WINE_ROOT = os.environ.get("RUDUVIVE_WINE_ROOT", "/tmp/ruduvive-wine-%d" % WINE_UID)
WINDOWS_FOLDER = os.path.join(WINE_ROOT, "prefix", "drive_c", "windows")
AREA = ["KUV", "include.txt", "include-memory.txt", "kuvlock.lck"]


class WineStartFolder(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.addCleanup(self.root.cleanup)
        os.chmod(self.root.name, 0o755)
        self.program = os.path.join(self.root.name, os.path.basename(CLI))
        shutil.copy(CLI, self.program)
        os.chmod(self.program, 0o755)

    def folder(self, depth):
        path = self.root.name
        for i in range(depth):
            path = os.path.join(path, "folder_number_%02d" % i)
        os.makedirs(path, exist_ok=True)
        for parent, _, _ in os.walk(self.root.name):
            os.chown(parent, WINE_UID, WINE_UID)
        return path

    def cli(self, folder):
        # A command that finds no row, after the start has built the working area.
        return subprocess.run([WINE_RUN, "--here", self.program, "discard", "none"], cwd=folder,
                              capture_output=True, stdin=subprocess.DEVNULL)

    def test_a_start_folder_beyond_260_characters_stops_the_desk(self):
        deep = self.folder(16)
        self.assertGreater(len("Z:" + deep), 260)
        before = [n for n in AREA if os.path.exists(os.path.join(WINDOWS_FOLDER, n))]

        run = self.cli(deep)

        error = run.stderr.decode("utf-8", "replace")
        self.assertEqual(run.returncode, 255, error)
        self.assertIn("error\nC:\\windows\n起動したフォルダをシステムが開けなかったため"
                      "（パスが260文字を超える場合など）、\n代わりにこのフォルダで起動されました。"
                      "\nくぶridarは起動したフォルダでしか作業しないため、終了します。\n", error)
        self.assertEqual(os.listdir(deep), [])
        self.assertEqual([n for n in AREA if os.path.exists(os.path.join(WINDOWS_FOLDER, n))],
                         before, "the desk built its working area in the Windows folder")

    def test_a_start_folder_within_reach_is_worked_in(self):
        shallow = self.folder(3)

        run = self.cli(shallow)

        self.assertEqual(run.returncode, 4, run.stderr.decode("utf-8", "replace"))
        self.assertEqual(sorted(os.listdir(shallow)), ["KUV", "include-memory.txt", "include.txt"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
