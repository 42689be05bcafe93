#!/usr/bin/python3
"""A throw-away vsftpd for the network tests and benchmarks, on 127.0.0.1 and a free port:
anonymous logins, kept inside the served folder (which must not be writable by the user "ftp";
its sub-folders that are may be written). Needs root, as vsftpd does to enter a chroot.

Prints "PORT <n>" once it accepts connections; vsftpd ends with this script. Options:
  --root DIR          the folder served, "/" to the client
  --log FILE          vsftpd's protocol log: every command and reply, one line each
  --idle-timeout S    drop a control connection idle for S seconds
"""
import argparse
import ctypes
import os
import signal
import socket
import sys
import time

PR_SET_PDEATHSIG = 1


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def accepts(port):
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=1) as client:
            return client.recv(3) == b'220'
    except OSError:
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', required=True)
    parser.add_argument('--log', required=True)
    parser.add_argument('--idle-timeout', type=int, default=300)
    args = parser.parse_args()

    for attempt in range(5):
        port = free_port()
        conf = args.log + '.conf'
        with open(conf, 'w') as out:
            out.write('\n'.join([
                'listen=YES', 'listen_address=127.0.0.1', 'listen_port=%d' % port, 'background=NO',
                'seccomp_sandbox=NO',
                'anonymous_enable=YES', 'local_enable=NO', 'no_anon_password=YES',
                'anon_root=' + args.root, 'write_enable=YES', 'anon_upload_enable=YES',
                'anon_mkdir_write_enable=YES', 'anon_other_write_enable=YES', 'anon_world_readable_only=NO',
                'idle_session_timeout=%d' % args.idle_timeout,
                'log_ftp_protocol=YES', 'xferlog_enable=YES', 'xferlog_std_format=NO',
                'vsftpd_log_file=' + args.log, '']))
        pid = os.fork()
        if pid == 0:
            ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
            devnull = os.open(os.devnull, os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(devnull, fd)
            os.execv('/usr/sbin/vsftpd', ['vsftpd', conf])
        for _ in range(50):
            if accepts(port):
                print('PORT %d' % port, flush=True)
                os.waitpid(pid, 0)
                return 0
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                break  # the port was taken meanwhile
            time.sleep(0.1)
        else:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
    return 1


if __name__ == '__main__':
    sys.exit(main())
