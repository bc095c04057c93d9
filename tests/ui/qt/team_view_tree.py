"""The team view of the real window read over AT-SPI, as a screen reader reads it, with
desks of real users on one share (tests/support/slow-share --full-access) and on a plain
local folder: a colleague's hold shows in the window's view, a folder added through the
view's menu and the toolkit's folder chooser is followed and remembered, the window waits
for a file a colleague holds (the question answered through the accessible tree) and takes
it in once it is given back, a wait outlives a restart of the window, and of the window and a
terminal that both wait for one file exactly one gets it. Every step is aimed by what the
window shows or the files say; the time limits only catch a hang. The figures printed
(how soon a hold shows) are measured, never asserted.

usage: team_view_tree.py RUDUVIVE RUDUVIVE_CLI SLOW_SHARE"""
import os, shutil, signal, subprocess, sys, tempfile, time, unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
import holders_test  # noqa: E402
from holders_test import Desk, FullAccessShare, record_of  # noqa: E402

import pyatspi  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402

from accessible_tree import CAPTION, descendants  # noqa: E402

DESK = NOTICES = None
HANG = 120
TEAM_LIST = "チームが使っているファイル"
OWN_LIST = "取り込んだファイル"
STATUS = "チームの知らせ"
BY_DESK = "くぶridarで取り込み"
OWN = "自分"
WAITED = "空くのを待っています"
ASK_WAIT = "このファイルが空いたら、すぐに取り込みますか？"
CHOOSE_FOLDER = "チームのファイルを見るフォルダ"
# The message boxes' buttons, as the desk names them in Japanese.
BUTTON_NAMES = {"OK": "OK", "Cancel": "キャンセル"}


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def taken_in_line(name):
    return name + " が空いたので、取り込みました。"


class NotificationService:
    """The freedesktop notification service on the session bus: records each Notify."""

    XML = """<node><interface name="org.freedesktop.Notifications">
      <method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/>
        <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
        <arg type="as" direction="in"/><arg type="a{sv}" direction="in"/>
        <arg type="i" direction="in"/><arg type="u" direction="out"/></method>
      </interface></node>"""

    def __init__(self):
        self.bodies = []
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        info = Gio.DBusNodeInfo.new_for_xml(self.XML).interfaces[0]
        self.bus.register_object("/org/freedesktop/Notifications", info, self.called, None, None)
        self.owner = Gio.bus_own_name_on_connection(self.bus, "org.freedesktop.Notifications",
                                                    Gio.BusNameOwnerFlags.NONE, None, None)

    def called(self, connection, sender, path, interface, method, parameters, invocation):
        self.bodies.append(parameters.unpack()[4])
        invocation.return_value(GLib.Variant("(u)", (len(self.bodies),)))


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def until(condition, what, step=0.02):
    """Polls `condition` (pumping the bus) until it gives something true."""
    deadline = time.monotonic() + HANG
    while True:
        pump()
        try:
            value = condition()
        except Exception:  # a node of the tree went away while it was read
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("hung waiting for " + what)
        time.sleep(step)


def app_windows():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None:
                yield window


def named(root, name):
    for node in descendants(root):
        if node.name == name:
            return node
    return None


