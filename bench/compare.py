#!/usr/bin/env python3
"""Runs the main road against the tools a user would pick instead and prints one table.

    compare.py BENCH_DIR WORK_DIR [--rounds N] [--scale] [--scale-rounds N] [--tmpfs]

BENCH_DIR holds the bench_* programs of a Release build; the fixtures are made in WORK_DIR (the
caller removes it; --tmpfs says it is in memory, which sets the goals meant for memory). Each
measurement runs N times, ours and the peers in the same round, and the sides take turns at going
first from round to round: neither always meets what the one before left behind (freed memory,
caches, a warm folder). The table shows medians, the CPU time (user + system) beside the wall time
where a side reports it, and, where both sides ran every round, the smallest ratio of a round, the
quartiles of those ratios and the largest. A goal is met when three rounds in four meet it (the
upper quartile of the round ratios), missed when three in four miss it, and "unsure" in between:
on a busy machine a verdict then moves to "unsure" rather than from met to missed. Our
programs time the operation inside the process (the program is already running when a user starts
it); the peers are timed as the whole command a user would type, except mutagen, whose loop is
timed inside Python (interpreter start-up left out), and TagLib's, timed inside its program.
--scale adds a folder of 1,000,000 files: time and peak memory of load, preview, execute and
undo, and the keystroke to a painted preview at that size.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import time

LIST_FILES = 100_000
SCALE_FILES = 1_000_000
KEYSTROKES = 20  # keys typed a round of the keystroke measurement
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


def children_cpu():
    """User + system seconds of the children this process has waited for."""
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_with_cpu(args, cwd=None, stdin_text=None, env=None):
    """Runs a command to its end and returns (wall seconds, CPU seconds of the whole command,
    stdout); fails the table on an error. The commands run one at a time, so the children's CPU
    time that grew meanwhile is this command's."""
    cpu = children_cpu()
    start = time.perf_counter()
    done = subprocess.run(args, cwd=cwd, input=stdin_text, env=env, text=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    cpu = children_cpu() - cpu
    if done.returncode != 0:
        fail(f"{' '.join(args[:3])} ... failed ({done.returncode}): {done.stderr.strip()[:400]}")
    return seconds, cpu, done.stdout


def run(args, cwd=None, stdin_text=None, env=None):
    """Runs a command to its end and returns (wall seconds, stdout); fails the table on an error."""
    seconds, _, out = run_with_cpu(args, cwd, stdin_text, env)
    return seconds, out


def in_turn(sides, r):
    """The sides of a row in the order they go in round r (from 1): each goes first in turn."""
    shift = (r - 1) % len(sides)
    return sides[shift:] + sides[:shift]


def fields(line):
    """key=value pairs of a bench program's line."""
    return {k: float(v) for k, v in (item.split("=", 1) for item in line.split())}


def names_starting(folder, prefix):
    return sorted(n for n in os.listdir(folder) if n.startswith(prefix))


def verdict(limit, ratios, ratio):
    """Whether a ratio goal is met: by the round ratios where there are enough of them (three
    rounds in four must meet it, or miss it), else by the ratio of the medians."""
    if ratio is None:
        return "not measured"
    if len(ratios) >= 4:
        q1, _, q3 = statistics.quantiles(ratios, n=4, method="inclusive")
        if q3 <= limit:
            return "yes"
        if q1 > limit:
            return "NO"
        return "unsure (goal inside q1–q3)"
    return "yes" if ratio <= limit else "NO"


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, ours, peer_name, peer, goal=None, unit="s", cpu=None):
        """goal: ('ratio', limit) for ours/peer <= limit, ('below', limit) for ours < limit.
        cpu: (ours, peer), the CPU seconds (user + system) of the same rounds; either may be empty."""
        if not ours:
            return
        med = statistics.median(ours)
        peer_med = statistics.median(peer) if peer else None
        ratio = med / peer_med if peer_med else None
        spread = "—"
        ratios = []
        if peer and len(peer) == len(ours) and len(ours) > 1:
            ratios = sorted(o / p for o, p in zip(ours, peer))
            # The quartiles tell a ratio of 1.05 from one of 1.15 where single rounds stray.
            q1, q2, q3 = statistics.quantiles(ratios, n=4, method="inclusive")
            spread = f"{ratios[0]:.2f} / {q1:.2f} / {q2:.2f} / {q3:.2f} / {ratios[-1]:.2f}"
        met = "—"
        goal_text = "—"
        if goal and goal[0] == "ratio":
            goal_text = f"≤ {goal[1]}"
            met = verdict(goal[1], ratios, ratio)
        elif goal and goal[0] == "below":
            goal_text = f"< {goal[1]:g} {unit}"
            met = "yes" if med < goal[1] else "NO"
        fmt = (lambda v: f"{v:.3f} s") if unit == "s" else (lambda v: f"{v:.3f} ms") if unit == "ms" \
            else (lambda v: f"{v:.1f} {unit}")
        self.rows.append([what, fmt(med), f"{peer_name}: {fmt(peer_med)}" if peer else "—",
                          f"{ratio:.2f}" if ratio is not None else "—", spread, cpu_text(cpu, fmt), goal_text, met])

    def print(self):
        header = ["measurement", "ours (median)", "peer (median, same run)", "ours/peer",
                  "round ratios min / q1 / median / q3 / max", "CPU user+sys, ours / peer (medians)", "goal",
                  "met?"]
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def cpu_text(cpu, fmt):
    """The medians of both sides' CPU times and their ratio; "—" for a side that has none."""
    if not cpu or not (cpu[0] or cpu[1]):
        return "—"
    ours, peer = (statistics.median(side) if side else None for side in cpu)
    text = " / ".join(fmt(v) if v is not None else "—" for v in (ours, peer))
    return text + (f" ({ours / peer:.2f})" if ours is not None and peer else "")


