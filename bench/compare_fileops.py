#!/usr/bin/env python3
"""Runs the file-operation columns against the command-line tools that do the same work and prints
one table.

    compare_fileops.py BENCH_DIR WORK_DIR [--rounds N] [--pictures N] [--picture-rounds N]
                       [--baseline DIR] [--rows ROW,...]

BENCH_DIR holds the bench_* programs of a Release build; the fixtures are made in WORK_DIR (the
caller removes it). Each measurement runs N times, ours and the peer's in the same round, and the
sides take turns at going first from round to round: neither always meets what the one before
left behind (freed memory, caches, a warm folder). The table gives each row's ratio of medians and
the spread of the ratios of single rounds (smallest, quartiles, largest), so that a ratio of 1.05
is told from one of 1.15. Ours (bench_fileop_columns) is one execution of the column over a
folder loaded into the list model, timed inside the program; the peers are timed as the whole
command, except the utimensat loop, timed inside its program. The same work on both sides:

- 文本: "alpha" becomes "omega" in 10,000 UTF-8 files of about 1 KB; the peer is one
  `sed -i` process over all the files (their names as arguments), turning "omega" back (the one
  that goes second turns back what the first wrote).
- 文本 and its undo: "alpha" becomes "omega", then undo puts the files back, in 10,000 files of
  about 1 KB and in 1,000 files of 192 KiB; the peers are `sed -i` for the execution and, for the
  undo, a loop that puts back saved copies of the files with their times (bench_restore_loop,
  timed inside its program). The goals are those of the undo guards: within 1.1 times the ratios
  the program had before it checked what a run left. With --baseline DIR (a Release build of that
  program's bench_fileop_columns, see scripts/bench-fileops.sh --baseline) that program runs the
  same rounds (the two taking turns at going first), each followed by the same peers, and the
  goals are 1.1 times its ratios of this run.
- 时间: the modified time of 100,000 files set to 2020-01-01 00:00, each side starting from files
  that have another; the peer a utimensat loop. With --baseline also against that program.
- 分割/合并: a 1 GiB file into 10 parts, then the parts into one file; `split -n 10`, `cat`.
- 密钥: DES (ECB, PKCS#5 padding) over 256 MiB; `openssl enc -des-ecb` (legacy provider).
- 图片: JPEGs of 4000 × 3000 scaled to 50 % in place; `mogrify -resize 50%`. --pictures sets
  how many (500 by default) and --picture-rounds how many rounds they get (the rest are long).

--rows runs only some of them (every one by default): text, text-undo, time, split-merge, des,
pictures; only their fixtures are made.
"""

import argparse
import collections
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import Table, children_cpu, fail, fields, in_turn, run, run_with_cpu, say  # noqa: E402

TEXT_FILES = 10_000
# Fewer files take the utimensat loop 10 to 20 ms, and single rounds scatter far too wide.
TIME_FILES = 100_000
BIG_TEXT_FILES = 1_000
BIG_TEXT_KIB = 192
# 1.1 times the ratios the program had before undo checked what a run left (commit 049e964, its
# bench_fileop_columns run against the same peers interleaved with today's, 11 rounds, medians on
# /dev/shm): 0.736, 3.97, 0.941 and 0.419.
SMALL_EXECUTE_GOAL = 0.81
SMALL_UNDO_GOAL = 4.37
BIG_EXECUTE_GOAL = 1.04
BIG_UNDO_GOAL = 0.46
BIG_MIB = 1024
DES_MIB = 256
DES_KEY = "abc"
DES_KEY_HEX = "6162630000000000"  # the key's bytes filled up with zeros, as the column keys DES
PICTURE = (4000, 3000)


def file_paths(folder):
    return sorted(os.path.join(folder, n) for n in os.listdir(folder))


