#!/usr/bin/python3
"""Drives the running program to the boxes of the close test, with the mouse and the keys of
xdotool, reading the windows through the accessibility bus. Exit code 0 when done, 1 when a
control was not found (within 20 s).
Usage: box_driver.py APP_NAME COMMAND [ARG]
  run TEMPLATE       chooses 常用, types TEMPLATE as the text to append and presses 执行
  press NAME         presses the shown button NAME of the main window (撤销)
  answer TITLE NAME  presses the button NAME of the box titled TITLE"""
import subprocess
import sys

import pyatspi

from atspi_kit import application, click, find, wait_for


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def button(root, name):
    return find(root, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name and showing(n))


def main():
    app_name, command = sys.argv[1], sys.argv[2]
    app = wait_for("the program", lambda: application(app_name))
    if command == "run":
        click(wait_for("the function tree's item 常用", lambda: find(
            app, lambda n: n.name == "常用" and n.getRole() == pyatspi.ROLE_TABLE_CELL)))
        edit = wait_for("the box 附加内容", lambda: find(
            app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.description == "要附加的字符" and showing(n)))
        click(edit)
        subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "5", sys.argv[3]], check=True)
        click(wait_for("the button 执行", lambda: button(app, "执行")))
    elif command == "press":
        click(wait_for("the button " + sys.argv[3], lambda: button(app, sys.argv[3])))
    elif command == "answer":
        title, name = sys.argv[3], sys.argv[4]
        box = wait_for("the box " + title, lambda: find(
            app, lambda n: n.name == title and n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT,
                                                               pyatspi.ROLE_FRAME)))
        click(wait_for("the button " + name + " of " + title, lambda: button(box, name)))


main()
