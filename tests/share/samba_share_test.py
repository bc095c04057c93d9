"""The desk on a folder that a real Samba server shares, seen by a colleague over SMB.

One server exports two folders: one with Samba's defaults and one with the settings the
README recommends. The desk works on the exported folders directly, as the user that
owns them; the colleague uses smbclient and a Python SMB client.

    /usr/bin/python3 samba_share_test.py PATH-TO-ruduvive-cli
"""

import os
import sys
import unittest

import samba_server as samba

DEFAULTS = "defaults"
RECOMMENDED = "recommended"

IN_USE_AT_TAKE_IN = ("\nＬＡＮ内の誰かがファイルを開いているか、"
                     "\n共有フォルダの権限が、フルアクセスになっていないか、"
                     "\n何らかの、共有違反であるため、取り込みを拒否します。")
IN_USE_AT_RETURN = ("\nＬＡＮ内の誰かがファイルを開けているか、"
                    "\n共有フォルダの権限が、フルアクセスになっていないか、"
                    "\n何らかの、共有違反であるため、アップロードを拒否します。")
NOT_MARKED = ("\nファイルの属性を変更できませんでした。"
              "\nよって、安全のため、ファイルの取り込みを拒否します。")

server = None
program = None


def setUpModule():
    global server
    if os.geteuid() != 0:
        raise unittest.SkipTest("the server and the second users need root")
    server = samba.SambaServer({DEFAULTS: {}, RECOMMENDED: samba.RECOMMENDED_SETTINGS})
    try:
        server.start()
    except BaseException:
        server.stop()
        raise


def tearDownModule():
    if server is not None:
        server.stop()


