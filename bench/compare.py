#!/usr/bin/env python3
"""Runs the main road against the tools a user would pick instead and prints one table.

    compare.py BENCH_DIR WORK_DIR [--rounds N]

BENCH_DIR holds the bench_* programs of a Release build; the fixtures are made in WORK_DIR (the
caller removes it). Each measurement runs N times, ours and the peer's alternating in the same
run; the table shows medians. Our programs time the operation inside the process (the program is
already running when a user starts it); the peers are timed as the whole command a user would
type, except mutagen, whose loop is timed inside Python (interpreter start-up left out).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

LIST_FILES = 100_000
MP3_FILES = 10_000
# The same rename for every tool: "file 123.txt" becomes "doc_123.txt" and back.
FORWARD = (r"^file (\d+)", "doc_$1", "file ", "doc_")
BACKWARD = (r"^doc_(\d+)", "file $1", "doc_", "file ")

MUTAGEN = r"""
import os, sys, time
from mutagen.mp3 import MP3
folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if n.endswith('.mp3'))
start = time.perf_counter()
total = 0
for n in names:
    f = MP3(os.path.join(folder, n))
    total += len(str(f.get('TIT2', ''))) + int(f.info.length * 1000) + f.info.bitrate
print(time.perf_counter() - start, len(names), total)
"""


STARTED = time.perf_counter()


def say(message):
    print(f"[{time.perf_counter() - STARTED:6.1f} s] {message}", file=sys.stderr, flush=True)


def fail(message):
    sys.exit("bench: " + message)


def run(args, cwd=None, stdin_text=None, env=None):
    """Runs a command to its end and returns (wall seconds, stdout); fails the table on an error."""
    start = time.perf_counter()
    done = subprocess.run(args, cwd=cwd, input=stdin_text, env=env, text=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        fail(f"{' '.join(args[:3])} ... failed ({done.returncode}): {done.stderr.strip()[:400]}")
    return seconds, done.stdout


def fields(line):
    """key=value pairs of a bench program's line."""
    return {k: float(v) for k, v in (item.split("=", 1) for item in line.split())}


def names_starting(folder, prefix):
    return sorted(n for n in os.listdir(folder) if n.startswith(prefix))


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, ours, peer_name, peer, goal=None, unit="s"):
        """goal: ('ratio', limit) for ours/peer <= limit, ('below', limit) for ours < limit."""
        med = statistics.median(ours)
        peer_med = statistics.median(peer) if peer else None
        ratio = med / peer_med if peer_med else None
        met = "—"
        goal_text = "—"
        if goal and goal[0] == "ratio":
            goal_text = f"≤ {goal[1]}"
            met = "not measured" if ratio is None else "yes" if ratio <= goal[1] else "NO"
        elif goal and goal[0] == "below":
            goal_text = f"< {goal[1]:g} {unit}"
            met = "yes" if med < goal[1] else "NO"
        fmt = (lambda v: f"{v:.3f} s") if unit == "s" else (lambda v: f"{v:.1f} {unit}")
        self.rows.append([what, fmt(med), f"{peer_name}: {fmt(peer_med)}" if peer else "—",
                          f"{ratio:.2f}" if ratio is not None else "—", goal_text, met])

    def print(self):
        header = ["measurement", "ours (median)", "peer (median, same run)", "ours/peer", "goal", "met?"]
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


class Tools:
    """The programs of one run: ours from the build, the peers where installed."""

    def __init__(self, bench_dir):
        self.bench_dir = bench_dir
        self.perl_rename = shutil.which("file-rename")
        self.kid3 = shutil.which("kid3-cli")
        self.python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
        self.mutagen = subprocess.run([self.python, "-c", "import mutagen"], capture_output=True).returncode == 0

    def ours(self, name):
        return os.path.join(self.bench_dir, "bench_" + name)

    def missing(self):
        return [name for name, there in (("perl rename (package rename)", self.perl_rename),
                                         ("mutagen (python3-mutagen)", self.mutagen), ("kid3-cli", self.kid3))
                if not there]


def find_command(listing):
    return ["find", listing, "-maxdepth", "1", "-printf", r"%s %T@ %p\n"]


