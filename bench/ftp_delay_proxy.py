#!/usr/bin/python3
"""A slow link in user space for the FTP benchmark: forwards TCP connections from 127.0.0.1 to an
FTP server on 127.0.0.1, holding every chunk for DELAY milliseconds in each direction (a round trip
of twice that), as a link with that latency would. A connection costs its round trip too: each one
accepted is held for a round trip before it is forwarded, as a client's connect waits for the
server's answer on such a link (the kernel here answers at once). Passive-mode replies (227, 229) are rewritten to
ports of this proxy, which forwards each data connection the same way.

    ftp_delay_proxy.py SERVER_PORT DELAY_MS

Prints "PORT <n>" once it listens; runs until killed.
"""
import asyncio
import re
import socket
import sys

PASV = re.compile(rb'^227 .*?\((\d+),(\d+),(\d+),(\d+),(\d+),(\d+)\)')
EPSV = re.compile(rb'^229 .*?\(\|\|\|(\d+)\|\)')


async def pump(reader, writer, delay, rewrite=None):
    """Copies reader to writer, each chunk sent `delay` seconds after it arrived, in order."""
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()

    async def send():
        while True:
            due, data = await queue.get()
            if data is None:
                break
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            writer.write(data)
            await writer.drain()
        writer.close()

    sender = asyncio.create_task(send())
    pending = b''
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            if rewrite:
                pending += data
                lines = pending.split(b'\n')
                pending = lines.pop()
                data = b''.join([await rewrite(line + b'\n') for line in lines])
                if not data:
                    continue
            queue.put_nowait((loop.time() + delay, data))
    except ConnectionError:
        pass
    queue.put_nowait((loop.time() + delay, pending or None))
    if pending:
        queue.put_nowait((loop.time() + delay, None))
    await sender


def no_delay(writer):
    """Each chunk leaves when it is due: Nagle's wait for an acknowledgement would add its own."""
    writer.get_extra_info('socket').setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)


async def forward(client_reader, client_writer, server_port, delay, control):
    # The handshake's round trip: nothing passes either way before it is over.
    await asyncio.sleep(2 * delay)
    try:
        server_reader, server_writer = await asyncio.open_connection('127.0.0.1', server_port)
    except OSError:
        client_writer.close()
        return
    no_delay(client_writer)
    no_delay(server_writer)

    async def rewrite(line):
        pasv = PASV.match(line)
        epsv = EPSV.match(line)
        if pasv:
            port = await data_listener(int(pasv.group(5)) * 256 + int(pasv.group(6)), delay)
            return b'227 Entering Passive Mode (127,0,0,1,%d,%d).\r\n' % (port // 256, port % 256)
        if epsv:
            port = await data_listener(int(epsv.group(1)), delay)
            return b'229 Entering Extended Passive Mode (|||%d|)\r\n' % port
        return line

    await asyncio.gather(pump(client_reader, server_writer, delay),
                         pump(server_reader, client_writer, delay, rewrite if control else None))


async def data_listener(server_port, delay):
    """A one-connection listener forwarding to the server's data port; returns its port."""
    server = None

    async def accepted(reader, writer):
        server.close()
        await forward(reader, writer, server_port, delay, False)

    server = await asyncio.start_server(accepted, '127.0.0.1', 0)
    return server.sockets[0].getsockname()[1]


async def main():
    server_port, delay = int(sys.argv[1]), int(sys.argv[2]) / 1000.0
    server = await asyncio.start_server(
        lambda r, w: forward(r, w, server_port, delay, True), '127.0.0.1', 0)
    print('PORT %d' % server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


if __name__ == '__main__':
    asyncio.run(main())
