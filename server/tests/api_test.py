#!/usr/bin/env python3
"""The API of lapswap-server through its real HTTP stack, on 127.0.0.1 with a
fresh SQLite file (or the PostgreSQL given with --db).
  api_test.py LAPSWAP_SERVER WORKDIR [--db URL]"""
import http.client
import json
import os
import shutil
import sys

from server_process import ServerProcess

SERVER, WORK = sys.argv[1], sys.argv[2]
DB = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--db" else None
failures = []
passed = 0


def call(port, method, path, body=None, token=None, raw=None):
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    data = raw if raw is not None else (json.dumps(body) if body is not None else None)
    c.request(method, path, body=data, headers=headers)
    r = c.getresponse()
    text = r.read().decode()
    c.close()
    return r.status, (json.loads(text) if text else None)


def check(name, got, want):
    global passed
    if got == want:
        passed += 1
    else:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def player(port, name=None):
    status, body = call(port, "POST", "/v1/players", {"name": name} if name else None)
    assert status == 201, (status, body)
    return body


# A run that crashes at once: the countdown ends and the first opponent is met.
def replay(frames, events=()):
    return {"v": 1, "dt": [[frames, 1 / 60]], "events": list(events)}


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    db = DB or "sqlite:" + os.path.join(WORK, "api.db")
    extra = ["--address-rate", "1000", "--player-rate", "20"]
    with ServerProcess(SERVER, db, extra=extra) as s:
        p = s.port
        check("healthz", call(p, "GET", "/healthz"), (200, {"ok": True, "schema": 1}))
        a = player(p, "Ann")
        check("token is long", len(a["token"]) >= 64, True)
        check("name back", a["name"], "Ann")

        # Unknown, missing and malformed tokens, and malformed requests.
        # The last character changed, to one it is not (a token may well end in "0").
        wrong = a["token"][:-1] + ("1" if a["token"].endswith("0") else "0")
        for token, label in ((None, "none"), ("x" * 81, "malformed"), (wrong, "wrong secret")):
            status, body = call(p, "GET", "/v1/players/me", token=token)
            check(f"401 for {label} token", (status, "error" in body), (401, True))
        cases = [
            ("POST", "/v1/runs", {"track": 0}, 400), ("POST", "/v1/runs", {"track": 5}, 400),
            ("POST", "/v1/runs", {"track": "1"}, 400), ("POST", "/v1/runs", None, 400),
            ("PATCH", "/v1/players/me", {"name": "x" * 17}, 400), ("PATCH", "/v1/players/me", {"name": "a\tb"}, 400),
            ("PATCH", "/v1/players/me", {"name": 5}, 400), ("GET", "/v1/leaderboards/nope", None, 404),
            ("GET", "/v1/leaderboards/lapswap.total?limit=0", None, 400),
            ("GET", "/v1/leaderboards/lapswap.total?limit=101", None, 400),
            ("POST", "/v1/achievements/lapswap.nothing", {}, 404),
            ("POST", "/v1/achievements/lapswap.total10", {}, 422),
            ("POST", "/v1/runs/123/result", {"laps": 0, "replay": replay(1)}, 404),
            ("GET", "/v1/nothing", None, 404),
        ]
        for method, path, body, want in cases:
            status, answer = call(p, method, path, body, a["token"])
            check(f"{method} {path} {body}", (status, isinstance(answer, dict) and "error" in answer), (want, True))
        status, _ = call(p, "POST", "/v1/runs", token=a["token"], raw="{not json")
        check("bad json", status, 400)
        status, body = call(p, "POST", "/v1/players", raw="x" * (2 << 20))
        check("body cap", (status, body and "error" in body), (413, True))
        check("rename", call(p, "PATCH", "/v1/players/me", {"name": "Ann B"}, a["token"]),
              (200, {"player": a["player"], "name": "Ann B"}))

        # A ticket, a result the replay disproves, the same again, another one.
        status, run = call(p, "POST", "/v1/runs", {"track": 1}, a["token"])
        check("ticket", (status, sorted(run)), (201, ["run", "seed"]))
        path = f"/v1/runs/{run['run']}/result"
        long_run = replay(4000, [[0, "go", "u"]])
        status, body = call(p, "POST", path, {"laps": 50, "replay": long_run}, a["token"])
        check("forged result refused", (status, body["accepted"]), (422, False))
        reached = body["laps"]
        check("refused again the same", call(p, "POST", path, {"laps": 50, "replay": long_run}, a["token"])[0], 422)
        check("another result for a used ticket", call(p, "POST", path, {"laps": reached, "replay": long_run},
                                                      a["token"])[0], 409)

        # Bad replays: shape, caps, order, inputs out of their state.
        bad = [
            {"v": 2, "dt": [], "events": []}, {"v": 1, "dt": [[0, 0.016]], "events": []},
            {"v": 1, "dt": [[10, 0]], "events": []}, {"v": 1, "dt": [[10, 2]], "events": []},
            {"v": 1, "dt": [[400000, 0.016]], "events": []},
            {"v": 1, "dt": [[10, 0.016]], "events": [[20, "tap", "i"]]},
            {"v": 1, "dt": [[10, 0.016]], "events": [[5, "tap", "i"], [4, "tap", "i"]]},
            {"v": 1, "dt": [[10, 0.016]], "events": [[1, "jump", "i"]]},
        ]
        status, run = call(p, "POST", "/v1/runs", {"track": 3}, a["token"])
        for r in bad:
            status, body = call(p, "POST", f"/v1/runs/{run['run']}/result", {"laps": 0, "replay": r}, a["token"])
            check(f"bad replay {json.dumps(r)[:60]}", (status, "error" in body), (400, True))
        tap_in_countdown = replay(30, [[1, "tap", "i"]])
        status, body = call(p, "POST", f"/v1/runs/{run['run']}/result", {"laps": 0, "replay": tap_in_countdown},
                            a["token"])
        check("a tap before the run starts", (status, body["accepted"]), (422, False))

        # Rate limit per player: a burst of 60 at 20 a second meets 429.
        statuses = [call(p, "GET", "/v1/achievements", token=a["token"])[0] for _ in range(90)]
        check("rate limit per player", 429 in statuses, True)

        # Another player and their board place; deleting an account takes its scores.
        b = player(p)
        status, board = call(p, "GET", "/v1/leaderboards/lapswap.total?limit=5", token=b["token"])
        check("empty board", (status, board["you"]), (200, None))
        check("delete", call(p, "DELETE", "/v1/players/me", token=b["token"])[0], 204)
        check("deleted token", call(p, "GET", "/v1/players/me", token=b["token"])[0], 401)
    shutil.rmtree(WORK, ignore_errors=True)
    for f in failures:
        print("FAIL", f)
    print(f"api: {passed} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
