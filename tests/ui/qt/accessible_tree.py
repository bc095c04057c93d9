"""The desk's window as a screen reader sees it: the program runs on the X display in
the current session bus, and its accessible tree is read over AT-SPI.

usage: accessible_tree.py PATH_TO_RUDUVIVE WORKING_FOLDER
"""
import os
import subprocess
import sys
import time

import pyatspi

CAPTION = "くぶridarver2.0"
# The names each control must carry, by role; a picture button's description is its
# tooltip without the keys.
BUTTONS = {
    "閉じる": None,
    "元の場所に返す": ("取り込んであるファイルを元の場所に返します", "R"),
    "消去": ("取り込んであるファイルを消去します", "D"),
    "取り込み元のフォルダを開く": ("取り込み元のフォルダを一発で開きます", "F"),
    "バックアップフォルダを開く": ("間違えてファイルが揮発してしまった場合の救済フォルダ", "B"),
    "アプリケーションを指定して開く": ("アプリケーションを指定してファイルを開きます", "W"),
    "バージョン情報": ("くぶridarについて", "A"),
}
LIST_NAME = "取り込んだファイル"
LIST_DESCRIPTION = ("このリストの中にファイルを引っ張って下さい。"
                    "ダブルクリックでファイルが開きます(警告：上書き保存以外はしないで下さい)")
CLOCK_NAME = "現在の日時"


def find_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == CAPTION:
                return window
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        # The rows and cells of the list are not needed, and may be many.
        if child.getRole() not in (pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE,
                                   pyatspi.ROLE_TREE, pyatspi.ROLE_LIST):
            yield from descendants(child)


def key_binding(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return ""
    return " ".join(action.getKeyBinding(i) for i in range(action.nActions))


def main():
    desk, work = sys.argv[1:3]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    desk_process = subprocess.Popen([desk], cwd=work, env=env)
    try:
        window = None
        # Polled until its window is in the tree or the program has ended (CTest's timeout
        # guards against a window that never comes).
        while window is None and desk_process.poll() is None:
            window = find_window()
            if window is None:
                time.sleep(0.1)
        if window is None:
            print("FAIL: the desk's window never appeared in the accessible tree")
            return 1
        controls = list(descendants(window))
        shown = [(c.getRoleName(), c.name, c.description) for c in controls]
        failures = []
        buttons = {c.name: c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        if set(buttons) != set(BUTTONS):
            failures.append(f"buttons named {sorted(buttons)}")
        for name, expected in BUTTONS.items():
            if expected is None or name not in buttons:
                continue
            description, key = expected
            if buttons[name].description != description:
                failures.append(f"{name}: description {buttons[name].description!r}")
            if key not in key_binding(buttons[name]):
                failures.append(f"{name}: key binding {key_binding(buttons[name])!r}")
        lists = [c for c in controls if c.name == LIST_NAME]
        if not lists or lists[0].description != LIST_DESCRIPTION:
            failures.append("no list with its name and description")
        if not any(c.name == CLOCK_NAME and c.getRole() == pyatspi.ROLE_TEXT for c in controls):
            failures.append("no clock with its name")
        if failures:
            print("FAIL:", "; ".join(failures))
            for role, name, description in shown:
                print(f"  {role}: {name!r} {description!r}")
            return 1
        print(f"ok: {len(controls)} accessible controls named")
        return 0
    finally:
        desk_process.terminate()
        desk_process.wait()


if __name__ == "__main__":
    sys.exit(main())
