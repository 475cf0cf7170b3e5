#!/usr/bin/env python3
"""A small HTTP server for the GUI's download tests: 127.0.0.1 only.

It binds a free port on 127.0.0.1, prints the port on the first line of its
output (and writes it to --port-file when given), and serves GET requests
from a route table, falling back to the files under --root. It exits after
--idle seconds without a request, and after --limit seconds in any case.

The route table is a JSON object, path -> route; it comes from --routes
(a file) and can be replaced while running with a POST of the table to
/__routes. A route says what to send and how:

  body      "file": "name under --root" | "text": "..." |
            "zip": [{"name": "a/b.txt", "text": "...", "mode": 420}, ...]
            (an entry with "symlink": "target" is a Unix link, a "name"
            ending in "/" a folder; "mode" is the Unix permission bits;
            "random": N gives N random bytes instead of the text)
  "cut": N  keep only the first N bytes of the body (a damaged archive)
  "status"  the HTTP status (default 200); 500 and the like send a short text
  "location" with a 3xx status: where to
  "delivery" "whole" (default) | "slow" (in "chunk" bytes, "pause" seconds
            apart) | "broken" (announces the whole length, sends half, closes)

A GET of /__requests answers the requests made since the last such GET as
a JSON array of "METHOD /path" texts (the control paths left out), so a
test can tell what was asked for; --log appends the same lines to a file.

Service endpoints (an account or generator service) are routes too: a key
"POST /path?query" (tried first) or "POST /path" answers POST requests,
and any route may give
  "json"    a JSON value sent as the body, Content-Type application/json
  "replies" a list of routes used in turn, one per request, the last one
            again for every request after it (a 401, then a 200)
  "hang"    true: read the request, then close without any answer
  "delay"   seconds to wait before answering
A GET of /__posts answers the POST requests since the last such GET as a
JSON array of {"path", "headers" (names lower-cased), "body" (text)}.

With --run COMMAND ARGS..., the server runs the command with the variable
VELMOR_TEST_FILE_SERVER set to its base address ("http://127.0.0.1:PORT"),
exits with the command's exit code when it ends, and does not exit when
idle meanwhile; for a test program that cannot start Python itself (a
Windows test under Wine). Later tests add routes the same way; nothing but
127.0.0.1 is ever bound or contacted.

With --tls-cert and --tls-key (PEM files) it speaks HTTPS instead, and the
base address given to --run starts with "https://". --tls-self-signed DIR
first makes such a pair for 127.0.0.1 in DIR with openssl, and tells --run
the certificate's path in VELMOR_TEST_FILE_SERVER_CERT.
"""

import argparse
import io
import json
import os
import ssl
import subprocess
import sys
import threading
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CONTROL_PATH = "/__routes"
REQUESTS_PATH = "/__requests"
POSTS_PATH = "/__posts"
CONTROL_PATHS = (CONTROL_PATH, REQUESTS_PATH, POSTS_PATH)


