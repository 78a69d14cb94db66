#!/usr/bin/env python3
"""Writes the hand and finger art in assets/art/hands/ from one template.

Every hand is the same drawing with a different skin palette, so all hands
share one outline exactly and the nail positions in nails.json hold for each
of them. Run it after changing the template, then run bake_sprites.py.

    python3 tools/make_hands.py

Writes: hand_<tone>.svg, finger_<tone>.svg, nail.svg, nail_shine.svg,
nail_closeup.svg, nail_closeup_shine.svg and nails.json.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "art", "hands")
PPU = 128

OUTLINE = "#5a3446"      # the game's outline colour (warm plum)
LINE = 16                # outline width of big sprites, px
INNER = 8                # inner detail lines (nail rims), px
NAIL = "#ffd3dc"         # nail bed
NAIL_RIM = "#c97f90"     # nail bed rim, softer than the outline
NAIL_SHINE = "#fff4f6"
CUFF = "#a8e8cf"         # mint towel cuff
CUFF_SHADE = "#86d3b8"
CUFF_LIGHT = "#d9f7ec"

# name: (fill, shade for creases, highlight)
TONES = {
    "light": ("#ffe2cf", "#efb9a0", "#fff3ea"),
    "medium": ("#f3c39b", "#d99a74", "#fbdcc2"),
    "tan": ("#d69a68", "#b7774c", "#e8b88c"),
    "deep": ("#95603f", "#754528", "#b07a55"),
}

# Nail bed shape, inner fill, in units of its own width: a rounded rectangle
# a bit taller than wide. nail.svg is exactly this shape.
NAIL_ASPECT = 1.16
NAIL_RX = 0.42      # fraction of width
NAIL_RY = 0.36      # fraction of height

# Hand template (SVG pixels, y down). Fingers are capsules: base point, lean
# in degrees (positive leans the tip to the right), length from base to the
# centre of the round tip, width. Listed left to right as seen on screen: the
# back of a right hand, so the thumb is on the left.
# The template is drawn in its own pixels and placed on the canvas scaled by
# SCALE so that its centre ART_CENTRE lands on the canvas centre (the pivot).
W_CANVAS, H_CANVAS = 540, 680
SCALE = 1.06
ART_CENTRE = (253, 375)
FINGERS = [
    ("thumb", (188, 476), -54, 140, 84),
    ("index", (203, 352), -10, 182, 76),
    ("middle", (272, 338), -1, 208, 80),
    ("ring", (340, 350), 8, 188, 76),
    ("little", (398, 386), 18, 142, 66),
]
NAIL_FRACTION = 0.62  # nail width / finger width
PIVOT = (W_CANVAS / 2, H_CANVAS / 2)
OFFSET = (PIVOT[0] - ART_CENTRE[0] * SCALE, PIVOT[1] - ART_CENTRE[1] * SCALE)


def placed(p):
    """Template pixels to canvas pixels."""
    return OFFSET[0] + p[0] * SCALE, OFFSET[1] + p[1] * SCALE

# Close-up finger: a vertical finger whose bottom edge is cut straight (it is
# meant to reach below the bottom of the screen).
FW, FH = 300, 660
F_WIDTH = 236


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def along(base, lean, dist):
    a = math.radians(lean)
    return base[0] + dist * math.sin(a), base[1] - dist * math.cos(a)


def capsule(base, lean, length, width, sink):
    """A finger from `sink` below its base to the round tip."""
    r = width / 2
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" '
            'transform="translate(%s %s) rotate(%s)"/>'
            % (f(-r), f(-length - r), f(width), f(length + r + sink), f(r),
               f(base[0]), f(base[1]), f(lean)))


def nail_size(finger_width):
    w = finger_width * NAIL_FRACTION
    return w, w * NAIL_ASPECT


def nail_centre(base, lean, length, width):
    # the nail sits in the round tip, its top a little inside the tip
    _, h = nail_size(width)
    return along(base, lean, length + width / 2 - width * 0.15 - h / 2)


def rrect(cx, cy, w, h, rx, ry, extra=""):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s"%s/>'
            % (f(cx - w / 2), f(cy - h / 2), f(w), f(h), f(rx), f(ry), extra))


def nail_bed(cx, cy, w, h, lean):
    """Rim drawn outside the inner shape, so the inner fill is exactly the
    nail.svg shape scaled by w / (nail.svg width)."""
    rx, ry = w * NAIL_RX, h * NAIL_RY
    k = INNER / 2
    out = ['<g transform="rotate(%s %s %s)">' % (f(lean), f(cx), f(cy))]
    out.append(rrect(cx, cy, w + INNER, h + INNER, rx + k, ry + k,
                     ' fill="%s"' % NAIL_RIM))
    out.append(rrect(cx, cy, w, h, rx, ry, ' fill="%s"' % NAIL))
    out.append(shine(cx, cy, w, h))
    out.append("</g>")
    return "".join(out)


def shine(cx, cy, w, h, colour=NAIL_SHINE, opacity=0.9):
    # one soft streak on the upper left of the nail
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" '
            'opacity="%s" transform="rotate(-12 %s %s)"/>'
            % (f(cx - w * 0.30), f(cy - h * 0.34), f(w * 0.17), f(h * 0.42),
               f(w * 0.085), colour, opacity, f(cx), f(cy)))


def crease(base, lean, length, width, at, colour, span=0.34, bend=0.18):
    """A small soft curved line across a finger at fraction `at` of its length."""
    cx, cy = along(base, lean, length * at)
    a = math.radians(lean)
    ux, uy = math.cos(a), math.sin(a)          # across the finger
    vx, vy = math.sin(a), -math.cos(a)         # along, towards the tip
    hw = width * span
    x1, y1 = cx - ux * hw, cy - uy * hw
    x2, y2 = cx + ux * hw, cy + uy * hw
    qx, qy = cx - vx * width * bend, cy - vy * width * bend
    return ('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" '
            'stroke-width="6" stroke-linecap="round"/>'
            % (f(x1), f(y1), f(qx), f(qy), f(x2), f(y2), colour))


def skin_shapes():
    parts = []
    # back of the hand and wrist
    parts.append('<path d="M150 420 C150 352 196 326 280 326 C364 326 426 350 '
                 '430 420 C434 486 414 534 380 560 L372 640 L206 640 L200 560 '
                 'C166 532 150 484 150 420 Z"/>')
    for _, base, lean, length, width in FINGERS:
        parts.append(capsule(base, lean, length, width, 70))
    # webbing: closes the slots between the fingers a little above their bases
    pts = [along(base, lean, 58) for name, base, lean, _, _ in FINGERS if name != "thumb"]
    d = "M%s %s " % (f(pts[0][0]), f(pts[0][1] + 60))
    d += " ".join("L%s %s" % (f(x), f(y)) for x, y in pts)
    d += " L%s %s Z" % (f(pts[-1][0]), f(pts[-1][1] + 60))
    parts.append('<path d="%s"/>' % d)
    # smooth the little finger's outer edge into the side of the hand
    _, base, lean, _, width = FINGERS[-1]
    ax, ay = along(base, lean, 50)
    a = math.radians(lean)
    p1 = (ax + math.cos(a) * width / 2, ay + math.sin(a) * width / 2)
    down = (-math.sin(a), math.cos(a))        # along the finger's edge, towards the hand
    p2, t2 = (429.6, 457.4), (-0.088, 0.996)   # a point on the hand's side and its direction
    parts.append('<path d="M%s %s C%s %s %s %s %s %s L395 420 Z"/>'
                 % (f(p1[0]), f(p1[1]), f(p1[0] + down[0] * 30), f(p1[1] + down[1] * 30),
                    f(p2[0] - t2[0] * 30), f(p2[1] - t2[1] * 30), f(p2[0]), f(p2[1])))
    return "".join(parts)


def cuff():
    """A fluffy towel cuff over the wrist: scalloped top edge, soft bands."""
    top, bottom, left, right = 584, 668, 160, 420
    bumps = 6
    step = (right - left) / bumps
    d = ["M%s %s" % (f(left + 6), f(bottom))]
    d.append("C%s %s %s %s %s %s" % (f(left - 6), f(bottom), f(left - 8), f(top + 14),
                                      f(left + 4), f(top + 8)))
    x = left + 4
    for i in range(bumps):
        nx = left + step * (i + 1) - (4 if i == bumps - 1 else 0)
        d.append("C%s %s %s %s %s %s" % (f(x + 4), f(top - 16), f(nx - 4), f(top - 16),
                                          f(nx), f(top + 8)))
        x = nx
    d.append("C%s %s %s %s %s %s" % (f(right + 8), f(top + 14), f(right + 6), f(bottom),
                                      f(right - 6), f(bottom)))
    d.append("Z")
    path = " ".join(d)
    out = ['<path d="%s" fill="%s" stroke="%s" stroke-width="%d" '
           'stroke-linejoin="round"/>' % (path, CUFF, OUTLINE, LINE)]
    # soft towel ribs and a highlight band
    for i in range(1, bumps):
        x = left + step * i
        out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" '
                   'stroke-width="6" stroke-linecap="round"/>'
                   % (f(x), f(top + 22), f(x + 3), f(top + 46), f(x), f(bottom - 14),
                      CUFF_SHADE))
    out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" '
               'stroke-width="10" stroke-linecap="round" opacity="0.9"/>'
               % (f(left + 26), f(top + 22), f(left + 30), f(top + 10), f(left + 54),
                  f(top + 6), CUFF_LIGHT))
    return "".join(out)


def hand_svg(tone):
    fill, shade, light = TONES[tone]
    s = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
         'width="%d" height="%d" viewBox="0 0 %d %d">' % (W_CANVAS, H_CANVAS, W_CANVAS, H_CANVAS)]
    s.append('<!-- made by tools/make_hands.py; edit the template there -->')
    s.append('<defs><g id="skin">%s</g><filter id="soft" x="-50%%" y="-50%%" width="200%%" '
             'height="200%%"><feGaussianBlur stdDeviation="9"/></filter></defs>' % skin_shapes())
    s.append('<g transform="translate(%s %s) scale(%s)">' % (f(OFFSET[0]), f(OFFSET[1]), SCALE))
    # outline: the whole silhouette stroked twice as wide, then filled over,
    # so only the outer half of the stroke shows and no seams appear inside
    s.append('<use xlink:href="#skin" fill="%s" stroke="%s" stroke-width="%d" '
             'stroke-linejoin="round"/>' % (OUTLINE, OUTLINE, LINE * 2))
    s.append('<use xlink:href="#skin" fill="%s"/>' % fill)
    # one soft highlight on the back of the hand
    s.append('<ellipse cx="232" cy="400" rx="54" ry="36" fill="%s" opacity="0.95" '
             'filter="url(#soft)" transform="rotate(-18 232 400)"/>' % light)
    # knuckle dimples and finger creases
    for name, base, lean, length, width in FINGERS:
        if name == "thumb":
            s.append(crease(base, lean, length, width, 0.42, shade, 0.3, 0.16))
            continue
        s.append(crease(base, lean, length, width, 0.50, shade, 0.30, 0.16))
        s.append(crease(base, lean, length, width, 0.60, shade, 0.22, 0.12))
    for name, base, lean, length, width in FINGERS:
        cx, cy = nail_centre(base, lean, length, width)
        w, h = nail_size(width)
        s.append(nail_bed(cx, cy, w, h, lean))
    s.append(cuff())
    s.append("</g>")
    s.append('<circle id="pivot" cx="%s" cy="%s" r="4" fill="red"/>' % (f(PIVOT[0]), f(PIVOT[1])))
    s.append("</svg>")
    return "\n".join(s) + "\n"


def finger_geometry():
    cx = FW / 2
    tip_top = 24
    r = F_WIDTH / 2
    nw, nh = nail_size(F_WIDTH)
    ncx, ncy = cx, tip_top + F_WIDTH * 0.15 + nh / 2
    return cx, tip_top, r, (ncx, ncy, nw, nh)


def finger_svg(tone):
    fill, shade, light = TONES[tone]
    cx, top, r, (ncx, ncy, nw, nh) = finger_geometry()
    left, right = cx - r, cx + r
    bottom = FH
    body = ("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z"
            % (f(left), f(bottom), f(left), f(top + r), f(r), f(r), f(right), f(top + r),
               f(right), f(bottom)))
    # the outline runs down both sides and over the tip, never along the cut
    rim = ("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s"
           % (f(left), f(bottom + 20), f(left), f(top + r), f(r), f(r), f(right), f(top + r),
              f(right), f(bottom + 20)))
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
         % (FW, FH, FW, FH)]
    s.append('<!-- made by tools/make_hands.py; edit the template there -->')
    s.append('<path d="%s" fill="%s"/>' % (body, fill))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>'
             % (rim, OUTLINE, LINE * 1.25))
    s.append('<defs><filter id="soft" x="-100%" y="-50%" width="300%" height="200%">'
             '<feGaussianBlur stdDeviation="7"/></filter></defs>')
    s.append('<rect x="%s" y="%s" width="34" height="170" rx="17" fill="%s" opacity="0.95" '
             'filter="url(#soft)"/>' % (f(left + 32), f(top + r + 120), light))
    base = (cx, bottom)
    # one knuckle, two soft lines
    for at, span, bend in ((0.52, 0.26, 0.08), (0.56, 0.18, 0.05)):
        s.append(crease(base, 0, FH, F_WIDTH, 1 - at, shade, span, bend)
                 .replace('stroke-width="6"', 'stroke-width="9"'))
    s.append(nail_bed(ncx, ncy, nw, nh, 0))
    s.append('<circle id="pivot" cx="%s" cy="%s" r="4" fill="red"/>' % (f(ncx), f(ncy)))
    s.append("</svg>")
    return "\n".join(s) + "\n"


def overlay_svg(w, h, with_shine):
    """White nail shape (to be tinted), or its shine, with the pivot at its centre."""
    pad = 4
    cw, ch = w + 2 * pad, h + 2 * pad
    cx, cy = cw / 2, ch / 2
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
         % (f(cw), f(ch), f(cw), f(ch))]
    s.append('<!-- made by tools/make_hands.py; edit the template there -->')
    if with_shine:
        # a faint gloss over the whole nail and one bright streak
        s.append(rrect(cx, cy, w, h, w * NAIL_RX, h * NAIL_RY, ' fill="#ffffff" opacity="0.12"'))
        s.append(shine(cx, cy, w, h, "#ffffff", 0.85))
    else:
        s.append(rrect(cx, cy, w, h, w * NAIL_RX, h * NAIL_RY, ' fill="#ffffff"'))
    s.append('<circle id="pivot" cx="%s" cy="%s" r="2" fill="red"/>' % (f(cx), f(cy)))
    s.append("</svg>")
    return "\n".join(s) + "\n"


def world(px, py, pivot):
    # SVG pixels (y down) to world units relative to the pivot (y up)
    return round((px - pivot[0]) / PPU, 4), round((pivot[1] - py) / PPU, 4)


def nails_json():
    ref_w, ref_h = overlay_nail_size()
    nails = []
    for name, base, lean, length, width in FINGERS:
        cx, cy = placed(nail_centre(base, lean, length, width))
        w, h = nail_size(width)
        w, h = w * SCALE, h * SCALE
        x, y = world(cx, cy, PIVOT)
        nails.append({"finger": name, "x": x, "y": y,
                      "w": round(w / PPU, 4), "h": round(h / PPU, 4),
                      "rot": float(round(-lean, 2)), "scale": round(w / ref_w, 4)})
    cx, top, r, (ncx, ncy, nw, nh) = finger_geometry()
    return {
        "ppu": PPU,
        "about": ("Nail beds of the hand sprites, left to right as seen on screen (thumb "
                  "first). x, y: nail centre in world units from the sprite's pivot, y up. "
                  "w, h: nail bed size in world units. rot: degrees, counter-clockwise, 0 = "
                  "nail tip up. scale: the scale that makes the overlay fit this nail "
                  "exactly (the overlay's pivot is its centre)."),
        "hand": {
            "sprites": ["sprites/hands/hand_%s.png" % t for t in TONES],
            "overlay": "sprites/hands/nail.png",
            "shine": "sprites/hands/nail_shine.png",
            "overlay_size": [round(ref_w / PPU, 4), round(ref_h / PPU, 4)],
            "nails": nails,
        },
        "finger": {
            "sprites": ["sprites/hands/finger_%s.png" % t for t in TONES],
            "overlay": "sprites/hands/nail_closeup.png",
            "shine": "sprites/hands/nail_closeup_shine.png",
            "overlay_size": [round(nw / PPU, 4), round(nh / PPU, 4)],
            "nail": {"x": 0.0, "y": 0.0, "w": round(nw / PPU, 4), "h": round(nh / PPU, 4),
                     "rot": 0.0, "scale": 1.0},
            "about": "The finger's pivot is its nail centre; its bottom edge is cut straight.",
        },
    }


def overlay_nail_size():
    """nail.svg is drawn at the size of the middle finger's nail on the hand."""
    w, h = nail_size(dict((n, wd) for n, _, _, _, wd in FINGERS)["middle"])
    return w * SCALE, h * SCALE


def write(name, text):
    write_if_changed(os.path.join(OUT, name), text)


def write_if_changed(path, text):
    """Writes the file only when its text changed, so the baker stays incremental."""
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            old = fh.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)
        print("wrote", os.path.relpath(path, ROOT))


def main():
    os.makedirs(OUT, exist_ok=True)
    for tone in TONES:
        write("hand_%s.svg" % tone, hand_svg(tone))
        write("finger_%s.svg" % tone, finger_svg(tone))
    w, h = overlay_nail_size()
    write("nail.svg", overlay_svg(w, h, False))
    write("nail_shine.svg", overlay_svg(w, h, True))
    _, _, _, (_, _, nw, nh) = finger_geometry()
    write("nail_closeup.svg", overlay_svg(nw, nh, False))
    write("nail_closeup_shine.svg", overlay_svg(nw, nh, True))
    write("nails.json", json.dumps(nails_json(), indent=2) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