def measure_round(tools, t, listing, mp3s):
    load = fields(run([tools.ours("road_load"), listing])[1])
    t["load"].append(load["seconds"])
    t["peak"].append(load["peak_kb"] / 1024)
    t["before"].append(load["before_kb"] / 1024)
    t["find"].append(run(find_command(listing))[0])

    say("renames")
    ours = fields(run([tools.ours("road_rename"), listing, FORWARD[0], FORWARD[1], FORWARD[3]])[1])
    for key in ("preview", "execute", "undo"):
        t[key].append(ours[key])
    loop = lambda way: fields(run([tools.ours("rename_loop"), listing, way[2], way[3]])[1])["seconds"]
    t["loop_fwd"].append(loop(FORWARD))
    t["loop_back"].append(loop(BACKWARD))
    if tools.perl_rename:
        perl = lambda way, *flags: run([tools.perl_rename, *flags, f"s/{way[0]}/{way[1]}/"], cwd=listing,
                                       stdin_text="\n".join(names_starting(listing, way[2])) + "\n")[0]
        t["rename_n"].append(perl(FORWARD, "-n"))
        t["perl_fwd"].append(perl(FORWARD))
        t["perl_back"].append(perl(BACKWARD))
    if len(names_starting(listing, FORWARD[2])) != LIST_FILES:
        fail("the rename fixture lost its names")

    say("tags")
    t["tags"].append(fields(run([tools.ours("road_tags"), mp3s])[1])["seconds"])
    if tools.mutagen:
        t["mutagen"].append(float(run([tools.python, "-c", MUTAGEN, mp3s])[1].split()[0]))
    if tools.kid3:
        args = [tools.kid3, "-c", "select first", "-c", "get"]
        for _ in range(MP3_FILES - 1):
            args += ["-c", "select next", "-c", "get"]
        seconds, out = run(args + [mp3s])
        if out.count("File: MPEG") != MP3_FILES:
            fail("kid3-cli did not read every file")
        t["kid3"].append(seconds)


def build_table(t, view, tools):
    n = f"{LIST_FILES // 1000},000"
    mp3 = f"{MP3_FILES // 1000},000 MP3"
    table = Table()
    table.add(f"load {n} files into the list model (engines, no window)", t["load"], "find -printf", t["find"],
              ("ratio", 2))
    table.add(f"load {n} files, real model under a shown view (offscreen, once)", [view["seconds"]],
              "find -printf", t["find"], ("ratio", 2))
    table.add(f"preview {n} renames, 替换 regex", t["preview"], "rename -n", t["rename_n"], ("ratio", 0.5))
    table.add(f"execute {n} renames", t["execute"], "rename(2) loop", t["loop_fwd"], ("ratio", 1.5))
    table.add(f"execute {n} renames", t["execute"], "perl rename", t["perl_fwd"])
    table.add(f"undo {n} renames", t["undo"], "rename(2) loop", t["loop_back"], ("ratio", 1.5))
    table.add(f"undo {n} renames", t["undo"], "perl rename back", t["perl_back"])
    table.add(f"read tags + MPEG info of {mp3}", t["tags"], "mutagen", t["mutagen"], ("ratio", 0.1))
    if tools.kid3:
        table.add(f"read tags + MPEG info of {mp3}", t["tags"], "kid3-cli", t["kid3"])
    table.add(f"peak resident, list of {n} rows (engines; {statistics.median(t['before']):.0f} MB before the load)",
              t["peak"], "", [], ("below", 150), "MB")
    table.add(f"peak resident, list of {n} rows under a view (once; {view['before_kb'] / 1024:.0f} MB before)",
              [view["peak_kb"] / 1024], "", [], ("below", 150), "MB")
    return table


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench_dir")
    parser.add_argument("work_dir")
    parser.add_argument("--rounds", type=int, default=5)
    a = parser.parse_args()
    tools = Tools(a.bench_dir)
    listing = os.path.join(a.work_dir, "list")
    mp3s = os.path.join(a.work_dir, "mp3")

    say(f"fixtures: {LIST_FILES:,} files and {MP3_FILES:,} MP3 files under {a.work_dir}")
    run([tools.ours("road_fixtures"), "list", listing, str(LIST_FILES)])
    run([tools.ours("road_fixtures"), "mp3", mp3s, str(MP3_FILES)])
    run(find_command(listing))  # both read a warm folder
    run([tools.ours("road_load"), listing])

    t = {k: [] for k in ["load", "find", "peak", "before", "preview", "rename_n", "execute", "undo", "loop_fwd",
                         "loop_back", "perl_fwd", "perl_back", "tags", "mutagen", "kid3"]}
    for r in range(1, a.rounds + 1):
        say(f"round {r} of {a.rounds}")
        measure_round(tools, t, listing, mp3s)
    say("load under a view")
    view = fields(run([tools.ours("road_load"), listing, "--view"],
                      env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))[1])
    for key, values in t.items():
        if values:
            say(f"{key}: " + " ".join(f"{v:.3f}" for v in values))

    print()
    build_table(t, view, tools).print()
    missing = tools.missing()
    print(f"\n{a.rounds} rounds, {os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f} at the end. "
          "Ours is timed inside the program, the peers as the whole command"
          + (" (kid3-cli's start-up and folder reading included)" if tools.kid3 else "")
          + ", mutagen's loop inside Python."
          + (f" Not installed, so not compared: {', '.join(missing)}." if missing else ""))


if __name__ == "__main__":
    main()
