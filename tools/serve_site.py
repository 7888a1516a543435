#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 at a free port and prints its address, until Ctrl+C.

With --room, also starts a NATS broker (Debian's nats-server) whose WebSocket listener on
127.0.0.1 takes only the site's own pages, writes its address into party.json beside the site
for the page to read, makes a party and prints the big screen's address and the phones' join
address (with its QR code where qrencode is installed); the broker and party.json go at the end.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".mjs": "text/javascript"}

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for_port(port, broker, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if broker.poll() is not None:
            raise RuntimeError(f"nats-server stopped at its start (exit code {broker.returncode})")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError(f"nats-server did not listen on 127.0.0.1:{port}")


def broker_configuration(websocket_port, origins):
    """The broker: clients on a port of its own choosing, browsers on the WebSocket port, both
    on 127.0.0.1 only; WebSocket connections only from the site's pages (their Origin)."""
    quoted = ", ".join(json.dumps(origin) for origin in origins)
    return f"""host: 127.0.0.1
port: -1
max_payload: 65536
websocket {{
  listen: "127.0.0.1:{websocket_port}"
  no_tls: true
  allowed_origins: [{quoted}]
}}
"""


def start_broker(folder, site_port):
    if shutil.which("nats-server") is None:
        raise RuntimeError("nats-server is not installed (Debian's package nats-server)")
    websocket_port = free_port()
    workspace = tempfile.mkdtemp(prefix="wordgames-party-")
    configuration = os.path.join(workspace, "nats.conf")
    with open(configuration, "w", encoding="utf-8") as out:
        out.write(broker_configuration(websocket_port, [f"http://127.0.0.1:{site_port}"]))
    log = open(os.path.join(workspace, "nats.log"), "w", encoding="utf-8")
    broker = subprocess.Popen(["nats-server", "-c", configuration], stdout=log,
                              stderr=subprocess.STDOUT)
    try:
        wait_for_port(websocket_port, broker)
    except RuntimeError:
        stop_broker(folder, broker, None)
        raise
    with open(os.path.join(folder, "party.json"), "w", encoding="utf-8") as out:
        json.dump({"broker": f"ws://127.0.0.1:{websocket_port}"}, out)
        out.write("\n")
    return broker, workspace


def stop_broker(folder, broker, workspace):
    broker.terminate()
    try:
        broker.wait(timeout=5)
    except subprocess.TimeoutExpired:
        broker.kill()
        broker.wait()
    try:
        os.remove(os.path.join(folder, "party.json"))
    except FileNotFoundError:
        pass
    if workspace is not None:
        shutil.rmtree(workspace, ignore_errors=True)


def party_fragment():
    """A party as the page makes one: 128 random bits of subject and a 256-bit key."""
    blob = base64.urlsafe_b64encode(os.urandom(16 + 32)).decode("ascii").rstrip("=")
    return blob


def print_addresses(site):
    blob = party_fragment()
    join = f"{site}#join={blob}"
    print(f"The big screen (open it first): {site}#host={blob}")
    print(f"Each phone joins at: {join}")
    if shutil.which("qrencode"):
        subprocess.run(["qrencode", "-t", "UTF8", "-m", "2", join], check=False)
    sys.stdout.flush()


def stop_on_signal(number, frame):  # noqa: ARG001 - the signal module's form
    raise KeyboardInterrupt


def main():
    arguments = sys.argv[1:]
    room = "--room" in arguments
    arguments = [argument for argument in arguments if argument != "--room"]
    folder = arguments[0] if arguments else "."
    # A hang-up or a kill ends the serving as Ctrl+C does, so that the broker goes too.
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGHUP, stop_on_signal)
    handler = functools.partial(QuietHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        site = f"http://127.0.0.1:{server.server_address[1]}/"
        threading.Thread(target=server.serve_forever, daemon=True).start()
        broker = workspace = None
        try:
            if room:
                broker, workspace = start_broker(folder, server.server_address[1])
            print(f"Open {site} in a browser; Ctrl+C stops.", flush=True)
            if room:
                print_addresses(site)
            while broker is None or broker.poll() is None:
                time.sleep(0.5)
            print(f"tools/play: the broker stopped (exit code {broker.returncode}); its log was "
                  f"{os.path.join(workspace, 'nats.log')}", file=sys.stderr)
            workspace = None  # its log stays to be read
            return 1
        except KeyboardInterrupt:
            return 0
        except RuntimeError as problem:
            print(f"tools/play: {problem}", file=sys.stderr)
            return 1
        finally:
            server.shutdown()
            if broker is not None:
                stop_broker(folder, broker, workspace)


if __name__ == "__main__":
    sys.exit(main())
