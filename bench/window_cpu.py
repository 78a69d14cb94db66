#!/usr/bin/env python3
"""The real game in a window, paced to the display: frames a second and the
CPU of its game (main) thread and of the whole process, per second of play.

    bench/window_cpu.py [--game build/handspa] [--seconds 5] [--reps 3] [--threads 2] [--software]

Starts an Xvfb display of its own (Mesa's OpenGL, LP_NUM_THREADS=--threads) and plays,
each `reps` times: the main menu left alone, and random play in "Scene1"
(--monkey). The CPU is read from /proc over `seconds` after 3 s of play;
Mesa's drawing threads count in the process figure only (on a phone that
work is the GPU's). --software draws the window in software instead.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "sidebyside"))
from run import TICKS, cpu_ticks, start_display  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CASES = [
    ("main menu, idle", ["--scene", "MainMenu"]),
    ("random play in \"Scene1\"", ["--scene", "Scene1", "--monkey", "1"]),
]


def measure(cmd, env, warm, seconds):
    """(frames a second, game thread cores, process cores) over `seconds` after `warm`."""
    started = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    pid = proc.pid
    paths = (f"/proc/{pid}/stat", f"/proc/{pid}/task/{pid}/stat")
    time.sleep(warm)
    t0, p0, m0 = time.perf_counter(), *[cpu_ticks(p) for p in paths]
    time.sleep(seconds)
    t1, p1, m1 = time.perf_counter(), *[cpu_ticks(p) for p in paths]
    _, err = proc.communicate(timeout=120)
    ended = time.perf_counter()
    if None in (p0, m0, p1, m1):
        sys.exit("the game ended before it was measured:\n" + err)
    # The frames played after the first one was drawn, over the time since.
    m = re.search(r"first frame drawn ([\d.]+) ms", err)
    frames = int(cmd[cmd.index("--frames") + 1])
    fps = frames / (ended - started - float(m.group(1)) / 1000) if m else float("nan")
    wall = t1 - t0
    return fps, (m1 - m0) / TICKS / wall, (p1 - p0) / TICKS / wall


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build/handspa"))
    ap.add_argument("--seconds", type=float, default=5)
    ap.add_argument("--reps", type=int, default=3)
    ap.add_argument("--threads", type=int, default=2, help="Mesa's drawing threads (LP_NUM_THREADS)")
    ap.add_argument("--software", action="store_true")
    args = ap.parse_args()
    xvfb, display = start_display(1600, 1000)
    work = tempfile.mkdtemp(prefix="handspa-window-cpu-")
    env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS=str(args.threads), SDL_AUDIODRIVER="dummy",
               HANDSPA_TIMING="1", HANDSPA_NO_BROWSER="1")
    frames = str(int((3 + args.seconds + 1) * 60))
    try:
        print("| what | frames a second | game thread, % of a core | process, % of a core |")
        print("|---|---|---|---|")
        for label, extra in CASES:
            runs = []
            for i in range(args.reps):
                cmd = [args.game, "--frames", frames, "--prefs", os.path.join(work, f"prefs{i}.txt"),
                       "--trace", os.path.join(work, "trace.txt")] + extra
                if args.software:
                    cmd.append("--software")
                runs.append(measure(cmd, env, 3, args.seconds))
            fps, thread, process = (statistics.median(r[k] for r in runs) for k in range(3))
            print(f"| {label} | {fps:.1f} | {100 * thread:.1f} | {100 * process:.1f} |")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
