#!/usr/bin/env python3
"""Writes the level-1 art that must fit the hand template exactly.

    python3 tools/make_layers.py          # then python3 tools/bake_sprites.py
    python3 tools/make_layers.py --check  # after baking: the layers match the hands

Hand-sized overlays (same canvas and pivot as hand_<tone>.svg, drawn only
inside the skin silhouette from tools/make_hands.py, never over the cuff or
the outline):
    level1/dust_layer.svg   grey-brown speckled haze
    level1/cream_layer.svg  thick white cream with swirls
    level1/soap_layer.svg   white-blue foam with bubbles
    level1/hairs.svg        a few short hairs on the back of the hand
Nail-shaped overlays (same canvas and pivot as nail.svg / nail_closeup.svg,
white with light grey detail, for tinting):
    level1/polish_old.svg, level1/polish_old_closeup.svg  chipped old polish

The baker trims every sprite to its visible pixels. So that a layer bakes to
exactly the hand's size and pivot, each one carries two single pixels of
alpha 1/255 at the corners of the hand's visible box (read from
sprites.json, so bake the hands first). They cannot be seen.
"""
import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hands as H  # noqa: E402  (the hand template)

ROOT = H.ROOT
OUT = os.path.join(ROOT, "assets", "art", "level1")
META = os.path.join(ROOT, "assets", "sprites", "sprites.json")
HAND_PNG = "sprites/hands/hand_light.png"
LAYERS = ["dust_layer", "cream_layer", "soap_layer", "hairs"]
MARGIN = 2  # bake_sprites.py's transparent margin
f = H.f


def hand_box():
    """The hand's visible box in canvas pixels (x0, y0, x1, y1), from its baked size and pivot."""
    with open(META, encoding="utf-8") as fh:
        e = json.load(fh)["sprites"][HAND_PNG]
    cx = round(H.PIVOT[0] - e["pivot"][0] * e["w"])
    cy = round(H.PIVOT[1] - e["pivot"][1] * e["h"])
    return cx + MARGIN, cy + MARGIN, cx + e["w"] - MARGIN - 1, cy + e["h"] - MARGIN - 1


def cuff_path():
    # the first element make_hands.cuff() draws is the cuff outline path
    text = H.cuff()
    start = text.index('d="') + 3
    return text[start:text.index('"', start)]


def head(note):
    return ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">' % (H.W_CANVAS, H.H_CANVAS, H.W_CANVAS, H.H_CANVAS),
            '<!-- made by tools/make_layers.py from the hand template; %s -->' % note]


def skin_defs():
    # skin silhouette minus the cuff (with its outline), in template pixels
    return ('<defs><mask id="skin" maskUnits="userSpaceOnUse" x="-100" y="-100" width="800" height="900">'
            '<g fill="#ffffff" filter="url(#shrink)">%s</g>'
            '<path d="%s" fill="#000000" stroke="#000000" stroke-width="%d" stroke-linejoin="round"/>'
            '</mask>'
            # the layer stops a little inside the outline and fades there, so it reads as
            # something on the skin rather than a glove
            '<filter id="shrink" x="-10%%" y="-10%%" width="120%%" height="120%%">'
            '<feMorphology operator="erode" radius="4"/><feGaussianBlur stdDeviation="2.5"/></filter>'
            '<filter id="blur" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur stdDeviation="6"/></filter>'
            '<filter id="blur2" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="1.2"/></filter></defs>'
            % (H.skin_shapes(), cuff_path(), H.LINE))


def tail(box):
    # two invisible pixels that pin the baked size to the hand's
    x0, y0, x1, y1 = box
    return ['<rect x="%d" y="%d" width="1" height="1" fill="#ffffff" fill-opacity="0.004"/>' % (x0, y0),
            '<rect x="%d" y="%d" width="1" height="1" fill="#ffffff" fill-opacity="0.004"/>' % (x1, y1),
            '<circle id="pivot" cx="%s" cy="%s" r="4" fill="red"/>' % (f(H.PIVOT[0]), f(H.PIVOT[1])),
            '</svg>']


def placed_group(body):
    return ['<g transform="translate(%s %s) scale(%s)"><g mask="url(#skin)">'
            % (f(H.OFFSET[0]), f(H.OFFSET[1]), H.SCALE)] + body + ['</g></g>']


def scatter(rng, n, box=(40, 40, 500, 660)):
    x0, y0, x1, y1 = box
    return [(rng.uniform(x0, x1), rng.uniform(y0, y1)) for _ in range(n)]


