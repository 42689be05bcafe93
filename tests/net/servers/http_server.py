#!/usr/bin/python3
"""A throw-away HTTP server for the network tests, on 127.0.0.1 (or --host) and a free port.

Prints "PORT <n>" once it listens. Every request is appended to the --log file as one JSON line
(request line, time of arrival, headers in the order and spelling received, body as hex) before it
is answered. /files/<name> serves the file of that name in --root (404 when missing), and
/slowfiles/<name> the same after 0.3 s; /goto?<url> redirects to <url>, and /r/<name>?...&to=<url>
(a page with a query of its own) to the URL-encoded <url>; /ungated/<name> sends
bodies that end only by a closed connection, whole or broken (see close_delimited).
With --cert and --key it speaks TLS and only logs whether the client's handshake succeeded.
"""
import argparse
import gzip
import json
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PAYLOAD = bytes(range(256)) * 1000  # the bodies of /gzip and /chunked, as the tests expect them
TEXT_PAYLOAD = b'plain text ' * 30000  # the body of /ungated/<kind>.txt: text with no zero byte
PAGE = '<html><head><title>\u4e2d\u6587\u9875</title></head><body>\u4e0b\u8f7d \u00e9</body></html>'


class Handler(BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    log_path = None
    root = '.'  # the folder of /files/

    def log_message(self, *args):
        pass

    def record(self, body):
        entry = {'requestline': self.requestline, 'time': time.time(),
                 'headers': [[k, v] for k, v in self.headers.items()],
                 'body': body.hex()}
        with open(self.log_path, 'a') as log:
            log.write(json.dumps(entry) + '\n')

    def reply(self, status, body=b'', headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else b''
        self.record(body)
        path = self.path
        if path.startswith('http://'):
            return self.reply(200, b'via proxy')
        if path == '/plain':
            return self.reply(200, b'hello')
        if path == '/echo':
            return self.reply(200, body)
        if path == '/cookie/set':
            return self.reply(200, b'set', [('Set-Cookie', 'a=1; Path=/'), ('Set-Cookie', 'b=2')])
        if path == '/gzip':
            return self.reply(200, gzip.compress(PAYLOAD), [('Content-Encoding', 'gzip')])
        if path == '/chunked':
            self.send_response(200)
            self.send_header('Transfer-Encoding', 'chunked')
            self.end_headers()
            for start in range(0, len(PAYLOAD), 7000):
                piece = PAYLOAD[start:start + 7000]
                self.wfile.write(b'%x\r\n%s\r\n' % (len(piece), piece))
            self.wfile.write(b'0\r\n\r\n')
            return
        if path == '/redirect':
            return self.reply(302, b'moved', [('Location', '/plain')])
        if path.startswith('/goto?'):
            # A redirect to the address after "?", from a response that also sets a cookie.
            target = path.split('?', 1)[1]
            return self.reply(302, b'moved', [('Set-Cookie', 'r=7; Path=/'), ('Location', target)])
        if path.startswith('/r/'):
            target = urllib.parse.parse_qs(urllib.parse.urlsplit(path).query).get('to', ['/plain'])[0]
            return self.reply(302, b'moved', [('Location', target)])
        if path == '/cookie/redirect':
            return self.reply(302, b'moved', [('Set-Cookie', 'r=7; Path=/'), ('Location', '/plain')])
        if path == '/slow':
            time.sleep(30)
            return self.reply(200, b'late')
        if path.startswith('/delay'):
            time.sleep(0.8)
            return self.reply(200, b'delayed')
        if path == '/utf8':
            return self.reply(200, PAGE.encode('utf-8'), [('Content-Type', 'text/html; charset=utf-8')])
        if path == '/utf8-meta':
            page = PAGE.replace('<head>', '<head><meta charset="utf-8">')
            return self.reply(200, page.encode('utf-8'), [('Content-Type', 'text/html')])
        if path == '/gbk':
            return self.reply(200, PAGE.replace('\u00e9', '').encode('gbk'), [('Content-Type', 'text/html')])
        if path == '/gbk-utf8-like':
            # 拉来立 in GBK: each character's two bytes have the bit patterns of an (overlong) UTF-8 sequence
            page = '<html><head><title>\u62c9\u6765\u7acb</title></head><body>\u62c9 \u6765 \u7acb</body></html>'
            return self.reply(200, page.encode('gbk'), [('Content-Type', 'text/html')])
        if path == '/cookie/merge':
            return self.reply(200, b'merged', [('Set-Cookie', 'b=3; Path=/'), ('Set-Cookie', 'c=4')])
        if path == '/cut':
            self.send_response(200)
            self.send_header('Content-Length', '100000')
            self.end_headers()
            self.wfile.write(b'only the start')
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if path.startswith('/huge/'):
            # 300 MB of zeros, more than a client keeps: sent until the client hangs up.
            self.send_response(200)
            self.send_header('Content-Length', str(300 << 20))
            self.end_headers()
            block = bytes(1 << 20)
            self.close_connection = True
            try:
                for _ in range(300):
                    self.wfile.write(block)
            except OSError:
                pass
            return
        if path.startswith('/ungated/'):
            return self.close_delimited(path.split('/')[2])
        if path.startswith('/files/') or path.startswith('/slowfiles/'):
            name = path.split('/', 2)[2]
            if path.startswith('/slowfiles/'):
                time.sleep(0.3)
            try:
                with open(os.path.join(Handler.root, name), 'rb') as page:
                    return self.reply(200, page.read(), [('Content-Type', 'text/html')])
            except OSError:
                return self.reply(404, b'missing')
        if path == '/long-headers':
            return self.reply(200, b'long', [('X-Fill-%02d' % i, 'v' * 100) for i in range(50)])
        return self.reply(404, b'missing')

    def close_delimited(self, name):
        """/ungated/<name>: a gzip body of PAYLOAD (of TEXT_PAYLOAD for <kind>.txt) without
        Content-Length, ended by closing the connection: whole (whole.bin), cut after a third
        (cut.bin), with a byte of the compressed data changed (damaged.bin) or with a wrong
        checksum in the trailer (checksum.bin); or a chunked body cut after its first chunk
        (chunked.bin)."""
        kind, _, extension = name.rpartition('.')
        packed = bytearray(gzip.compress(TEXT_PAYLOAD if extension == 'txt' else PAYLOAD))
        self.send_response(200)
        if kind == 'chunked':
            self.send_header('Transfer-Encoding', 'chunked')
            self.end_headers()
            self.wfile.write(b'%x\r\n%s\r\n' % (7000, PAYLOAD[:7000]))
        else:
            if kind == 'cut':
                del packed[len(packed) // 3:]
            elif kind == 'damaged':
                packed[len(packed) // 2] ^= 0x55
            elif kind == 'checksum':
                packed[-8] ^= 0x01
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Connection', 'close')
            self.end_headers()
            self.wfile.write(bytes(packed))
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(socket.SHUT_RDWR)

    do_GET = do_POST = handle_any


def serve_tls(args):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    listener = socket.socket()
    listener.bind(('127.0.0.1', 0))
    listener.listen(8)
    print('PORT %d' % listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        try:
            with context.wrap_socket(connection, server_side=True) as tls:
                outcome = 'ok'
                tls.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecret')
        except (ssl.SSLError, OSError):
            outcome = 'failed'
        with open(args.log, 'a') as log:
            log.write(json.dumps({'tls': outcome}) + '\n')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--log', required=True)
    parser.add_argument('--cert')
    parser.add_argument('--key')
    parser.add_argument('--root', default='.')
    parser.add_argument('--host', default='127.0.0.1')  # another loopback address is another host
    args = parser.parse_args()
    if args.cert:
        return serve_tls(args)
    Handler.log_path = args.log
    Handler.root = args.root
    server = ThreadingHTTPServer((args.host, 0), Handler)
    server.daemon_threads = True
    print('PORT %d' % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