class Tools:
    """The programs of one run: ours from the build, the peers where installed."""

    def __init__(self, bench_dir):
        self.bench_dir = bench_dir
        self.perl_rename = shutil.which("file-rename")
        self.kid3 = shutil.which("kid3-cli")
        self.python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
        self.mutagen = subprocess.run([self.python, "-c", "import mutagen"], capture_output=True).returncode == 0
        self.taglib = os.path.exists(self.ours("taglib_peer"))

    def ours(self, name):
        return os.path.join(self.bench_dir, "bench_" + name)

    def missing(self):
        return [name for name, there in (("perl rename (package rename)", self.perl_rename),
                                         ("mutagen (python3-mutagen)", self.mutagen), ("kid3-cli", self.kid3),
                                         ("TagLib (libtag1-dev)", self.taglib))
                if not there]


def find_command(listing):
    return ["find", listing, "-maxdepth", "1", "-printf", r"%s %T@ %p\n"]


def measure_round(tools, t, listing, mp3s, r):
    """One round of every row; in each row the sides take turns at going first (in_turn)."""
    def load(key, *columns):
        return lambda: t[key].append(fields(run([tools.ours("road_load"), listing, *columns])[1])["seconds"])

    def find(key):
        def side():
            seconds, cpu, _ = run_with_cpu(find_command(listing))
            t[key].append(seconds)
            t[key + "_cpu"].append(cpu)
        return side

    def load_every_column():
        values = fields(run([tools.ours("road_load"), listing])[1])
        t["load"].append(values["seconds"])
        t["peak"].append(values["peak_kb"] / 1024)
        t["before"].append(values["before_kb"] / 1024)

    def load_under_view():
        values = fields(run([tools.ours("road_load"), listing, "--view"],
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))[1])
        t["view"].append(values["seconds"])
        t["view_cpu"].append(values["cpu_seconds"])
        t["view_peak"].append(values["peak_kb"] / 1024)
        t["view_before"].append(values["before_kb"] / 1024)

    for sides in ([load_every_column, find("find")], [load("load_fresh", "--columns", "fresh"), find("find_fresh")],
                  [load("load_attr", "--columns", "fresh+attributes"), find("find_attr")],
                  [load_under_view, find("find_view")]):
        for side in in_turn(sides, r):
            side()

    say("keystrokes")
    keys = fields(run([tools.ours("keystroke_preview"), listing, str(KEYSTROKES)],
                      env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))[1])
    t["keystroke"].append(keys["median_ms"])
    t["keystroke_cpu"].append(keys["cpu_median_ms"])

    say("renames")
    # Each side renames the 100,000 files and back, so the next one finds the names it expects.
    def ours_side():
        values = fields(run([tools.ours("road_rename"), listing, FORWARD[0], FORWARD[1], FORWARD[3]])[1])
        for key in ("preview", "execute", "undo", "execute_cpu", "undo_cpu"):
            t[key].append(values[key])

    def loop_side():
        loop = lambda way: fields(run([tools.ours("rename_loop"), listing, way[2], way[3]])[1])
        forward, backward = loop(FORWARD), loop(BACKWARD)
        t["loop_fwd"].append(forward["seconds"])
        t["loop_back"].append(backward["seconds"])
        t["loop_fwd_cpu"].append(forward["cpu_seconds"])
        t["loop_back_cpu"].append(backward["cpu_seconds"])

    def perl_side():
        def perl(key, way, *flags):
            seconds, cpu, _ = run_with_cpu([tools.perl_rename, *flags, f"s/{way[0]}/{way[1]}/"], cwd=listing,
                                           stdin_text="\n".join(names_starting(listing, way[2])) + "\n")
            t[key].append(seconds)
            t[key + "_cpu"].append(cpu)
        perl("rename_n", FORWARD, "-n")
        perl("perl_fwd", FORWARD)
        perl("perl_back", BACKWARD)

    for side in in_turn([ours_side, loop_side] + ([perl_side] if tools.perl_rename else []), r):
        side()
        if len(names_starting(listing, FORWARD[2])) != LIST_FILES:
            fail("the rename fixture lost its names")

    say("tags")
    def kid3_side():
        args = [tools.kid3, "-c", "select first", "-c", "get"]
        for _ in range(MP3_FILES - 1):
            args += ["-c", "select next", "-c", "get"]
        seconds, cpu, out = run_with_cpu(args + [mp3s])
        if out.count("File: MPEG") != MP3_FILES:
            fail("kid3-cli did not read every file")
        t["kid3"].append(seconds)
        t["kid3_cpu"].append(cpu)

    sides = [lambda: t["tags"].append(fields(run([tools.ours("tags_read"), mp3s])[1])["seconds"])]
    if tools.taglib:
        sides.append(lambda: t["taglib"].append(fields(run([tools.ours("taglib_peer"), mp3s])[1])["seconds"]))
    if tools.mutagen:
        sides.append(lambda: t["mutagen"].append(float(run([tools.python, "-c", MUTAGEN, mp3s])[1].split()[0])))
    if tools.kid3:
        sides.append(kid3_side)
    for side in in_turn(sides, r):
        side()


