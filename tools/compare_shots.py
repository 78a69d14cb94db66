#!/usr/bin/env python3
# Compares two folders of screenshots picture by picture, for example the
# same e2e script played headless (software drawing) and in a window
# (the GPU's drawing):
#
#   python3 tools/compare_shots.py SOFTWARE_DIR GPU_DIR [--within 8] [--share 0.99]
#
# Two pictures agree when at least --share of their pixels are within
# --within (of 255) in every channel. Prints one line per picture (the share
# that agrees, and the box where the rest lies) and exits 1 when any picture
# disagrees, is missing on one side or differs in size. --diff DIR writes a
# picture of each disagreement there: the differing pixels in red over the
# first picture, dimmed.
#
# Needs Pillow (Debian: python3-pil).
import argparse
import os
import sys

try:
    from PIL import Image, ImageChops
except ImportError:
    sys.exit("compare_shots.py needs Pillow: sudo apt-get install python3-pil")


def pictures(folder):
    return sorted(f for f in os.listdir(folder)
                  if f.endswith(".png") and not f.startswith("sheet_"))


def differing(a, b, within):
    """A one-channel picture: 255 where some channel differs by more than `within`."""
    diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    r, g, b_ = (c.point(lambda v: 255 if v > within else 0) for c in diff.split())
    return ImageChops.lighter(ImageChops.lighter(r, g), b_)


def compare(first, second, within, share, diff_dir=None):
    """Returns (problems, lines): what disagrees, and one report line per picture."""
    problems, lines = [], []
    a_names, b_names = pictures(first), pictures(second)
    for name in sorted(set(a_names) ^ set(b_names)):
        side = first if name in a_names else second
        problems.append("%s: only in %s" % (name, side))
    for name in sorted(set(a_names) & set(b_names)):
        a = Image.open(os.path.join(first, name))
        b = Image.open(os.path.join(second, name))
        if a.size != b.size:
            problems.append("%s: %dx%d against %dx%d" % ((name,) + a.size + b.size))
            continue
        mask = differing(a, b, within)
        off = mask.histogram()[255]
        agree = 1.0 - off / float(a.size[0] * a.size[1])
        where = mask.getbbox()
        line = "%-40s %7.3f%% agree" % (name, 100.0 * agree)
        if where:
            line += "  (differences within x %d-%d, y %d-%d)" % (where[0], where[2], where[1], where[3])
        lines.append(line)
        if agree < share:
            problems.append("%s: only %.3f%% of pixels within %d/255" % (name, 100.0 * agree, within))
            if diff_dir:
                os.makedirs(diff_dir, exist_ok=True)
                base = Image.eval(a.convert("RGB"), lambda v: v // 3)
                base.paste((255, 0, 0), mask=mask)
                base.save(os.path.join(diff_dir, name))
    if not a_names and not b_names:
        problems.append("no pictures in %s or %s" % (first, second))
    return problems, lines


def main():
    ap = argparse.ArgumentParser(description="Compares two folders of screenshots.")
    ap.add_argument("first")
    ap.add_argument("second")
    ap.add_argument("--within", type=int, default=8, help="largest difference per channel (0-255)")
    ap.add_argument("--share", type=float, default=0.99, help="share of pixels that must agree")
    ap.add_argument("--diff", help="folder for pictures of the disagreements")
    args = ap.parse_args()
    problems, lines = compare(args.first, args.second, args.within, args.share, args.diff)
    for line in lines:
        print(line)
    for p in problems:
        print("DISAGREE " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
