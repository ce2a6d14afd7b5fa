#!/usr/bin/env python3
"""Two copies of the game meet in a room on a room server of their own.

Starts ravik-server on a free loopback port, plays host.play and join.play
in two ravik-playtest processes against it, and checks what each script
cannot see alone: the guest saw the host's car where the host had stopped.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CLOSE_ENOUGH = 3.0  # m between the host's car and the guest's copy of it, once stopped
MOVED = 5.0  # m the host must have driven


def states(text):
    out = []
    for line in text.splitlines():
        try:
            d = json.loads(line)
        except ValueError:
            continue
        if isinstance(d, dict) and "cars" in d:
            out.append(d)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--server", required=True)
    ap.add_argument("--playtest", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    a.server, a.playtest, a.work = (os.path.abspath(x) for x in (a.server, a.playtest, a.work))
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    server = subprocess.Popen([a.server, "--port", "0", "--bind", "127.0.0.1", "--data", os.path.join(a.work, "server")],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        port = json.loads(server.stdout.readline())["port"]
        region = f"127.0.0.1:{port}"

        def play(name):
            # 20 frames a second: the other player lives on the wall clock, and a busy machine keeps up.
            return subprocess.Popen([a.playtest, "--fps", "20", "--data", os.path.join(a.work, name), "--region", region,
                                     os.path.join(HERE, name + ".play")], cwd=a.work, env=env,
                                    stdout=open(os.path.join(a.work, name + ".out"), "w"),
                                    stderr=open(os.path.join(a.work, name + ".log"), "w"))

        host = play("host")
        time.sleep(2)  # the room is made before the guest looks for it
        guest = play("join")
        players = [host, guest]
        deadline = time.monotonic() + 1500
        # When one player fails the other has nobody to play with: stop it too.
        while any(p.poll() is None for p in players) and time.monotonic() < deadline:
            if any(p.poll() not in (None, 0) for p in players):
                break
            time.sleep(0.5)
        for p in players:
            if p.poll() is None:
                p.kill()  # the window layer takes SIGTERM for a quit request
                p.wait(timeout=30)
    finally:
        server.terminate()
        server.wait(timeout=10)
    host_out = open(os.path.join(a.work, "host.out")).read()
    guest_out = open(os.path.join(a.work, "join.out")).read()
    print("host:", host_out)
    print("guest:", guest_out)
    if host.returncode != 0 or guest.returncode != 0:
        print(f"a player failed: host {host.returncode}, guest {guest.returncode}")
        return 1
    hs, gs = states(host_out), states(guest_out)
    if len(hs) < 2 or not gs:
        print("the scripts printed fewer states than expected")
        return 1
    start, stopped = hs[0]["cars"][0]["position"], hs[1]["cars"][0]["position"]
    seen = [c for c in gs[-1]["cars"] if not c["local"]]
    if not seen:
        print("the guest has no copy of the host's car")
        return 1
    # The guest's copy wears the paint the host's own car shows.
    own, copy = hs[0]["cars"][0]["paint"], seen[0]["paint"]
    for part in ("body", "rim"):
        if part not in own or part not in copy or math.dist(own[part], copy[part]) > 0.02:
            print(f"the host's {part} is {own.get(part)}, the guest's copy shows {copy.get(part)}")
            return 1
    moved = math.dist(start, stopped)
    gap = math.dist(stopped, seen[0]["position"])
    print(f"the host drove {moved:.1f} m; the guest's copy stands {gap:.2f} m from it")
    if moved < MOVED or gap > CLOSE_ENOUGH:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