def build_zip(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for e in entries:
            info = zipfile.ZipInfo(e["name"], date_time=(2024, 1, 1, 0, 0, 0))
            info.create_system = 3  # Unix: the mode lives in the high 16 bits
            if "symlink" in e:
                info.external_attr = (0o120777 << 16)
                z.writestr(info, e["symlink"])
            elif e["name"].endswith("/"):
                info.external_attr = ((0o40000 | e.get("mode", 0o755)) << 16) | 0x10
                z.writestr(info, b"")
            else:
                info.external_attr = (0o100000 | e.get("mode", 0o644)) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                data = e.get("text", "").encode("utf-8")
                if "random" in e:  # that many bytes that do not compress
                    data = os.urandom(int(e["random"]))
                z.writestr(info, data)
    return out.getvalue()


class State:
    def __init__(self, root, routes, log):
        self.root = root
        self.routes = routes
        self.log = log
        self.last_request = time.monotonic()
        self.requests = []
        self.posts = []
        self.turns = {}  # route key -> replies used so far
        self.lock = threading.Lock()


def make_handler(state):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):  # quiet: the test reads --log
            pass

        def note(self):
            with state.lock:
                state.last_request = time.monotonic()
                if self.path.split("?", 1)[0] in CONTROL_PATHS:
                    return
                state.requests.append(self.command + " " + self.path)
                if state.log:
                    with open(state.log, "a", encoding="utf-8") as f:
                        f.write(self.command + " " + self.path + "\n")

        def send_text(self, status, text):
            data = text.encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(data)

        def do_POST(self):
            self.note()
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            if self.path != CONTROL_PATH:
                with state.lock:
                    state.posts.append({
                        "path": self.path,
                        "headers": {k.lower(): v for k, v in self.headers.items()},
                        "body": body.decode("utf-8", "replace")})
                key, route = self.route_for("POST ")
                if route is None:
                    self.send_text(404, "not found")
                    return
                self.answer(key, route)
                return
            try:
                table = json.loads(body.decode("utf-8"))
                if not isinstance(table, dict):
                    raise ValueError("not an object")
            except ValueError as e:
                self.send_text(400, "bad route table: %s" % e)
                return
            with state.lock:
                state.routes = table
                state.turns = {}
            self.send_text(200, "ok")

        def route_for(self, prefix):
            path = self.path.split("?", 1)[0]
            with state.lock:
                for key in (prefix + self.path, prefix + path) if prefix else (path,):
                    route = state.routes.get(key)
                    if route is None:
                        continue
                    if "replies" in route and route["replies"]:
                        turn = state.turns.get(key, 0)
                        state.turns[key] = turn + 1
                        replies = route["replies"]
                        route = replies[min(turn, len(replies) - 1)]
                    return key, route
            return None, None

        def body_of(self, route):
            if "zip" in route:
                data = build_zip(route["zip"])
            elif "json" in route:
                data = json.dumps(route["json"]).encode("utf-8")
            elif "text" in route:
                data = route["text"].encode("utf-8")
            elif "file" in route:
                with open(os.path.join(state.root, route["file"]), "rb") as f:
                    data = f.read()
            else:
                data = b""
            if "cut" in route:
                data = data[: int(route["cut"])]
            return data

        def do_GET(self):
            self.note()
            path = self.path.split("?", 1)[0]
            if path in (REQUESTS_PATH, POSTS_PATH):
                with state.lock:
                    if path == REQUESTS_PATH:
                        seen, state.requests = state.requests, []
                    else:
                        seen, state.posts = state.posts, []
                self.send_text(200, json.dumps(seen))
                return
            key, route = self.route_for("")
            if route is None:
                local = os.path.normpath(os.path.join(state.root, path.lstrip("/")))
                if state.root and local.startswith(os.path.abspath(state.root) + os.sep) \
                        and os.path.isfile(local):
                    route = {"file": os.path.relpath(local, state.root)}
                else:
                    self.send_text(404, "not found")
                    return
            self.answer(key, route)

        def answer(self, key, route):
            if "delay" in route:
                time.sleep(float(route["delay"]))
            if route.get("hang"):
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass
                return
            status = int(route.get("status", 200))
            if 300 <= status < 400:
                self.send_response(status)
                self.send_header("Location", route.get("location", "/"))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if status != 200 and not ("json" in route or "text" in route):
                self.send_text(status, "server error")
                return
            data = self.body_of(route)
            delivery = route.get("delivery", "whole")
            self.send_response(status)
            self.send_header("Content-Type", "application/json" if "json" in route
                             else "application/zip")
            self.send_header("Content-Length", str(len(data)))
            if delivery == "broken":
                self.send_header("Connection", "close")
            self.end_headers()
            try:
                if delivery == "slow":
                    chunk = int(route.get("chunk", 16384))
                    pause = float(route.get("pause", 0.05))
                    for at in range(0, len(data), chunk):
                        self.wfile.write(data[at: at + chunk])
                        self.wfile.flush()
                        time.sleep(pause)
                        with state.lock:
                            state.last_request = time.monotonic()
                elif delivery == "broken":
                    self.wfile.write(data[: len(data) // 2])
                    self.wfile.flush()
                    self.close_connection = True
                else:
                    self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default="", help="folder served where no route matches")
    parser.add_argument("--routes", help="JSON route table")
    parser.add_argument("--port-file", help="file the port is written to")
    parser.add_argument("--log", help="file every request's path is appended to")
    parser.add_argument("--idle", type=float, default=60, help="seconds without a request before exiting")
    parser.add_argument("--limit", type=float, default=600, help="seconds before exiting in any case")
    parser.add_argument("--tls-cert", help="PEM certificate: serve HTTPS")
    parser.add_argument("--tls-key", help="PEM private key of --tls-cert")
    parser.add_argument("--tls-self-signed", metavar="DIR",
                        help="make a certificate for 127.0.0.1 in DIR and serve HTTPS with it")
    parser.add_argument("--run", nargs=argparse.REMAINDER,
                        help="command to run against the server, then exit with its code")
    args = parser.parse_args()

    if args.tls_self_signed:
        os.makedirs(args.tls_self_signed, exist_ok=True)
        args.tls_cert = os.path.join(args.tls_self_signed, "cert.pem")
        args.tls_key = os.path.join(args.tls_self_signed, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", args.tls_key, "-out", args.tls_cert],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    routes = {}
    if args.routes:
        with open(args.routes, encoding="utf-8") as f:
            routes = json.load(f)
    state = State(os.path.abspath(args.root) if args.root else "", routes, args.log)
    server = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(state))
    server.daemon_threads = True
    scheme = "http"
    if args.tls_cert:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(args.tls_cert, args.tls_key)
        server.socket = tls.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write("%d\n" % port)
        os.replace(args.port_file + ".tmp", args.port_file)
    print(port, flush=True)

    started = time.monotonic()

    def watchdog():
        while True:
            time.sleep(0.2)
            now = time.monotonic()
            with state.lock:
                idle = now - state.last_request
            if now - started > args.limit:
                os._exit(0 if not args.run else 124)
            if idle > args.idle and not args.run:
                os._exit(0)

    state.last_request = started
    threading.Thread(target=watchdog, daemon=True).start()
    if not args.run:
        server.serve_forever()
        return 0
    threading.Thread(target=server.serve_forever, daemon=True).start()
    env = dict(os.environ, VELMOR_TEST_FILE_SERVER="%s://127.0.0.1:%d" % (scheme, port))
    if args.tls_cert:
        env["VELMOR_TEST_FILE_SERVER_CERT"] = os.path.abspath(args.tls_cert)
    try:
        return subprocess.run(args.run, env=env, timeout=args.limit).returncode
    except subprocess.TimeoutExpired:
        return 124


if __name__ == "__main__":
    sys.exit(main())
