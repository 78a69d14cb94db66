#!/usr/bin/env python3
"""The whole game played by its end-to-end scripts, headless: how many times
faster than real time it runs.

    bench/whole_game.py [GAME_BINARY] [--reps N]

Plays the road and the three levels (tests/e2e: road, cleaning, treatment,
decoration), each in a fresh process as the tests do, once as written and once
without its screenshots ("four runs"); then the three levels in one run from
the menu, as tests/e2e/journey.sh strings them together ("one run"). Game time is what the game played (frames / 60);
wall time is from process start to exit, start-up, loading and writing
screenshots included. Prints the median of N repetitions (5 by default), and
for the runs without screenshots the game's own figures (HANDSPA_TIMING): from
process start to the first scene ready, and the time of all its scene loads.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = ["road", "cleaning", "treatment", "decoration"]
PACE = re.compile(r"(\d+) frames, ([\d.]+) s of play")
# The rest of the pace line: process start to the first scene ready, and all scene loads.
PARTS = re.compile(r"ready after ([\d.]+) ms, (\d+) scene loads in ([\d.]+) ms")


def play(game, script, out, shots):
    lines = open(script).read().splitlines(keepends=True)
    scene = []
    if lines and lines[0].startswith("# scene: "):
        scene = ["--scene", lines[0][len("# scene: "):].strip()]
    if not shots:
        lines = [l for l in lines if not l.lstrip().startswith("shot ")]
    path = os.path.join(out, "play.script")
    with open(path, "w") as f:
        f.writelines(lines)
    env = dict(os.environ, HANDSPA_TIMING="1", SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    prefs = os.path.join(out, "prefs.txt")
    for old in (prefs, prefs + ".last-good"):  # fresh preferences: no copy to recover from
        if os.path.exists(old):
            os.remove(old)
    cmd = [game, "--headless", *scene, "--script", path, "--trace", os.path.join(out, "trace.txt"),
           "--shots", out, "--prefs", prefs]
    t0 = time.perf_counter()
    run = subprocess.run(cmd, env=env, capture_output=True, text=True)
    wall = time.perf_counter() - t0
    if run.returncode != 0:
        sys.exit(f"{os.path.basename(script)} failed ({run.returncode}):\n{run.stderr}")
    m = PACE.search(run.stderr)
    parts = PARTS.search(run.stderr)
    ready, loads = (float(parts.group(1)), float(parts.group(3))) if parts else (0.0, 0.0)
    return float(m.group(2)), wall, ready, loads


def main():
    args = sys.argv[1:]
    reps = 5
    if "--reps" in args:
        i = args.index("--reps")
        reps = int(args[i + 1])
        del args[i:i + 2]
    game = args[0] if args else os.path.join(ROOT, "build", "handspa")
    with tempfile.TemporaryDirectory(prefix="handspa-whole-game-") as out:
        print(f"{'script':<12} {'game s':>8} {'wall s (shots)':>15} {'x':>6} {'wall s (no shots)':>18} {'x':>6}"
              f" {'ready ms':>9} {'loads ms':>9}")
        totals = {True: [0.0] * reps, False: [0.0] * reps}
        played_total = 0.0
        for name in SCRIPTS:
            script = os.path.join(ROOT, "tests", "e2e", name + ".script")
            walls = {True: [], False: []}
            readies, loads = [], []
            played = 0.0
            for r in range(reps):
                for shots in (True, False):
                    played, wall, ready, load = play(game, script, out, shots)
                    walls[shots].append(wall)
                    totals[shots][r] += wall
                    if not shots:
                        readies.append(ready)
                        loads.append(load)
            played_total += played
            med = {k: statistics.median(v) for k, v in walls.items()}
            print(f"{name:<12} {played:8.1f} {med[True]:15.3f} {played / med[True]:6.0f} "
                  f"{med[False]:18.3f} {played / med[False]:6.0f}"
                  f" {statistics.median(readies):9.1f} {statistics.median(loads):9.1f}")
        med = {k: statistics.median(v) for k, v in totals.items()}
        print(f"{'four runs':<12} {played_total:8.1f} {med[True]:15.3f} {played_total / med[True]:6.0f} "
              f"{med[False]:18.3f} {played_total / med[False]:6.0f}")

        # The three levels in one run, entered from the menu (no screenshots:
        # the level scripts take those).
        journey = os.path.join(out, "journey.script")
        with open(journey, "w") as f:
            subprocess.run([os.path.join(ROOT, "tests", "e2e", "journey.sh")], stdout=f, check=True)
        walls, readies, loads = [], [], []
        for _ in range(reps):
            played, wall, ready, load = play(game, journey, out, False)
            walls.append(wall)
            readies.append(ready)
            loads.append(load)
        wall = statistics.median(walls)
        print(f"{'one run':<12} {played:8.1f} {'-':>15} {'-':>6} {wall:18.3f} {played / wall:6.0f}"
              f" {statistics.median(readies):9.1f} {statistics.median(loads):9.1f}")

if __name__ == "__main__":
    main()
