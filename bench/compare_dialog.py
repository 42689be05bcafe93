#!/usr/bin/env python3
"""The folder dialog on a big folder against the program's own directory tree and file list, for
scripts/bench.sh; prints one table.

    compare_dialog.py BENCH_DIR WORK_DIR [--rounds N] [--count N]

A folder of N sub-folders (100,000 by default; every 10th with a folder inside, every other name
Chinese) and a folder of N files are made in WORK_DIR (the caller removes it). Each round runs
bench_folder_dialog's dialog and tree sides, and its file dialog beside bench_road_load under a
shown view (the list's load of the same files, the columns a fresh install shows), each in a
process of its own, the sides taking turns at going first. Every figure is the time the UI thread
is held, repaint included. The goal of each dialog row is 1.5 times the tree's or the list's time
(met when three rounds in four meet it), and at most 300 MB more resident memory than before the
dialog opened.
"""

import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import Table, fail, fields, in_turn, run, say  # noqa: E402

OFFSCREEN = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench_dir")
    parser.add_argument("work_dir")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--count", type=int, default=100_000)
    a = parser.parse_args()
    ours = lambda name: os.path.join(a.bench_dir, "bench_" + name)
    work = os.path.abspath(a.work_dir)  # the tree goes to a whole path
    folders = os.path.join(work, "folders")
    files = os.path.join(work, "files")
    say(f"fixtures: {a.count:,} folders and {a.count:,} files under {a.work_dir}")
    run([ours("folder_dialog"), "folders", folders, str(a.count)])
    run([ours("road_fixtures"), "list", files, str(a.count)])

    t = {}

    def note(side, line):
        for key, value in fields(line).items():
            t.setdefault(f"{side}_{key}", []).append(value)

    def side(mode, folder):
        def go():
            values = run([ours("folder_dialog"), mode, folder], env=OFFSCREEN)[1]
            note(mode, values)
            if fields(values)["items"] < a.count:
                fail(f"the {mode} side shows {fields(values)['items']:.0f} items of {a.count}")
        return go

    def list_side():
        values = fields(run([ours("road_load"), files, "--view", "--columns", "fresh"], env=OFFSCREEN)[1])
        t.setdefault("list_ms", []).append(values["seconds"] * 1000)
        t.setdefault("list_growth_mb", []).append((values["peak_kb"] - values["before_kb"]) / 1024)

    run(["find", folders, files, "-maxdepth", "1", "-printf", "%y"])  # every side reads warm folders
    for r in range(1, a.rounds + 1):
        say(f"round {r} of {a.rounds}")
        for sides in ([side("dialog", folders), side("tree", folders)], [side("files", files), list_side]):
            for go in in_turn(sides, r):
                go()
    for key, values in t.items():
        say(f"{key}: " + " ".join(f"{v:.1f}" for v in values))

    n = f"{a.count:,}"
    growth = lambda s: [(p - b) / 1024 for p, b in zip(t[f"{s}_peak_kb"], t[f"{s}_rss_before_kb"])]
    kept = lambda s: [(c - b) / 1024 for c, b in zip(t[f"{s}_rss_closed_kb"], t[f"{s}_rss_before_kb"])]
    table = Table()
    # Opening builds the dialog's window, where the tree's side builds its roots in a bare tree
    # widget: shown, with no goal.
    table.add("folder dialog: opened on the big folder's folder (window built)", t["dialog_open_ms"],
              "directory tree, roots built", t["tree_open_ms"], None, "ms")
    for step, what in (("unfold", f"unfold a folder of {n} folders"), ("select", "select its last child"),
                       ("f5", "F5, nothing changed"),
                       ("preset", "a new dialog on its last child (the tree: to that path)")):
        table.add(f"folder dialog: {what}", t[f"dialog_{step}_ms"], "directory tree", t[f"tree_{step}_ms"],
                  ("ratio", 1.5), "ms")
    table.add("folder dialog: F5, a folder made and one removed", t["dialog_f5_changed_ms"], "directory tree 刷新",
              t["tree_f5_ms"], ("ratio", 1.5), "ms")
    table.add(f"file dialog on {n} files (直接选择多个文件)", t["files_open_ms"], "list load under a view",
              t["list_ms"], ("ratio", 1.5), "ms")
    table.add(f"folder dialog: resident memory, peak above before it opened", growth("dialog"),
              "directory tree", growth("tree"), ("below", 300), "MB")
    table.add("folder dialog: resident memory kept after it closed", kept("dialog"), "", [], None, "MB")
    table.add(f"file dialog: resident memory, peak above before it opened", growth("files"), "list load",
              t["list_growth_mb"], ("below", 300), "MB")
    table.add("file dialog: resident memory kept after it closed", kept("files"), "", [], None, "MB")
    print()
    table.print()
    print(f"\n{a.rounds} rounds, {os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f} at the end; "
          f"resident memory before the dialog opened: {statistics.median(t['dialog_rss_before_kb']) / 1024:.0f} MB.")


if __name__ == "__main__":
    main()
