#!/usr/bin/python3
"""A throw-away FTP server for the network tests, on 127.0.0.1 and a free port.

Prints "PORT <n>" once it listens. Options:
  --root DIR          the folder served
  --user U --password P   one account with full rights (anonymous reads also allowed)
  --encoding gbk      names travel in GBK and FEAT does not offer UTF8
  --no-mlsd           no MLST/MLSD: listings come from LIST only
  --idle-timeout S    drop a control connection idle for S seconds
  --hide-dot-files M  listings leave out names that begin with "."; with M "unless-a" a
                      "LIST -a" shows them (as common servers do), with "always" nothing does;
                      MLST, SIZE and MDTM still answer for them
  --cut-at-rnto M     close the control connection on RNTO without a reply: with M "after" once
                      the item is renamed, with "before" without renaming it
"""
import argparse
import sys

from pyftpdlib import handlers
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class GbkFS(AbstractedFS):
    def format_list(self, *args, **kwargs):
        for line in super().format_list(*args, **kwargs):
            yield line.decode('utf8').encode('gbk')

    def format_mlsx(self, *args, **kwargs):
        for line in super().format_mlsx(*args, **kwargs):
            yield line.decode('utf8').encode('gbk')


class GbkHandler(FTPHandler):
    abstracted_fs = GbkFS

    def decode(self, data):
        return data.decode('gbk', self.unicode_errors)

    def push(self, s):
        handlers.asynchat.async_chat.push(self, s.encode('gbk'))

    def ftp_FEAT(self, line):
        features = sorted(['EPRT', 'EPSV', 'SIZE', 'REST STREAM'] +
                          (['MLST type*;size*;modify*;unique*;'] if 'MLSD' in self.proto_cmds else []))
        self.push("211-Features supported:\r\n")
        self.push("".join(" %s\r\n" % f for f in features))
        self.respond('211 End FEAT.')


def hiding(handler_class, mode):
    """The handler class with listings that leave out dot-files."""
    class HidingFS(handler_class.abstracted_fs):
        def listdir(self, path):
            names = super().listdir(path)
            if mode == 'unless-a' and getattr(self.cmd_channel, 'list_all', False):
                return ['.', '..'] + names  # as "ls -a" shows them
            return [name for name in names if not name.startswith('.')]

    class HidingHandler(handler_class):
        abstracted_fs = HidingFS

        def pre_process_command(self, line, cmd, arg):
            self.list_all = cmd == 'LIST' and arg.lower() in ('-a', '-al', '-la')
            return super().pre_process_command(line, cmd, arg)

    return HidingHandler


def cutting_at_rnto(handler_class, mode):
    """The handler class that drops the control connection on RNTO instead of replying."""
    class CuttingHandler(handler_class):
        def ftp_RNTO(self, path):
            if mode == 'after':
                self.respond = lambda *args, **kwargs: None  # the rename is done, its reply is lost
                super().ftp_RNTO(path)
            self.close()

    return CuttingHandler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', required=True)
    parser.add_argument('--user', default='tester')
    parser.add_argument('--password', default='')
    parser.add_argument('--encoding', default='utf8')
    parser.add_argument('--no-mlsd', action='store_true')
    parser.add_argument('--idle-timeout', type=int, default=300)
    parser.add_argument('--hide-dot-files', choices=['unless-a', 'always'])
    parser.add_argument('--cut-at-rnto', choices=['after', 'before'])
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm='elradfmwMT')
    authorizer.add_anonymous(args.root)
    handler = GbkHandler if args.encoding == 'gbk' else FTPHandler
    if args.hide_dot_files:
        handler = hiding(handler, args.hide_dot_files)
    if args.cut_at_rnto:
        handler = cutting_at_rnto(handler, args.cut_at_rnto)
    handler.authorizer = authorizer
    handler.timeout = args.idle_timeout
    if args.no_mlsd:
        handler.proto_cmds = {k: v for k, v in handler.proto_cmds.items() if k not in ('MLSD', 'MLST')}
    server = FTPServer(('127.0.0.1', 0), handler)
    print('PORT %d' % server.address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
