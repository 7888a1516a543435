#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 at a free port and prints its address, until Ctrl+C.

With --room, also starts a NATS broker (Debian's nats-server) whose WebSocket listener on
127.0.0.1 takes only the site's own pages, writes its address into party.json beside the site
for the page to read, makes a party and prints the big screen's address and the phones' join
address (with its QR code where qrencode is installed); the broker and party.json go at the end.

With --room --lan [ADDRESS], the phones come from this machine's network: the site is served
on ADDRESS (by default the address of the default route) as well as on 127.0.0.1 for the big
screen, the broker's WebSocket listens on ADDRESS and takes the pages of both, and party.json
names the phones' site as well ("join"), since a big screen opened at 127.0.0.1 cannot know it.
"""
import base64
import functools
import http.server
import ipaddress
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


def free_port(host="127.0.0.1"):
    with socket.socket() as probe:
        probe.bind((host, 0))
        return probe.getsockname()[1]


def wait_for_port(host, port, broker, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if broker.poll() is not None:
            raise RuntimeError(f"nats-server stopped at its start (exit code {broker.returncode})")
        try:
            with socket.create_connection((host, port), timeout=0.2):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError(f"nats-server did not listen on {host}:{port}")


def broker_configuration(websocket_host, websocket_port, origins):
    """The broker: clients on a port of its own choosing on 127.0.0.1 only, browsers on the
    WebSocket port; WebSocket connections only from the site's pages (their Origin)."""
    quoted = ", ".join(json.dumps(origin) for origin in origins)
    return f"""host: 127.0.0.1
port: -1
max_payload: 65536
websocket {{
  listen: "{websocket_host}:{websocket_port}"
  no_tls: true
  allowed_origins: [{quoted}]
}}
"""


def start_broker(folder, sites, join=None):
    """A broker for the pages of `sites` (their addresses), listening on the host of the last
    one; party.json names it, and `join`, the site the phones open, where it is not the one the
    big screen is on."""
    if shutil.which("nats-server") is None:
        raise RuntimeError("nats-server is not installed (Debian's package nats-server)")
    websocket_host = sites[-1].split("//")[1].rsplit(":", 1)[0]
    websocket_port = free_port(websocket_host)
    workspace = tempfile.mkdtemp(prefix="wordgames-party-")
    configuration = os.path.join(workspace, "nats.conf")
    with open(configuration, "w", encoding="utf-8") as out:
        out.write(broker_configuration(websocket_host, websocket_port,
                                       [site.rstrip("/") for site in sites]))
    log = open(os.path.join(workspace, "nats.log"), "w", encoding="utf-8")
    broker = subprocess.Popen(["nats-server", "-c", configuration], stdout=log,
                              stderr=subprocess.STDOUT)
    try:
        wait_for_port(websocket_host, websocket_port, broker)
    except RuntimeError:
        stop_broker(folder, broker, None)
        raise
    with open(os.path.join(folder, "party.json"), "w", encoding="utf-8") as out:
        config = {"broker": f"ws://{websocket_host}:{websocket_port}"}
        if join is not None:
            config["join"] = join
        json.dump(config, out)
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


def default_route_address():
    """This machine's address on the network of its default route. Connecting a UDP socket
    sends nothing: the kernel only chooses the route and the address it would send from."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))
        except OSError:
            raise RuntimeError("this machine has no default route: name the address, "
                               "--lan ADDRESS") from None
        return probe.getsockname()[0]


def lan_address(given):
    if given is None:
        return default_route_address()
    try:
        return str(ipaddress.IPv4Address(given))
    except ValueError:
        raise RuntimeError(f"--lan takes an IPv4 address of this machine, not '{given}'") from None


def print_addresses(site, join_site):
    blob = party_fragment()
    join = f"{join_site}#join={blob}"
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
    lan = None
    if "--lan" in arguments:
        at = arguments.index("--lan")
        lan = arguments[at + 1:at + 2]
        del arguments[at:at + 2]
    folder = arguments[0] if arguments else "."
    # A hang-up or a kill ends the serving as Ctrl+C does, so that the broker goes too.
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGHUP, stop_on_signal)
    handler = functools.partial(QuietHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        site = f"http://127.0.0.1:{server.server_address[1]}/"
        threading.Thread(target=server.serve_forever, daemon=True).start()
        broker = workspace = lan_server = None
        try:
            join_site = site
            if lan is not None:
                host = lan_address(lan[0] if lan else None)
                try:
                    lan_server = http.server.ThreadingHTTPServer((host, 0), handler)
                except OSError as problem:
                    raise RuntimeError(f"cannot serve on {host}: {problem.strerror}") from None
                join_site = f"http://{host}:{lan_server.server_address[1]}/"
                threading.Thread(target=lan_server.serve_forever, daemon=True).start()
            if room:
                sites = [site] if lan is None else [site, join_site]
                broker, workspace = start_broker(folder, sites,
                                                 None if lan is None else join_site)
            print(f"Open {site} in a browser; Ctrl+C stops.", flush=True)
            if lan_server is not None:
                print(f"On this network the site is {join_site} (a plain-http address: no "
                      "offline copy there; the party's encryption needs none)", flush=True)
            if room:
                print_addresses(site, join_site)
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
            if lan_server is not None:
                lan_server.shutdown()
                lan_server.server_close()
            if broker is not None:
                stop_broker(folder, broker, workspace)


if __name__ == "__main__":
    sys.exit(main())