def ours(bench_dir, t, key, *args):
    """One execution of bench_fileop_columns: its seconds go to t[key], its CPU seconds to t[key_cpu]."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    values = fields(run([os.path.join(bench_dir, "bench_fileop_columns"), *args], env=env)[1])
    t[key].append(values["seconds"])
    t[key + "_cpu"].append(values["cpu"])


def peer(t, key, args, cwd=None):
    """A peer's whole command: its wall and CPU seconds go to t[key] and t[key_cpu]."""
    seconds, cpu, _ = run_with_cpu(args, cwd=cwd)
    t[key].append(seconds)
    t[key + "_cpu"].append(cpu)


def loop_program(t, key, program, *args):
    """One of our loops of plain system calls, timed inside: seconds and cpu of its line."""
    values = fields(run([program, *args])[1])
    t[key].append(values["seconds"])
    t[key + "_cpu"].append(values["cpu"])


def clear(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)


def copy_pictures(master, folder, count):
    clear(folder)
    for i in range(count):
        shutil.copyfile(master, os.path.join(folder, f"photo{i:03}.jpg"))


def picture_size(path):
    return run(["identify", "-format", "%wx%h", path])[1].strip()


def same_bytes(a, b):
    return subprocess.run(["cmp", "-s", a, b]).returncode == 0


ROWS = ("text", "text-undo", "time", "split-merge", "des", "pictures")


class Fixtures:
    def __init__(self, bench_dir, work, pictures, rows):
        make = lambda *args: run([os.path.join(bench_dir, "bench_fileop_fixtures"), *args],
                                 env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        self.text = os.path.join(work, "text")
        self.big_text = os.path.join(work, "big_text")
        self.big = os.path.join(work, "big.bin")
        self.des_master = os.path.join(work, "des.bin")
        self.picture = os.path.join(work, "master.jpg")
        self.pictures = pictures
        self.times = os.path.join(work, "times")
        if "text" in rows or "text-undo" in rows:
            make("text", self.text, str(TEXT_FILES))
        if "time" in rows:
            make("text", self.times, str(TIME_FILES))
        if "text-undo" in rows:
            make("text", self.big_text, str(BIG_TEXT_FILES), str(BIG_TEXT_KIB))
        if "split-merge" in rows:
            make("bytes", self.big, str(BIG_MIB))
        if "des" in rows:
            make("bytes", self.des_master, str(DES_MIB))
        if "pictures" in rows:
            make("jpeg", self.picture, str(PICTURE[0]), str(PICTURE[1]))
        for name in ("split", "peer_split", "des", "peer_des", "pictures"):
            clear(os.path.join(work, name))
        self.work = work


def text_round(bench_dir, fx, t, r):
    """文本 and sed -i over the same files: the first turns "alpha" into "omega", the second back."""
    names = sorted(os.listdir(fx.text))
    words = ["alpha", "omega"]

    def ours_side():
        ours(bench_dir, t, "text", "text", fx.text, *words)

    def sed_side():
        peer(t, "sed", ["sed", "-i", f"s/{words[0]}/{words[1]}/g", *names], cwd=fx.text)

    for side in in_turn([ours_side, sed_side], r):
        side()
        words.reverse()
    with open(os.path.join(fx.text, names[-1]), encoding="utf-8") as f:
        if "omega" in f.read():
            fail("the second of 文本 and sed did not turn the replacement back")


def text_undo_round(bench_dir, folder, t, key, program=None):
    """文本 executed and undone (ours, or `program`)."""
    program = program or os.path.join(bench_dir, "bench_fileop_columns")
    line = run([program, "text-undo", folder, "alpha", "omega"], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))[1]
    values = fields(line)
    t[f"{key}_execute"].append(values["execute"])
    t[f"{key}_undo"].append(values["seconds"])
    t[f"{key}_undo_cpu"].append(values["cpu"])
    if "execute_cpu" in values:
        t[f"{key}_execute_cpu"].append(values["execute_cpu"])
    names = sorted(os.listdir(folder))
    with open(os.path.join(folder, names[-1]), encoding="utf-8") as f:
        if "omega" in f.read():
            fail("文本's undo did not put the files back")