def measure_scale_round(tools, t, listing, r):
    """The 1,000,000-file rows: one load, preview, execute and undo with their peaks, the peers."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    def ours_load():
        t["s_load"].append(fields(run([tools.ours("road_load"), listing, "--columns", "fresh"])[1])["seconds"])

    def find_side():
        t["s_find"].append(run(find_command(listing))[0])

    def ours_rename():
        values = fields(run([tools.ours("road_rename"), listing, FORWARD[0], FORWARD[1], FORWARD[3]])[1])
        for key in ("load", "preview", "execute", "undo"):
            t[f"s_{key}_peak"].append(values[f"{key}_peak_kb"] / 1024)
            if key != "load":
                t["s_" + key].append(values[key])

    def loop_side():
        loop = lambda way: fields(run([tools.ours("rename_loop"), listing, way[2], way[3]])[1])["seconds"]
        t["s_loop_fwd"].append(loop(FORWARD))
        t["s_loop_back"].append(loop(BACKWARD))

    for sides in ([ours_load, find_side], [ours_rename, loop_side]):
        for side in in_turn(sides, r):
            side()
    if len(names_starting(listing, FORWARD[2])) != SCALE_FILES:
        fail("the 1,000,000-file fixture lost its names")
    keys = fields(run([tools.ours("keystroke_preview"), listing, str(KEYSTROKES)], env=env)[1])
    t["s_keystroke"].append(keys["median_ms"])
    t["s_keystroke_cpu"].append(keys["cpu_median_ms"])


def build_table(t, tools, tmpfs):
    n = f"{LIST_FILES // 1000},000"
    mp3 = f"{MP3_FILES // 1000},000 MP3"
    table = Table()
    table.add(f"load {n} files, the columns a fresh install shows", t["load_fresh"], "find -printf",
              t["find_fresh"], ("ratio", 1.0), cpu=([], t["find_fresh_cpu"]))
    table.add(f"load {n} files, those and 属性", t["load_attr"], "find -printf", t["find_attr"], ("ratio", 1.3),
              cpu=([], t["find_attr_cpu"]))
    table.add(f"load {n} files into the list model, every column (engines, no window)", t["load"], "find -printf",
              t["find"], ("ratio", 2), cpu=([], t["find_cpu"]))
    table.add(f"load {n} files, real model under a shown view (offscreen)", t["view"], "find -printf",
              t["find_view"], ("ratio", 2), cpu=(t["view_cpu"], t["find_view_cpu"]))
    table.add(f"preview {n} renames, 替换 regex", t["preview"], "rename -n", t["rename_n"], ("ratio", 0.2),
              cpu=([], t["rename_n_cpu"]))
    table.add(f"execute {n} renames", t["execute"], "rename(2) loop", t["loop_fwd"], ("ratio", 1.1 if tmpfs else 1.5),
              cpu=(t["execute_cpu"], t["loop_fwd_cpu"]))
    table.add(f"execute {n} renames", t["execute"], "perl rename", t["perl_fwd"],
              cpu=(t["execute_cpu"], t["perl_fwd_cpu"]))
    table.add(f"undo {n} renames", t["undo"], "rename(2) loop", t["loop_back"], ("ratio", 1.25 if tmpfs else 1.5),
              cpu=(t["undo_cpu"], t["loop_back_cpu"]))
    table.add(f"undo {n} renames", t["undo"], "perl rename back", t["perl_back"],
              cpu=(t["undo_cpu"], t["perl_back_cpu"]))
    table.add("  execute, CPU time of all threads (a loaded machine's waits left out)", t["execute_cpu"], "rename(2) loop",
              t["loop_fwd_cpu"])
    table.add("  undo, CPU time", t["undo_cpu"], "rename(2) loop", t["loop_back_cpu"])
    table.add(f"read tags + MPEG info of {mp3}", t["tags"], "mutagen", t["mutagen"], ("ratio", 0.1))
    if tools.taglib:
        table.add(f"read tags + MPEG info of {mp3}", t["tags"], "TagLib FileRef", t["taglib"], ("ratio", 0.25))
    table.add(f"keystroke to a painted preview, {n} rows (main window, offscreen; median of {KEYSTROKES} keys)",
              t["keystroke"], "", [], None, "ms", cpu=(t["keystroke_cpu"], []))
    table.add(f"  the same, CPU time of all threads (a loaded machine's waits left out)", t["keystroke_cpu"], "", [],
              None, "ms")
    if tools.kid3:
        table.add(f"read tags + MPEG info of {mp3}", t["tags"], "kid3-cli", t["kid3"], cpu=([], t["kid3_cpu"]))
    table.add(f"peak resident, list of {n} rows (engines; {statistics.median(t['before']):.0f} MB before the load)",
              t["peak"], "", [], ("below", 150), "MB")
    table.add(f"peak resident, list of {n} rows under a view ({statistics.median(t['view_before']):.0f} MB before)",
              t["view_peak"], "", [], ("below", 150), "MB")
    if t["s_load"]:
        m = f"{SCALE_FILES // 1_000_000},000,000"
        table.add(f"load {m} files, fresh-install columns", t["s_load"], "find -printf", t["s_find"])
        table.add(f"preview {m} renames", t["s_preview"], "", [])
        table.add(f"execute {m} renames", t["s_execute"], "rename(2) loop", t["s_loop_fwd"])
        table.add(f"undo {m} renames", t["s_undo"], "rename(2) loop", t["s_loop_back"])
        for step in ("load", "preview", "execute", "undo"):
            table.add(f"peak resident after {step}, {m} rows (rename process, every column)", t[f"s_{step}_peak"], "",
                      [], ("below", 300) if step == "undo" else None, "MB")
        table.add(f"keystroke to a painted preview, {m} rows (median of {KEYSTROKES} keys)", t["s_keystroke"], "", [],
                  ("below", 1), "ms")
        table.add("  the same, CPU time of all threads", t["s_keystroke_cpu"], "", [], ("below", 1), "ms")
    return table


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench_dir")
    parser.add_argument("work_dir")
    # Enough rounds for the quartiles of the round ratios to tell 1.05 from 1.15.
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--scale", action="store_true")
    parser.add_argument("--scale-rounds", type=int, default=3)
    parser.add_argument("--tmpfs", action="store_true")
    a = parser.parse_args()
    tools = Tools(a.bench_dir)
    listing = os.path.join(a.work_dir, "list")
    mp3s = os.path.join(a.work_dir, "mp3")

    say(f"fixtures: {LIST_FILES:,} files and {MP3_FILES:,} MP3 files under {a.work_dir}")
    run([tools.ours("road_fixtures"), "list", listing, str(LIST_FILES)])
    run([tools.ours("road_fixtures"), "mp3", mp3s, str(MP3_FILES)])
    run(find_command(listing))  # both read a warm folder
    run([tools.ours("road_load"), listing])

    t = {k: [] for k in ["load", "find", "peak", "before", "load_fresh", "find_fresh", "load_attr", "find_attr",
                         "keystroke", "preview", "rename_n", "execute", "undo", "loop_fwd", "loop_back", "perl_fwd",
                         "find_cpu", "find_fresh_cpu", "find_attr_cpu", "rename_n_cpu", "perl_fwd_cpu",
                         "perl_back_cpu", "kid3_cpu",
                         "execute_cpu", "undo_cpu", "loop_fwd_cpu", "loop_back_cpu",
                         "perl_back", "tags", "mutagen", "kid3", "taglib", "s_load", "s_load_peak", "s_find",
                         "s_preview", "s_execute", "s_undo", "s_preview_peak", "s_execute_peak", "s_undo_peak",
                         "s_loop_fwd", "s_loop_back", "s_keystroke", "keystroke_cpu", "s_keystroke_cpu", "view",
                         "view_cpu", "view_peak", "view_before", "find_view", "find_view_cpu"]}
    for r in range(1, a.rounds + 1):
        say(f"round {r} of {a.rounds}")
        measure_round(tools, t, listing, mp3s, r)
    if a.scale:
        scale = os.path.join(a.work_dir, "scale")
        say(f"scale fixture: {SCALE_FILES:,} files")
        run([tools.ours("road_fixtures"), "list", scale, str(SCALE_FILES)])
        run(find_command(scale))
        shutil.rmtree(listing)  # the 100,000 files are done with; memory for the big folder
        for r in range(1, a.scale_rounds + 1):
            say(f"scale round {r} of {a.scale_rounds}")
            measure_scale_round(tools, t, scale, r)
    for key, values in t.items():
        if values:
            say(f"{key}: " + " ".join(f"{v:.3f}" for v in values))

    print()
    build_table(t, tools, a.tmpfs).print()
    missing = tools.missing()
    print(f"\n{a.rounds} rounds, {os.cpu_count()} cores, fixtures {'in memory (tmpfs)' if a.tmpfs else 'on disk'}, "
          f"load average {os.getloadavg()[0]:.1f} at the end. "
          "Ours is timed inside the program, the peers as the whole command"
          + (" (kid3-cli's start-up and folder reading included)" if tools.kid3 else "")
          + ", mutagen's loop inside Python."
          + (f" Not installed, so not compared: {', '.join(missing)}." if missing else ""))


if __name__ == "__main__":
    main()
