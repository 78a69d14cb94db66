#!/usr/bin/env python3
"""The side-by-side benchmark: our runtime against Godot 3 on the same scene.

    bench/sidebyside/run.py [--reps 7] [--threads 2] [--modes draw,nodraw,paced]
                            [--ours build-bench/bench/handspa_sidebyside]
                            [--bare build-bench/bench/handspa_baresdl] [--keep DIR]

Writes both scenes (make_scenes.py), starts one Xvfb display, then runs every
(engine, mode) pair once to warm up and `reps` times more, in a shuffled order
per round so that neither engine always runs first. Drawing on: both draw into
an X window on the display through Mesa's llvmpipe (LP_NUM_THREADS fixed);
drawing off: our runtime headless, Godot's server build; paced: drawing on,
both held to 60 frames a second (ours at the display's rate, Godot with its
target frame rate 60). With drawing on and paced, a bare SDL2 program that
draws the same quads through SDL's OpenGL renderer (handspa_baresdl, built
with the benchmarks; --bare) runs beside them as the floor. Prints medians
and the per-round ratios ours/Godot and ours/bare SDL2 of each measure:

  start     process start to the first drawn frame (the runner's clock, from
            spawn to the "BENCH first_frame" line)
  frame     mean and p99 wall time per frame over the timed frames
  cpu       CPU time per frame, all threads (user + system)
  rss       peak resident memory (the process's VmHWM, the last the runner read)
  load      scene load, in-process
  erase     erase-mask cost per frame: brush strokes and the hand-over to the renderer
  paced only, from /proc sampled by the runner between the first frame and the end:
  fps       frames a second reached
  thread    CPU of the main (game) thread per second of play
  process   CPU of the whole process per second (Mesa's drawing threads
            included: on a phone that is the GPU's work)

Needs: godot3-runner godot3-server xvfb xauth libgl1-mesa-dri (apt-get).
"""
import argparse
import json
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

MEASURES = [
    ("start_ms", "start to first frame, ms"),
    ("frame_mean_ms", "frame time, mean, ms"),
    ("frame_p99_ms", "frame time, p99, ms"),
    ("cpu_ms_per_frame", "CPU per frame, ms"),
    ("rss_mb", "peak RSS, MB"),
    ("load_ms", "scene load, ms"),
    ("erase_mean_us", "erase mask per frame, us"),
]

PACED_MEASURES = [
    ("fps", "frames a second"),
    ("thread_cpu_per_s", "main thread CPU, cores"),
    ("process_cpu_per_s", "process CPU, cores"),
]
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_ticks(stat_path):
    """utime + stime of a /proc stat file, or None once the process is gone."""
    try:
        with open(stat_path) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None
    return int(fields[11]) + int(fields[12])


