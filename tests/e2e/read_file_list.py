#!/usr/bin/python3
"""Prints the names in the first column of the file list 列表框 of the running program, one per
line, read through the accessibility bus. Waits up to 20 s until at least MIN rows are there.
Usage: read_file_list.py APP_NAME MIN"""
import sys
import time

import pyatspi


def find(node, predicate, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if predicate(node):
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), predicate, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def names_in_list(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    app = find(desktop, lambda n: n.getRole() == pyatspi.ROLE_APPLICATION and app_name in (n.name or ""))
    table = find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE)
    if table is None:
        return []
    cells = table.queryTable()
    names = []
    for row in range(cells.nRows):
        cell = cells.getAccessibleAt(row, 0)
        if cell is not None:
            names.append(cell.name)
    return names


def main():
    app_name, wanted = sys.argv[1], int(sys.argv[2])
    names = []
    for _ in range(100):
        names = names_in_list(app_name)
        if len(names) >= wanted:
            break
        time.sleep(0.2)
    for name in names:
        print(name)


main()