def dust():
    rng = random.Random(11)
    b = ['<rect x="0" y="0" width="540" height="700" fill="#a8927f" opacity="0.78"/>']
    # soft darker and lighter clouds
    clouds = []
    for x, y in scatter(rng, 46):
        r = rng.uniform(22, 48)
        c = rng.choice(("#8f7a69", "#bba796", "#9c8675", "#c9b8a8"))
        clouds.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), c))
    b.append('<g filter="url(#blur)" opacity="0.7">%s</g>' % "".join(clouds))
    # speckles and little fluff curls
    sp = []
    for x, y in scatter(rng, 260):
        r = rng.uniform(1.6, 4.2)
        c = rng.choice(("#6f5d52", "#7d6a5e", "#d8cbbd", "#857164", "#e3d8cc"))
        sp.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), c))
    b.append('<g filter="url(#blur2)">%s</g>' % "".join(sp))
    curls = []
    for x, y in scatter(rng, 34):
        a = rng.uniform(0, 360)
        curls.append('<path d="M-9 3 Q-4 -7 2 -1 Q6 4 10 -4" transform="translate(%s %s) rotate(%s)"/>'
                     % (f(x), f(y), f(a)))
    b.append('<g fill="none" stroke="#7a675b" stroke-width="3" stroke-linecap="round" '
             'opacity="0.8">%s</g>' % "".join(curls))
    return b


def cream():
    rng = random.Random(5)
    b = ['<rect x="0" y="0" width="540" height="700" fill="#fffaf4"/>']
    # thick dollops: a soft lilac-grey shade under each, white on top
    blobs, tops = [], []
    for x, y in scatter(rng, 70):
        r = rng.uniform(20, 40)
        blobs.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y + r * 0.22), f(r)))
        tops.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(r * 0.92)))
    b.append('<g fill="#ebe3ee" filter="url(#blur2)">%s</g>' % "".join(blobs))
    b.append('<g fill="#fffdf9">%s</g>' % "".join(tops))
    # swirls, like cream spread with a brush
    sw = []
    for x, y in [(236, 420), (320, 470), (270, 520), (206, 250), (276, 200), (350, 260),
                 (410, 320), (120, 440), (300, 380), (232, 320)]:
        s = rng.uniform(0.8, 1.2)
        a = rng.uniform(0, 360)
        sw.append('<path d="M-22 6 Q-24 -18 0 -20 Q22 -20 22 0 Q22 14 6 14 Q-6 14 -6 2 Q-6 -6 4 -6" '
                  'transform="translate(%d %d) rotate(%s) scale(%s)"/>' % (x, y, f(a), f(s)))
    b.append('<g fill="none" stroke="#e6dcec" stroke-width="6" stroke-linecap="round">%s</g>' % "".join(sw))
    hl = []
    for x, y in scatter(rng, 40):
        hl.append('<path d="M%s %s q6 -8 16 -8"/>' % (f(x), f(y)))
    b.append('<g fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round">%s</g>' % "".join(hl))
    return b


def soap():
    rng = random.Random(3)
    b = ['<rect x="0" y="0" width="540" height="700" fill="#eef8fe" opacity="0.96"/>']
    # foam clumps
    cl = []
    for x, y in scatter(rng, 60):
        cl.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                  % (f(x), f(y), f(rng.uniform(18, 36)), rng.choice(("#ffffff", "#e2f2fc", "#f7fcff"))))
    b.append('<g filter="url(#blur2)">%s</g>' % "".join(cl))
    # bubbles, big ones first, small ones over them
    bub = []
    pts = scatter(rng, 150)
    pts.sort(key=lambda p: p[1])
    for i, (x, y) in enumerate(pts):
        r = rng.uniform(10, 26) if i % 3 else rng.uniform(5, 10)
        bub.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.75" stroke="#a9d8f2" '
                   'stroke-width="%s"/>' % (f(x), f(y), f(r), f(max(2.2, r * 0.14))))
        bub.append('<path d="M%s %s a%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
                   'stroke-linecap="round"/>'
                   % (f(x - r * 0.6), f(y - r * 0.05), f(r * 0.6), f(r * 0.6), f(r * 0.55), f(-r * 0.55),
                      f(max(2, r * 0.18))))
        if r > 14 and i % 2:
            bub.append('<path d="M%s %s a%s %s 0 0 0 %s %s" fill="none" stroke="#cdb6f0" stroke-width="2.5" '
                       'stroke-linecap="round" opacity="0.8"/>'
                       % (f(x + r * 0.45), f(y + r * 0.5), f(r * 0.7), f(r * 0.7), f(r * 0.2), f(-r * 0.45)))
    b.append("".join(bub))
    return b


# hairs: (x, y, angle) in template pixels, on the back of the hand and the
# lower parts of the fingers, well away from the nails
HAIRS = [(214, 410, -20), (252, 392, -6), (298, 398, 8), (346, 412, 18), (236, 452, -14),
         (286, 446, 4), (334, 458, 14), (260, 496, -8), (314, 500, 10), (206, 302, -12),
         (274, 282, -2), (342, 298, 8), (396, 344, 18)]


