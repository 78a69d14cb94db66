#!/usr/bin/env python3
"""Bakes assets/art/**/*.svg into trimmed PNGs under assets/sprites/.

    python3 tools/bake_sprites.py            # bake what changed
    python3 tools/bake_sprites.py --force    # bake everything again
    python3 tools/bake_sprites.py --check    # exit 1 if anything is out of date

An SVG is drawn in pixels at 128 pixels per world unit and baked 1:1. An
element with id="pivot" (circle, ellipse or rect; its centre counts) marks
the sprite's pivot and is removed before drawing; without one the pivot is
the centre of the canvas. The PNG is trimmed to its visible pixels plus a
2 px margin (not past the canvas edge), and the colour of the transparent pixels around the edge is
filled in from their neighbours so that filtered scaling shows no dark rim.

Writes assets/sprites/sprites.json:
    {"ppu": 128, "sprites": {"sprites/ui/star.png":
                             {"w": 140, "h": 134, "pivot": [0.5, 0.5]}}}
pivot is a fraction of the trimmed width from the left and of the trimmed
height from the top. Keys are paths under assets/, as scenes write them.

Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
"""
import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from pack_pngs import pack as pack_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
ART = os.path.join(ASSETS, "art")
SPRITES = os.path.join(ASSETS, "sprites")
META = os.path.join(SPRITES, "sprites.json")
PPU = 128
MARGIN = 2
BLEED_PASSES = 3

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", XLINK_NS)


class BakeError(Exception):
    pass


# --- SVG geometry -----------------------------------------------------------

IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)  # a b c d e f, as in SVG matrix()


def mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2,
            a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def parse_transform(text):
    m = IDENTITY
    if not text:
        return m
    for name, args in re.findall(r"([a-zA-Z]+)\s*\(([^)]*)\)", text):
        v = [float(x) for x in re.findall(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", args)]
        if name == "matrix" and len(v) == 6:
            t = tuple(v)
        elif name == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0.0)
        elif name == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif name == "rotate":
            r = math.radians(v[0])
            t = (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0)
            if len(v) == 3:
                t = mul(mul((1, 0, 0, 1, v[1], v[2]), t), (1, 0, 0, 1, -v[1], -v[2]))
        elif name == "skewX":
            t = (1, 0, math.tan(math.radians(v[0])), 1, 0, 0)
        elif name == "skewY":
            t = (1, math.tan(math.radians(v[0])), 0, 1, 0, 0)
        else:
            raise BakeError("unknown transform %r" % name)
        m = mul(m, t)
    return m


def length(value, what):
    if value is None:
        return None
    mt = re.fullmatch(r"\s*([-+]?(?:\d+\.?\d*|\.\d+))\s*(px)?\s*", value)
    if not mt:
        raise BakeError("%s %r: give plain pixels (128 px = 1 world unit)" % (what, value))
    return float(mt.group(1))


def local_name(tag):
    return tag.rsplit("}", 1)[-1]


def element_centre(el):
    kind = local_name(el.tag)
    g = lambda k: float(el.get(k, "0"))
    if kind in ("circle", "ellipse"):
        return g("cx"), g("cy")
    if kind == "rect":
        return g("x") + g("width") / 2, g("y") + g("height") / 2
    raise BakeError('id="pivot" must be a circle, ellipse or rect, not <%s>' % kind)


def find_pivot(root):
    """(element, its parent, centre in root user units) or None."""
    found = []

    def walk(el, parent, m):
        m = mul(m, parse_transform(el.get("transform")))
        if el.get("id") == "pivot" and el is not root:
            x, y = element_centre(el)
            a, b, c, d, e, f = m
            found.append((el, parent, (a * x + c * y + e, b * x + d * y + f)))
            return
        if local_name(el.tag) == "defs":
            return
        for child in list(el):
            walk(child, el, m)

    for child in list(root):
        walk(child, root, IDENTITY)
    if len(found) > 1:
        raise BakeError('more than one element with id="pivot"')
    return found[0] if found else None


def canvas(root):
    """(width px, height px, function mapping user units to canvas px)."""
    w = length(root.get("width"), "width")
    h = length(root.get("height"), "height")
    vb = root.get("viewBox")
    if vb:
        vx, vy, vw, vh = [float(x) for x in re.split(r"[\s,]+", vb.strip())]
    else:
        if w is None or h is None:
            raise BakeError("the root <svg> needs width and height or a viewBox")
        vx, vy, vw, vh = 0.0, 0.0, w, h
    if w is None:
        w = vw
    if h is None:
        h = vh
    sx, sy = w / vw, h / vh
    if abs(sx - sy) > 1e-6:
        raise BakeError("width/height and viewBox have different aspect ratios")
    return w, h, lambda p: ((p[0] - vx) * sx, (p[1] - vy) * sy)


# --- pixels -----------------------------------------------------------------

def run(cmd, **kw):
    try:
        return subprocess.run(cmd, check=True, capture_output=True, **kw)
    except FileNotFoundError:
        raise BakeError("%s is not installed (see tools/README.md)" % cmd[0])
    except subprocess.CalledProcessError as e:
        raise BakeError("%s failed: %s" % (" ".join(cmd), e.stderr.decode(errors="replace").strip()))


def convert_cmd():
    for name in ("magick", "convert"):
        if shutil.which(name):
            return [name]
    raise BakeError("ImageMagick (convert or magick) is not installed")


def bleed(rgba, w, h, passes):
    """Gives fully transparent pixels next to visible ones the average colour of
    their visible neighbours, a few pixels deep. Alpha stays as it is."""
    px = bytearray(rgba)
    known = bytearray(1 if px[i * 4 + 3] else 0 for i in range(w * h))
    frontier = set()
    for i in range(w * h):
        if known[i]:
            continue
        x, y = i % w, i // w
        if ((x > 0 and known[i - 1]) or (x < w - 1 and known[i + 1]) or
                (y > 0 and known[i - w]) or (y < h - 1 and known[i + w])):
            frontier.add(i)
    for _ in range(passes):
        if not frontier:
            break
        done = []
        for i in frontier:
            x, y = i % w, i // w
            r = g = b = n = 0
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    xx, yy = x + dx, y + dy
                    if (dx or dy) and 0 <= xx < w and 0 <= yy < h:
                        j = yy * w + xx
                        if known[j]:
                            k = j * 4
                            r += px[k]
                            g += px[k + 1]
                            b += px[k + 2]
                            n += 1
            if n:
                k = i * 4
                px[k], px[k + 1], px[k + 2] = r // n, g // n, b // n
                done.append(i)
        nxt = set()
        for i in done:
            known[i] = 1
        for i in done:
            x, y = i % w, i // w
            for j, ok in ((i - 1, x > 0), (i + 1, x < w - 1), (i - w, y > 0), (i + w, y < h - 1)):
                if ok and not known[j]:
                    nxt.add(j)
        frontier = nxt
    return bytes(px)


def bake_one(svg_path, png_path, tmp):
    """Renders, trims and writes one sprite; returns its sprites.json entry."""
    tree = ET.parse(svg_path)
    root = tree.getroot()
    if local_name(root.tag) != "svg":
        raise BakeError("not an SVG document")
    w, h, to_px = canvas(root)
    piv = find_pivot(root)
    if piv:
        el, parent, centre = piv
        parent.remove(el)
        pivot_px = to_px(centre)
    else:
        pivot_px = (w / 2, h / 2)
    clean = os.path.join(tmp, "clean.svg")
    tree.write(clean, xml_declaration=True, encoding="utf-8")
    raw = os.path.join(tmp, "raw.png")
    # keep relative references (if any) working by rendering from the source folder
    run(["rsvg-convert", "--format=png", "-o", raw, clean], cwd=os.path.dirname(svg_path))

    im = convert_cmd()
    # trim on alpha alone; the 1 px transparent border makes the corner that
    # -trim compares against transparent even when the picture fills the canvas
    box = run(im + [raw, "-bordercolor", "none", "-border", "1", "-alpha", "extract",
                    "-format", "%@ %w %h", "info:"]).stdout.decode().strip()
    mt = re.fullmatch(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+) (\d+) (\d+)", box)
    if not mt:
        raise BakeError("could not trim (%r)" % box)
    bw, bh, bx, by, iw, ih = (int(v) for v in mt.groups())
    bx, by, iw, ih = bx - 1, by - 1, iw - 2, ih - 2
    if bw <= 1 and bh <= 1 and _empty(im, raw):
        # ImageMagick reports a 1x1 box for an empty picture
        raise BakeError("nothing visible to bake")
    # the visible box plus the margin, but never past the canvas: a picture
    # that reaches an edge (a backdrop, a finger cut off at the bottom) keeps it
    cx, cy = max(0, bx - MARGIN), max(0, by - MARGIN)
    cw = min(iw, bx + bw + MARGIN) - cx
    ch = min(ih, by + bh + MARGIN) - cy
    rgba = run(im + [raw, "-crop", "%dx%d+%d+%d" % (cw, ch, cx, cy), "+repage",
                     "-depth", "8", "RGBA:-"]).stdout
    if len(rgba) != cw * ch * 4:
        raise BakeError("unexpected pixel data from ImageMagick")
    rgba = bleed(rgba, cw, ch, BLEED_PASSES)
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    out = os.path.join(tmp, "out.png")
    run(im + ["-size", "%dx%d" % (cw, ch), "-depth", "8", "RGBA:-", "-strip",
              "-define", "png:exclude-chunks=date,time",
              "-define", "png:compression-level=9", "PNG32:" + out], input=rgba)
    shutil.move(out, png_path)
    # Packed tighter (tools/pack_pngs.py): a palette where it looks the same,
    # where pngquant is here, and zopfli's lossless packing where that is.
    if shutil.which("zopflipng"):
        pack_png(png_path, lossless=not shutil.which("pngquant"))
    px = (pivot_px[0] - cx) / cw
    py = (pivot_px[1] - cy) / ch
    return {"w": cw, "h": ch, "pivot": [round(px, 4), round(py, 4)]}


def _empty(im, raw):
    out = run(im + [raw, "-alpha", "extract", "-format", "%[fx:maxima]", "info:"]).stdout
    return float(out.decode().strip() or 0) == 0


# --- driver -----------------------------------------------------------------

def sources():
    found = []
    for top, dirs, files in os.walk(ART):
        dirs.sort()
        for name in sorted(files):
            if name.lower().endswith(".svg"):
                svg = os.path.join(top, name)
                rel = os.path.relpath(svg, ART)[:-4] + ".png"
                found.append((svg, os.path.join(SPRITES, rel),
                              "sprites/" + rel.replace(os.sep, "/")))
    return found


def load_meta():
    try:
        with open(META, encoding="utf-8") as fh:
            data = json.load(fh)
        return data.get("sprites", {}) if data.get("ppu") == PPU else {}
    except (OSError, ValueError):
        return {}


def up_to_date(svg, png, key, old):
    if key not in old or not os.path.exists(png):
        return False
    t = os.path.getmtime(png)
    return t >= os.path.getmtime(svg) and t >= os.path.getmtime(os.path.abspath(__file__))


def meta_text(meta):
    """sprites.json with one sprite per line, so changes read well in a diff."""
    rows = ['  %s: %s' % (json.dumps(k), json.dumps(meta[k], separators=(", ", ": ")))
            for k in sorted(meta)]
    return '{"ppu": %d, "sprites": {\n%s\n}}\n' % (PPU, ",\n".join(rows))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--force", action="store_true", help="bake every sprite again")
    ap.add_argument("--check", action="store_true",
                    help="bake nothing; exit 1 if a sprite is missing or older than its SVG")
    args = ap.parse_args(argv)

    old = load_meta()
    todo = sources()
    if not todo:
        print("no SVG files under", os.path.relpath(ART, ROOT))
        return 1
    if args.check:
        stale = [key for svg, png, key in todo if not up_to_date(svg, png, key, old)]
        for key in stale:
            print("out of date:", key)
        return 1 if stale else 0

    meta, failed, baked = {}, [], 0
    with tempfile.TemporaryDirectory(prefix="bake_sprites.") as tmp:
        for svg, png, key in todo:
            if not args.force and up_to_date(svg, png, key, old):
                meta[key] = old[key]
                continue
            try:
                meta[key] = bake_one(svg, png, tmp)
                baked += 1
                e = meta[key]
                print("baked %-44s %4dx%-4d pivot %s" % (key, e["w"], e["h"], e["pivot"]))
            except (BakeError, ET.ParseError) as e:
                failed.append(key)
                print("error: %s: %s" % (os.path.relpath(svg, ROOT), e), file=sys.stderr)
                if key in old:
                    meta[key] = old[key]

    known = {key for _, _, key in todo}
    for top, _, files in os.walk(SPRITES):
        for name in files:
            if name.endswith(".png"):
                key = "sprites/" + os.path.relpath(os.path.join(top, name), SPRITES).replace(os.sep, "/")
                if key not in known:
                    print("warning: %s has no SVG in art/ (not listed in sprites.json)" % key)

    text = meta_text(meta)
    try:
        with open(META, encoding="utf-8") as fh:
            same = fh.read() == text
    except OSError:
        same = False
    if not same:
        os.makedirs(SPRITES, exist_ok=True)
        with open(META + ".tmp", "w", encoding="utf-8") as fh:
            fh.write(text)
        os.replace(META + ".tmp", META)
    print("%d baked, %d up to date, %d failed" % (baked, len(todo) - baked - len(failed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