def text_undo_peers(bench_dir, folder, t, key):
    """The peers of 文本 and its undo: sed -i, then the loop that puts saved copies back."""
    names = sorted(os.listdir(folder))
    peer(t, f"{key}_sed", ["sed", "-i", "s/alpha/omega/g", *names], cwd=folder)
    loop_program(t, f"{key}_restore", os.path.join(bench_dir, "bench_restore_loop"), folder)
    run(["sed", "-i", "s/omega/alpha/g", *names], cwd=folder)


def time_round(bench_dir, fx, t, r, baseline):
    """时间 (ours, and the program before the undo guards with --baseline) and the utimensat loop,
    each over files whose modified time is another."""
    paths = file_paths(fx.times)
    wanted = time.mktime((2020, 1, 1, 0, 0, 0, 0, 0, -1))

    def column(key, program):
        def side():
            line = run([program, "time", fx.times], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))[1]
            values = fields(line)
            t[key].append(values["seconds"])
            t[key + "_cpu"].append(values["cpu"])
            if any(os.stat(p).st_mtime != wanted for p in paths):
                fail("the 时间 column left a file with another modified time")
        return side

    def loop_side():
        loop_program(t, "utimensat", os.path.join(bench_dir, "bench_utimensat_loop"), fx.times)

    sides = [column("time", os.path.join(bench_dir, "bench_fileop_columns")), loop_side]
    if baseline:
        sides.insert(1, column("base_time", baseline))
    for side in in_turn(sides, r):
        for path in paths:
            os.utime(path, (1e9, 1e9))
        side()


def split_merge_round(bench_dir, fx, t, r):
    split_dir = os.path.join(fx.work, "split")
    peer_dir = os.path.join(fx.work, "peer_split")
    clear(split_dir)
    clear(peer_dir)
    source = os.path.join(split_dir, "big.bin")
    os.link(fx.big, source)  # the list shows the one file; its bytes are shared with the master
    parts = os.path.join(split_dir, "big")  # the default template: a folder named after the file
    merged = os.path.join(parts, "big.bin")  # the default template: the folder's name
    peer_merged = os.path.join(fx.work, "peer_merged.bin")

    def ours_split():
        ours(bench_dir, t, "split", "split", split_dir, "10")
        if len(os.listdir(parts)) != 10:
            fail("分割 did not write 10 parts")

    def peer_split():
        peer(t, "peer_split", ["split", "-n", "10", fx.big, os.path.join(peer_dir, "big_")])

    def ours_merge():
        ours(bench_dir, t, "merge", "merge", parts)

    def peer_merge():
        peer_parts = file_paths(peer_dir)
        cpu = children_cpu()
        start = time.perf_counter()
        with open(peer_merged, "wb") as out:
            if subprocess.run(["cat", *peer_parts], stdout=out).returncode != 0:
                fail("cat failed")
        t["cat"].append(time.perf_counter() - start)
        t["cat_cpu"].append(children_cpu() - cpu)

    for side in in_turn([ours_split, peer_split], r):
        side()
    for side in in_turn([ours_merge, peer_merge], r):
        side()
    if r == 1 and not (same_bytes(merged, fx.big) and same_bytes(peer_merged, fx.big)):
        fail("a merged file differs from the source")
    os.remove(peer_merged)
    clear(split_dir)
    clear(peer_dir)


def des_round(bench_dir, fx, t, r):
    folder = os.path.join(fx.work, "des")
    clear(folder)
    target = os.path.join(folder, "des.bin")
    shutil.copyfile(fx.des_master, target)
    peer_out = os.path.join(fx.work, "peer_des", "des.bin.enc")

    def ours_side():
        ours(bench_dir, t, "des", "des", folder, DES_KEY)

    def peer_side():
        peer(t, "openssl", ["openssl", "enc", "-e", "-des-ecb", "-provider", "legacy", "-provider", "default",
                            "-K", DES_KEY_HEX, "-in", fx.des_master, "-out", peer_out])

    for side in in_turn([ours_side, peer_side], r):
        side()
    if r == 1 and not same_bytes(target, peer_out):
        fail("密钥 and openssl enc wrote different bytes")
    os.remove(peer_out)


