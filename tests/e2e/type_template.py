#!/usr/bin/python3
"""Chooses 常用 in the function tree of the running program, types a template into its box
附加内容 (found by its tip "要附加的字符") with real key presses, and waits up to 20 s until every
file row of the list 列表框 shows a text in its 预览 cell and that column is visible. The mouse
and the keys go through xdotool; the window is read through the accessibility bus.
Prints one line per file row: "name<TAB>preview<TAB>width of the 预览 cell".
Exit code 0 when the column was filled and visible, 1 otherwise.
Usage: type_template.py APP_NAME TEXT"""
import subprocess
import sys
import time

import pyatspi

from atspi_kit import application, click, find, wait_for


def preview_rows(app):
    table = find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE)
    if table is None:
        return []
    cells = table.queryTable()
    rows = []
    for row in range(cells.nRows):
        name = cells.getAccessibleAt(row, 0)
        preview = cells.getAccessibleAt(row, 1)
        if name is None or preview is None or name.name == "..":
            continue
        width = preview.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width
        rows.append((name.name, preview.name or "", width))
    return rows


def main():
    app_name, text = sys.argv[1], sys.argv[2]
    app = wait_for("the program", lambda: application(app_name))
    click(wait_for("the function tree's item 常用", lambda: find(
        app, lambda n: n.name == "常用" and n.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM,
                                                            pyatspi.ROLE_LIST_ITEM))))
    edit = wait_for("the box 附加内容", lambda: find(
        app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.description == "要附加的字符"
        and n.getState().contains(pyatspi.STATE_SHOWING)))
    click(edit)
    # Keys go to whatever holds the focus: on a loaded machine the click may not have been handled yet.
    wait_for("the focus in the box 附加内容",
             lambda: True if edit.getState().contains(pyatspi.STATE_FOCUSED) else None)
    subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)

    rows = []
    for _ in range(100):
        rows = preview_rows(app)
        if rows and all(preview and width > 10 for _, preview, width in rows):
            break
        time.sleep(0.2)
    for name, preview, width in rows:
        print("%s\t%s\t%d" % (name, preview, width))
    filled = rows and all(preview and width > 10 for _, preview, width in rows)
    if not filled:
        print("the box 附加内容 holds: %r" % edit.queryText().getText(0, -1))
    sys.exit(0 if filled else 1)


main()
