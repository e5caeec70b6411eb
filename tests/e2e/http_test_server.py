#!/usr/bin/env python3
"""A small HTTP server for the client tests: responses a normal server does not send
(chunked in odd pieces, broken, truncated, oversized, slow, silent). Started with a
port file to write its port into; it stops by itself after a while."""
import socket
import sys
import threading
import time


def send_pieces(conn, pieces, pause=0.05):
    for p in pieces:
        conn.sendall(p)
        time.sleep(pause)


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        part = conn.recv(4096)
        if not part:
            break
        data += part
    return data


HEAD_OK = b"HTTP/1.1 200 OK\r\n"


def handle(conn):
    request = read_request(conn)
    try:
        path = request.split(b" ")[1].decode("latin-1")
    except IndexError:
        path = ""
    if path.startswith("/echo"):
        # The request itself as the body, so a test can see what the client sent.
        conn.sendall(HEAD_OK + b"Content-Length: %d\r\n\r\n" % len(request) + request)
    elif path == "/chunked":
        # Chunk-size lines, data and the header block itself split over many pieces.
        send_pieces(conn, [b"HTTP/1.1 200 OK\r\nTransfer-", b"Encoding: chunked\r\n\r",
                           b"\n5;name=x\r\nHel", b"lo\r\n", b"7\r\n, world\r\n1", b"A\r\n",
                           b"abcdefghijklmnopqrstuvwxyz\r\n", b"0\r\nX-Trailer: 1\r\n\r\n"])
        time.sleep(3)  # a client that waits for the close instead of the last chunk is caught
    elif path == "/chunked-broken":
        send_pieces(conn, [HEAD_OK + b"Transfer-Encoding: chunked\r\n\r\n", b"4\r\nGood\r\nzz\r\nbad\r\n0\r\n\r\n"])
    elif path == "/chunked-long-size":
        send_pieces(conn, [HEAD_OK + b"Transfer-Encoding: chunked\r\n\r\n", b"0" * 9 + b"1\r\nx\r\n0\r\n\r\n"])
    elif path == "/chunked-endless-line":
        send_pieces(conn, [HEAD_OK + b"Transfer-Encoding: chunked\r\n\r\n", b"1" * 20000])
    elif path == "/chunked-truncated":
        send_pieces(conn, [HEAD_OK + b"Transfer-Encoding: chunked\r\n\r\n", b"A\r\n01234"])
    elif path == "/length":
        # Extra bytes after the announced body, and a header that only mentions the name.
        conn.sendall(HEAD_OK + b"X-Note: Content-Length: 2\r\nContent-Length: 5\r\n\r\n12345EXTRA")
        time.sleep(3)
    elif path == "/nul":
        conn.sendall(HEAD_OK + b"Content-Length: 7\r\n\r\nab\x00cd\x00e")
    elif path == "/zero":
        conn.sendall(HEAD_OK + b"Content-Length: 0\r\n\r\n")
        time.sleep(3)
    elif path == "/long-header":
        conn.sendall(HEAD_OK + b"X-Long: " + b"y" * 100000 + b"\r\n\r\nbody")
    elif path == "/slow":
        # Headers, then a body that never comes.
        conn.sendall(HEAD_OK + b"Content-Length: 10\r\n\r\n12")
        time.sleep(6)
    elif path == "/silent":
        time.sleep(6)
    elif path == "/close":
        pass
    elif path == "/huge":
        # Far more than the client may hold; it stops reading when memory runs out.
        conn.sendall(HEAD_OK + b"Content-Length: 100000000000\r\n\r\n")
        block = b"z" * 1048576
        try:
            for _ in range(4096):
                conn.sendall(block)
        except OSError:
            pass
    elif path == "/redirect":
        conn.sendall(b"HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n")
        time.sleep(3)
    else:
        conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found")
    try:
        conn.close()
    except OSError:
        pass


def serve(srv, deadline):
    srv.settimeout(1)
    while time.time() < deadline:
        try:
            conn, _ = srv.accept()
        except socket.timeout:
            continue
        threading.Thread(target=handle, args=(conn,), daemon=True).start()


def main():
    """Listens on 127.0.0.1 and, where the machine has it, on ::1; writes "PORT4 PORT6"
    (PORT6 is 0 without IPv6)."""
    port_file, lifetime = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 120
    deadline = time.time() + lifetime
    listeners = []
    for family, host in ((socket.AF_INET, "127.0.0.1"), (socket.AF_INET6, "::1")):
        try:
            srv = socket.socket(family, socket.SOCK_STREAM)
            srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            srv.bind((host, 0))
            srv.listen(16)
            listeners.append(srv)
        except OSError:
            listeners.append(None)
    ports = [str(s.getsockname()[1]) if s else "0" for s in listeners]
    with open(port_file + ".tmp", "w") as f:
        f.write(" ".join(ports))
    import os
    os.rename(port_file + ".tmp", port_file)
    threads = [threading.Thread(target=serve, args=(s, deadline), daemon=True) for s in listeners if s]
    for t in threads:
        t.start()
    for t in threads:
        t.join()


if __name__ == "__main__":
    main()