class ShareTest(unittest.TestCase):
    def setUp(self):
        self.desk = samba.Desk(program)
        self.addCleanup(self.desk.close)
        self.colleagues = {}

    def colleague(self, share):
        if share not in self.colleagues:
            self.colleagues[share] = samba.Colleague(server, share)
            self.addCleanup(self.colleagues[share].close)
        return self.colleagues[share]

    def shared_file(self, share, name, content=b"shared\n"):
        """A file in the exported folder as the desk's user left it: group-writable."""
        path = server.folder(share) / name
        path.write_bytes(content)
        os.chown(path, samba.DESK_UID, samba.TEAM_GID)
        os.chmod(path, 0o664)
        return path

    def take_in(self, path):
        status, err = self.desk.run("take-in", str(path))
        self.assertEqual(status, 0, err)

    def assert_refused(self, command, expected_message):
        status, err = self.desk.run(*command)
        self.assertEqual(status, 5, err)
        self.assertIn("error\n" + expected_message + "\n", err)

    def test_taken_in_file_is_closed_to_the_colleague_until_returned(self):
        for share, shown in ((DEFAULTS, ""), (RECOMMENDED, "R")):
            with self.subTest(share=share):
                colleague = self.colleague(share)
                path = self.shared_file(share, "plan.txt", b"before\n")
                self.take_in(path)

                # Samba refuses the colleague's write either way; only without stored
                # DOS attributes does it show the read-only mark.
                self.assertEqual(colleague.attributes("plan.txt").replace("A", ""), shown)
                self.assertFalse(colleague.write("plan.txt", b"colleague's edit\n"))
                self.assertEqual(colleague.read("plan.txt"), b"before\n")
                # Beside it the record of its holder, which the colleague's programs read.
                record = colleague.read(".~lock.plan.txt#").decode()
                self.assertTrue(record.endswith(",file://%s/;" % self.desk.work), record)

                self.desk.work_copy("plan.txt").write_bytes(b"returned\n")
                status, err = self.desk.run("--yes", "return", "plan.txt")
                self.assertEqual(status, 0, err)
                self.assertEqual(colleague.read("plan.txt"), b"returned\n")
                self.assertNotIn("R", colleague.attributes("plan.txt"))
                self.assertTrue(colleague.write("plan.txt", b"colleague's edit\n"))
                self.assertEqual(path.read_bytes(), b"colleague's edit\n")
                self.assertFalse(os.path.exists(server.folder(share) / ".~lock.plan.txt#"))

    def test_discard_gives_the_file_back_to_the_colleague(self):
        for share in (DEFAULTS, RECOMMENDED):
            with self.subTest(share=share):
                colleague = self.colleague(share)
                path = self.shared_file(share, "dropped.txt", b"kept\n")
                self.take_in(path)
                self.desk.work_copy("dropped.txt").write_bytes(b"thrown away\n")

                status, err = self.desk.run("--yes", "discard", "dropped.txt")
                self.assertEqual(status, 0, err)
                self.assertEqual(colleague.read("dropped.txt"), b"kept\n")
                self.assertTrue(colleague.write("dropped.txt", b"next\n"))

    def test_file_held_open_by_the_colleague_is_not_taken_in(self):
        holds = (("open for writing", samba.WRITE, samba.SHARE_ALL),
                 ("open for reading, deny write", samba.READ, samba.SHARE_READ),
                 ("open for reading, deny none", samba.READ, samba.SHARE_ALL))
        for share in (DEFAULTS, RECOMMENDED):
            for hold, access, share_mode in holds:
                with self.subTest(share=share, hold=hold):
                    colleague = self.colleague(share)
                    path = self.shared_file(share, "held.txt")
                    with colleague.holding_open("held.txt", access, share_mode):
                        self.assert_refused(("take-in", str(path)), "held.txt" + IN_USE_AT_TAKE_IN)
                    self.assertFalse(self.desk.work_copy("held.txt").exists())
                    self.assertTrue(colleague.write("held.txt", b"still writable\n"))

    def test_return_over_a_file_the_colleague_holds_open_is_refused(self):
        for share in (DEFAULTS, RECOMMENDED):
            with self.subTest(share=share):
                colleague = self.colleague(share)
                path = self.shared_file(share, "report.txt", b"old\n")
                self.take_in(path)
                self.desk.work_copy("report.txt").write_bytes(b"new\n")

                with colleague.holding_open("report.txt", samba.READ, samba.SHARE_READ):
                    self.assert_refused(("--yes", "return", "report.txt"),
                                        "report.txt" + IN_USE_AT_RETURN)
                self.assertEqual(path.read_bytes(), b"old\n")
                self.assertEqual(self.desk.work_copy("report.txt").read_bytes(), b"new\n")

                status, err = self.desk.run("--yes", "return", "report.txt")
                self.assertEqual(status, 0, err)
                self.assertEqual(colleague.read("report.txt"), b"new\n")

    def test_file_the_colleague_created_is_taken_in_only_where_the_owner_is_inherited(self):
        for share, owner, taken in ((DEFAULTS, samba.COLLEAGUE_UID, False),
                                    (RECOMMENDED, samba.DESK_UID, True)):
            with self.subTest(share=share):
                colleague = self.colleague(share)
                self.assertTrue(colleague.write("theirs.txt", b"made over SMB\n"))
                path = server.folder(share) / "theirs.txt"
                self.assertEqual(path.stat().st_uid, owner)

                # Answered OK: where the file is not the desk user's, the desk cannot see
                # who holds it and asks; the refusal that matters here comes after.
                status, err = self.desk.run("--yes", "take-in", str(path))
                if taken:
                    self.assertEqual(status, 0, err)
                    self.assertFalse(colleague.write("theirs.txt", b"edit\n"))
                else:
                    # Not the owner, the desk cannot mark the file: it refuses it (the
                    # copy it made stays behind, without a row) and the file stays open.
                    self.assertEqual(status, 5, err)
                    self.assertIn("error\ntheirs.txt" + NOT_MARKED + "\n", err)
                    self.assertEqual(self.desk.listed_names(), [])
                    self.assertTrue(colleague.write("theirs.txt", b"edit\n"))

    def test_colleague_may_rename_or_delete_a_taken_in_file_and_the_return_then_asks(self):
        moves = (("rename", lambda c, name: c.rename(name, "elsewhere-" + name)),
                 ("delete", lambda c, name: c.delete(name)))
        for share in (DEFAULTS, RECOMMENDED):
            for move, act in moves:
                with self.subTest(share=share, move=move):
                    colleague = self.colleague(share)
                    name = f"{share}-{move}d.txt"
                    path = self.shared_file(share, name, b"original\n")
                    self.take_in(path)
                    self.desk.work_copy(name).write_bytes(b"edited at the desk\n")

                    # Samba lets anyone with write access to the folder do either.
                    self.assertTrue(act(colleague, name))
                    self.assertFalse(path.exists())

                    # The return finds the source gone from its folder: not the sharing
                    # refusal but the question of a missing source; unanswered, the
                    # edited work copy stays.
                    status, err = self.desk.run("return", name)
                    self.assertEqual(status, 1, err)
                    self.assertIn("\n上書きターゲットファイルが存在しません\n無視して転送してもよろしいですか？\n",
                                  err)
                    self.assertNotIn(IN_USE_AT_RETURN, err)
                    self.assertEqual(self.desk.work_copy(name).read_bytes(),
                                     b"edited at the desk\n")
                    self.assertFalse(path.exists())


if __name__ == "__main__":
    program = sys.argv.pop(1)
    unittest.main(verbosity=2)
