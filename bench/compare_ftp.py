#!/usr/bin/python3
"""The FTP rows of the benchmark table: the program's rename run and its undo over FTP rows
(bench_ftp_rename) against a plain client's RNFR/RNTO loop (ftp_rename_peer.py), both through the
same slow link: vsftpd on 127.0.0.1 behind ftp_delay_proxy.py, which holds every chunk 10 ms each
way and every new connection one round trip (a 20 ms round trip; the kernel's netem is not
needed). The two sides take turns at going first from round to round; the CPU column is that of
each whole process (user + system). The commands the program sent are counted from vsftpd's
protocol log. Needs root (vsftpd keeps its logins in a chroot).

    compare_ftp.py BENCH_DIR WORK_DIR [--files N] [--rounds N] [--delay-ms MS]
"""
import argparse
import os
import pwd
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import Table, fail, fields, in_turn, run_with_cpu, say  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
VSFTPD_SERVER = os.path.join(HERE, "..", "tests", "net", "servers", "vsftpd_server.py")


class Started:
    """A helper process that prints "PORT <n>" once it listens; killed at the end."""

    def __init__(self, args):
        self.process = subprocess.Popen([sys.executable, *args], stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("PORT "):
            self.process.kill()
            fail(f"{os.path.basename(args[0])} did not start")
        self.port = int(line.split()[1])

    def stop(self):
        self.process.kill()
        self.process.wait()


def commands_since(log, offset):
    with open(log, "rb") as f:
        f.seek(offset)
        return len(re.findall(rb'FTP command: Client "127\.0\.0\.1", "', f.read()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench_dir")
    parser.add_argument("work")
    parser.add_argument("--files", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--delay-ms", type=int, default=10)
    a = parser.parse_args()
    if os.geteuid() != 0:
        fail("the FTP rows need root: vsftpd keeps its logins in a chroot")

    served = os.path.join(a.work, "ftp-served")
    folder = os.path.join(served, "pub")
    os.makedirs(folder)
    os.chmod(served, 0o755)
    ftp_user = pwd.getpwnam("ftp")
    os.chown(folder, ftp_user.pw_uid, ftp_user.pw_gid)
    for i in range(a.files):
        with open(os.path.join(folder, "f%05d.txt" % i), "w") as f:
            f.write("x")
    log = os.path.join(a.work, "vsftpd.log")
    server = Started([VSFTPD_SERVER, "--root", served, "--log", log, "--idle-timeout", "600"])
    link = Started([os.path.join(HERE, "ftp_delay_proxy.py"), str(server.port), str(a.delay_ms)])
    t = {"execute": [], "undo": [], "loop_execute": [], "loop_undo": [], "commands": [], "cpu": [], "loop_cpu": []}

    def ours():
        before = os.path.getsize(log)
        _, cpu, out = run_with_cpu([os.path.join(a.bench_dir, "bench_ftp_rename"), str(link.port), "/pub"])
        values = fields(out)
        if values["renamed"] != a.files or values["restored"] != a.files:
            fail("the FTP rename run did not rename and restore every file")
        sent = commands_since(log, before)
        say(f"{sent} commands for {a.files} files renamed and back")
        t["commands"].append(sent)
        t["execute"].append(values["execute"])
        t["undo"].append(values["undo"])
        t["cpu"].append(cpu)

    def peer():
        _, cpu, out = run_with_cpu([sys.executable, os.path.join(HERE, "ftp_rename_peer.py"), str(link.port),
                                          "/pub", str(a.files)])
        values = fields(out)
        t["loop_execute"].append(values["execute"])
        t["loop_undo"].append(values["undo"])
        t["loop_cpu"].append(cpu)

    try:
        for r in range(1, a.rounds + 1):
            say(f"FTP renames, round {r}")
            for side in in_turn([ours, peer], r):
                side()
                if sorted(os.listdir(folder)) != ["f%05d.txt" % i for i in range(a.files)]:
                    fail("the FTP fixture lost its names")
    finally:
        link.stop()
        server.stop()

    n = f"{a.files:,}"
    rtt = f"{2 * a.delay_ms} ms round trip"
    table = Table()
    table.add(f"FTP: execute {n} renames, {rtt}", t["execute"], "ftplib RNFR/RNTO loop", t["loop_execute"],
              ("ratio", 1.2))
    table.add(f"FTP: undo {n} renames, {rtt}", t["undo"], "ftplib RNFR/RNTO loop", t["loop_undo"], ("ratio", 1.2))
    table.add("  FTP: the whole process (login, load, execute, undo), CPU user+sys", t["cpu"],
              "ftplib loop's process", t["loop_cpu"])
    # Every command of a whole run of bench_ftp_rename (login and the list's load included) over
    # the files renamed by execute and undo.
    per_file = [c / (2 * a.files) for c in t["commands"]]
    table.add(f"FTP: commands per renamed file (login, load, execute, undo; vsftpd's log)", per_file,
              "ftplib RNFR/RNTO loop", [2.0] * len(per_file), ("below", 2.1), unit="commands")
    table.print()


if __name__ == "__main__":
    main()
