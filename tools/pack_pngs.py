#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Packs the baked PNG files tighter (an artist's step, after baking; the
browser download and the Android package carry every byte).

    /usr/bin/python3 tools/pack_pngs.py [--lossless] [FILE.png | FOLDER ...]
                                        (default: assets/sprites)

Each picture first becomes a palette picture, if that looks the same: the
visible pixels go through pngquant (Debian's pngquant, 256 colours less the
ones below, dithered), and the colours the baker bled into the transparent
pixels next to them get palette entries of their own, fully transparent, so
that smooth scaling still shows no dark fringes. The result is kept only when
it is smaller and at least 99% of its visible pixels lie within 8/255 of the
original (alpha-weighted, the tolerance the GPU and software pictures are held
to), its mean difference under 1.5/255. Then, or with --lossless only, the
file goes through zopflipng (Debian's zopfli) with its default, lossless
settings, kept when smaller and decoding (Pillow) to exactly the same pixels.
"""
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# palette entries kept for the bled colours of transparent pixels
BLEED_ENTRIES = 32
# how close a palette picture must stay to the original
WITHIN = 8
SHARE_WITHIN = 0.99
MEAN_LIMIT = 1.5


def pixels(path):
    with Image.open(path) as im:
        return im.size, im.convert("RGBA").tobytes()


def rgba_array(path):
    with Image.open(path) as im:
        return np.array(im.convert("RGBA"))


def difference(a, b):
    """Per visible pixel, the largest channel difference of the alpha-weighted
    colours and of alpha."""
    a, b = a.astype(np.int32), b.astype(np.int32)
    pa = a[..., :3] * a[..., 3:4] // 255
    pb = b[..., :3] * b[..., 3:4] // 255
    d = np.maximum(np.abs(pa - pb).max(-1), np.abs(a[..., 3] - b[..., 3]))
    return d[(a[..., 3] > 0) | (b[..., 3] > 0)]


def looks_the_same(a, b):
    d = difference(a, b)
    return d.size == 0 or ((d <= WITHIN).mean() >= SHARE_WITHIN and d.mean() <= MEAN_LIMIT)


def palette_picture(path, out, tmp):
    """Writes the palette form of path to out; False when there is none."""
    rgba = rgba_array(path)
    alpha = rgba[..., 3]
    bled = (alpha == 0) & (rgba[..., :3].max(-1) > 0)
    quant = os.path.join(tmp, "quant.png")
    done = subprocess.run(["pngquant", "--speed", "1", "--strip", "--force", "--output", quant,
                           str(256 - BLEED_ENTRIES), "--", path], capture_output=True)
    if done.returncode != 0 or not os.path.exists(quant):
        return False
    with Image.open(quant) as q:
        if q.mode != "P":
            return False
        index = np.array(q)
        colours = np.array(q.getpalette()[:3 * 256], dtype=np.uint8).reshape(-1, 3)
        used = int(index.max()) + 1
        colours = colours[:used]
        trns = q.info.get("transparency", b"")
        alphas = np.full(used, 255, dtype=np.uint8)
        if isinstance(trns, bytes):
            alphas[:len(trns)] = np.frombuffer(trns, dtype=np.uint8)[:used]
        elif isinstance(trns, int):
            alphas[trns] = 0
    if bled.any():
        # the bled colours, fully transparent, a few entries for all of them
        spots = rgba[bled][:, :3]
        strip = Image.fromarray(spots.reshape(1, -1, 3), "RGB")
        grouped = strip.quantize(BLEED_ENTRIES, method=Image.Quantize.MEDIANCUT,
                                 dither=Image.Dither.NONE)
        groups = np.array(grouped).reshape(-1)
        extra = np.array(grouped.getpalette()[:3 * 256], dtype=np.uint8).reshape(-1, 3)
        extra = extra[:int(groups.max()) + 1]
        index = index.copy()
        index[bled] = used + groups
        colours = np.concatenate([colours, extra])
        alphas = np.concatenate([alphas, np.zeros(len(extra), dtype=np.uint8)])
    if len(colours) > 256:
        return False
    picture = Image.fromarray(index.astype(np.uint8), "P")
    picture.putpalette(colours.reshape(-1).tolist())
    picture.save(out, optimize=True, transparency=alphas.tobytes())
    return looks_the_same(rgba, rgba_array(out))


def zopfli(path, out):
    done = subprocess.run(["zopflipng", "-y", path, out], capture_output=True)
    return done.returncode == 0 and os.path.exists(out) and pixels(out) == pixels(path)


def pack(path, lossless=False):
    """Returns the bytes saved (0 when the file stays as it was)."""
    before = os.path.getsize(path)
    with tempfile.TemporaryDirectory() as tmp:
        best = path
        paletted = os.path.join(tmp, "palette.png")
        if not lossless and palette_picture(path, paletted, tmp) \
                and os.path.getsize(paletted) < before:
            best = paletted
        packed = os.path.join(tmp, "packed.png")
        if zopfli(best, packed) and os.path.getsize(packed) < os.path.getsize(best):
            best = packed
        if best == path:
            return 0
        shutil.move(best, path)
        return before - os.path.getsize(path)


def main(args):
    lossless = "--lossless" in args
    args = [a for a in args if a != "--lossless"]
    for tool in ["zopflipng"] + ([] if lossless else ["pngquant"]):
        if not shutil.which(tool):
            sys.exit(f"pack_pngs: {tool} is missing (apt-get install zopfli pngquant)")
    files = []
    for arg in args or [os.path.join(ROOT, "assets", "sprites")]:
        if os.path.isdir(arg):
            for folder, _, names in os.walk(arg):
                files += [os.path.join(folder, n) for n in names if n.endswith(".png")]
        else:
            files.append(arg)
    total = sum(os.path.getsize(f) for f in files)
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        saved = sum(pool.map(lambda f: pack(f, lossless), sorted(files)))
    print(f"pack_pngs: {len(files)} files, {total / 1e6:.2f} MB -> {(total - saved) / 1e6:.2f} MB")


if __name__ == "__main__":
    main(sys.argv[1:])
