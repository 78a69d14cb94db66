#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How long a child takes over each level: guided random play as one child
(`--monkey SEED --child small|literal --levels 1 --scene SceneN`, headless),
for many seeds, with the median and the worst game time per level.

    bench/child_play.py [GAME] [--child small] [--seeds 20] [--jobs N]

GAME defaults to build/handspa (what ./run builds). Game time is the frames
played until the level's end (its last row starts) over 60. A run that does
not reach its end (or whose checks fail) is listed and counts as a failure.
"""
import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = ["Scene1", "Scene2", "Scene3"]
LIMIT_FRAMES = 60 * 60 * 20  # twenty minutes of game time


def play(game, child, scene, seed):
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        out = subprocess.run(
            [game, "--headless", "--prefs", os.path.join(tmp, "prefs"), "--scene", scene,
             "--monkey", str(seed), "--child", child, "--levels", "1",
             "--frames", str(LIMIT_FRAMES)],
            capture_output=True, text=True, env=env)
    lines = [l for l in out.stdout.splitlines() if l.startswith("monkey seed=")]
    summary = lines[0] if lines else (out.stdout + out.stderr).strip()[-300:]
    frames = re.search(r" frames=(\d+)", summary)
    ended = re.search(r" ends=" + scene + r"\b", summary)
    ok = out.returncode == 0 and frames and ended
    return scene, seed, int(frames.group(1)) / 60 if frames else None, bool(ok), summary


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("game", nargs="?", default=os.path.join(ROOT, "build", "handspa"))
    ap.add_argument("--child", default="small", choices=["small", "literal"])
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()

    runs = [(scene, seed) for scene in LEVELS for seed in range(1, args.seeds + 1)]
    results = {scene: [] for scene in LEVELS}
    failed = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for scene, seed, seconds, ok, summary in pool.map(
                lambda r: play(args.game, args.child, *r), runs):
            if ok:
                results[scene].append((seconds, seed))
            else:
                failed.append(f"{scene} seed {seed}: {summary}")

    print(f"child {args.child}, {args.seeds} seeds a level (game time to the level's end)")
    print("| level | median | worst (seed) |")
    print("|---|---|---|")
    for scene in LEVELS:
        times = sorted(results[scene])
        if not times:
            print(f"| {scene} | - | - |")
            continue
        worst, seed = times[-1]
        median = statistics.median(t for t, _ in times)
        print(f"| {scene} | {median / 60:.1f} min ({median:.0f} s) | "
              f"{worst / 60:.1f} min ({worst:.0f} s, seed {seed}) |")
    for f in failed:
        print("FAILED", f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
