#!/usr/bin/env python3
# Puts the screenshots of one e2e run on one page per scene, each picture
# labelled with its file name, so that every step can be seen at a glance:
#
#   python3 tools/contact_sheet.py build-test/tests/e2e-out/cleaning
#   python3 tools/contact_sheet.py build-test/tests/e2e-out/*   # every script
#
# Writes sheet_SCENE.png into each run's folder (or under --out) and prints
# their paths. A screenshot says in its PNG text chunks which scene it shows
# ("Scene") and where it came in the run ("Shot"); pictures without them go
# to one sheet "unknown", in the order of their file names (--strict: an
# error). ./test makes the sheets of every e2e script (e2e.contact_sheets).
#
# Needs Pillow (Debian: python3-pil).
import argparse
import os
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("contact_sheet.py needs Pillow: sudo apt-get install python3-pil")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT = os.path.join(ROOT, "assets/fonts/Quicksand-Bold.ttf")
LABEL_H = 34
GAP = 12


def shots(folder):
    """(scene, order, file name, image) of every screenshot in the folder."""
    out = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".png") or name.startswith("sheet_"):
            continue
        im = Image.open(os.path.join(folder, name))
        im.load()
        scene = im.info.get("Scene", "unknown")
        try:
            order = int(im.info.get("Shot", ""))
        except ValueError:
            order = 1 << 30
        out.append((scene, order, name, im))
    return out


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def sheet(title, items, cols, width):
    """One page: a title, then the pictures in rows of `cols`, each labelled."""
    first = items[0][3]
    tile_w = width
    tile_h = round(first.height * width / first.width)
    rows = (len(items) + cols - 1) // cols
    title_h = 56
    page = Image.new("RGB", (GAP + cols * (tile_w + GAP),
                             title_h + rows * (tile_h + LABEL_H + GAP) + GAP), (40, 40, 48))
    draw = ImageDraw.Draw(page)
    draw.text((GAP, 12), title, fill=(255, 255, 255), font=font(30))
    small = font(20)
    for i, (_, order, name, im) in enumerate(items):
        x = GAP + (i % cols) * (tile_w + GAP)
        y = title_h + (i // cols) * (tile_h + LABEL_H + GAP)
        pic = im.convert("RGB").resize((tile_w, round(im.height * tile_w / im.width)),
                                       Image.LANCZOS)
        page.paste(pic, (x, y))
        label = name if order == 1 << 30 else "%d  %s" % (order, name)
        draw.text((x + 4, y + pic.height + 6), label, fill=(230, 230, 230), font=small)
    return page


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("folders", nargs="+", help="e2e output folders (screenshots and trace)")
    ap.add_argument("--out", help="folder for the sheets (default: each run's own folder)")
    ap.add_argument("--cols", type=int, default=4, help="pictures per row (default 4)")
    ap.add_argument("--width", type=int, default=480, help="width of one picture (default 480)")
    ap.add_argument("--strict", action="store_true", help="fail on a screenshot without its scene")
    args = ap.parse_args()
    made = 0
    for folder in args.folders:
        if not os.path.isdir(folder):
            continue
        by_scene = {}
        for item in shots(folder):
            if args.strict and item[0] == "unknown":
                sys.exit("contact_sheet.py: %s/%s does not say which scene it shows" % (folder, item[2]))
            by_scene.setdefault(item[0], []).append(item)
        run = os.path.basename(os.path.normpath(folder))
        out_dir = args.out or folder
        os.makedirs(out_dir, exist_ok=True)
        # Scenes in the order the run first showed them.
        for scene, items in sorted(by_scene.items(), key=lambda kv: min(i[1] for i in kv[1])):
            items.sort(key=lambda i: (i[1], i[2]))
            name = "sheet_%s.png" % scene if not args.out else "sheet_%s_%s.png" % (run, scene)
            path = os.path.join(out_dir, name)
            sheet("%s: %s (%d)" % (run, scene, len(items)), items, args.cols, args.width).save(path)
            print(path)
            made += 1
    if made == 0:
        sys.exit("contact_sheet.py: no screenshots in " + " ".join(args.folders))


if __name__ == "__main__":
    main()