class CpuSampler(threading.Thread):
    """Samples a process's and its main thread's CPU until it ends: the first
    sample when started, the last one that could still be read."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.paths = (f"/proc/{pid}/stat", f"/proc/{pid}/task/{pid}/stat")
        self.status = f"/proc/{pid}/status"
        self.hwm_kb = 0  # the process's own peak RSS (VmHWM), last read
        self.first = self.sample()
        self.last = self.first

    def sample(self):
        try:
            with open(self.status) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        self.hwm_kb = max(self.hwm_kb, int(line.split()[1]))
        except (OSError, ValueError):
            pass
        values = [cpu_ticks(p) for p in self.paths]
        return None if None in values else (time.perf_counter(), *values)

    def run(self):
        while True:
            s = self.sample()
            if s is None:
                return
            self.last = s
            time.sleep(0.05)

    def per_second(self):
        if not self.first or self.last[0] <= self.first[0]:
            return None
        wall = self.last[0] - self.first[0]
        return ((self.last[1] - self.first[1]) / TICKS / wall, (self.last[2] - self.first[2]) / TICKS / wall)


def start_display(width, height):
    """An Xvfb display of its own; returns (process, ":N")."""
    for n in range(90, 140):
        if os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return proc, f":{n}"
            if proc.poll() is not None:
                break
            time.sleep(0.05)
        proc.kill()
    sys.exit("could not start Xvfb")


def run_one(cmd, env, timeout=300):
    """Runs a benchmark process; returns its BENCH figures with start_ms and rss_mb."""
    t0 = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            start_new_session=True)
    # A script error leaves Godot running: the watchdog ends it.
    watchdog = threading.Timer(timeout, lambda: os.killpg(proc.pid, signal.SIGKILL))
    watchdog.start()
    start_ms, result, sampler = None, None, None
    for line in proc.stdout:
        if line.startswith("BENCH first_frame") and start_ms is None:
            start_ms = (time.perf_counter() - t0) * 1000
            sampler = CpuSampler(proc.pid)
            sampler.start()
        elif line.startswith("BENCH {"):
            result = json.loads(line[len("BENCH "):])
    proc.stdout.close()
    err = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = status
    watchdog.cancel()
    if result is None or start_ms is None:
        sys.exit(f"{' '.join(cmd)} gave no result (status {status}):\n{err[-3000:]}")
    result["start_ms"] = start_ms
    # wait4's figure for a child starts at the size of the runner it was forked
    # from; the process's own VmHWM does not.
    result["rss_mb"] = (sampler.hwm_kb if sampler and sampler.hwm_kb else usage.ru_maxrss) / 1024
    cpu = sampler.per_second() if sampler else None
    if cpu:
        result["process_cpu_per_s"], result["thread_cpu_per_s"] = cpu
    result["fps"] = 1000 / result["frame_mean_ms"] if result.get("frame_mean_ms") else 0
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--reps", type=int, default=7)
    ap.add_argument("--threads", type=int, default=2, help="LP_NUM_THREADS for llvmpipe")
    ap.add_argument("--modes", default="draw,nodraw")
    ap.add_argument("--ours", default=os.path.join(ROOT, "build-bench", "bench", "handspa_sidebyside"))
    ap.add_argument("--bare", default=os.path.join(ROOT, "build-bench", "bench", "handspa_baresdl"),
                    help="the bare SDL2 program (skipped when missing)")
    ap.add_argument("--keep", help="write the scenes here and keep them")
    ap.add_argument("--seed", type=int, default=1, help="of the shuffle")
    ap.add_argument("--sprites", type=int, default=200,
                    help="sprites in the scene (9996: a scene of 10,000 objects)")
    args = ap.parse_args()
    modes = args.modes.split(",")
    if not os.access(args.ours, os.X_OK):
        sys.exit(f"{args.ours} not found: cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release "
                 "-DHANDSPA_BENCH=ON && cmake --build build-bench")
    for tool in ("godot3-runner", "godot3-server", "Xvfb"):
        if not shutil.which(tool):
            sys.exit(f"{tool} not found: apt-get install godot3-runner godot3-server xvfb xauth libgl1-mesa-dri")

    bare = args.bare if os.access(args.bare, os.X_OK) else None
    work = tempfile.mkdtemp(prefix="handspa-sidebyside-")
    out = os.path.abspath(args.keep) if args.keep else os.path.join(work, "scenes")
    subprocess.run([sys.executable, os.path.join(HERE, "make_scenes.py"), out, str(args.sprites)],
                   check=True)
    with open(os.path.join(out, "layout.json")) as f:
        layout = json.load(f)
    frames = str(layout["frames"])
    xvfb, display = start_display(layout["width"], layout["height"])

    home = os.path.join(work, "home")
    for d in ("data", "cache", "config"):
        os.makedirs(os.path.join(home, d), exist_ok=True)
    base = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_CONFIG_HOME=os.path.join(home, "config"),
                LP_NUM_THREADS=str(args.threads), LIBGL_ALWAYS_SOFTWARE="1", GALLIUM_DRIVER="llvmpipe",
                SDL_AUDIODRIVER="dummy", vblank_mode="0")
    base.pop("SDL_VIDEODRIVER", None)
    drawn = dict(base, DISPLAY=display,
                 # Our frame reaches the window through an OpenGL texture, as
                 # Godot's does, instead of X11's shared-memory images.
                 SDL_VIDEODRIVER="x11", SDL_FRAMEBUFFER_ACCELERATION="opengl")
    godot = os.path.join(out, "godot")
    jobs = {
        ("ours", "draw"): ([args.ours, "--assets", os.path.join(out, "ours"), "--size", "1280x720",
                            "--frames", frames], drawn),
        ("godot", "draw"): (["godot3-runner", "--path", godot, "--audio-driver", "Dummy",
                             "--resolution", "1280x720"], dict(base, DISPLAY=display)),
        ("ours", "nodraw"): ([args.ours, "--headless", "--assets", os.path.join(out, "ours"),
                              "--size", "1280x720", "--frames", frames], dict(base, SDL_VIDEODRIVER="dummy")),
        ("godot", "nodraw"): (["godot3-server", "--path", godot, "--audio-driver", "Dummy"], base),
    }
    if bare:
        jobs[("sdl", "draw")] = ([bare, os.path.join(out, "layout.json"), "--frames", frames], drawn)
        jobs[("sdl", "paced")] = (jobs[("sdl", "draw")][0], dict(drawn, HANDSPA_BENCH_PACED="1"))
    # Paced as the game is: with the vsync it asks for (Mesa: the application's choice).
    jobs[("ours", "paced")] = (jobs[("ours", "draw")][0], dict(drawn, HANDSPA_BENCH_PACED="1", vblank_mode="1"))
    jobs[("godot", "paced")] = (jobs[("godot", "draw")][0], dict(base, DISPLAY=display, GODOT_BENCH_FPS="60"))
    keys = [k for k in jobs if k[1] in modes]
    results = {k: [] for k in keys}
    rnd = random.Random(args.seed)
    try:
        for rnd_no in range(args.reps + 1):  # round 0 warms up and is not counted
            order = keys[:]
            rnd.shuffle(order)
            for k in order:
                r = run_one(*jobs[k])
                if rnd_no > 0:
                    results[k].append(r)
            print(f"round {rnd_no}{' (warm-up)' if rnd_no == 0 else ''}: {' '.join('/'.join(k) for k in order)}",
                  file=sys.stderr)
    finally:
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)

    print(f"{args.reps} rounds after a warm-up, {layout['frames']} frames at "
          f"{layout['width']}x{layout['height']}, LP_NUM_THREADS={args.threads}, {os.cpu_count()} cores")
    for mode in modes:
        title = dict(draw="drawing on", nodraw="drawing off", paced="paced to 60 Hz")[mode]
        ours = results[("ours", mode)]
        for other, name in (("godot", "Godot 3"), ("sdl", "bare SDL2")):
            theirs = results.get((other, mode))
            if not theirs:
                continue
            print(f"\n## {title}: ours and {name}")
            print(f"ours: {ours[0].get('renderer', '?')}; {name}: {theirs[0].get('renderer', '?')}")
            print(f"| measure | ours | {name} | ratio (median) | ratio per round |")
            print("|---|---|---|---|---|")
            for key, label in PACED_MEASURES if mode == "paced" else MEASURES:
                a = [r[key] for r in ours]
                b = [r[key] for r in theirs]
                ratios = [x / y if y else float("inf") for x, y in zip(a, b)]
                print(f"| {label} | {statistics.median(a):.3f} | {statistics.median(b):.3f} | "
                      f"{statistics.median(ratios):.3f}x | {' '.join(f'{q:.3f}' for q in ratios)} |")

if __name__ == "__main__":
    main()