def picture_round(bench_dir, fx, t, r):
    folder = os.path.join(fx.work, "pictures")
    half = f"{PICTURE[0] // 2}x{PICTURE[1] // 2}"

    def ours_side():
        copy_pictures(fx.picture, folder, fx.pictures)
        ours(bench_dir, t, "image", "image", folder)
        if r == 1 and picture_size(os.path.join(folder, "photo000.jpg")) != half:
            fail("图片 did not scale to 50 %")

    def peer_side():
        copy_pictures(fx.picture, folder, fx.pictures)
        peer(t, "mogrify", ["mogrify", "-resize", "50%", *file_paths(folder)])
        if r == 1 and picture_size(os.path.join(folder, "photo000.jpg")) != half:
            fail("mogrify did not scale to 50 %")

    for side in in_turn([ours_side, peer_side], r):
        side()
    clear(folder)


def guard_goal(t, ours, peer, fixed):
    """1.1 times the baseline's ratio against the same peer in this run, else the fixed goal."""
    if not t.get("base_" + ours):
        return fixed
    return round(1.1 * statistics.median(t["base_" + ours]) / statistics.median(t["base_" + peer]), 2)


def cpu(t, ours, peer):
    """The CPU seconds (user + system) of a row's two sides, where they were recorded."""
    return t.get(ours + "_cpu", []), t.get(peer + "_cpu", [])


