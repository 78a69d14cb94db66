#!/usr/bin/env python3
"""The Godot 3 side of the side-by-side benchmark.

write_project(out_dir, layout) writes a Godot 3.2 project (project.godot, a
loader scene, the bench scene, one GDScript and the sprite PNG) that draws the
same scene as our runtime does from the same layout dict, runs `frames`
frames, prints its measurements on stdout and quits:

    BENCH first_frame                     once the first frame is drawn
    BENCH {"engine": "godot", ...}        at the end

run_godot(out_dir, drawing) runs it the way the comparison runner does: the
runner build (godot3-runner) under xvfb-run on llvmpipe, or the server build
(godot3-server), which draws nothing. Godot's and Mesa's files go to a fresh
temporary home.

There is no Godot editor here, so nothing is imported: the PNG is copied into
the project and decoded at run time with Image.load() and
ImageTexture.create_from_image(). Decoding the PNG while the scene loads is
what our runtime does too, so it is part of the load time on both sides.

The brush stamps with Image.blit_rect_mask (a transparent or fill-coloured
brush-sized source, a circle mask) and hands only the touched rectangle to
the GPU with VisualServer.texture_set_data_partial; on llvmpipe that costs
about half of ImageTexture.set_data() of the whole 512x512 image
(write_project(..., upload="full") to compare).

Godot 3.2 details this relies on:
- the runner is a release build and does not flush stdout after print(), so
  the bench pads its BENCH lines with a line of 8 KiB of spaces to push them
  through the pipe at once (the server, a debug build, flushes by itself);
- a build that cannot draw (the server) sleeps
  application/run/low_processor_mode_sleep_usec (6900 us) every frame even
  with low processor mode off, so the project sets it to 0;
- the runner forks twice at start to probe GPUs (DRI_PRIME unset), which
  prints its banner three times on stdout;
- Mesa writes its shader cache to $XDG_CACHE_HOME/mesa_shader_cache; Godot
  itself writes nothing (file logging is off).

Try it:
    python3 bench/sidebyside/godot_project.py /tmp/godot-bench --runs 3
    python3 bench/sidebyside/godot_project.py /tmp/godot-bench --mode draw --screenshot 90

Standard library only.
"""

import json
import math
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

DEFAULT_BACKGROUND = (38, 50, 72)

# Default way to hand the changed mask pixels to the GPU: "partial" uploads
# only the rectangle the brush touched this frame
# (VisualServer.texture_set_data_partial); "full" re-uploads the whole image
# with ImageTexture.set_data().
DEFAULT_UPLOAD = "partial"


# --------------------------------------------------------------------------
# Writing the project


def _num(v):
    """A number as Godot's text formats want it (no exponent, no trailing .0)."""
    v = float(v)
    if v == int(v) and abs(v) < 1e15:
        return str(int(v))
    return repr(v)


def _vec2(x, y):
    return "Vector2( %s, %s )" % (_num(x), _num(y))


def _gd_color(rgba):
    r, g, b = rgba[0], rgba[1], rgba[2]
    a = rgba[3] if len(rgba) > 3 else 255
    return "Color( %s, %s, %s, %s )" % tuple(_num(round(c / 255.0, 6)) for c in (r, g, b, a))


def _project_godot(layout):
    bg = layout.get("background", DEFAULT_BACKGROUND)
    return """; Engine configuration file.
config_version=4

[application]

config/name="HandSpaSideBySide"
run/main_scene="res://loader.tscn"
run/low_processor_mode=false
run/low_processor_mode_sleep_usec=0

[debug]

settings/fps/force_fps=0
settings/stdout/print_fps=false

[display]

window/size/width={w}
window/size/height={h}
window/size/resizable=false
window/vsync/use_vsync=false
window/stretch/mode="disabled"

[logging]

file_logging/enable_file_logging=false
file_logging/enable_file_logging.pc=false

[rendering]

quality/driver/driver_name="GLES3"
quality/driver/fallback_to_gles2=true
quality/intended_usage/framebuffer_allocation=0
quality/intended_usage/framebuffer_allocation.mobile=0
environment/default_clear_color={bg}
""".format(w=int(layout["width"]), h=int(layout["height"]), bg=_gd_color(bg))


