#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Packs PNG files tighter without changing a pixel (an artist's step, after
baking; the browser download and the Android package carry every byte).

    /usr/bin/python3 tools/pack_pngs.py [FILE.png | FOLDER ...]   (default: assets/sprites)

Each file goes through zopflipng (Debian's zopfli) with its default, lossless
settings: the colours of transparent pixels stay as the baker bled them, so
that smooth scaling shows no dark fringes. A result is kept only when it is
smaller and decodes (Pillow) to exactly the same RGBA pixels.
"""
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def pixels(path):
    with Image.open(path) as im:
        return im.size, im.convert("RGBA").tobytes()


def pack(path):
    """Returns the bytes saved (0 when the file stays as it was)."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "packed.png")
        done = subprocess.run(["zopflipng", "-y", path, out], capture_output=True)
        if done.returncode != 0 or not os.path.exists(out):
            return 0
        before, after = os.path.getsize(path), os.path.getsize(out)
        if after >= before or pixels(out) != pixels(path):
            return 0
        shutil.move(out, path)
        return before - after


def main(args):
    if not shutil.which("zopflipng"):
        sys.exit("pack_pngs: zopflipng is missing (apt-get install zopfli)")
    files = []
    for arg in args or [os.path.join(ROOT, "assets", "sprites")]:
        if os.path.isdir(arg):
            for folder, _, names in os.walk(arg):
                files += [os.path.join(folder, n) for n in names if n.endswith(".png")]
        else:
            files.append(arg)
    total = sum(os.path.getsize(f) for f in files)
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        saved = sum(pool.map(pack, sorted(files)))
    print(f"pack_pngs: {len(files)} files, {total / 1e6:.2f} MB -> {(total - saved) / 1e6:.2f} MB")


if __name__ == "__main__":
    main(sys.argv[1:])
