#!/usr/bin/env python3
"""The real game online against a real lapswap-server on 127.0.0.1 (a fresh
SQLite file, or PostgreSQL with --db): a run's laps reach the board and unlock
an achievement; results made while the server is down wait in the outbox and
go out when it is back; a result whose laps were raised in the outbox is
refused with the laps its replay really reaches.
  online_flow.py LAPSWAP LAPSWAP_SERVER WORKDIR [--db URL]"""
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time
import urllib.request

from server_process import ServerProcess

LAPSWAP, SERVER, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
DB = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--db" else None
TRACK1 = "lapswap.track1"


def game(data, url, script, seconds, autoplay=False):
    path = os.path.join(WORK, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    trace = os.path.join(WORK, "trace.jsonl")
    args = [LAPSWAP, "--headless", "--data-dir", data, "--seconds", str(seconds), "--input", path,
            "--services", "online=" + url, "--trace", trace]
    if autoplay:
        args.append("--autoplay")
    subprocess.run(args, check=True, capture_output=True, timeout=120)
    with open(trace) as f:
        return [json.loads(line) for line in f]


def crashes(events):
    return [e["laps"] for e in events if e["event"] == "crash"]


def queue(data, url):
    path = os.path.join(data, "online.json")
    if not os.path.exists(path):
        return {"tickets": [], "outbox": []}
    with open(path) as f:
        return json.load(f)["servers"].get(url, {"tickets": [], "outbox": []})


def token(data, url):
    with open(os.path.join(data, "online-account.json")) as f:
        return json.load(f)["accounts"][url]["token"]


def get(url, path, secret):
    req = urllib.request.Request(url + path, headers={"Authorization": "Bearer " + secret})
    with urllib.request.urlopen(req, timeout=10) as r:
        return json.load(r)


def wait_for(what, check, tries=10):
    for _ in range(tries):
        if check():
            return
        time.sleep(0.2)
    raise AssertionError(what)


def idle(data, url):
    """A start that signs in, fetches tickets and sends what waits (a minute of menu frames)."""
    game(data, url, "", 60)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    data = os.path.join(WORK, "data")
    db = DB or "sqlite:" + os.path.join(WORK, "server.db")
    with ServerProcess(SERVER, db) as server:
        url = server.url
        # The first start accepts the terms, makes the account and takes spare tickets.
        game(data, url, "30 click Agree\n", 60)
        mode = os.stat(os.path.join(data, "online-account.json")).st_mode & 0o777
        assert mode == 0o600, oct(mode)
        wait_for("spare tickets for track 1", lambda: (idle(data, url), queue(data, url)["tickets"])[1])

        # A long run by the bot, ended by stray taps: its laps reach the board.
        taps = "".join(f"{f} tap\n" for f in range(6600, 9000, 9))
        events = game(data, url, "30 click PlayGameBtn\n" + taps, 160, autoplay=True)
        laps = crashes(events)
        assert laps and laps[0] >= 10, laps
        secret = token(data, url)

        def on_board():
            idle(data, url)
            return (get(url, f"/v1/leaderboards/{TRACK1}", secret)["you"] or {}).get("score") == laps[0]

        wait_for("the run's laps on the board", on_board)
        board = get(url, f"/v1/leaderboards/{TRACK1}", secret)
        assert board["you"]["rank"] == 1 and board["entries"][0]["score"] == laps[0], board
        unlocked = [a["id"] for a in get(url, "/v1/achievements", secret)["achievements"]]
        assert "lapswap.total10" in unlocked, unlocked
        port = server.port

    # The server is down: two runs wait in the outbox. A runner left in its
    # lane met an opponent within 47 s on each of 400 seeds, and a run's seed
    # is its ticket's, drawn by the server: 150 s end it whatever the draw.
    for first_tap in (700, 760):
        events = game(data, url, f"30 click PlayGameBtn\n{first_tap} tap\n{first_tap + 25} tap\n", 150)
        assert crashes(events), "a run did not end"
    waiting = queue(data, url)["outbox"]
    assert len(waiting) == 2, waiting
    # The second one's laps are raised by hand: the replay will not reach them.
    forged = waiting[1]
    reached = forged["laps"]
    forged["laps"] = reached + 5
    path = os.path.join(data, "online.json")
    with open(path) as f:
        stored = json.load(f)
    stored["servers"][url]["outbox"] = waiting
    with open(path, "w") as f:
        json.dump(stored, f)

    with ServerProcess(SERVER, db, port=port):
        wait_for("the outbox sent", lambda: (idle(data, url), not queue(data, url)["outbox"])[1])
        if not DB:
            with sqlite3.connect(os.path.join(WORK, "server.db")) as c:
                rows = dict(c.execute("SELECT id, status || ' ' || claimed || ' ' || laps FROM runs "
                                      "WHERE status != 'open'").fetchall())
            assert rows[int(waiting[0]["run"])].startswith("accepted"), rows
            assert rows[int(forged["run"])] == f"rejected {reached + 5} {reached}", rows
        board = get(url, f"/v1/leaderboards/{TRACK1}", secret)
        assert board["you"]["score"] == laps[0], board
    shutil.rmtree(WORK, ignore_errors=True)
    print("online flow: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