def table_lines(table_node):
    table = table_node.queryTable()
    return [[table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
            for row in range(table.nRows)]


class Window:
    """The real desk's window of one folder, seen through the accessible tree."""

    def __init__(self, desk):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   HOME=desk.folder, XDG_RUNTIME_DIR=desk.runtime)
        self.desk, self.env = desk, env
        self.process = subprocess.Popen([DESK], cwd=desk.folder, env=env)
        self.window = until(self.find, "the desk's window in the accessible tree", 0.1)

    def find(self):
        if self.process.poll() is not None:
            raise AssertionError("the desk ended")
        return next((w for w in app_windows() if w.name == CAPTION and self.owns(w)), None)

    def owns(self, window):
        return window.get_application().get_process_id() == self.process.pid

    def team_lines(self):
        return table_lines(named(self.window, TEAM_LIST))

    def own_rows(self):
        return [line[0] for line in table_lines(named(self.window, OWN_LIST))]

    def line_of(self, name):
        return next((line for line in self.team_lines() if line[0] == name), None)

    def status(self):
        node = named(self.window, STATUS)
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def hand(self, *paths):
        """A second start with files hands them to this window, as a file manager does."""
        subprocess.run([DESK] + list(paths), cwd=self.desk.folder, env=self.env, timeout=HANG,
                       check=True)

    def answer_boxes(self, count):
        """Answers `count` boxes of the window: the wait's question with OK, a box with
        one button with it, any other (the offer to break the hold) with Cancel."""
        answered = []
        for _ in range(count):
            box = until(lambda: next((w for w in app_windows() if self.owns(w) and
                                      w.getRole() == pyatspi.ROLE_ALERT), None), "a box")
            texts = " ".join(n.name for n in descendants(box) if n.getRole() == pyatspi.ROLE_LABEL)
            buttons = {n.name: n for n in descendants(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
            press = "OK" if ASK_WAIT in texts or len(buttons) == 1 else "Cancel"
            buttons[BUTTON_NAMES[press]].queryAction().doAction(0)
            answered.append((texts, press))
            until(lambda: len([w for w in app_windows() if self.owns(w) and
                               w.getRole() == pyatspi.ROLE_ALERT]) == 0 or
                  texts != " ".join(n.name for n in descendants(next(
                      w for w in app_windows() if self.owns(w) and w.getRole() == pyatspi.ROLE_ALERT))
                      if n.getRole() == pyatspi.ROLE_LABEL), "the box to close")
        return answered

    def team_menu(self, *keys):
        """Opens the team view's menu with a right click into the view and picks an entry
        with the keys (the menu is a popup, outside the window's accessible tree)."""
        at = named(self.window, TEAM_LIST).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(at.x + at.width // 2),
                        str(at.y + at.height // 2), "click", "3"], check=True, timeout=HANG)
        until(lambda: self.popup_shown(), "the view's menu")
        subprocess.run(["xdotool", "key"] + list(keys), check=True, timeout=HANG)

    def popup_shown(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                               capture_output=True, text=True, timeout=HANG).stdout.split()
        return len(found) > 1

    def choose_folder(self, folder):
        """Types the folder into the toolkit's folder chooser and presses its default button."""
        chooser = until(lambda: next((w for w in app_windows() if self.owns(w) and
                                      w.name == CHOOSE_FOLDER), None), "the folder chooser")
        nodes = list(descendants(chooser))
        typed = next(n for n in nodes if n.getState().contains(pyatspi.STATE_EDITABLE))
        typed.queryEditableText().setTextContents(folder)
        chosen = next(n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                      n.getState().contains(pyatspi.STATE_IS_DEFAULT))
        chosen.queryAction().doAction(0)
        until(lambda: not any(self.owns(w) and w.name == CHOOSE_FOLDER for w in app_windows()),
              "the chooser to close")

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=HANG)


class TeamViewTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ruduvive-team-")
        os.chmod(self.root, 0o755)
        self.share = FullAccessShare(self.root)
        self.addCleanup(shutil.rmtree, self.root, True)
        self.addCleanup(self.share.close)
        self.mine = Desk(self.root, "root")
        self.colleague, self.third = (Desk(self.root, u) for u in holders_test.USERS)
        self.local = os.path.join(self.root, "local")
        os.mkdir(self.local)
        os.chmod(self.local, 0o777)
        self.notices = NOTICES
        self.notices.bodies.clear()

    def shared(self, name, content="text\n"):
        with open(os.path.join(self.share.source, name), "w") as f:
            f.write(content)
        return os.path.join(self.share.mount, name)

    def run_ok(self, desk, *arguments):
        done = desk.run("--yes", *arguments)
        self.assertEqual(done.returncode, 0, done.stderr)

    def open_window(self):
        # A complete working area: the start shows no notices.
        os.makedirs(os.path.join(self.mine.folder, "KUV", "BACKUP"), exist_ok=True)
        open(os.path.join(self.mine.folder, "include.txt"), "a").close()
        window = Window(self.mine)
        self.addCleanup(window.close)
        return window

    def test_a_colleagues_hold_shows_in_the_view_on_the_share_and_on_a_local_folder(self):
        self.run_ok(self.mine, "take-in", self.shared("mine.txt"))
        with open(os.path.join(self.mine.folder, "team-folders.txt"), "w") as f:
            f.write(self.local + "/\n")
        theirs = self.shared("theirs.txt")
        local = os.path.join(self.local, "local.txt")
        subprocess.run(self.colleague.command()[:4] + ["sh", "-c", 'echo x > "$0"', local],
                       check=True, timeout=HANG)
        window = self.open_window()
        until(lambda: window.line_of("mine.txt"), "the desk's own hold")
        self.assertEqual(window.line_of("mine.txt")[5], OWN)

        for path, where in ((theirs, "slow-share"), (local, "a local folder")):
            self.run_ok(self.colleague, "take-in", path)
            given = time.monotonic()
            line = until(lambda: window.line_of(os.path.basename(path)), "the colleague's hold")
            print("team view: a colleague's hold on %s showed %.0f ms after its take-in ended"
                  % (where, (time.monotonic() - given) * 1000), flush=True)
            self.assertIn("（%s）" % self.colleague.login, line[1])
            self.assertEqual(line[2], os.uname().nodename)
            self.assertEqual(line[4], BY_DESK)
            self.assertEqual(line[5], "")
            self.assertEqual(line[6], os.path.dirname(path))
        self.run_ok(self.colleague, "return", "theirs.txt")
        until(lambda: window.line_of("theirs.txt") is None, "the returned file to go")

    def test_a_folder_added_through_the_views_menu_is_followed_and_remembered(self):
        local = os.path.join(self.local, "local.txt")
        subprocess.run(self.colleague.command()[:4] + ["sh", "-c", 'echo x > "$0"', local],
                       check=True, timeout=HANG)
        self.run_ok(self.colleague, "take-in", local)
        window = self.open_window()
        window.team_menu("Down", "Return")
        window.choose_folder(self.local)
        line = until(lambda: window.line_of("local.txt"), "the hold in the added folder")
        self.assertEqual(line[6], self.local)
        remembered = os.path.join(self.mine.folder, "team-folders.txt")
        self.assertEqual(read(remembered).splitlines(), [self.local + "/"])

        window.close()
        window = self.open_window()
        until(lambda: window.line_of("local.txt"), "the added folder after a restart")
        # Its second entry opens the folders to take away; the one added is the first.
        window.team_menu("Down", "Down", "Right", "Return")
        until(lambda: window.line_of("local.txt") is None, "the folder taken away")
        self.assertEqual(read(remembered), "")

    def test_waits_end_with_the_take_in_once_the_colleague_gives_the_file_back_even_after_a_restart(self):
        first, second = self.shared("first.txt"), self.shared("second.txt")
        self.run_ok(self.colleague, "take-in", first, second)
        window = self.open_window()
        window.hand(first, second)
        answered = window.answer_boxes(6)
        self.assertEqual([press for _, press in answered].count("OK"), 4, answered)
        until(lambda: all(window.line_of(n) and window.line_of(n)[5] == WAITED
                          for n in ("first.txt", "second.txt")), "both files waited for")
        self.assertEqual(read(os.path.join(self.mine.folder, "waits.txt")).split(),
                         [first, second])

        self.run_ok(self.colleague, "return", "first.txt")
        until(lambda: "first.txt" in window.own_rows(), "the take-in of the file given back")
        until(lambda: window.status() == taken_in_line("first.txt"), "the window's news")
        until(lambda: any(body.startswith("first.txt") for body in self.notices.bodies),
              "the desktop's notification")
        self.assertEqual(read(record_of(first)).split(",")[1], "root")

        window.close()
        window = self.open_window()
        until(lambda: window.line_of("second.txt") and window.line_of("second.txt")[5] == WAITED,
              "the wait after the restart")
        self.run_ok(self.colleague, "discard", "second.txt")
        until(lambda: "second.txt" in window.own_rows(), "the take-in after the restart")
        self.assertEqual(read(os.path.join(self.mine.folder, "waits.txt")), "")

    def test_of_the_window_and_a_terminal_that_wait_for_one_file_exactly_one_gets_it(self):
        path = self.shared("plan.txt")
        self.run_ok(self.colleague, "take-in", path)
        window = self.open_window()
        window.hand(path)
        window.answer_boxes(3)
        until(lambda: window.line_of("plan.txt") and window.line_of("plan.txt")[5] == WAITED,
              "the window's wait")
        said = os.path.join(self.root, "terminal-said")
        with open(said, "wb") as err:
            terminal = subprocess.Popen(self.third.command("--yes", "take-in", "--wait", path),
                                        cwd=self.third.folder, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=err)
        self.addCleanup(lambda: terminal.poll() is None and terminal.kill())
        until(lambda: "空くのを待っています" in read(said), "the terminal's wait")

        self.run_ok(self.colleague, "return", "plan.txt")
        winner = until(lambda: read(record_of(path)).split(",")[1]
                       if os.path.exists(record_of(path)) else None, "a winner")
        if winner == "root":
            until(lambda: "plan.txt" in window.own_rows(), "the window's take-in")
            until(lambda: "root" in read(said).split("plan.txt")[-1], "the loser naming the winner")
            self.assertIsNone(terminal.poll(), "the terminal waits on")
            self.assertNotIn("plan.txt", self.third.rows())
        else:
            self.assertEqual(winner, self.third.login)
            self.assertEqual(terminal.wait(timeout=HANG), 0)
            until(lambda: self.third.login in window.status(), "the window naming the winner")
            self.assertEqual(window.line_of("plan.txt")[5], WAITED)
            self.assertNotIn("plan.txt", window.own_rows())
        print("two waiters: the %s got the file" % ("window" if winner == "root" else "terminal"))


if __name__ == "__main__":
    DESK, holders_test.CLI, holders_test.SLOW_SHARE = sys.argv[1:4]
    NOTICES = NotificationService()
    unittest.main(argv=sys.argv[:1], verbosity=2)