LOADER_GD = """extends Node

# Loads the bench scene and remembers how long that took: the scene file with
# its 200 sprites, the instance, add_child and the bench's _ready, which
# decodes the sprite PNG and makes the mask image and its texture.

var load_usec = 0

func _ready():
	var t0 = OS.get_ticks_usec()
	var bench = load("res://bench.tscn").instance()
	add_child(bench)
	load_usec = OS.get_ticks_usec() - t0
	bench.load_usec = load_usec
"""

LOADER_TSCN = """[gd_scene load_steps=2 format=2]

[ext_resource path="res://loader.gd" type="Script" id=1]

[node name="Loader" type="Node"]
script = ExtResource( 1 )
"""

BENCH_GD = """extends Node2D

const FRAMES = {frames}
const TEXTURE = "res://sprite.png"
const TWEENED = {tweened}
const TWEEN_FROM = {tween_from}
const TWEEN_TO = {tween_to}
const TWEEN_SECONDS = {tween_seconds}
const MASK_X = {mask_x}
const MASK_Y = {mask_y}
const MASK_W = {mask_w}
const MASK_H = {mask_h}
const MASK_FILL = Color({fill_r}, {fill_g}, {fill_b}, {fill_a})
const BRUSH = {brush}
const RADIUS = {radius}
const PERIOD = {period}
const UPLOAD_PARTIAL = {upload_partial}

var load_usec = 0

var drawing = false
var started = false
var done = false
var frame = 0            # the next brush frame to apply
var idle_calls = 0
var t_prev = 0
var cpu0 = 0
var frame_usec = []
var erase_usec_total = 0

var mask_img
var mask_tex
var brush_mask           # BRUSH x BRUSH, opaque inside the circle
var brush_clear          # BRUSH x BRUSH, all transparent: erases
var brush_fill           # BRUSH x BRUSH, all MASK_FILL: paints back
var mask_origin = Vector2(MASK_X - MASK_W / 2.0, MASK_Y - MASK_H / 2.0)
var prev_centre = Vector2()

var shot_path = ""
var shot_frame = -1


func _ready():
	drawing = OS.can_draw()
	shot_path = OS.get_environment("GODOT_BENCH_SCREENSHOT")
	if shot_path != "":
		shot_frame = int(OS.get_environment("GODOT_BENCH_SCREENSHOT_FRAME")) if OS.get_environment("GODOT_BENCH_SCREENSHOT_FRAME") != "" else FRAMES / 2
	# GODOT_BENCH_FPS=60 asks for 60 frames a second, as a paced game runs; unset, as fast as it can.
	Engine.target_fps = int(OS.get_environment("GODOT_BENCH_FPS")) if OS.get_environment("GODOT_BENCH_FPS") != "" else 0

	# The one sprite texture, decoded from the PNG (nothing is imported).
	var img = Image.new()
	var err = img.load(ProjectSettings.globalize_path(TEXTURE))
	if err != OK:
		printerr("bench: cannot load ", TEXTURE, ": ", err)
	var tex = ImageTexture.new()
	tex.create_from_image(img, Texture.FLAG_FILTER)
	for s in $Sprites.get_children():
		s.texture = tex

	# One Tween node drives the scale of every tweened sprite, endlessly.
	var tween = $Tween
	var sprites = $Sprites
	for i in TWEENED:
		tween.interpolate_property(sprites.get_child(i), "scale",
				Vector2(TWEEN_FROM, TWEEN_FROM), Vector2(TWEEN_TO, TWEEN_TO),
				TWEEN_SECONDS, Tween.TRANS_QUAD, Tween.EASE_OUT)
	tween.repeat = true
	tween.start()

	# The erase-mask layer and its brush.
	mask_img = Image.new()
	mask_img.create(MASK_W, MASK_H, false, Image.FORMAT_RGBA8)
	mask_img.fill(MASK_FILL)
	mask_tex = ImageTexture.new()
	mask_tex.create_from_image(mask_img, 0)     # no filter, no mipmaps, no repeat
	$Mask.texture = mask_tex

	brush_mask = Image.new()
	brush_mask.create(BRUSH, BRUSH, false, Image.FORMAT_RGBA8)
	brush_mask.lock()
	var r = BRUSH / 2.0
	for y in BRUSH:
		for x in BRUSH:
			var dx = x + 0.5 - r
			var dy = y + 0.5 - r
			if dx * dx + dy * dy <= r * r:
				brush_mask.set_pixel(x, y, Color(1, 1, 1, 1))
			else:
				brush_mask.set_pixel(x, y, Color(0, 0, 0, 0))
	brush_mask.unlock()
	brush_clear = Image.new()
	brush_clear.create(BRUSH, BRUSH, false, Image.FORMAT_RGBA8)
	brush_clear.fill(Color(0, 0, 0, 0))
	brush_fill = Image.new()
	brush_fill.create(BRUSH, BRUSH, false, Image.FORMAT_RGBA8)
	brush_fill.fill(MASK_FILL)

	if drawing:
		VisualServer.connect("frame_post_draw", self, "_on_frame_post_draw")


func _brush_centre(i):
	var a = TAU * float(i) / PERIOD
	return Vector2(MASK_X + RADIUS * cos(a), MASK_Y + RADIUS * sin(a))


# Brush frame i: filled circles from the last centre to this one, no more than
# BRUSH / 4 px apart, erasing on even turns and painting back on odd ones, then
# the changed pixels go to the texture.
func _apply_brush(i):
	var t0 = OS.get_ticks_usec()
	var centre = _brush_centre(i)
	var src = brush_clear if (i / PERIOD) % 2 == 0 else brush_fill
	var steps = 1
	if i > 0:
		steps = int(max(1.0, ceil(prev_centre.distance_to(centre) / (BRUSH / 4.0))))
	var half = Vector2(BRUSH / 2.0, BRUSH / 2.0)
	var src_rect = Rect2(0, 0, BRUSH, BRUSH)
	var dirty = Rect2()
	for k in range(1, steps + 1):
		var p = centre
		if i > 0:
			p = prev_centre.linear_interpolate(centre, float(k) / steps)
		var dst = (p - mask_origin - half).round()
		mask_img.blit_rect_mask(src, brush_mask, src_rect, dst)
		var stamp = Rect2(dst, Vector2(BRUSH, BRUSH))
		dirty = stamp if k == 1 else dirty.merge(stamp)
	prev_centre = centre
	dirty = dirty.clip(Rect2(0, 0, MASK_W, MASK_H))
	if UPLOAD_PARTIAL:
		if dirty.size.x > 0 and dirty.size.y > 0:
			var x = int(dirty.position.x)
			var y = int(dirty.position.y)
			VisualServer.texture_set_data_partial(mask_tex.get_rid(), mask_img,
					x, y, int(dirty.size.x), int(dirty.size.y), x, y, 0)
	else:
		mask_tex.set_data(mask_img)
	erase_usec_total += OS.get_ticks_usec() - t0


# Release builds of Godot 3.2 (the runner) never flush stdout after print(),
# and a pipe is fully buffered, so a line alone would only come out at exit.
# After a line of spaces longer than the buffer (4 KiB for a pipe) the lines
# before it are certainly written out. Debug builds (the server) flush.
func _print_now(line):
	if OS.is_debug_build():
		print(line)
		return
	var pad = " "
	for _i in 13:
		pad += pad                     # 8 KiB
	print(line + "\\n" + pad)


func _start(now):
	started = true
	t_prev = now
	cpu0 = _cpu_ticks()
	_print_now("BENCH first_frame")


func _process(_delta):
	if done:
		return
	if drawing:
		if started and frame < FRAMES:
			_apply_brush(frame)
			frame += 1
		return
	# Server build: nothing is drawn, the frame is one idle step. Step j
	# applies brush frame j-1; the interval that ends at step j+1 holds it.
	var now = OS.get_ticks_usec()
	if not started:
		_start(now)
		return
	idle_calls += 1
	if idle_calls >= 2:
		frame_usec.append(now - t_prev)
	t_prev = now
	if frame < FRAMES:
		_apply_brush(frame)
		frame += 1
	else:
		_finish()


func _on_frame_post_draw():
	if done:
		return
	var now = OS.get_ticks_usec()
	if not started:
		_start(now)
		return
	frame_usec.append(now - t_prev)
	t_prev = now
	if frame_usec.size() == shot_frame:
		var shot = get_viewport().get_texture().get_data()
		shot.flip_y()
		shot.save_png(shot_path)
	if frame_usec.size() >= FRAMES:
		_finish()


# utime + stime of every thread of this process, in clock ticks (1/100 s).
func _cpu_ticks():
	var f = File.new()
	if f.open("/proc/self/stat", File.READ) != OK:
		return -1
	var line = f.get_line()
	f.close()
	var fields = line.substr(line.rfind(")") + 2, line.length()).split(" ")
	return int(fields[11]) + int(fields[12])


func _finish():
	done = true
	var cpu1 = _cpu_ticks()
	if drawing:
		VisualServer.disconnect("frame_post_draw", self, "_on_frame_post_draw")
	var n = frame_usec.size()
	var total = 0
	for t in frame_usec:
		total += t
	var sorted = frame_usec.duplicate()
	sorted.sort()
	var p99 = sorted[int(ceil(0.99 * n)) - 1] if n > 0 else 0
	var drivers = ["GLES3", "GLES2"]
	var driver = OS.get_current_video_driver()
	var adapter = VisualServer.get_video_adapter_name()
	if not drawing:
		adapter = "none (server build)"
	var result = {{
		"engine": "godot",
		"drawing": drawing,
		"frames": n,
		"load_ms": load_usec / 1000.0,
		"frame_mean_ms": total / 1000.0 / max(n, 1),
		"frame_p99_ms": p99 / 1000.0,
		"cpu_ms_per_frame": (cpu1 - cpu0) * 10.0 / max(n, 1),
		"erase_mean_us": float(erase_usec_total) / max(frame, 1),
		"renderer": "%s / %s" % [adapter, drivers[driver] if driver < drivers.size() else str(driver)],
	}}
	_print_now("BENCH " + to_json(result))
	get_tree().quit()
"""

