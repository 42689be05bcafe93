#!/usr/bin/python3
"""The plain client the FTP rename run is measured against: one RNFR/RNTO pair per file with
Python's ftplib, each file of FOLDER given the extension "dat" and then back "txt".

    ftp_rename_peer.py PORT FOLDER COUNT

Prints "execute=<s> undo=<s>" (the login is not timed).
"""
import ftplib
import sys
import time


def main():
    port, folder, count = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    ftp = ftplib.FTP()
    ftp.connect('127.0.0.1', port)
    ftp.login()
    names = ['%s/f%05d' % (folder, i) for i in range(count)]
    start = time.perf_counter()
    for name in names:
        ftp.rename(name + '.txt', name + '.dat')
    execute = time.perf_counter() - start
    start = time.perf_counter()
    for name in reversed(names):
        ftp.rename(name + '.dat', name + '.txt')
    undo = time.perf_counter() - start
    ftp.quit()
    print('execute=%.6f undo=%.6f' % (execute, undo))


if __name__ == '__main__':
    sys.exit(main())