def hairs():
    out = []
    for x, y, a in HAIRS:
        out.append('<path d="M0 10 Q-3 0 1 -8 Q3 -13 7 -12" transform="translate(%d %d) rotate(%d)"/>'
                   % (x, y, a))
    return ['<g fill="none" stroke="#5a3446" stroke-width="5" stroke-linecap="round" '
            'stroke-linejoin="round" opacity="0.9">%s</g>' % "".join(out)]


def layer_svg(name, body, note, box):
    s = head(note)
    s.append(skin_defs())
    s += placed_group(body)
    s += tail(box)
    return "\n".join(s) + "\n"


def polish_svg(w, h, pad=4):
    """Old chipped polish in the nail shape: white for tinting, chips bitten out of the tip
    and one side, faint scratches. Same canvas and pivot as the matching nail overlay."""
    cw, ch = w + 2 * pad, h + 2 * pad
    cx, cy = cw / 2, ch / 2
    k = w / 52.58  # drawn for the hand's nail, scaled for the close-up
    nail = H.rrect(cx, cy, w, h, w * H.NAIL_RX, h * H.NAIL_RY, "")
    # chips: (x, y, r) in units of the hand nail, from the nail's top-left
    chips = [(8, 0, 5), (14, 3, 4), (21, -1, 5), (41, 1, 5), (47, 5, 4.5), (52, 2, 4),
             (54, 22, 4), (53, 28, 3.5), (1, 38, 4), (2, 44, 3), (33, 11, 2.2)]
    ox, oy = cx - w / 2, cy - h / 2
    circ = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (f(ox + x * k), f(oy + y * k), f(r * k))
                   for x, y, r in chips)
    rims = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (f(ox + x * k), f(oy + y * k), f((r + 1.1) * k))
                   for x, y, r in chips)
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
         % (f(cw), f(ch), f(cw), f(ch)),
         '<!-- made by tools/make_layers.py; old chipped polish, white to be tinted -->',
         '<defs><clipPath id="nail">%s</clipPath>' % nail.replace("/>", ' />'),
         '<mask id="chipped" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">'
         '<rect width="%s" height="%s" fill="#ffffff"/><g fill="#000000">%s</g></mask></defs>'
         % (f(cw), f(ch), f(cw), f(ch), circ),
         '<g clip-path="url(#nail)">',
         # a light grey rim along every chipped edge reads as the polish's thickness
         '<g mask="url(#chipped)"><rect width="%s" height="%s" fill="#ffffff"/>'
         '<g fill="#dedede">%s</g></g>' % (f(cw), f(ch), rims),
         '</g>',
         '<g clip-path="url(#nail)" mask="url(#chipped)" fill="none" stroke="#e4e4e4" '
         'stroke-width="%s" stroke-linecap="round">'
         '<path d="M%s %s l%s %s M%s %s l%s %s"/></g>'
         % (f(1.6 * k), f(ox + 14 * k), f(oy + 30 * k), f(10 * k), f(8 * k),
            f(ox + 30 * k), f(oy + 44 * k), f(12 * k), f(-4 * k)),
         '<circle id="pivot" cx="%s" cy="%s" r="2" fill="red"/>' % (f(cx), f(cy)),
         '</svg>']
    return "\n".join(s) + "\n"


def write(name, text):
    H.write_if_changed(os.path.join(OUT, name), text)


def check():
    with open(META, encoding="utf-8") as fh:
        meta = json.load(fh)["sprites"]
    want = meta[HAND_PNG]
    bad = 0
    for name in LAYERS:
        got = meta.get("sprites/level1/%s.png" % name)
        if got != want:
            print("level1/%s.png: %s, the hands are %s" % (name, got, want))
            bad += 1
    for name, ref in (("polish_old", "nail"), ("polish_old_closeup", "nail_closeup")):
        got = meta.get("sprites/level1/%s.png" % name)
        ref_e = meta["sprites/hands/%s.png" % ref]
        if not got or got["w"] != ref_e["w"] or got["h"] != ref_e["h"]:
            print("level1/%s.png: %s, hands/%s.png is %s" % (name, got, ref, ref_e))
            bad += 1
    print("layers match the hands" if not bad else "%d layer(s) do not match" % bad)
    return 1 if bad else 0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="compare the baked layers with the hands")
    args = ap.parse_args(argv)
    if args.check:
        return check()
    os.makedirs(OUT, exist_ok=True)
    box = hand_box()
    write("dust_layer.svg", layer_svg("dust", dust(), "grey-brown dust over the skin", box))
    write("cream_layer.svg", layer_svg("cream", cream(), "thick white cream over the skin", box))
    write("soap_layer.svg", layer_svg("soap", soap(), "white-blue foam over the skin", box))
    write("hairs.svg", layer_svg("hairs", hairs(), "a few short hairs on the back of the hand", box))
    w, h = H.overlay_nail_size()
    write("polish_old.svg", polish_svg(w, h))
    _, _, _, (_, _, nw, nh) = H.finger_geometry()
    write("polish_old_closeup.svg", polish_svg(nw, nh))
    return 0


if __name__ == "__main__":
    sys.exit(main())