# Printed on stderr once, as early as possible.
RENDERER_LINE_GD = """

func _enter_tree():
	var drivers = ["GLES3", "GLES2"]
	var driver = OS.get_current_video_driver()
	printerr("bench: adapter '", VisualServer.get_video_adapter_name(), "', driver ",
			drivers[driver] if driver < drivers.size() else str(driver),
			", can draw: ", OS.can_draw())
"""


def _bench_tscn(layout):
    out = ['[gd_scene load_steps=2 format=2]', '',
           '[ext_resource path="res://bench.gd" type="Script" id=1]', '',
           '[node name="Bench" type="Node2D"]', 'script = ExtResource( 1 )', '',
           '[node name="Sprites" type="Node2D" parent="."]', '']
    for i, s in enumerate(layout["sprites"]):
        out += ['[node name="S%d" type="Sprite" parent="Sprites"]' % i,
                'position = %s' % _vec2(s["x"], s["y"]), '']
    m = layout["mask"]
    out += ['[node name="Mask" type="Sprite" parent="."]',
            'position = %s' % _vec2(m["x"], m["y"]), '',
            '[node name="Tween" type="Tween" parent="."]', '']
    return "\n".join(out)


def _bench_gd(layout, upload):
    m = layout["mask"]
    tw = layout["tween"]
    fill = list(m["fill"]) + [255] * (4 - len(m["fill"]))
    tweened = [i for i, s in enumerate(layout["sprites"]) if s.get("tween")]
    return BENCH_GD.format(
        frames=int(layout["frames"]),
        tweened="[" + ", ".join(str(i) for i in tweened) + "]",
        tween_from=repr(float(tw["from"])), tween_to=repr(float(tw["to"])),
        tween_seconds=repr(float(tw["seconds"])),
        mask_x=repr(float(m["x"])), mask_y=repr(float(m["y"])),
        mask_w=int(m["w"]), mask_h=int(m["h"]),
        fill_r=repr(fill[0] / 255.0), fill_g=repr(fill[1] / 255.0),
        fill_b=repr(fill[2] / 255.0), fill_a=repr(fill[3] / 255.0),
        brush=int(m["brush"]), radius=repr(float(m["radius"])),
        period=int(m["period_frames"]),
        upload_partial="true" if upload == "partial" else "false",
    ) + RENDERER_LINE_GD


