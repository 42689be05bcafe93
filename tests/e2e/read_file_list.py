#!/usr/bin/python3
"""Prints the names in the first column of the file list 列表框 of the running program, one per
line, read through the accessibility bus. Waits up to 20 s until at least MIN rows are there.
Usage: read_file_list.py APP_NAME MIN"""
import sys
import time

import pyatspi

from atspi_kit import application, find


def names_in_list(app_name):
    app = application(app_name)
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
