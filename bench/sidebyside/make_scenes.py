#!/usr/bin/env python3
"""Writes the side-by-side benchmark scene for both engines from one layout.

    bench/sidebyside/make_scenes.py OUT [SPRITES]

OUT/layout.json   the layout both scenes follow (pixels, y down, 1280x720)
OUT/ours/         an asset folder for handspa_sidebyside: scenes/Bench.json,
                  scenes/Empty.json, sprites/sprites.json and the two pictures
OUT/godot/        a Godot 3 project of the same scene (godot_project.py)

The scene: 200 sprites (or SPRITES: 9996 make a scene of 10,000 objects) of one 64x64 picture at seeded random places, 50 of
them with an endless 0.5 s ease-out-quad scale tween, and on top a 512x512
erase-mask layer that a brush sweeps round a circle, erasing on one turn and
painting back on the next. 600 frames.
"""
import json
import math
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

WIDTH, HEIGHT, FRAMES = 1280, 720, 600
SPRITES, TWEENED, SEED = 200, 50, 8
PPU = 100  # our world units: 100 pixels each, so that pictures show at their own size
SPRITE_PX = 64


def png(path, w, h, rgba):
    """A PNG of w x h pixels from a flat list of (r, g, b, a) tuples."""
    raw = b"".join(b"\0" + bytes(c for px in rgba[y * w:(y + 1) * w] for c in px) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bubble():
    """A pink soap bubble with a white gleam, soft-edged, 64x64."""
    n = SPRITE_PX
    out = []
    for y in range(n):
        for x in range(n):
            dx, dy = (x + 0.5 - n / 2) / (n / 2), (y + 0.5 - n / 2) / (n / 2)
            d = math.hypot(dx, dy)
            a = max(0.0, min(1.0, (1.0 - d) * 12))
            rim = min(1.0, d ** 3)
            r, g, b = 255, int(150 + 80 * (1 - rim)), int(190 + 50 * (1 - rim))
            gleam = math.hypot(dx + 0.35, dy + 0.35)
            if gleam < 0.22:
                k = 1 - gleam / 0.22
                r, g, b = (int(c + (255 - c) * k) for c in (r, g, b))
            out.append((r, g, b, int(255 * a * (0.55 + 0.45 * rim))))
    return out


def layout(texture, count=SPRITES):
    rnd = random.Random(SEED)
    sprites = [{"x": round(rnd.uniform(32, WIDTH - 32), 1), "y": round(rnd.uniform(32, HEIGHT - 32), 1),
                "tween": False} for _ in range(count)]
    for i in rnd.sample(range(count), TWEENED):
        sprites[i]["tween"] = True
    return {
        "width": WIDTH, "height": HEIGHT, "frames": FRAMES,
        "texture": texture,
        "sprites": sprites,
        "tween": {"from": 1.0, "to": 1.3, "seconds": 0.5},
        "mask": {"x": 640.0, "y": 360.0, "w": 512, "h": 512, "fill": [230, 240, 255, 220],
                 "brush": 40, "radius": 180, "period_frames": 120},
    }


def world(px, py):
    """A window pixel (y down, origin top left) in our world units (y up, origin in the middle)."""
    return [round((px - WIDTH / 2) / PPU, 4), round((HEIGHT / 2 - py) / PPU, 4), 0]


def write_ours(out, lay):
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    os.makedirs(os.path.join(out, "sprites", "bench"), exist_ok=True)
    with open(lay["texture"], "rb") as src, open(os.path.join(out, "sprites/bench/bubble.png"), "wb") as dst:
        dst.write(src.read())
    m = lay["mask"]
    png(os.path.join(out, "sprites/bench/mask.png"), m["w"], m["h"], [tuple(m["fill"])] * (m["w"] * m["h"]))
    with open(os.path.join(out, "sprites/sprites.json"), "w") as f:
        json.dump({"ppu": PPU, "sprites": {}}, f)
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "size": HEIGHT / 2 / PPU, "aspect": WIDTH / HEIGHT,
                              "background": "#3a4a5a"}]}
    objects = [camera]
    for i, s in enumerate(lay["sprites"]):
        objects.append({"name": f"Bubble{i}", **({"tag": "Pulse"} if s["tween"] else {}),
                        "position": world(s["x"], s["y"]),
                        "components": [{"type": "Sprite", "image": "sprites/bench/bubble.png", "order": 0}]})
    t = lay["tween"]
    objects.append({"name": "Mask", "position": world(m["x"], m["y"]),
                    "components": [{"type": "EraseMask", "image": "sprites/bench/mask.png", "order": 1,
                                    "ignoreTouch": True}]})
    objects.append({"name": "Driver", "components": [{
        "type": "BenchDriver", "mask": "Mask", "brush": m["brush"], "radius": m["radius"],
        "periodFrames": m["period_frames"], "paint": "#%02x%02x%02x%02x" % tuple(m["fill"]),
        "pulseFrom": t["from"], "pulseTo": t["to"], "pulseSeconds": t["seconds"]}]})
    with open(os.path.join(out, "scenes/Bench.json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
    with open(os.path.join(out, "scenes/Empty.json"), "w") as f:
        json.dump({"objects": [camera]}, f, indent=1)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) == 3 else SPRITES
    os.makedirs(out, exist_ok=True)
    texture = os.path.join(out, "bubble.png")
    png(texture, SPRITE_PX, SPRITE_PX, bubble())
    lay = layout(texture, count)
    with open(os.path.join(out, "layout.json"), "w") as f:
        json.dump(lay, f, indent=1)
    write_ours(os.path.join(out, "ours"), lay)
    import godot_project
    godot_project.write_project(os.path.join(out, "godot"), lay)


if __name__ == "__main__":
    main()
