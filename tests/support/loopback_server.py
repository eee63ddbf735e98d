#!/usr/bin/env python3
"""The tests' stand-in for the remote-config server and the analytics collector, on 127.0.0.1 only.

Prints "PORTS <http> <https>" once listening. Paths: /good /garbage /wrongtype /partial /500 /429 /hang
/redirect serve templates and failures; POST /collect takes JSON lines (503 while /control/down is set);
/control/up, /control/down, /control/received (the ids taken, in order). The https port serves /good with a
self-signed certificate. The server ends itself after its lifetime or request budget, whichever comes first.
"""
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LIFETIME_S = 120
MAX_REQUESTS = 2000
HANG_S = 20

state = {"down": False, "received": [], "requests": 0, "stop": threading.Event()}
lock = threading.Lock()

GOOD = {"parameters": {
    "inter_ad_capping_time": {"defaultValue": {"value": "45"}, "valueType": "NUMBER"},
    "offline_play_on_off": {"defaultValue": {"value": "true"}, "valueType": "BOOLEAN"},
    "level_show_rate": {"defaultValue": {"value": "5"}, "valueType": "NUMBER"},
    "OPEN_AD_UNIT_ID": {"defaultValue": {"value": "unit-from-server"}, "valueType": "STRING"},
}, "version": {"versionNumber": "7"}}


def template_without(name):
    t = json.loads(json.dumps(GOOD))
    del t["parameters"][name]
    return t


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def count(self):
        with lock:
            state["requests"] += 1
            if state["requests"] > MAX_REQUESTS:
                state["stop"].set()

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.count()
        p = self.path
        if p == "/good":
            self.send(200, json.dumps(GOOD).encode(), [("Content-Type", "application/json")])
        elif p == "/partial":
            self.send(200, json.dumps(template_without("level_show_rate")).encode())
        elif p == "/garbage":
            self.send(200, b"<html>not a template</html>")
        elif p == "/wrongtype":
            t = json.loads(json.dumps(GOOD))
            t["parameters"]["inter_ad_capping_time"]["defaultValue"]["value"] = "soon"
            self.send(200, json.dumps(t).encode())
        elif p == "/500":
            self.send(500, b"oops")
        elif p == "/429":
            self.send(429, b"slow down", [("Retry-After", "120")])
        elif p == "/hang":
            end = time.time() + HANG_S
            while time.time() < end and not state["stop"].is_set():
                time.sleep(0.05)
        elif p == "/redirect":
            self.send(302, b"", [("Location", "file:///etc/hostname")])
        elif p == "/control/down":
            state["down"] = True
            self.send(200, b"down")
        elif p == "/control/up":
            state["down"] = False
            self.send(200, b"up")
        elif p == "/control/received":
            with lock:
                self.send(200, json.dumps(state["received"]).encode())
        else:
            self.send(404, b"")

    def do_POST(self):
        self.count()
        length = min(int(self.headers.get("Content-Length", "0")), 1 << 20)
        body = self.rfile.read(length)
        if self.path != "/collect":
            self.send(404, b"")
            return
        if state["down"]:
            self.send(503, b"down")
            return
        with lock:
            for line in body.decode("utf-8", "replace").splitlines():
                if line.strip():
                    state["received"].append(json.loads(line)["id"])
        self.send(200, b"ok")


def main():
    certdir = sys.argv[1]
    plain = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    secure = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(os.path.join(certdir, "cert.pem"), os.path.join(certdir, "key.pem"))
    secure.socket = ctx.wrap_socket(secure.socket, server_side=True)
    for s in (plain, secure):
        s.daemon_threads = True
        threading.Thread(target=s.serve_forever, daemon=True).start()
    print("PORTS %d %d" % (plain.server_address[1], secure.server_address[1]), flush=True)
    state["stop"].wait(LIFETIME_S)
    state["stop"].set()
    plain.shutdown()
    secure.shutdown()


if __name__ == "__main__":
    main()