def build_table(t, pictures):
    table = Table()
    n = f"{TEXT_FILES // 1000},000"
    table.add(f"文本: replace in {n} files of 1 KB", t["text"], "sed -i (one process)", t["sed"], ("ratio", 1.0),
              cpu=cpu(t, "text", "sed"))
    big = f"{BIG_TEXT_FILES:,} files of {BIG_TEXT_KIB} KiB"
    # CPU where the program reports it: the undo's always, the execution's where its line has execute_cpu=.
    guarded = [(f"文本: replace in {n} files of 1 KB (then undone)", "small_execute", "sed -i (one process)",
                "small_sed", SMALL_EXECUTE_GOAL),
               (f"文本 undo: {n} files of 1 KB", "small_undo", "restore loop", "small_restore", SMALL_UNDO_GOAL),
               (f"文本: replace in {big} (then undone)", "big_execute", "sed -i (one process)", "big_sed",
                BIG_EXECUTE_GOAL),
               (f"文本 undo: {big}", "big_undo", "restore loop", "big_restore", BIG_UNDO_GOAL)]
    for what, ours, peer_name, peer, fixed in guarded:
        table.add(what, t[ours], peer_name, t[peer], ("ratio", guard_goal(t, ours, peer, fixed)),
                  cpu=cpu(t, ours, peer))
    for what, ours, _, _, _ in guarded:
        if t.get("base_" + ours):
            table.add(f"  {what.strip()}: the same run of the program before the undo guards", t[ours],
                      "that program", t["base_" + ours], ("ratio", 1.1), cpu=cpu(t, ours, "base_" + ours))
    m = f"{TIME_FILES // 1000},000"
    table.add(f"时间: modified time of {m} files", t["time"], "utimensat loop", t["utimensat"], ("ratio", 1.5),
              cpu=cpu(t, "time", "utimensat"))
    if t.get("base_time"):
        table.add(f"  时间: modified time of {m} files: the same run of the program before the undo guards",
                  t["time"], "that program", t["base_time"], ("ratio", 1.0), cpu=cpu(t, "time", "base_time"))
    table.add(f"分割: {BIG_MIB // 1024} GiB into 10 parts", t["split"], "split -n 10", t["peer_split"], ("ratio", 1.2),
              cpu=cpu(t, "split", "peer_split"))
    table.add(f"合并: 10 parts into {BIG_MIB // 1024} GiB", t["merge"], "cat", t["cat"], ("ratio", 1.2),
              cpu=cpu(t, "merge", "cat"))
    table.add(f"密钥: DES over {DES_MIB} MiB", t["des"], "openssl enc -des-ecb", t["openssl"], ("ratio", 1.5),
              cpu=cpu(t, "des", "openssl"))
    table.add(f"图片: {pictures} JPEGs {PICTURE[0]}×{PICTURE[1]} to 50 %", t["image"], "mogrify -resize 50%",
              t["mogrify"], ("ratio", 1.0), cpu=cpu(t, "image", "mogrify"))
    return table


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench_dir")
    parser.add_argument("work_dir")
    # Enough rounds for the quartiles of the round ratios to tell 1.05 from 1.15 on a quiet machine.
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--pictures", type=int, default=500)
    parser.add_argument("--picture-rounds", type=int, default=1)
    parser.add_argument("--baseline", help="a build folder of the program before the undo guards")
    parser.add_argument("--rows", default=",".join(ROWS), help="the rows to run, of " + ", ".join(ROWS))
    a = parser.parse_args()
    rows = a.rows.split(",")
    if any(row not in ROWS for row in rows):
        fail(f"--rows takes some of {', '.join(ROWS)}")
    baseline = os.path.join(a.baseline, "bench_fileop_columns") if a.baseline else None
    for tool in ("sed", "split", "cat", "openssl", "mogrify", "identify", "cmp"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed")

    say(f"fixtures under {a.work_dir}")
    fx = Fixtures(a.bench_dir, a.work_dir, a.pictures, rows)
    t = collections.defaultdict(list)
    t.update({k: [] for k in ["text", "sed", "small_execute", "small_undo", "small_sed", "small_restore", "big_execute",
                         "big_undo", "big_sed", "big_restore", "time", "utimensat", "split", "peer_split", "merge", "cat", "des",
                         "openssl", "image", "mogrify", "base_time"]})
    for key in ("small_execute", "small_undo", "small_sed", "small_restore", "big_execute", "big_undo", "big_sed",
                "big_restore"):
        t["base_" + key] = []
    for r in range(1, a.rounds + 1):
        say(f"round {r} of {a.rounds}")
        if "text" in rows:
            text_round(a.bench_dir, fx, t, r)
        for folder, key in ((fx.text, "small"), (fx.big_text, "big")) if "text-undo" in rows else ():
            # Each program's goals are its ratios against the peers of the same round.
            sides = [lambda: text_undo_round(a.bench_dir, folder, t, key),
                     lambda: text_undo_peers(a.bench_dir, folder, t, key)]
            if baseline:
                sides += [lambda: text_undo_round(a.bench_dir, folder, t, "base_" + key, baseline),
                          lambda: text_undo_peers(a.bench_dir, folder, t, "base_" + key)]
            for side in in_turn(sides, r):
                side()
        if "time" in rows:
            time_round(a.bench_dir, fx, t, r, baseline)
        if "split-merge" in rows:
            split_merge_round(a.bench_dir, fx, t, r)
        if "des" in rows:
            des_round(a.bench_dir, fx, t, r)
        if "pictures" in rows and r <= a.picture_rounds:
            say(f"pictures ({a.pictures})")
            picture_round(a.bench_dir, fx, t, r)
    for key, values in t.items():
        if values:
            say(f"{key}: " + " ".join(f"{v:.3f}" for v in values))

    print()
    build_table(t, a.pictures).print()
    print(f"\n{a.rounds} rounds ({a.picture_rounds} of the pictures), {os.cpu_count()} cores, fixtures in "
          f"{a.work_dir}, load average {os.getloadavg()[0]:.1f} at the end. Ours is timed inside the program "
          "(one execution through the batch run, list loaded first), the peers as the whole command, the "
          "utimensat loop inside its program.")


if __name__ == "__main__":
    main()
