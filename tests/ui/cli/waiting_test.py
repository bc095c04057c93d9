"""Waiting for a file a colleague holds, and watching the holds of a share, with the real
ruduvive-cli: desks of three users (root and two unprivileged ones) on one share
(tests/support/slow-share --full-access). Every step is aimed by the lines the commands
print; the only time limits are there to catch a hang.

usage: waiting_test.py RUDUVIVE_CLI SLOW_SHARE"""
import os, shutil, subprocess, sys, tempfile, unittest

import holders_test
from holders_test import Desk, FullAccessShare
from terminal_session import HANG, run_on_terminal, wait_for


def record_login(path):
    with open(holders_test.record_of(path), encoding="utf-8") as record:
        return record.read().split(",")[1]


class Waiter:
    """A `take-in --wait` of a desk, running, its standard error in a file."""

    def __init__(self, desk, path, *options):
        self.desk = desk
        self.said = os.path.join(desk.folder, "..", "said-" + desk.login)
        with open(self.said, "wb") as err:
            self.child = subprocess.Popen(desk.command("--yes", "take-in", *options, path),
                                          cwd=desk.folder, stdin=subprocess.DEVNULL,
                                          stdout=subprocess.DEVNULL, stderr=err)

    def lines(self):
        with open(self.said, encoding="utf-8") as said:
            return said.read().splitlines()

    def waits_for(self, login):
        return any(line.startswith("ruduvive-cli: 空くのを待っています: ") and login in line
                   for line in self.lines())

    def finish(self):
        return self.child.wait(timeout=HANG)


class WaitTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ruduvive-wait-")
        os.chmod(self.root, 0o755)
        self.share = FullAccessShare(self.root)
        self.addCleanup(shutil.rmtree, self.root, True)
        self.addCleanup(self.share.close)
        self.holder, self.first, self.second = (Desk(self.root, u) for u in ("root",) + holders_test.USERS)
        self.path = os.path.join(self.share.mount, "plan.txt")
        with open(os.path.join(self.share.source, "plan.txt"), "w") as f:
            f.write("plan\n")
        taken = self.holder.run("--yes", "take-in", self.path)
        self.assertEqual(taken.returncode, 0, taken.stderr)

    def give_back(self, desk):
        back = desk.run("--yes", "return", "plan.txt")
        self.assertEqual(back.returncode, 0, back.stderr)

    def test_a_file_given_back_is_taken_in_by_the_waiting_desk(self):
        waiter = Waiter(self.first, self.path, "--wait")
        wait_for(lambda: waiter.waits_for("root"), "the waiting line naming the holder")
        self.assertIsNone(waiter.child.poll())
        # The wait holds no lock: the waiting desk's own commands run meanwhile.
        self.assertEqual(self.first.run("list").returncode, 0)
        self.give_back(self.holder)
        self.assertEqual(waiter.finish(), 0, waiter.lines())
        self.assertIn("plan.txt", self.first.rows())
        self.assertEqual(record_login(self.path), self.first.login)
        self.assertFalse(os.stat(self.path).st_mode & 0o222)
        self.assertTrue(any(line.startswith("ruduvive-cli: ") and line.endswith(" から plan.txt を取り込みました") for line in waiter.lines()),
                        waiter.lines())

    def test_two_waiting_desks_one_gets_the_file_and_the_other_waits_on_naming_it(self):
        waiters = [Waiter(self.first, self.path, "--wait"), Waiter(self.second, self.path, "--wait")]
        for waiter in waiters:
            wait_for(lambda: waiter.waits_for("root"), "the waiting line naming the holder")
        self.give_back(self.holder)
        wait_for(lambda: any(w.child.poll() is not None for w in waiters), "a waiter ending")
        winner = next(w for w in waiters if w.child.poll() is not None)
        loser = waiters[1 - waiters.index(winner)]
        self.assertEqual(winner.child.returncode, 0, winner.lines())
        self.assertEqual(record_login(self.path), winner.desk.login)
        wait_for(lambda: loser.waits_for(winner.desk.login), "the loser naming the winner")
        self.assertIsNone(loser.child.poll(), loser.lines())
        self.assertNotIn("plan.txt", loser.desk.rows())
        # The winner gives it back in turn: the other desk has it then.
        self.give_back(winner.desk)
        self.assertEqual(loser.finish(), 0, loser.lines())
        self.assertIn("plan.txt", loser.desk.rows())
        self.assertEqual(record_login(self.path), loser.desk.login)

    def test_a_wait_whose_time_runs_out_is_refused(self):
        waited = self.first.run("--yes", "take-in", "--wait=2", self.path)
        said = waited.stderr.decode()
        self.assertEqual(waited.returncode, 5, said)
        self.assertIn(": 2 秒待っても空かないため、取り込みません", said)
        self.assertNotIn("plan.txt", self.first.rows())
        self.assertEqual(record_login(self.path), "root")

    def test_ctrl_c_ends_the_wait_with_130(self):
        status, output, interrupted = run_on_terminal(
            self.first.command("--yes", "take-in", "--wait", self.path), cwd=self.first.folder,
            interrupt_when=lambda out: "ruduvive-cli: 空くのを待っています: ".encode() in out)
        self.assertTrue(interrupted)
        self.assertEqual(status, 130, output)
        self.assertIn((self.path + " を待つのをやめました").encode(), output)
        self.assertNotIn("plan.txt", self.first.rows())
        # Forgotten: the file given back later stays free.
        self.give_back(self.holder)
        self.assertTrue(os.stat(self.path).st_mode & 0o200)
        self.assertFalse(os.path.exists(holders_test.record_of(self.path)))

    def test_who_watch_prints_a_hold_and_its_end(self):
        self.give_back(self.holder)
        free_line = (self.path + ": 空いています").encode()
        steps = []

        def next_step(output):
            # Each step waits for what the watcher printed after the one before.
            if not steps and "ruduvive-cli: 使用状況を見ています".encode() in output:
                steps.append(len(output))
                self.assertEqual(self.second.run("--yes", "take-in", self.path).returncode, 0)
            elif len(steps) == 1 and self.second.login.encode() in output[steps[0]:]:
                steps.append(len(output))
                self.give_back(self.second)
            elif len(steps) == 2 and free_line in output[steps[1]:]:
                return True
            return False

        status, output, interrupted = run_on_terminal(
            self.first.command("who", "--watch", self.share.mount), cwd=self.first.folder,
            interrupt_when=next_step, stdout_on_terminal=True)
        self.assertTrue(interrupted, output)
        self.assertEqual(status, 130, output)
        lines = output.decode().splitlines()
        held = [line for line in lines if line.startswith(self.path + ": ") and self.second.login in line]
        self.assertEqual(len(held), 1, lines)


if __name__ == "__main__":
    holders_test.CLI = os.path.abspath(sys.argv[1])
    holders_test.SLOW_SHARE = os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
