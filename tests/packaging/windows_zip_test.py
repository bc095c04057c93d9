"""The Windows zip: made by CPack from the Windows build, it holds the programs, each
with its version resource, and the README and the licence with CR LF line ends.

    windows_zip_test.py BUILD-DIR SOURCE-DIR VERSION WINDRES PROGRAM.exe...
"""

import re
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

build, source, version, windres, *programs = sys.argv[1:]
sys.argv[1:] = []


class WindowsZipTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="ruduvive-zip-")
        subprocess.run(["cpack", "-G", "ZIP", "-B", cls.scratch.name], cwd=build, check=True,
                       capture_output=True)
        (cls.zip_path,) = Path(cls.scratch.name).glob("*.zip")
        cls.zip = zipfile.ZipFile(cls.zip_path)
        cls.top = f"ruduvive-{version}-windows-x64/"

    @classmethod
    def tearDownClass(cls):
        cls.zip.close()
        cls.scratch.cleanup()

    def test_holds_the_programs_the_readme_and_the_licence(self):
        expected = {self.top + name for name in [*programs, "README.txt", "LICENSE.txt"]}
        self.assertEqual(set(self.zip.namelist()), expected)

    def test_texts_have_windows_line_ends(self):
        for packed, original in (("README.txt", "README.md"), ("LICENSE.txt", "LICENSE")):
            with self.subTest(packed):
                text = self.zip.read(self.top + packed)
                self.assertNotIn(b"\n", text.replace(b"\r\n", b""))
                self.assertEqual(text.replace(b"\r\n", b"\n"),
                                 (Path(source) / original).read_bytes())

    def test_every_program_carries_its_version(self):
        major, minor = (version.split(".") + ["0"])[:2]
        for program in programs:
            with self.subTest(program):
                unpacked = Path(self.scratch.name) / program
                unpacked.write_bytes(self.zip.read(self.top + program))
                resources = subprocess.run([windres, "-i", str(unpacked), "-O", "rc"],
                                           capture_output=True, text=True, check=True).stdout
                self.assertRegex(resources, rf"FILEVERSION {major}, {minor}, 0, 0")
                for key in ("FileVersion", "ProductVersion"):
                    self.assertIn(f'VALUE "{key}", "{version}"', resources)
                self.assertIn(f'VALUE "OriginalFilename", "{program}"', resources)


if __name__ == "__main__":
    unittest.main(verbosity=2)
