#!/usr/bin/env python3
"""Checks the baked hands: one shared outline, and nails.json on the nail beds.

All hand sprites (and all finger sprites) must have exactly the same alpha,
so that the hands share one outline and one set of nail positions. For every hand and finger sprite, each nail overlay is placed the way the game
places a sprite (pivot, scale, rotation counter-clockwise, y up), and every
solid overlay pixel must land on a nail-bed pixel of the baked hand, and the
overlay must cover the nail bed. Catches a moved template, a wrong sign or
rotation direction, or a pivot lost in baking.

    python3 tools/check_hands.py [--preview FILE.png]
"""
import argparse
import json
import math
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
NAILS = os.path.join(ASSETS, "art", "hands", "nails.json")
META = os.path.join(ASSETS, "sprites", "sprites.json")
# nail bed fill and its shine streak (tools/make_hands.py)
BED = ((0xff, 0xd3, 0xdc), (0xff, 0xf4, 0xf6))


def pixels(rel):
    path = os.path.join(ASSETS, rel)
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], check=True,
                          capture_output=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "RGBA:-"], check=True,
                          capture_output=True).stdout
    return w, h, data


def is_bed(data, i):
    r, g, b, a = data[i * 4:i * 4 + 4]
    return a == 255 and any(abs(r - c[0]) + abs(g - c[1]) + abs(b - c[2]) < 12 for c in BED)


def check(sprite, nail, overlay, meta, ppu):
    """(share of overlay pixels off the bed, share of bed pixels left bare)."""
    hw, hh, hand = pixels(sprite)
    ow, oh, over = pixels(overlay)
    hp, op = meta[sprite]["pivot"], meta[overlay]["pivot"]
    hx, hy = hp[0] * hw, hp[1] * hh            # hand pivot in hand pixels
    rot = math.radians(nail["rot"])
    c, s, k = math.cos(rot), math.sin(rot), nail["scale"]
    covered, solid, off = set(), 0, 0
    for v in range(oh):
        for u in range(ow):
            if over[(v * ow + u) * 4 + 3] < 200:
                continue
            solid += 1
            # overlay pixel centre -> overlay local units (y up) -> hand local units
            lx = (u + 0.5 - op[0] * ow) / ppu * k
            ly = -(v + 0.5 - op[1] * oh) / ppu * k
            wx = nail["x"] + c * lx - s * ly
            wy = nail["y"] + s * lx + c * ly
            px, py = int(hx + wx * ppu), int(hy - wy * ppu)
            i = py * hw + px
            if 0 <= px < hw and 0 <= py < hh and is_bed(hand, i):
                covered.add(i)
            elif not any(0 <= j < hw * hh and is_bed(hand, j) for j in
                         (i - 1, i + 1, i - hw, i + hw)):
                off += 1        # a pixel on the rim's soft edge is rounding
    # nail-bed pixels near this nail that the overlay missed
    cx, cy = hx + nail["x"] * ppu, hy - nail["y"] * ppu
    reach = max(nail["w"], nail["h"]) * ppu * 0.75
    bed = 0
    missed = 0
    for py in range(max(0, int(cy - reach)), min(hh, int(cy + reach) + 1)):
        for px in range(max(0, int(cx - reach)), min(hw, int(cx + reach) + 1)):
            i = py * hw + px
            if is_bed(hand, i):
                bed += 1
                # a missed pixel next to a covered one is rounding, not a fault
                if i not in covered and not any(j in covered for j in
                                                (i - 1, i + 1, i - hw, i + hw)):
                    missed += 1
    return off / max(solid, 1), missed / max(bed, 1), solid


def preview(nails, meta, ppu, out):
    sprite = nails["hand"]["sprites"][0]
    hw, hh = meta[sprite]["w"], meta[sprite]["h"]
    hp = meta[sprite]["pivot"]
    cmd = ["convert", os.path.join(ASSETS, sprite)]
    overlay = nails["hand"]["overlay"]
    ow, oh = meta[overlay]["w"], meta[overlay]["h"]
    op = meta[overlay]["pivot"]
    for n in nails["hand"]["nails"]:
        x = hp[0] * hw + n["x"] * ppu
        y = hp[1] * hh - n["y"] * ppu
        # SRT: about the overlay pivot, scale, rotate clockwise on screen, move
        cmd += ["(", os.path.join(ASSETS, overlay), "-fill", "#ff3b6b", "-colorize", "100",
                "-background", "none", "-virtual-pixel", "transparent",
                "-extent", "%dx%d" % (hw, hh),
                "-distort", "SRT", "%f,%f %f %f %f,%f" % (op[0] * ow, op[1] * oh, n["scale"],
                                                          -n["rot"], x, y),
                ")", "-composite"]
    subprocess.run(cmd + [out], check=True)
    print("preview:", out)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--preview", help="also write the first hand with red nails to this PNG")
    args = ap.parse_args(argv)
    with open(NAILS, encoding="utf-8") as fh:
        nails = json.load(fh)
    with open(META, encoding="utf-8") as fh:
        meta_all = json.load(fh)
    meta, ppu = meta_all["sprites"], meta_all["ppu"]
    bad = 0
    for group in ("hand", "finger"):
        first = nails[group]["sprites"][0]
        w, h, data = pixels(first)
        for other in nails[group]["sprites"][1:]:
            w2, h2, data2 = pixels(other)
            same = (w, h) == (w2, h2) and data[3::4] == data2[3::4]
            bad += not same
            print("%-4s %s has the outline of %s" % ("ok" if same else "BAD", other, first))
    jobs = [(s, n, nails["hand"]["overlay"]) for s in nails["hand"]["sprites"]
            for n in nails["hand"]["nails"]]
    jobs += [(s, nails["finger"]["nail"], nails["finger"]["overlay"])
             for s in nails["finger"]["sprites"]]
    for sprite, nail, overlay in jobs:
        for rel in (sprite, overlay):
            if rel not in meta:
                print("%s is not baked (run tools/bake_sprites.py)" % rel)
                return 1
        off, missed, solid = check(sprite, nail, overlay, meta, ppu)
        ok = off <= 0.02 and missed <= 0.02 and solid > 0
        bad += not ok
        print("%-4s %-34s %-7s off the bed %5.1f%%, bed left bare %5.1f%%"
              % ("ok" if ok else "BAD", sprite, nail.get("finger", "finger"), off * 100, missed * 100))
    if args.preview:
        preview(nails, meta, ppu, args.preview)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
