#!/usr/bin/env python3
"""Kills the real game (SIGKILL) while it saves the player's files, a few dozen
times, and checks after every kill that each file is the old version or a
complete new one and that no file was taken for damaged, and, after one more
start, that nothing of ours is left over.

  kill_during_saves.py LAPSWAP WORK [KILLS] [SEED]

Each run agrees to the terms (prefs.json), pauses and resumes the game every
other frame for a while (objH.dat, saved at each pause) and ends a run, whose report
writes services.json many times over. A quarter of the kills come at a random
moment of the run; the others each pick one of the three files and come at a
random one of its writes, as soon as its temporary file is seen. Exit 0 on
success, 1 on a fault; prints "SKIP: ..." and exits 0 where a process cannot
be killed.
"""

import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

FILES = ("objH.dat", "prefs.json", "services.json")
LEFTOVER = re.compile(r"^(objH\.dat|prefs\.json|services\.json)(\.bad)?\.tmp(\.[A-Za-z0-9]{6})?$")
FRAMES = 800  # the run ends in a crash near frame 730, then its report is written
PAUSES = range(62, 300, 2)  # each pause saves the save file


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=False, **kw)


def write_script(path):
    lines = ["30 click Agree", "60 click PlayGameBtn"]
    for frame in PAUSES:
        lines += [f"{frame} pause", f"{frame + 1} resume"]
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def make_base(lapswap, base):
    """The old versions of the three files: a save with two bests, preferences
    without the terms agreement, an empty services profile."""
    os.makedirs(base)
    made = run([lapswap, "save", "new", os.path.join(base, "objH.dat"), "--track-best", "0=30", "--track-best", "1=25"])
    if made.returncode != 0:
        fail("save new: " + made.stderr)
    with open(os.path.join(base, "prefs.json"), "w") as out:
        out.write('{"window.width": 600}\n')
    with open(os.path.join(base, "services.json"), "w") as out:
        out.write('{"version": 1, "leaderboards": {}, "achievements": {}}\n')


def read(path):
    with open(path, "rb") as f:
        return f.read()


def complete_save(lapswap, path):
    shown = run([lapswap, "save", "show", path])
    if shown.returncode != 0:
        return False
    s = json.loads(shown.stdout)
    return s["source"] == "file" and s["valid"] and s["settings"]["valid"] and s["player"]["valid"]


def complete_prefs(text):
    values = json.loads(text)
    return values == {"TOS_Agreed": 1, "window.width": 600}


def complete_services(text):
    store = json.loads(text)
    return (store.get("version") == 1 and isinstance(store.get("leaderboards"), dict)
            and isinstance(store.get("achievements"), dict)
            and all(isinstance(v, int) for v in store["leaderboards"].values())
            and all(isinstance(v, str) for v in store["achievements"].values()))


def check_files(lapswap, data, base, kill):
    for name in FILES:
        path = os.path.join(data, name)
        if not os.path.isfile(path):
            fail(f"kill {kill}: {name} is gone")
        if read(path) == read(os.path.join(base, name)):
            continue
        try:
            ok = {"objH.dat": lambda: complete_save(lapswap, path),
                  "prefs.json": lambda: complete_prefs(read(path)),
                  "services.json": lambda: complete_services(read(path))}[name]()
        except ValueError:
            ok = False
        if not ok:
            fail(f"kill {kill}: {name} is neither the old nor a complete new version: {read(path)[:200]!r}")
    damaged = [n for n in os.listdir(data) if ".bad" in n and not LEFTOVER.match(n)]
    if damaged:
        fail(f"kill {kill}: a file was taken for damaged: {damaged}")


def leftovers(data):
    return [n for n in os.listdir(data) if LEFTOVER.match(n)]


def kill_at_write(process, data, name, skip):
    """Kills the game once `skip` writes of `name` have been seen and the next
    one has begun; True when it was caught in the middle of that write."""
    seen = set()
    deadline = time.monotonic() + 20
    while process.poll() is None and time.monotonic() < deadline:
        for n in os.listdir(data):
            if n.startswith(name + ".tmp.") and n not in seen:
                seen.add(n)
                if len(seen) > skip:
                    process.send_signal(signal.SIGKILL)
                    return True
    return False


def reset(data, base):
    """The old versions back in place; leftovers stay for the next start to remove."""
    for name in FILES:
        shutil.copyfile(os.path.join(base, name), os.path.join(data, name))


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    if not hasattr(signal, "SIGKILL") or not hasattr(os, "kill"):
        print("SKIP: processes cannot be killed here")
        return 0
    lapswap, work = sys.argv[1], sys.argv[2]
    kills = int(sys.argv[3]) if len(sys.argv) > 3 else 24
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else random.randrange(1 << 30)
    print(f"seed {seed}")
    rng = random.Random(seed)

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    base, data, script = os.path.join(work, "base"), os.path.join(work, "data"), os.path.join(work, "saves.txt")
    make_base(lapswap, base)
    write_script(script)
    os.makedirs(data)
    game = [lapswap, "--headless", "--frames", str(FRAMES), "--input", script, "--data-dir", data]

    # One whole run gives the time over which the kills are spread.
    reset(data, base)
    started = time.monotonic()
    whole = run(game)
    span = time.monotonic() - started
    if whole.returncode != 0:
        fail("an unkilled run failed: " + whole.stderr)
    check_files(lapswap, data, base, "none")
    span = min(span, 3.0)

    # How many writes of each file a run makes at least: one of the
    # preferences, dozens of the save, several of the services profile.
    writes = {"objH.dat": 100, "prefs.json": 1, "services.json": 5}
    left, caught = set(), 0
    for kill in range(kills):
        reset(data, base)
        process = subprocess.Popen(game, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if kill % 4 == 0:
            time.sleep(rng.uniform(0, span))
            if process.poll() is None:
                process.send_signal(signal.SIGKILL)
        else:
            name = FILES[kill % 4 - 1]
            caught += kill_at_write(process, data, name, rng.randrange(writes[name]))
            if process.poll() is None:
                process.send_signal(signal.SIGKILL)
        process.wait()
        check_files(lapswap, data, base, kill)
        left.update(leftovers(data))

    # The next start removes what the kills left.
    final = run([lapswap, "--headless", "--frames", "1", "--data-dir", data])
    if final.returncode != 0:
        fail("the start after the kills failed: " + final.stderr)
    check_files(lapswap, data, base, "after the last")
    if leftovers(data):
        fail(f"left over after the next start: {leftovers(data)}")
    print(f"{kills} kills, {caught} of them during a write; {len(left)} temporary files left by them, "
          "none after the next start")
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