def write_project(out_dir, layout, drawing=True, upload=DEFAULT_UPLOAD):
    """Write a complete Godot 3 project for `layout` into out_dir.

    The runner and the server build run the same project, so `drawing` changes
    nothing in it; the bench finds out at run time (OS.can_draw()) whether
    frames are drawn. `upload` is "partial" (only the brushed rectangle,
    VisualServer.texture_set_data_partial) or "full" (ImageTexture.set_data).
    """
    if upload not in ("partial", "full"):
        raise ValueError("upload must be 'partial' or 'full'")
    os.makedirs(out_dir, exist_ok=True)
    shutil.copyfile(layout["texture"], os.path.join(out_dir, "sprite.png"))
    files = {
        "project.godot": _project_godot(layout),
        "loader.gd": LOADER_GD,
        "loader.tscn": LOADER_TSCN,
        "bench.gd": _bench_gd(layout, upload),
        "bench.tscn": _bench_tscn(layout),
    }
    for name, text in files.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


# --------------------------------------------------------------------------
# A layout to try it with


def _png_rgba(path, w, h, pixel):
    """Write an RGBA PNG; pixel(x, y) -> (r, g, b, a)."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def make_test_sprite(path, size=64):
    """A soft orange disc with a darker rim, so scaling is easy to see."""
    r = size / 2.0

    def pixel(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
        if d > 1.0:
            return (0, 0, 0, 0)
        a = int(255 * min(1.0, (1.0 - d) * 8))
        if d > 0.8:
            return (150, 60, 20, a)
        return (250, 170 - int(60 * d), 60, a)

    _png_rgba(path, size, size, pixel)
    return path


def make_test_layout(texture=None, seed=7, count=200, tweened=50, frames=600):
    """A layout with the real schema: random sprite centres from a fixed seed."""
    if texture is None:
        texture = os.path.join(tempfile.gettempdir(), "godot-bench-sprite.png")
        make_test_sprite(texture)
    rng = random.Random(seed)
    tween_set = set(rng.sample(range(count), tweened))
    sprites = [{"x": round(rng.uniform(32, 1280 - 32), 1),
                "y": round(rng.uniform(32, 720 - 32), 1),
                "tween": i in tween_set} for i in range(count)]
    return {
        "width": 1280, "height": 720, "frames": frames,
        "texture": os.path.abspath(texture),
        "sprites": sprites,
        "tween": {"from": 1.0, "to": 1.3, "seconds": 0.5},
        "mask": {"x": 640.0, "y": 360.0, "w": 512, "h": 512, "fill": [230, 240, 255, 220],
                 "brush": 40, "radius": 180, "period_frames": 120},
    }


# --------------------------------------------------------------------------
# Running it


def run_godot(out_dir, drawing, env=None, screenshot=None, screenshot_frame=None,
              timeout=300, measure_rss=True, keep_home=False):
    """Run the project once; return the BENCH numbers plus what the runner saw.

    drawing=True: godot3-runner under xvfb-run (llvmpipe); False: godot3-server.
    Godot's user data and Mesa's cache go to a fresh temporary home, removed
    afterwards unless keep_home (its path is in the result as "home").
    screenshot: a PNG path; the bench saves the frame `screenshot_frame`
    (default: the middle one) there. Adds the keys "first_frame_s" (process
    start to the `BENCH first_frame` line, including xvfb-run's start of
    Xvfb), "wall_s", "timed_out" (killed after `timeout` s), "max_rss_kb" (Godot alone, from /usr/bin/time),
    "returncode", "stderr" and "home_files".
    """
    home = tempfile.mkdtemp(prefix="godot-bench-home-")
    e = dict(os.environ if env is None else env)
    e.update({
        "LP_NUM_THREADS": "2",
        "LIBGL_ALWAYS_SOFTWARE": "1",
        "GALLIUM_DRIVER": "llvmpipe",
        "HOME": home,
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
    })
    e.pop("GODOT_BENCH_SCREENSHOT", None)
    e.pop("GODOT_BENCH_SCREENSHOT_FRAME", None)
    if screenshot:
        e["GODOT_BENCH_SCREENSHOT"] = os.path.abspath(screenshot)
        if screenshot_frame is not None:
            e["GODOT_BENCH_SCREENSHOT_FRAME"] = str(int(screenshot_frame))

    godot = [("godot3-runner" if drawing else "godot3-server"),
             "--path", os.path.abspath(out_dir), "--audio-driver", "Dummy"]
    rss_file = os.path.join(home, "time.txt")
    if measure_rss and os.path.exists("/usr/bin/time"):
        godot = ["/usr/bin/time", "-o", rss_file, "-f", "%M %e %U %S"] + godot
    cmd = (["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + godot) if drawing else godot

    err_path = os.path.join(home, "stderr.txt")
    result = {}
    first_frame_s = None
    lines = []
    t0 = time.monotonic()
    with open(err_path, "wb") as err:
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=err, env=e, cwd=home,
                             start_new_session=True)

        def kill():
            result["timed_out"] = True
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

        watchdog = threading.Timer(timeout, kill)
        watchdog.start()
        for raw in p.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            lines.append(line)
            if line == "BENCH first_frame" and first_frame_s is None:
                first_frame_s = time.monotonic() - t0
            elif line.startswith("BENCH {"):
                result = json.loads(line[len("BENCH "):])
        rc = p.wait()
        watchdog.cancel()
    result["wall_s"] = time.monotonic() - t0
    result["first_frame_s"] = first_frame_s
    result["returncode"] = rc
    with open(err_path, encoding="utf-8", errors="replace") as f:
        result["stderr"] = f.read()
    result["stdout_other"] = [l for l in lines if l.strip() and not l.startswith("BENCH ")]
    if os.path.exists(rss_file):
        with open(rss_file) as f:
            parts = f.read().split()
        try:
            result["max_rss_kb"] = int(parts[-4])
            result["godot_elapsed_s"] = float(parts[-3])
        except (IndexError, ValueError):
            pass
    skip = {"time.txt", "stderr.txt"}
    result["home_files"] = sorted(
        os.path.relpath(os.path.join(d, n), home)
        for d, _, names in os.walk(home) for n in names if n not in skip)
    result["home"] = home
    if not keep_home:
        shutil.rmtree(home, ignore_errors=True)
    return result


def main(argv=None):
    import argparse
    ap = argparse.ArgumentParser(description="Write the Godot bench project and run it.")
    ap.add_argument("out", help="project folder to write")
    ap.add_argument("--layout", help="layout JSON file (default: a test layout)")
    ap.add_argument("--mode", choices=["draw", "nodraw", "both"], default="both")
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--upload", choices=["partial", "full"], default=DEFAULT_UPLOAD)
    ap.add_argument("--screenshot", type=int, metavar="FRAME",
                    help="draw build: save frame FRAME as shot.png next to the project")
    ap.add_argument("--write-only", action="store_true")
    a = ap.parse_args(argv)

    if a.layout:
        with open(a.layout) as f:
            layout = json.load(f)
    else:
        layout = make_test_layout()
    write_project(a.out, layout, upload=a.upload)
    if a.write_only:
        return 0
    modes = {"draw": [True], "nodraw": [False], "both": [True, False]}[a.mode]
    for drawing in modes:
        for _ in range(a.runs):
            shot = None
            if a.screenshot is not None and drawing:
                shot = os.path.join(os.path.abspath(a.out) + "-shot.png")
            r = run_godot(a.out, drawing, screenshot=shot, screenshot_frame=a.screenshot)
            stderr = r.pop("stderr")
            print(json.dumps(r, sort_keys=True))
            if r.get("returncode") != 0 or "frames" not in r:
                sys.stderr.write(stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
