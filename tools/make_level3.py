#!/usr/bin/env python3
"""Writes the level-3 art (the decoration level) in assets/art/level3/.

    python3 tools/make_level3.py            # then python3 tools/bake_sprites.py
    python3 tools/make_level3.py --check    # after baking: the nail layers fit the nails

Sets that must fit the hand template are measured from tools/make_hands.py:
    design1..8         nail art, the same canvas and pivot as hands/nail.svg
    design_closeup1..8 the same art for the close-up, as hands/nail_closeup.svg
    polish_paint       white close-up nail for tinting, as hands/nail_closeup.svg
    texture1..8        white patterns with a soft plum rim, as hands/nail_closeup.svg
    ring1..15          sized for the middle finger; placement.json scales them per finger
    bracelet1..6       sized for the wrist just above the cuff
    tattoo1..6         for the back of the hand
and placement.json says where rings, bracelets and tattoos go on the hand.

Partial overlays (textures) carry two pixels of alpha 1/255 at the corners of
the nail's baked box, so that they bake to exactly the nail's size and pivot
(the same trick as make_layers.py; bake the hands first).
"""
import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hands as H  # noqa: E402
from svgkit import (OUT, PAL, HEART, DROP, SPARKLE, f, svg, write, shape, star, blob,  # noqa: E402
                    face, button, poly, star_pts, ROOT, PPU)

D = "level3/"
META = os.path.join(ROOT, "assets", "sprites", "sprites.json")

# --- the nail shapes, from the hand template --------------------------------

NAIL_W, NAIL_H = H.overlay_nail_size()                 # the hand's nail overlay
_, _, _, (_, _, CLOSE_W, CLOSE_H) = H.finger_geometry()  # the close-up nail
PAD = 4                                                # make_hands.overlay_svg's padding


def nail_rect(cx, cy, w, h, extra=""):
    return H.rrect(cx, cy, w, h, w * H.NAIL_RX, h * H.NAIL_RY, extra)


def nail_canvas(w, h):
    return w + 2 * PAD, h + 2 * PAD


def pins(png, cw, ch):
    """Two pixels of alpha 1/255 at the corners of a baked sprite's visible box (its pivot
    at the canvas centre), so that this overlay bakes to the same size and pivot."""
    try:
        with open(META, encoding="utf-8") as fh:
            e = json.load(fh)["sprites"][png]
    except (OSError, KeyError):
        return ""
    x0 = round(cw / 2 - e["pivot"][0] * e["w"]) + 2
    y0 = round(ch / 2 - e["pivot"][1] * e["h"]) + 2
    x1, y1 = x0 + e["w"] - 5, y0 + e["h"] - 5
    return ''.join('<rect x="%d" y="%d" width="1" height="1" fill="#ffffff" fill-opacity="0.004"/>' % p
                   for p in ((x0, y0), (x1, y1)))


def line(d, colour, w, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, colour, f(w), extra))


def arm(d, w, fill, lw=8, extra=""):
    return line(d, OUT, w + 2 * lw) + line(d, fill, w, extra)


# --- nail designs: drawn on the hand nail's own pixels (w 52.6, h 61) ------------

def design_pattern(i, uid):
    """Design i (1..8) over a nail centred at (0, 0) at the hand nail's size."""
    w, h = NAIL_W, NAIL_H
    clip = 'clip-path="url(#%s)"' % uid
    defs = '<defs><clipPath id="%s">%s</clipPath></defs>' % (uid, nail_rect(0, 0, w, h))
    g = []
    if i == 1:    # candy stripes
        g.append('<rect x="-40" y="-40" width="80" height="80" fill="%s"/>' % PAL["pink"][0])
        for k in range(-4, 5):
            g.append('<rect x="%s" y="-50" width="6" height="100" fill="#ffffff" transform="rotate(35)"/>' % f(k * 13 - 3))
    elif i == 2:  # polka dots
        g.append('<rect x="-40" y="-40" width="80" height="80" fill="%s"/>' % PAL["sky"][0])
        for row in range(-3, 4):
            for col in range(-3, 4):
                x = col * 16 + (8 if row % 2 else 0)
                y = row * 14
                g.append('<circle cx="%s" cy="%s" r="4.2" fill="#ffffff"/>' % (f(x), f(y)))
    elif i == 3:  # hearts
        g.append('<rect x="-40" y="-40" width="80" height="80" fill="%s"/>' % "#fff0f4")
        for x, y, s, r in ((-9, -14, 20, -12), (11, 6, 22, 10), (-10, 20, 16, -6), (14, -22, 12, 14)):
            g.append('<path d="%s" fill="%s"/>' % (shape(HEART, x, y, s, rot=r), PAL["pink"][1] if s > 18 else PAL["pink"][0]))
    elif i == 4:  # stars
        g.append('<rect x="-40" y="-40" width="80" height="80" fill="%s"/>' % PAL["lilac"][1])
        for x, y, r in ((-8, -12, 12), (12, 12, 10), (-10, 19, 6), (14, -20, 6), (2, 2, 3.5)):
            g.append(star(x, y, r, PAL["yellow"][0], rot=10))
    elif i == 5:  # rainbow
        cols = ["#ff8fa3", "#ffbe6b", "#ffe27a", "#9fe0a8", "#9fd0f5", "#c9aef0"]
        for k, c in enumerate(cols):
            g.append('<rect x="-40" y="%s" width="80" height="11" fill="%s"/>' % (f(-33 + k * 11), c))
    elif i == 6:  # zigzag
        g.append('<rect x="-40" y="-40" width="80" height="80" fill="%s"/>' % PAL["yellow"][0])
        for k, c in ((-1, PAL["mint"][1]), (0, PAL["pink"][0]), (1, PAL["sky"][1])):
            y = k * 18
            d = "M-34 %s" % f(y) + "".join(" L%s %s" % (f(-34 + j * 8), f(y + (-5 if j % 2 else 5))) for j in range(1, 10))
            g.append(line(d, c, 5.5))
    elif i == 7:  # flowers
        g.append('<rect x="-40" y="-40" width="80" height="80" fill="%s"/>' % PAL["mint"][0])
        for x, y, r in ((-8, -12, 12), (11, 12, 11), (-12, 22, 7), (16, -20, 6)):
            g.append('<g fill="#ffffff">%s</g>' % H_flower(x, y, r))
            g.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r * 0.36), PAL["yellow"][0]))
    elif i == 8:  # glitter dots on a pink-to-lilac split
        g.append('<rect x="-40" y="-40" width="80" height="80" fill="%s"/>' % PAL["lilac"][0])
        g.append('<path d="M-40 -6 Q0 -16 40 4 L40 40 L-40 40 Z" fill="%s"/>' % PAL["pink"][0])
        rng = random.Random(8)
        cols = ["#ffffff", PAL["yellow"][0], "#fff6cc", PAL["sky"][2], "#ffffff"]
        for _ in range(34):
            x, y = rng.uniform(-28, 28), rng.uniform(-32, 32)
            g.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(rng.choice((1.6, 2.2, 2.8))),
                                                                    rng.choice(cols)))
        g.append('<path d="%s" fill="#ffffff"/>' % shape(SPARKLE, 8, -12, 16))
    # a soft polish depth at the base of the nail
    g.append('<path d="M-30 %s Q0 %s 30 %s L30 40 L-30 40 Z" fill="#5a3446" opacity="0.1"/>'
             % (f(h * 0.3), f(h * 0.4), f(h * 0.3)))
    return defs + '<g %s>%s</g>' % (clip, "".join(g))


def H_flower(x, y, r, n=5):
    out = []
    for k in range(n):
        a = math.radians(-90 + 360.0 * k / n)
        out.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(x + r * 0.55 * math.cos(a)), f(y + r * 0.55 * math.sin(a)),
                                                         f(r * 0.46)))
    return "".join(out)


def design(i):
    cw, ch = nail_canvas(NAIL_W, NAIL_H)
    body = ['<g transform="translate(%s %s)">%s</g>' % (f(cw / 2), f(ch / 2), design_pattern(i, "n%d" % i))]
    return svg(cw, ch, body, "nail design %d, the same canvas and pivot as hands/nail.svg: place it like the "
               "nail overlay (nails.json), then nail_shine over it" % i, (cw / 2, ch / 2))


def design_closeup(i):
    """Design i at the close-up nail's size: the hand's design scaled up as a
    drawing (the two nails have one shape), so that the close-up of a nail
    shows the design the hand shows, crisp."""
    cw, ch = nail_canvas(CLOSE_W, CLOSE_H)
    k = CLOSE_W / NAIL_W
    body = ['<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(cw / 2), f(ch / 2), f(k), design_pattern(i, "c%d" % i))]
    return svg(cw, ch, body, "nail design %d for the close-up: the same canvas and pivot as hands/nail_closeup.svg, "
               "drawn under the close-up's paint" % i, (cw / 2, ch / 2))


def fingertip(cx, cy, k, skin=("#ffe2cf", "#efb9a0", "#fff3ea"), lw=6, frac=0.84):
    """A fingertip rising from below with its nail centred at (cx, cy), nail drawn at scale k
    of the hand nail; returns (finger, nail_outline) strings. The nail's inside is the caller's."""
    fw = NAIL_W * k / frac
    top = cy - NAIL_H * k / 2 - fw * 0.15
    r = fw / 2
    d = "M%s 400 L%s %s A%s %s 0 0 1 %s %s L%s 400 Z" % (f(cx - r), f(cx - r), f(top + r), f(r), f(r),
                                                       f(cx + r), f(top + r), f(cx + r))
    fing = '<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (d, skin[0], OUT, f(lw))
    fing += line("M%s %s L%s %s" % (f(cx - r * 0.62), f(top + r * 1.5), f(cx - r * 0.62), f(top + r * 2.4)), skin[2], 6)
    rim = nail_rect(cx, cy, NAIL_W * k + 5, NAIL_H * k + 5, ' fill="none" stroke="#c97f90" stroke-width="5"')
    return fing, rim


def nail_shine(cx, cy, w, h, op=0.85):
    return H.shine(cx, cy, w, h, "#ffffff", op)


ICON_BG = ("#efe6fb", "#dccff2", "#ffffff")


def round_icon(inner, col=PAL["cream"], r=66, size=144, note=""):
    body, outline = button(size / 2, size / 2, r, col, 8)
    cid = "ic%d" % r
    return svg(size, size, ['<defs><clipPath id="%s"><circle cx="%s" cy="%s" r="%s"/></clipPath></defs>'
                            % (cid, f(size / 2), f(size / 2), f(r - 2)), body,
                            '<g clip-path="url(#%s)">%s</g>' % (cid, inner), outline], note)


def design_icon(i):
    k = 1.4
    cx, cy = 72, 66
    fing, rim = fingertip(cx, cy, k)
    inner = fing + rim + '<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(cx), f(cy), f(k), design_pattern(i, "i%d" % i))
    inner += nail_shine(cx, cy, NAIL_W * k, NAIL_H * k, 0.7)
    return round_icon(inner, ICON_BG, note="grid button for nail design %d: a fingertip wearing it" % i)


# --- close-up nail layers -----------------------------------------------------

def polish_paint():
    w, h = CLOSE_W, CLOSE_H
    cw, ch = nail_canvas(w, h)
    cx, cy = cw / 2, ch / 2
    b = ['<defs><clipPath id="n">%s</clipPath></defs>' % nail_rect(cx, cy, w, h),
         nail_rect(cx, cy, w, h, ' fill="#ffffff"'),
         '<g clip-path="url(#n)">'
         '<path d="M0 %s Q%s %s %s %s L%s %s L0 %s Z" fill="#e9e9e9"/>' % (f(ch - 30), f(cx), f(ch - 6), f(cw), f(ch - 30), f(cw), f(ch), f(ch)),
         nail_rect(cx, cy, w - 2, h - 2, ' fill="none" stroke="#ececec" stroke-width="7"'),
         '</g>']
    return svg(cw, ch, b, "nail paint for the close-up: white with light grey depth, for tinting; the same "
               "canvas and pivot as hands/nail_closeup.svg", (cx, cy))


def texture_pattern(i, w, h, op=1.0, wash=True):
    """White pattern i (1..8) for a nail of w x h centred at (0, 0); wash=False
    leaves out the marble's faint white wash over the whole nail."""
    g = []
    rng = random.Random(100 + i)
    if i == 1:    # glitter
        for _ in range(70):
            x, y = rng.uniform(-w / 2, w / 2), rng.uniform(-h / 2, h / 2)
            g.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="%s"/>'
                     % (f(x), f(y), f(rng.choice((1.8, 2.6, 3.4, 4.2))), f(rng.uniform(0.5, 0.95))))
        for x, y, s in ((-28, -40, 26), (26, 6, 32), (-16, 48, 20), (34, -52, 16)):
            g.append('<path d="%s" fill="#ffffff" fill-opacity="0.95"/>' % shape(SPARKLE, x, y, s))
    elif i == 2:  # stripes
        for k in range(-6, 7):
            g.append('<rect x="%s" y="-140" width="14" height="280" fill="#ffffff" fill-opacity="0.5" '
                     'transform="rotate(30)"/>' % f(k * 34 - 7))
    elif i == 3:  # dots
        for row in range(-5, 6):
            for col in range(-4, 5):
                x = col * 32 + (16 if row % 2 else 0)
                g.append('<circle cx="%s" cy="%s" r="8" fill="#ffffff" fill-opacity="0.62"/>' % (f(x), f(row * 28)))
    elif i == 4:  # checks
        s = 26
        for row in range(-4, 5):
            for col in range(-4, 5):
                if (row + col) % 2 == 0:
                    g.append('<rect x="%s" y="%s" width="%d" height="%d" fill="#ffffff" fill-opacity="0.38"/>'
                             % (f(col * s - s / 2), f(row * s - s / 2), s, s))
    elif i == 5:  # waves
        for k in range(-4, 5):
            y = k * 30
            d = "M-90 %s" % f(y) + "".join(" Q%s %s %s %s" % (f(-90 + j * 30 + 15), f(y + (-12 if j % 2 else 12)),
                                                                f(-90 + j * 30 + 30), f(y)) for j in range(6))
            g.append(line(d, "#ffffff", 8, ' stroke-opacity="0.6"'))
    elif i == 6:  # stars
        for x, y, r in ((-34, -50, 14), (20, -34, 18), (-24, 2, 11), (30, 22, 13), (-30, 44, 16), (16, 62, 10),
                        (2, -64, 8), (44, -6, 8), (-2, 32, 7), (-46, -14, 7)):
            g.append(star(x, y, r, "#ffffff", rot=rng.uniform(-15, 15)).replace('<path', '<path fill-opacity="0.75" stroke-opacity="0.75"'))
    elif i == 7:  # hearts
        for x, y, s in ((-30, -48, 26), (22, -30, 30), (-22, 6, 22), (30, 26, 24), (-28, 52, 26), (18, 66, 18),
                        (0, -68, 16), (-2, 36, 12), (46, -64, 14)):
            g.append('<path d="%s" fill="#ffffff" fill-opacity="0.7"/>' % shape(HEART, x, y, s, rot=rng.uniform(-20, 20)))
    elif i == 8:  # marble
        if wash:
            g.append(MARBLE_WASH)
        veins = ["M-80 -60 Q-30 -70 -10 -30 Q10 10 60 0 Q90 -4 100 -20",
                 "M-90 30 Q-40 10 -10 40 Q20 70 80 60",
                 "M-40 -100 Q-20 -70 -40 -40 Q-60 -10 -40 20",
                 "M20 -100 Q40 -60 30 -40 Q16 -10 40 20 Q60 50 40 100"]
        g.append('<g filter="url(#mb)">%s</g>' % "".join(line(d, "#ffffff", 14, ' stroke-opacity="0.55"') for d in veins))
        g.append("".join(line(d, "#ffffff", 5, ' stroke-opacity="0.9"') for d in veins))
    return "".join(g)


MARBLE_WASH = '<rect x="-90" y="-100" width="180" height="200" fill="#ffffff" fill-opacity="0.18"/>'
TEXTURE_NAMES = {1: "glitter", 2: "stripes", 3: "dots", 4: "checks", 5: "waves", 6: "stars", 7: "hearts", 8: "marble"}


# A soft plum rim around every white mark of a texture, so that the pattern
# shows on the palest paints as well as on the darkest (white alone vanishes
# on cream and lemon). It stays outside the marks: their white stays clean.
RIM = ('<filter id="rim" x="-10%%" y="-10%%" width="120%%" height="120%%">'
       '<feMorphology in="SourceAlpha" operator="dilate" radius="4.5" result="grown"/>'
       '<feGaussianBlur in="grown" stdDeviation="1.2" result="soft"/>'
       '<feFlood flood-color="%s" flood-opacity="0.5"/>'
       '<feComposite in2="soft" operator="in" result="ring"/>'
       '<feComposite in="ring" in2="SourceAlpha" operator="out" result="outside"/>'
       '<feMerge><feMergeNode in="outside"/><feMergeNode in="SourceGraphic"/></feMerge></filter>' % OUT)


def texture(i):
    w, h = CLOSE_W, CLOSE_H
    cw, ch = nail_canvas(w, h)
    cx, cy = cw / 2, ch / 2
    b = ['<defs><clipPath id="n">%s</clipPath><filter id="mb" x="-30%%" y="-30%%" width="160%%" height="160%%">'
         '<feGaussianBlur stdDeviation="5"/></filter>%s</defs>' % (nail_rect(cx, cy, w, h), RIM),
         # the marble's wash covers the nail: it would leave no room for a rim
         '<g clip-path="url(#n)"><g transform="translate(%s %s)">%s</g>'
         '<g filter="url(#rim)"><g transform="translate(%s %s)">%s</g></g></g>'
         % (f(cx), f(cy), MARBLE_WASH if i == 8 else "", f(cx), f(cy), texture_pattern(i, w, h, wash=False)),
         pins("sprites/hands/nail_closeup.png", cw, ch)]
    return svg(cw, ch, b, "nail texture %d (%s): white marks with a soft plum rim over the paint, seen on every "
               "colour; the same canvas and pivot as hands/nail_closeup.svg" % (i, TEXTURE_NAMES[i]), (cx, cy))


def texture_icon(i):
    """The texture as it paints: the close-up's own marks, rim and wash, on the
    bare nail bed (a texture tints nothing, so no paint of the icon's own)."""
    k = 1.4
    cx, cy = 72, 66
    fing, rim = fingertip(cx, cy, k)
    sc = NAIL_W * k / CLOSE_W
    inner = fing + rim + nail_rect(cx, cy, NAIL_W * k, NAIL_H * k, ' fill="%s"' % H.NAIL)
    inner += ('<defs><clipPath id="tn">%s</clipPath><filter id="mb" x="-30%%" y="-30%%" width="160%%" height="160%%">'
              '<feGaussianBlur stdDeviation="5"/></filter>%s</defs>' % (nail_rect(cx, cy, NAIL_W * k, NAIL_H * k), RIM))
    # Drawn at the close-up's size and scaled as one: the rim and the blur
    # shrink with the marks.
    inner += ('<g clip-path="url(#tn)"><g transform="translate(%s %s) scale(%s)">%s<g filter="url(#rim)">%s</g></g></g>'
              % (f(cx), f(cy), f(sc), MARBLE_WASH if i == 8 else "", texture_pattern(i, CLOSE_W, CLOSE_H, wash=False)))
    inner += nail_shine(cx, cy, NAIL_W * k, NAIL_H * k, 0.5)
    return round_icon(inner, ICON_BG, note="grid button for nail texture %d (%s): the texture on the bare nail"
                      % (i, TEXTURE_NAMES[i]))


def swatch():
    b = ['<defs><clipPath id="s"><path d="%s"/></clipPath></defs>' % blob(68, 68, 57, 57, 9, 0.025, 0.5),
         '<path d="%s" fill="#ffffff"/>' % blob(68, 68, 57, 57, 9, 0.025, 0.5),
         '<g clip-path="url(#s)"><ellipse cx="68" cy="144" rx="84" ry="46" fill="#e4e4e4"/></g>',
         '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (blob(68, 68, 57, 57, 9, 0.025, 0.5), OUT)]
    return svg(136, 136, b, "a round paint blob, white with a grey pillow shade, for tinting (12 colours); lay "
               "swatch_shine over it untinted", (68, 68))


def swatch_shine():
    b = ['<path d="M32 64 A38 38 0 0 1 60 32" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" '
         'opacity="0.75"/>', '<circle cx="87" cy="37" r="5" fill="#ffffff" opacity="0.7"/>',
         pins("sprites/level3/swatch.png", 136, 136)]
    return svg(136, 136, b, "the swatch's white gloss, drawn untinted over the tinted swatch (same canvas and pivot)",
               (68, 68))


# --- gems ----------------------------------------------------------------------

GEM_COLS = {1: "sky", 2: "pink", 3: "yellow", 4: "mint", 5: "lilac", 6: "coral", 7: "sky", 8: "rose", 9: "purple",
            10: "silver"}


def gem_shape(kind, cx, cy, r):
    """Outline points of a gem (polygon gems) or a path (curved gems); returns (d, polygon points or None)."""
    if kind == "round":
        pts = [(cx + r * math.cos(math.radians(-90 + 45 * k)), cy + r * math.sin(math.radians(-90 + 45 * k))) for k in range(8)]
    elif kind == "square":
        q = r * 0.86
        c = r * 0.3
        pts = [(cx - q + c, cy - q), (cx + q - c, cy - q), (cx + q, cy - q + c), (cx + q, cy + q - c),
               (cx + q - c, cy + q), (cx - q + c, cy + q), (cx - q, cy + q - c), (cx - q, cy - q + c)]
    elif kind == "oval":
        pts = [(cx + r * 0.78 * math.cos(math.radians(-90 + 36 * k)), cy + r * math.sin(math.radians(-90 + 36 * k)))
               for k in range(10)]
    elif kind == "marquise":
        pts = [(cx, cy - r), (cx + r * 0.4, cy - r * 0.62), (cx + r * 0.58, cy), (cx + r * 0.4, cy + r * 0.62),
               (cx, cy + r), (cx - r * 0.4, cy + r * 0.62), (cx - r * 0.58, cy), (cx - r * 0.4, cy - r * 0.62)]
    elif kind == "triangle":
        pts = [(cx + r * math.cos(math.radians(-90 + 120 * k)), cy + r * 1.05 * math.sin(math.radians(-90 + 120 * k)) + r * 0.12)
               for k in range(3)]
    elif kind == "hexagon":
        pts = [(cx + r * math.cos(math.radians(60 * k)), cy + r * 0.92 * math.sin(math.radians(60 * k))) for k in range(6)]
    elif kind == "kite":
        pts = [(cx, cy - r), (cx + r * 0.78, cy - r * 0.22), (cx, cy + r), (cx - r * 0.78, cy - r * 0.22)]
    elif kind == "star":
        pts = star_pts(cx, cy, r, r * 0.55, 5)
    else:
        pts = None
    if pts:
        return poly(pts), pts
    if kind == "heart":
        return shape(HEART, cx, cy + r * 0.04, r * 2.0, r * 2.1), None
    if kind == "drop":
        return shape(DROP, cx, cy, r * 2.0, r * 1.95), None
    raise ValueError(kind)


def gem(kind, col, cx, cy, r, lw=4.5, uid="g"):
    """A faceted top-view gem: outline, facets in shade and light, a table, a glint."""
    fill, shade, light = PAL[col]
    d, pts = gem_shape(kind, cx, cy, r)
    s = ['<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, fill, OUT, f(lw * 2))]
    s.append('<path d="%s" fill="%s"/>' % (d, fill))
    if pts:
        inner = [(cx + (x - cx) * 0.52, cy + (y - cy) * 0.52 - r * 0.04) for x, y in pts]
        n = len(pts)
        for k in range(n):
            a, b2 = pts[k], pts[(k + 1) % n]
            ia, ib = inner[k], inner[(k + 1) % n]
            mx, my = (a[0] + b2[0]) / 2 - cx, (a[1] + b2[1]) / 2 - cy
            # facets facing up-left are light, down-right are shaded
            lit = -(mx + my)
            c = light if lit > r * 0.3 else (shade if lit < -r * 0.3 else fill)
            s.append('<path d="%s" fill="%s"/>' % (poly([a, b2, ib, ia]), c))
        s.append('<path d="%s" fill="%s"/>' % (poly(inner), fill))
        s.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.6" stroke-linejoin="round" opacity="0.7"/>'
                 % (poly(inner), shade))
    else:
        cid = "%sc" % uid
        s.append('<defs><clipPath id="%s"><path d="%s"/></clipPath></defs>' % (cid, d))
        s.append('<g clip-path="url(#%s)"><circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                 '<circle cx="%s" cy="%s" r="%s" fill="%s"/></g>'
                 % (cid, f(cx + r * 0.5), f(cy + r * 0.7), f(r * 0.9), shade, f(cx - r * 0.45), f(cy - r * 0.55),
                    f(r * 0.55), light))
        d2, _ = gem_shape(kind, cx, cy - r * 0.05, r * 0.5)
        s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.6" opacity="0.95"/>' % (d2, fill, shade))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, OUT, f(lw)))
    # glint
    s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" transform="rotate(-35 %s %s)"/>'
             % (f(cx - r * 0.34), f(cy - r * 0.38), f(r * 0.16), f(r * 0.09), f(cx - r * 0.34), f(cy - r * 0.38)))
    return "".join(s)


GEMS = {1: ("round", 24), 2: ("heart", 24), 3: ("star", 27), 4: ("drop", 25), 5: ("square", 23), 6: ("oval", 25),
        7: ("marquise", 27), 8: ("triangle", 24), 9: ("hexagon", 23), 10: ("kite", 26)}


def gem_sprite(i):
    kind, r = GEMS[i]
    size = 2 * r + 14
    c = size / 2
    b = [gem(kind, GEM_COLS[i], c, c, r, uid="g%d" % i),
         '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
         % (shape(SPARKLE, c + r * 0.72, c - r * 0.72, r * 0.5), OUT)]
    return svg(size, size, b, "gem %d: a %s %s gem with a glint; pivot at its centre" % (i, GEM_COLS[i], kind), (c, c))


# --- stickers ------------------------------------------------------------------

def sticker_wrap(art_shape, art, size, note):
    """A die-cut sticker: the shape's silhouette with a plum edge and a white rim, then the art."""
    b = ['<defs><g id="sil">%s</g></defs>' % art_shape,
         '<use xlink:href="#sil" fill="%s" stroke="%s" stroke-width="20" stroke-linejoin="round" stroke-linecap="round"/>' % (OUT, OUT),
         '<use xlink:href="#sil" fill="#ffffff" stroke="#ffffff" stroke-width="12" stroke-linejoin="round" stroke-linecap="round"/>',
         art]
    return svg(size, size, b, note, (size / 2, size / 2))


def sticker(i):
    S = 96
    c = S / 2
    pk, ye, li, mi, sk = PAL["pink"], PAL["yellow"], PAL["lilac"], PAL["mint"], PAL["sky"]
    if i == 1:
        d = shape(HEART, c, c + 2, 70)
        sil = '<path d="%s"/>' % d
        art = ('<path d="%s" fill="%s"/>' % (d, pk[0]) + '<path d="%s" fill="%s"/>' % (shape(HEART, c + 4, c + 8, 52), pk[1])
               + '<path d="%s" fill="%s"/>' % (shape(HEART, c - 1, c + 1, 56), pk[0])
               + line("M%s %s Q%s %s %s %s" % (f(c - 22), f(c - 4), f(c - 22), f(c - 20), f(c - 8), f(c - 20)), pk[2], 6))
        name = "a pink heart"
    elif i == 2:
        sil = '<path d="%s"/>' % poly(star_pts(c, c + 2, 35, 17.5))
        art = star(c, c + 2, 38, ye[1]) + star(c - 1, c, 34, ye[0]) + line("M%s %s L%s %s" % (f(c - 8), f(c - 14), f(c - 3), f(c - 25)), ye[2], 5)
        art += face(c, c + 4, 30, eye_dx=0.3, cheeks="#ffb0a8")
        name = "a smiling yellow star"
    elif i == 3:
        sil = '<g>%s</g>' % H_flower(c, c, 38, 5)
        art = ('<g fill="%s">%s</g>' % (li[0], H_flower(c, c, 38, 5)) + '<g fill="%s">%s</g>' % (li[2], H_flower(c - 2, c - 3, 22, 5))
               + '<circle cx="%s" cy="%s" r="13" fill="%s" stroke="%s" stroke-width="3"/>' % (f(c), f(c), ye[0], ye[1]))
        name = "a lilac flower"
    elif i == 4:
        sil = ('<circle cx="30" cy="64" r="17"/><circle cx="64" cy="68" r="17"/>'
               '<path d="M30 52 Q40 24 58 16 M64 54 Q60 30 58 16" fill="none" stroke="#000" stroke-width="5"/>'
               '<path d="M58 16 Q76 6 82 22 Q68 30 58 16 Z"/>')
        art = ''
        art += line("M30 52 Q40 24 58 16 M64 54 Q60 30 58 16", "#74b94c", 5)
        art += '<path d="M58 16 Q76 6 82 22 Q68 30 58 16 Z" fill="%s"/>' % PAL["green"][0]
        for x, y in ((30, 64), (64, 68)):
            art += '<circle cx="%d" cy="%d" r="17" fill="#e85a70"/><circle cx="%d" cy="%d" r="14" fill="#ff7f91"/>' % (x, y, x - 1, y - 2)
            art += '<ellipse cx="%d" cy="%d" rx="4.5" ry="3" fill="#ffd3df" transform="rotate(-35 %d %d)"/>' % (x - 7, y - 7, x - 7, y - 7)
        name = "two red cherries"
    elif i == 5:
        wing = "M48 48 Q26 22 14 32 Q6 48 14 64 Q26 74 48 48 Z"
        wing2 = "M48 48 Q70 22 82 32 Q90 48 82 64 Q70 74 48 48 Z"
        sil = '<path d="%s"/><path d="%s"/><path d="M48 48 Q40 70 34 82 L44 84 Z M48 48 Q56 70 62 82 L52 84 Z"/>' % (wing, wing2)
        art = ''
        art += '<path d="M48 50 Q40 68 34 80 L43 82 L48 56 L53 82 L62 80 Q56 68 48 50 Z" fill="%s"/>' % pk[1]
        for w in (wing, wing2):
            art += '<path d="%s" fill="%s"/>' % (w, pk[0])
        art += '<circle cx="24" cy="44" r="5" fill="#ffffff"/><circle cx="72" cy="44" r="5" fill="#ffffff"/>'
        art += '<circle cx="22" cy="58" r="3" fill="%s"/><circle cx="74" cy="58" r="3" fill="%s"/>' % (pk[2], pk[2])
        art += '<rect x="39" y="38" width="18" height="20" rx="8" fill="%s"/>' % pk[1]
        art += '<circle cx="48" cy="48" r="6" fill="#ffffff"/><circle cx="48" cy="48" r="2.5" fill="%s"/>' % pk[0]
        name = "a pink bow"
    elif i == 6:
        sil = ('<path d="M48 46 Q30 10 14 24 Q6 40 24 50 Q8 62 22 76 Q38 82 48 58 Q58 82 74 76 Q88 62 72 50 Q90 40 82 24 Q66 10 48 46 Z"/>'
               '<path d="M46 32 Q40 18 32 14 M50 32 Q56 18 64 14" fill="none" stroke="#000" stroke-width="4"/>')
        art = ('<path d="M48 46 Q30 10 14 24 Q6 40 24 50 Q38 54 48 46 Z M48 46 Q66 10 82 24 Q90 40 72 50 Q58 54 48 46 Z" fill="%s"/>' % sk[0]
               + '<path d="M48 50 Q30 52 22 62 Q16 74 28 76 Q40 76 48 58 Z M48 50 Q66 52 74 62 Q80 74 68 76 Q56 76 48 58 Z" fill="%s"/>' % li[0]
               + '<circle cx="28" cy="34" r="6" fill="#ffffff"/><circle cx="68" cy="34" r="6" fill="#ffffff"/>'
               + '<circle cx="30" cy="66" r="4" fill="%s"/><circle cx="66" cy="66" r="4" fill="%s"/>' % (pk[0], pk[0])
               + '<rect x="43" y="30" width="10" height="42" rx="5" fill="%s"/>' % OUT
               + line("M46 32 Q40 18 32 14 M50 32 Q56 18 64 14", OUT, 3.5)
               + '<circle cx="32" cy="14" r="3.5" fill="%s"/><circle cx="64" cy="14" r="3.5" fill="%s"/>' % (OUT, OUT))
        name = "a blue and lilac butterfly"
    elif i == 7:
        moon = "M58 12 Q30 16 24 44 Q20 74 50 84 Q72 88 86 70 Q58 74 46 52 Q36 30 58 12 Z"
        sil = '<path d="%s"/>' % moon
        art = ('<path d="%s" fill="%s"/>' % (moon, ye[0]) + line("M44 24 Q32 36 32 52", ye[2], 6)
               + line("M38 60 Q42 64 46 60", OUT, 3) + '<ellipse cx="36" cy="68" rx="4" ry="2.6" fill="#ffb0a8"/>'
               + '<path d="%s" fill="%s"/>' % (shape(SPARKLE, 70, 34, 20), pk[0]))
        sil += '<path d="%s"/>' % shape(SPARKLE, 70, 34, 20)
        name = "a sleepy yellow moon"
    elif i == 8:
        sil = ('<path d="M10 66 A38 38 0 0 1 86 66 L70 66 A22 22 0 0 0 26 66 Z"/>'
               '<circle cx="18" cy="68" r="11"/><circle cx="30" cy="70" r="9"/><circle cx="78" cy="68" r="11"/><circle cx="66" cy="70" r="9"/>')
        art = ""
        for k, col in enumerate(("#ff8fa3", "#ffd95a", "#8fe0b8", "#9fd8f5")):
            r = 38 - k * 4.5
            art += '<path d="M%s 66 A%s %s 0 0 1 %s 66" fill="none" stroke="%s" stroke-width="5"/>' % (f(48 - r + 2.2), f(r - 2.2), f(r - 2.2), f(48 + r - 2.2), col)
        art += '<g fill="#ffffff" stroke="#e3e6f0" stroke-width="2"><circle cx="18" cy="68" r="10"/><circle cx="30" cy="70" r="8"/>' \
               '<circle cx="78" cy="68" r="10"/><circle cx="66" cy="70" r="8"/></g>'
        art += '<g fill="#ffffff"><circle cx="18" cy="68" r="8.5"/><circle cx="30" cy="70" r="6.5"/><circle cx="78" cy="68" r="8.5"/><circle cx="66" cy="70" r="6.5"/></g>'
        name = "a rainbow with clouds"
    elif i == 9:
        pad = '<ellipse cx="48" cy="62" rx="20" ry="17"/>'
        toes = "".join('<ellipse cx="%s" cy="%s" rx="8" ry="10" transform="rotate(%s %s %s)"/>' % (f(x), f(y), r, f(x), f(y))
                       for x, y, r in ((24, 40, -25), (38, 26, -8), (58, 26, 8), (72, 40, 25)))
        sil = pad + toes
        art = '<g fill="%s">%s%s</g>' % ("#f7b9a5", pad, toes)
        art += '<g fill="%s" transform="translate(-1.5 -2)">%s%s</g>' % (pk[0], pad.replace('rx="20" ry="17"', 'rx="15" ry="12"'),
                                                                        toes.replace('rx="8" ry="10"', 'rx="5" ry="7"'))
        name = "a paw print with pink beans"
    else:
        sil = '<circle cx="48" cy="48" r="36"/>'
        art = ('<circle cx="48" cy="48" r="36" fill="%s"/>' % ye[1] + '<circle cx="47" cy="46" r="33" fill="%s"/>' % ye[0]
               + line("M24 38 Q28 24 42 20", ye[2], 6) + face(48, 44, 56, eye_dx=0.28, mouth="open", cheeks="#ffb0a8"))
        name = "a yellow smiley"
    return sticker_wrap(sil, art, S, "sticker %d: %s, die-cut with a white rim; pivot at the centre" % (i, name))


# --- rings ----------------------------------------------------------------------

RING_W = H.FINGERS[2][4] * H.SCALE + H.LINE * H.SCALE  # the middle finger and its outline, px


def ring_band(col, cx=60, cy=40):
    fill, shade, light = PAL[col]
    half = RING_W / 2 - 14
    # the band crosses the finger and curves away a little at both ends (round caps)
    d = "M%s %s Q%s %s %s %s" % (f(cx - half), f(cy + 8), f(cx), f(cy - 4), f(cx + half), f(cy + 8))
    s = line(d, OUT, 26) + line(d, fill, 15)
    s += line("M%s %s Q%s %s %s %s" % (f(cx - half + 4), f(cy + 12), f(cx), f(cy + 1), f(cx + half - 4), f(cy + 12)), shade, 4.5)
    s += line("M%s %s Q%s %s %s %s" % (f(cx - half + 2), f(cy + 4), f(cx - half * 0.5), f(cy - 0.5), f(cx - half * 0.12), f(cy - 1)), light, 4)
    return s


def ring_gem(kind, cx, cy, uid):
    pk, ye, li, mi, sk = PAL["pink"], PAL["yellow"], PAL["lilac"], PAL["mint"], PAL["sky"]
    if kind in ("heart", "round", "square", "oval", "marquise", "star", "drop"):
        col = {"heart": "pink", "round": "sky", "square": "mint", "oval": "purple", "marquise": "sky", "star": "yellow",
               "drop": "sky"}[kind]
        r = {"star": 21, "marquise": 22, "oval": 20}.get(kind, 19)
        return gem(kind, col, cx, cy, r, 4, uid)
    if kind == "diamond":
        return gem("round", "silver", cx, cy, 20, 4, uid) + '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (
            shape(SPARKLE, cx + 18, cy - 16, 14), OUT)
    if kind == "flower":
        return ('<g fill="%s" stroke="%s" stroke-width="9">%s</g><g fill="%s">%s</g>' % (OUT, OUT, H_flower(cx, cy, 23), li[0], H_flower(cx, cy, 23))
                + '<g fill="%s">%s</g>' % (li[2], H_flower(cx - 1, cy - 2, 13))
                + '<circle cx="%s" cy="%s" r="7" fill="%s" stroke="%s" stroke-width="3"/>' % (f(cx), f(cy), ye[0], OUT))
    if kind == "bow":
        wing = "M0 0 Q-12 -16 -22 -10 Q-28 0 -22 10 Q-12 16 0 0 Z"
        s = ""
        for sx in (1, -1):
            d = shape(wing, cx, cy, sx * 1.0, 1.0)
            s += '<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (d, pk[0], OUT)
        s += '<circle cx="%s" cy="%s" r="3" fill="#ffffff"/><circle cx="%s" cy="%s" r="3" fill="#ffffff"/>' % (
            f(cx - 14), f(cy - 3), f(cx + 14), f(cy - 3))
        s += '<rect x="%s" y="%s" width="12" height="14" rx="5" fill="%s" stroke="%s" stroke-width="4"/>' % (
            f(cx - 6), f(cy - 7), pk[1], OUT)
        return s
    if kind == "cat":
        head = "M-17 -4 L-15 -20 L-5 -12 Q0 -13 5 -12 L15 -20 L17 -4 Q19 14 0 15 Q-19 14 -17 -4 Z"
        d = shape(head, cx, cy + 1, 1.15)
        s = '<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (d, "#f4f0fa", OUT)
        s += '<path d="%s" fill="%s"/>' % (shape("M-13 -7 L-12 -16 L-6 -11 Z M13 -7 L12 -16 L6 -11 Z", cx, cy + 1, 1.15), pk[0])
        s += '<circle cx="%s" cy="%s" r="2.6" fill="%s"/><circle cx="%s" cy="%s" r="2.6" fill="%s"/>' % (
            f(cx - 7), f(cy + 1), OUT, f(cx + 7), f(cy + 1), OUT)
        s += '<path d="%s" fill="%s"/>' % (shape("M-2.5 0 L2.5 0 L0 2.5 Z", cx, cy + 6, 1.3), pk[1])
        s += line("M%s %s Q%s %s %s %s Q%s %s %s %s" % (f(cx - 4), f(cy + 9), f(cx - 2), f(cy + 11), f(cx), f(cy + 9),
                                                     f(cx + 2), f(cy + 11), f(cx + 4), f(cy + 9)), OUT, 1.8)
        s += '<ellipse cx="%s" cy="%s" rx="3" ry="2" fill="%s" opacity="0.8"/><ellipse cx="%s" cy="%s" rx="3" ry="2" fill="%s" opacity="0.8"/>' % (
            f(cx - 12), f(cy + 7), pk[0], f(cx + 12), f(cy + 7), pk[0])
        return s
    if kind == "pearl":
        s = ""
        for x, y, r in ((cx - 17, cy + 3, 8), (cx + 17, cy + 3, 8), (cx, cy - 2, 14)):
            s += '<circle cx="%s" cy="%s" r="%s" fill="#fbf7ff" stroke="%s" stroke-width="4"/>' % (f(x), f(y), f(r), OUT)
            s += '<path d="M%s %s A%s %s 0 0 0 %s %s" fill="none" stroke="#e2d6f2" stroke-width="%s"/>' % (
                f(x - r * 0.6), f(y + r * 0.45), f(r * 0.75), f(r * 0.75), f(x + r * 0.65), f(y + r * 0.3), f(r * 0.3))
            s += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (f(x - r * 0.35), f(y - r * 0.35), f(r * 0.28))
        return s
    if kind == "butterfly":
        s = ""
        for sx in (1, -1):
            up = shape("M0 0 Q10 -20 22 -14 Q26 -4 0 2 Z", cx, cy, sx, 1)
            lo = shape("M0 2 Q20 2 18 14 Q10 20 0 4 Z", cx, cy, sx, 1)
            s += '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (up, mi[0], OUT)
            s += '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (lo, sk[0], OUT)
            s += '<circle cx="%s" cy="%s" r="3" fill="#ffffff"/>' % (f(cx + sx * 13), f(cy - 8))
        s += '<rect x="%s" y="%s" width="6" height="22" rx="3" fill="%s"/>' % (f(cx - 3), f(cy - 11), OUT)
        s += line("M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (f(cx - 1), f(cy - 10), f(cx - 4), f(cy - 18), f(cx - 8), f(cy - 20),
                                                            f(cx + 1), f(cy - 10), f(cx + 4), f(cy - 18), f(cx + 8), f(cy - 20)), OUT, 2.5)
        return s
    if kind == "moon":
        moon = shape("M4 -18 Q-12 -14 -14 2 Q-14 18 4 20 Q14 20 20 12 Q2 14 -2 0 Q-4 -12 4 -18 Z", cx, cy, 1.1)
        return ('<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (moon, ye[0], OUT)
                + star(cx + 12, cy - 6, 9, pk[0], 3) + line("M%s %s Q%s %s %s %s" % (f(cx - 7), f(cy - 10), f(cx - 11), f(cy - 3), f(cx - 10), f(cy + 4)), ye[2], 3.5))
    if kind == "strawberry":
        body = shape("M0 16 Q-18 8 -16 -6 Q-14 -14 0 -12 Q14 -14 16 -6 Q18 8 0 16 Z", cx, cy + 2, 1.1)
        s = '<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (body, "#ff7f91", OUT)
        for x, y in ((-7, -3), (0, 2), (7, -3), (-4, 8), (4, 8), (0, -6)):
            s += '<ellipse cx="%s" cy="%s" rx="1.4" ry="2" fill="#fff6cc"/>' % (f(cx + x), f(cy + 2 + y))
        s += '<path d="%s" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>' % (
            shape("M-11 -12 L-4 -10 L0 -17 L4 -10 L11 -12 L6 -6 L-6 -6 Z", cx, cy + 1, 1.1), PAL["green"][0], OUT)
        return s
    if kind == "trio":
        return (gem("round", "pink", cx - 19, cy + 3, 10, 3.5, uid + "a") + gem("round", "mint", cx + 19, cy + 3, 10, 3.5, uid + "b")
                + gem("round", "sky", cx, cy - 1, 14, 4, uid + "c"))
    if kind == "lollipop":
        s = '<circle cx="%s" cy="%s" r="19" fill="#ffffff" stroke="%s" stroke-width="4.5"/>' % (f(cx), f(cy), OUT)
        sw = "M0 0 Q6 -2 5 5 Q2 11 -6 9 Q-13 5 -11 -4 Q-7 -13 4 -13 Q14 -11 16 0"
        s += line(shape(sw, cx, cy, 1.0), pk[0], 6)
        s += '<circle cx="%s" cy="%s" r="19" fill="none" stroke="%s" stroke-width="4.5"/>' % (f(cx), f(cy), OUT)
        s += '<circle cx="%s" cy="%s" r="3.5" fill="#ffffff"/>' % (f(cx - 8), f(cy - 9))
        return s
    raise ValueError(kind)


RINGS = {1: ("gold", "heart"), 2: ("silver", "round"), 3: ("rose", "star"), 4: ("gold", "flower"), 5: ("silver", "square"),
         6: ("pink", "bow"), 7: ("lilac", "cat"), 8: ("gold", "pearl"), 9: ("mint", "butterfly"), 10: ("silver", "diamond"),
         11: ("gold", "moon"), 12: ("sky", "strawberry"), 13: ("rose", "trio"), 14: ("silver", "oval"), 15: ("gold", "lollipop")}


def ring(i):
    band, kind = RINGS[i]
    W, Hh = 124, 92
    cx, cy = W / 2, 52
    b = [ring_band(band, cx, cy), ring_gem(kind, cx, cy - 2, "r%d" % i)]
    return svg(W, Hh, b, "ring %d: a %s band with a %s, seen from above as worn; sized for the middle finger; "
               "pivot at the middle of the band" % (i, band, kind), (cx, cy + 4))


# --- tattoos ---------------------------------------------------------------------

def tattoo(i):
    S = 160
    c = S / 2
    pk, ye, li, mi, sk = PAL["pink"], PAL["yellow"], PAL["lilac"], PAL["mint"], PAL["sky"]
    lw = 6
    b = []
    if i == 1:    # butterfly
        for sx in (1, -1):
            up = shape("M0 -4 Q18 -56 56 -44 Q70 -30 56 -8 Q40 6 0 2 Z", c, c, sx, 1)
            lo = shape("M0 4 Q34 6 44 26 Q46 46 28 48 Q10 46 0 10 Z", c, c, sx, 1)
            b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (up, pk[0], OUT, lw))
            b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (lo, li[0], OUT, lw))
            b.append('<path d="%s" fill="%s"/>' % (shape("M8 -8 Q22 -40 46 -34 Q54 -24 46 -12 Q30 -4 8 -8 Z", c, c, sx, 1), pk[2]))
            b.append('<circle cx="%s" cy="%s" r="8" fill="%s" stroke="%s" stroke-width="4"/>' % (f(c + sx * 36), f(c - 24), ye[0], OUT))
            b.append('<circle cx="%s" cy="%s" r="5" fill="#ffffff"/>' % (f(c + sx * 26), f(c + 24)))
            b.append('<circle cx="%s" cy="%s" r="3" fill="#ffffff"/>' % (f(c + sx * 36), f(c + 32)))
        b.append(line("M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (f(c - 3), f(c - 30), f(c - 8), f(c - 52), f(c - 20), f(c - 58),
                                                                 f(c + 3), f(c - 30), f(c + 8), f(c - 52), f(c + 20), f(c - 58)), OUT, 5))
        b.append('<circle cx="%s" cy="%s" r="5" fill="%s"/><circle cx="%s" cy="%s" r="5" fill="%s"/>' % (f(c - 20), f(c - 58), OUT, f(c + 20), f(c - 58), OUT))
        b.append('<rect x="%s" y="%s" width="14" height="68" rx="7" fill="%s"/>' % (f(c - 7), f(c - 32), OUT))
        b.append('<rect x="%s" y="%s" width="6" height="56" rx="3" fill="%s"/>' % (f(c - 3), f(c - 26), li[1]))
        name = "a pink and lilac butterfly"
    elif i == 2:  # rainbow
        cols = ["#ff8fa3", "#ffbe6b", "#ffe27a", "#9fe0a8", "#9fd0f5", "#c9aef0"]
        R = 62
        band = 9
        b.append('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                 % (f(c - R + band * 2.5), f(c + 22), f(R - band * 2.5), f(R - band * 2.5), f(c + R - band * 2.5), f(c + 22), OUT, f(band * 6 + lw * 2)))
        for k, col in enumerate(cols):
            r = R - band / 2 - k * band
            b.append('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="%s"/>'
                     % (f(c - r), f(c + 22), f(r), f(r), f(c + r), f(c + 22), col, f(band + 0.6)))
        for x in (c - R + band * 3, c + R - band * 3):
            b.append('<g fill="#ffffff" stroke="%s" stroke-width="%d">' % (OUT, lw)
                     + '<circle cx="%s" cy="%s" r="15"/><circle cx="%s" cy="%s" r="19"/><circle cx="%s" cy="%s" r="14"/></g>'
                     % (f(x - 18), f(c + 30), f(x), f(c + 24), f(x + 18), f(c + 31)))
            b.append('<g fill="#ffffff"><circle cx="%s" cy="%s" r="12"/><circle cx="%s" cy="%s" r="16"/><circle cx="%s" cy="%s" r="11"/>'
                     '<rect x="%s" y="%s" width="36" height="14"/></g>' % (f(x - 18), f(c + 30), f(x), f(c + 24), f(x + 18), f(c + 31), f(x - 18), f(c + 28)))
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="3.5"/>' % (shape(SPARKLE, c, c - 50, 22), ye[0], OUT))
        name = "a rainbow between two clouds"
    elif i == 3:  # star cluster
        b.append(star(c - 10, c + 8, 50, ye[0], lw, rot=-8))
        b.append(line("M%s %s L%s %s" % (f(c - 30), f(c - 6), f(c - 22), f(c - 26)), ye[2], 6))
        b.append(face(c - 9, c + 12, 40, eye_dx=0.3, cheeks="#ffb0a8"))
        b.append(star(c + 46, c - 40, 22, pk[0], lw, rot=12))
        b.append(star(c + 44, c + 46, 16, sk[0], 5, rot=-10))
        b.append(star(c - 50, c - 50, 13, mi[0], 5, rot=6))
        for x, y, r in ((c + 10, c - 58, 4), (c + 62, c + 6, 4), (c - 60, c + 50, 4)):
            b.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), OUT))
        name = "a smiling star with three little stars"
    elif i == 4:  # heart with wings
        for sx in (1, -1):
            # a fluffy wing of three round feathers, behind the heart
            wing = shape("M10 -4 Q30 -46 72 -42 Q78 -34 70 -28 Q80 -22 72 -12 Q80 -4 68 4 Q56 14 40 12 Q20 12 10 8 Z",
                         c, c - 2, sx, 1)
            b.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (wing, OUT, lw))
            b.append(line(shape("M30 -16 Q46 -30 62 -32 M34 -2 Q48 -10 62 -12", c, c - 2, sx, 1), sk[1], 4))
        hd = shape(HEART, c, c + 6, 70)
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (hd, pk[0], OUT, lw))
        b.append('<path d="%s" fill="%s"/>' % (shape(HEART, c + 4, c + 12, 50), pk[1]))
        b.append('<path d="%s" fill="%s"/>' % (shape(HEART, c - 1, c + 5, 54), pk[0]))
        b.append(line("M%s %s Q%s %s %s %s" % (f(c - 24), f(c - 2), f(c - 24), f(c - 16), f(c - 10), f(c - 17)), pk[2], 6))
        name = "a pink heart with white wings"
    elif i == 5:  # flower
        b.append(arm("M%s %s Q%s %s %s %s" % (f(c), f(c + 10), f(c + 4), f(c + 44), f(c - 4), f(c + 70)), 8, PAL["green"][0], 5))
        for sx in (1, -1):
            leaf = shape("M0 0 Q16 -20 38 -14 Q26 8 0 0 Z", c + sx * 2, c + 50, sx, 1)
            b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (leaf, mi[0], OUT))
        b.append('<g fill="%s" stroke="%s" stroke-width="%d">%s</g>' % (OUT, OUT, lw * 2, H_flower(c, c - 18, 54, 6)))
        b.append('<g fill="%s">%s</g>' % (PAL["coral"][0], H_flower(c, c - 18, 54, 6)))
        b.append('<g fill="%s">%s</g>' % (PAL["peach"][0], H_flower(c, c - 18, 34, 6)))
        b.append('<circle cx="%s" cy="%s" r="17" fill="%s" stroke="%s" stroke-width="5"/>' % (f(c), f(c - 18), ye[0], OUT))
        b.append('<circle cx="%s" cy="%s" r="5" fill="%s"/>' % (f(c - 5), f(c - 23), ye[2]))
        name = "a coral flower with leaves"
    else:         # sun with a face
        rays = []
        for k in range(10):
            a = math.radians(k * 36 - 90)
            p1 = (c + 44 * math.cos(a - 0.22), c + 44 * math.sin(a - 0.22))
            p2 = (c + 70 * math.cos(a), c + 70 * math.sin(a))
            p3 = (c + 44 * math.cos(a + 0.22), c + 44 * math.sin(a + 0.22))
            rays.append(poly([p1, p2, p3]))
        rd = " ".join(rays)
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (rd, OUT, OUT, lw * 2 + 6))
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (rd, PAL["orange"][0], PAL["orange"][0]))
        b.append('<circle cx="%s" cy="%s" r="46" fill="%s" stroke="%s" stroke-width="%d"/>' % (f(c), f(c), ye[0], OUT, lw))
        b.append(line("M%s %s A30 30 0 0 1 %s %s" % (f(c - 30), f(c - 6), f(c - 8), f(c - 30)), ye[2], 7))
        b.append(face(c, c + 2, 64, eye_dx=0.28, cheeks="#ff9f8f"))
        name = "a smiling sun"
    return svg(S, S, b, "tattoo %d: %s, a temporary-tattoo picture for the back of the hand; pivot at the centre"
               % (i, name), (c, c))


# --- bracelets ---------------------------------------------------------------------

WRIST_Y = 547  # template y of the bracelet's middle: just above the cuff
BR_W = 236     # the band's span in px: the wrist there, plus the outline and a little slack


def br_curve(t, cx, cy, sag=7):
    """A point on the bracelet's gentle curve, t in -1..1 across the wrist."""
    return cx + t * BR_W / 2, cy + sag * (1 - t * t)


def bracelet(i):
    W, Hh = 260, 80
    cx, cy = W / 2, 34
    pk, ye, li, mi, sk = PAL["pink"], PAL["yellow"], PAL["lilac"], PAL["mint"], PAL["sky"]
    b = []
    cord = "M%s %s Q%s %s %s %s" % (f(cx - BR_W / 2 + 6), f(cy), f(cx), f(cy + 14), f(cx + BR_W / 2 - 6), f(cy))
    if i == 1:    # beads
        b.append(line(cord, OUT, 8))
        cols = [pk, ye, mi, sk, li]
        n = 11
        for k in range(n):
            t = -1 + 2 * (k + 0.5) / n
            x, y = br_curve(t, cx, cy)
            col = cols[k % 5]
            r = 12.5 if k % 2 == 0 else 10.5
            b.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="5"/>' % (f(x), f(y), f(r), col[0], OUT))
            b.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x - r * 0.35), f(y - r * 0.35), f(r * 0.3), col[2]))
        name = "round beads in five colours"
    elif i == 2:  # hearts chain
        b.append(line(cord, OUT, 11))
        b.append(line(cord, ye[0], 5, ' stroke-dasharray="7 5"'))
        for t in (-0.72, -0.24, 0.24, 0.72):
            x, y = br_curve(t, cx, cy)
            b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (shape(HEART, x, y + 2, 30), pk[0], OUT))
            b.append('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (f(x - 6), f(y - 3), pk[2]))
        name = "a gold chain with pink hearts"
    elif i == 3:  # gold bangle
        t = 22
        top = "M%s %s Q%s %s %s %s" % (f(cx - BR_W / 2), f(cy - t / 2), f(cx), f(cy - t / 2 + 14), f(cx + BR_W / 2), f(cy - t / 2))
        d = top + " L%s %s Q%s %s %s %s Z" % (f(cx + BR_W / 2), f(cy + t / 2), f(cx), f(cy + t / 2 + 14), f(cx - BR_W / 2), f(cy + t / 2))
        g, gs, gl = PAL["gold"]
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (d, g, OUT))
        b.append(line("M%s %s Q%s %s %s %s" % (f(cx - BR_W / 2 + 6), f(cy + t / 2 - 4), f(cx), f(cy + t / 2 + 10), f(cx + BR_W / 2 - 6), f(cy + t / 2 - 4)), gs, 4))
        b.append(line("M%s %s Q%s %s %s %s" % (f(cx - BR_W / 2 + 10), f(cy - t / 2 + 5), f(cx - 60), f(cy - t / 2 + 10), f(cx - 30), f(cy - t / 2 + 11.5)), gl, 4))
        for tt in (-0.8, -0.6, -0.4, 0.4, 0.6, 0.8):
            x, y = br_curve(tt, cx, cy, 7)
            b.append('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (f(x), f(y), gs))
        b.append(gem("oval", "pink", cx, cy + 7, 17, 4.5, "bg"))
        b.append(gem("round", "sky", cx - 34, cy + 6, 9, 3.5, "bg2") + gem("round", "mint", cx + 34, cy + 6, 9, 3.5, "bg3"))
        name = "a gold bangle with three gems"
    elif i == 4:  # friendship band
        t = 24
        top = "M%s %s Q%s %s %s %s" % (f(cx - BR_W / 2), f(cy - t / 2), f(cx), f(cy - t / 2 + 14), f(cx + BR_W / 2), f(cy - t / 2))
        d = top + " L%s %s Q%s %s %s %s Z" % (f(cx + BR_W / 2), f(cy + t / 2), f(cx), f(cy + t / 2 + 14), f(cx - BR_W / 2), f(cy + t / 2))
        b.append('<defs><clipPath id="fb"><path d="%s"/></clipPath></defs>' % d)
        b.append('<path d="%s" fill="%s"/>' % (d, "#ffffff"))
        cols = [pk[0], ye[0], mi[0], sk[0], li[0]]
        g = []
        for k in range(-16, 17):
            x = cx + k * 8
            col = cols[k % 5]
            y = cy + 7 * (1 - ((x - cx) / (BR_W / 2)) ** 2)
            g.append('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s"/>' % (f(x - 6), f(y - 14), f(x + 2), f(y), f(x - 6), f(y + 14), f(x - 14), f(y), col))
            g.append('<path d="M%s %s L%s %s" stroke="#ffffff" stroke-width="1.5" opacity="0.8"/>' % (f(x - 6), f(y - 14), f(x + 2), f(y)))
        b.append('<g clip-path="url(#fb)">%s</g>' % "".join(g))
        b.append('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (d, OUT))
        # a knot with two little tassels
        kx, ky = br_curve(0.55, cx, cy)
        b.append(arm("M%s %s Q%s %s %s %s" % (f(kx), f(ky + 6), f(kx - 6), f(ky + 22), f(kx - 10), f(ky + 34)), 5, pk[0], 4))
        b.append(arm("M%s %s Q%s %s %s %s" % (f(kx), f(ky + 6), f(kx + 8), f(ky + 20), f(kx + 12), f(ky + 32)), 5, sk[0], 4))
        b.append('<circle cx="%s" cy="%s" r="9" fill="%s" stroke="%s" stroke-width="5"/>' % (f(kx), f(ky + 2), ye[0], OUT))
        name = "a woven friendship band with a knot"
    elif i == 5:  # pearls
        b.append(line(cord, OUT, 6))
        n = 13
        for k in range(n):
            t = -1 + 2 * (k + 0.5) / n
            x, y = br_curve(t, cx, cy)
            r = 9.5
            if k == n // 2:
                continue
            b.append('<circle cx="%s" cy="%s" r="%s" fill="#fbf7ff" stroke="%s" stroke-width="4.5"/>' % (f(x), f(y), f(r), OUT))
            b.append('<path d="M%s %s A7 7 0 0 0 %s %s" fill="none" stroke="#e2d6f2" stroke-width="3.5"/>' % (f(x - 6), f(y + 4), f(x + 6), f(y + 3)))
            b.append('<circle cx="%s" cy="%s" r="2.8" fill="#ffffff"/>' % (f(x - 3.2), f(y - 3.2)))
        x, y = br_curve(0, cx, cy)
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (shape(HEART, x, y + 2, 30), pk[0], OUT))
        b.append('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (f(x - 6), f(y - 3), pk[2]))
        name = "white pearls with a pink heart clasp"
    else:         # charm bracelet
        b.append(line(cord, OUT, 11))
        b.append(line(cord, "#e6e8f2", 5, ' stroke-dasharray="7 5"'))
        charms = [(-0.72, "star"), (-0.26, "heart"), (0.2, "moon"), (0.66, "flower")]
        for t, kind in charms:
            x, y = br_curve(t, cx, cy)
            b.append(line("M%s %s L%s %s" % (f(x), f(y), f(x), f(y + 12)), OUT, 4))
            cy2 = y + 24
            if kind == "star":
                b.append(star(x, cy2, 15, ye[0], 4.5))
            elif kind == "heart":
                b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (shape(HEART, x, cy2, 28), pk[0], OUT))
            elif kind == "moon":
                mo = shape("M4 -12 Q-8 -10 -9 1 Q-9 12 4 13 Q10 13 13 8 Q1 9 -1 0 Q-2 -8 4 -12 Z", x, cy2, 1.1)
                b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (mo, sk[0], OUT))
            else:
                b.append('<g fill="%s" stroke="%s" stroke-width="7">%s</g><g fill="%s">%s</g>' % (OUT, OUT, H_flower(x, cy2, 14), li[0], H_flower(x, cy2, 14)))
                b.append('<circle cx="%s" cy="%s" r="4.5" fill="%s"/>' % (f(x), f(cy2), ye[0]))
            b.append('<circle cx="%s" cy="%s" r="4.5" fill="#e6e8f2" stroke="%s" stroke-width="3"/>' % (f(x), f(y + 2), OUT))
        name = "a silver chain with a star, heart, moon and flower charm"
    return svg(W, Hh, b, "bracelet %d: %s, drawn across the wrist just above the cuff; pivot at the middle of "
               "the wrist line (see placement.json)" % (i, name), (cx, cy))


# --- placement on the hand ---------------------------------------------------------

RING_AT = {"thumb": 0.6}  # fraction of a finger's length from its base (default 0.4)


def placement():
    rings = []
    mid_w = H.FINGERS[2][4]
    for name, base, lean, length, width in H.FINGERS:
        x, y = H.world(*H.placed(H.along(base, lean, length * RING_AT.get(name, 0.4))), H.PIVOT)
        rings.append({"finger": name, "x": x, "y": y, "rot": float(-lean), "scale": round(width / mid_w, 4)})
    bx, by = H.world(*H.placed((290, WRIST_Y)), H.PIVOT)
    tx, ty = H.world(*H.placed((288, 446)), H.PIVOT)
    return {
        "ppu": PPU,
        "about": ("Where the level-3 decorations sit on hands/hand_*.png, in world units from the hand's pivot "
                  "(its centre), y up; rot in degrees counter-clockwise; put each sprite (pivot as baked) there "
                  "as a child of the hand with this rot and scale. Rings are listed thumb first, like nails.json."),
        "rings": rings,
        "bracelet": {"x": bx, "y": by, "rot": 0.0, "scale": 1.0},
        "tattoo": {"x": tx, "y": ty, "rot": 0.0, "scale": 1.0},
    }


# --- ui -------------------------------------------------------------------------------

def cat_button(kind):
    size, r = 168, 78
    c = size / 2
    pk, ye, li, mi, sk = PAL["pink"], PAL["yellow"], PAL["lilac"], PAL["mint"], PAL["sky"]
    cols = {"design": pk, "ring": li, "tattoo": mi, "bracelet": ye, "paint": sk, "texture": PAL["peach"],
            "sticker": PAL["green"], "gem": PAL["purple"]}
    body, outline = button(c, c, r, cols[kind], 8)
    inner = ""
    if kind == "design":
        k = 1.45
        fing, rim = fingertip(c, c - 6, k)
        inner = fing + rim + '<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(c), f(c - 6), f(k), design_pattern(3, "cd"))
        inner += nail_shine(c, c - 6, NAIL_W * k, NAIL_H * k, 0.8)
        inner = '<defs><clipPath id="cc"><circle cx="%s" cy="%s" r="%s"/></clipPath></defs><g clip-path="url(#cc)">%s</g>' % (f(c), f(c), f(r - 3), inner)
    elif kind == "ring":
        inner += '<circle cx="%s" cy="%s" r="36" fill="none" stroke="%s" stroke-width="26"/>' % (f(c), f(c + 14), OUT)
        inner += '<circle cx="%s" cy="%s" r="36" fill="none" stroke="%s" stroke-width="13"/>' % (f(c), f(c + 14), PAL["gold"][0])
        inner += '<path d="M%s %s A36 36 0 0 0 %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (
            f(c - 30), f(c + 34), f(c + 30), f(c + 34), PAL["gold"][1])
        inner += '<path d="M%s %s A30 30 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (
            f(c - 34), f(c + 4), f(c - 22), f(c - 12), PAL["gold"][2])
        inner += gem("heart", "pink", c, c - 26, 22, 5, "cr")
        inner += '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (shape(SPARKLE, c + 38, c - 40, 22), OUT)
    elif kind == "tattoo":
        hand = ('<rect x="-14" y="-50" width="28" height="66" rx="14" transform="translate(%s %s) rotate(-12)"/>'
                '<rect x="-14" y="-58" width="28" height="74" rx="14" transform="translate(%s %s)"/>'
                '<rect x="-14" y="-52" width="28" height="68" rx="14" transform="translate(%s %s) rotate(10)"/>'
                '<rect x="-13" y="-40" width="26" height="54" rx="13" transform="translate(%s %s) rotate(22)"/>'
                '<rect x="-14" y="-42" width="28" height="56" rx="14" transform="translate(%s %s) rotate(-55)"/>'
                '<rect x="%s" y="%s" width="92" height="80" rx="36"/>'
                % (f(c - 28), f(c - 6), f(c - 2), f(c - 10), f(c + 24), f(c - 6), f(c + 44), f(c + 6), f(c - 38), f(c + 26),
                   f(c - 48), f(c - 8)))
        inner += '<defs><clipPath id="ct"><circle cx="%s" cy="%s" r="%s"/></clipPath><g id="th">%s</g></defs>' % (f(c), f(c), f(r - 3), hand)
        hs = 0.78
        ht = 'transform="translate(%s %s) scale(%s) translate(%s %s)"' % (f(c), f(c + 6), f(hs), f(-c), f(-c))
        inner += '<g clip-path="url(#ct)"><use xlink:href="#th" fill="%s" stroke="%s" stroke-width="16" stroke-linejoin="round" %s/>' % (OUT, OUT, ht)
        inner += '<use xlink:href="#th" fill="#ffe2cf" %s/></g>' % ht
        # a butterfly on the back of the hand
        bx, by = c - 2, c + 26
        for sx in (1, -1):
            inner += '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
                shape("M0 -2 Q8 -22 22 -16 Q26 -6 0 2 Z", bx, by, sx * 1.3, 1.3), pk[0], OUT)
            inner += '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
                shape("M0 2 Q18 2 16 14 Q8 18 0 4 Z", bx, by, sx * 1.3, 1.3), li[0], OUT)
            inner += '<circle cx="%s" cy="%s" r="3.5" fill="#ffffff"/>' % (f(bx + sx * 16), f(by - 11))
        inner += '<rect x="%s" y="%s" width="6" height="28" rx="3" fill="%s"/>' % (f(bx - 3), f(by - 14), OUT)
    elif kind == "bracelet":
        n = 12
        for k in range(n):
            a = math.radians(360.0 * k / n + 90)
            x, y = c + 44 * math.cos(a), c + 6 + 30 * math.sin(a)
            if math.sin(a) < 0:
                col = [pk, mi, sk, li][k % 4]
                inner += '<circle cx="%s" cy="%s" r="12" fill="%s" stroke="%s" stroke-width="5"/>' % (f(x), f(y), col[1], OUT)
        inner += '<ellipse cx="%s" cy="%s" rx="44" ry="30" fill="none" stroke="%s" stroke-width="4"/>' % (f(c), f(c + 6), OUT)
        for k in range(n):
            a = math.radians(360.0 * k / n + 90)
            x, y = c + 44 * math.cos(a), c + 6 + 30 * math.sin(a)
            if math.sin(a) >= 0:
                col = [pk, mi, sk, li][k % 4]
                inner += '<circle cx="%s" cy="%s" r="14" fill="%s" stroke="%s" stroke-width="5"/>' % (f(x), f(y), col[0], OUT)
                inner += '<circle cx="%s" cy="%s" r="4" fill="%s"/>' % (f(x - 5), f(y - 5), col[2])
    elif kind == "paint":
        g = '<g transform="rotate(35 %s %s)">' % (f(c), f(c))
        g += '<rect x="%s" y="%s" width="22" height="74" rx="11" fill="%s" stroke="%s" stroke-width="7"/>' % (f(c - 11), f(c - 66), pk[0], OUT)
        g += line("M%s %s L%s %s" % (f(c - 4), f(c - 56), f(c - 4), f(c - 24)), pk[2], 5)
        g += '<rect x="%s" y="%s" width="30" height="22" rx="6" fill="#e6e8f2" stroke="%s" stroke-width="7"/>' % (f(c - 15), f(c + 4), OUT)
        g += '<path d="M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (
            f(c - 15), f(c + 26), f(c + 15), f(c + 26), f(c + 18), f(c + 50), f(c), f(c + 66), f(c - 18), f(c + 50), f(c - 15), f(c + 26),
            PAL["coral"][0], OUT)
        g += line("M%s %s Q%s %s %s %s" % (f(c - 8), f(c + 34), f(c - 9), f(c + 46), f(c - 4), f(c + 54)), PAL["coral"][2], 4)
        g += '</g>'
        inner += g
        inner += '<path d="%s" fill="%s" stroke="%s" stroke-width="5"/>' % (shape(DROP, c - 44, c + 36, 24), PAL["coral"][0], OUT)
        inner += '<circle cx="%s" cy="%s" r="6" fill="%s" stroke="%s" stroke-width="4"/>' % (f(c - 24), f(c + 52), PAL["coral"][0], OUT)
    elif kind == "texture":
        # a glitter pot with sparkles flying out
        inner += '<rect x="%s" y="%s" width="70" height="58" rx="18" fill="%s" stroke="%s" stroke-width="7"/>' % (f(c - 35), f(c - 4), "#eef8fe", OUT)
        inner += '<defs><clipPath id="gp"><rect x="%s" y="%s" width="70" height="58" rx="18"/></clipPath></defs>' % (f(c - 35), f(c - 4))
        inner += '<g clip-path="url(#gp)"><rect x="%s" y="%s" width="80" height="40" fill="%s"/>' % (f(c - 40), f(c + 18), li[0])
        rng = random.Random(3)
        for _ in range(14):
            inner += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(c + rng.uniform(-30, 30)), f(c + rng.uniform(20, 52)), f(rng.choice((2.5, 3.5))),
                                                                   rng.choice(("#ffffff", ye[0], pk[0])))
        inner += '</g><rect x="%s" y="%s" width="70" height="58" rx="18" fill="none" stroke="%s" stroke-width="7"/>' % (f(c - 35), f(c - 4), OUT)
        inner += line("M%s %s L%s %s" % (f(c - 22), f(c + 8), f(c - 22), f(c + 24)), "#ffffff", 6)
        inner += '<rect x="%s" y="%s" width="80" height="20" rx="9" fill="%s" stroke="%s" stroke-width="7"/>' % (f(c - 40), f(c - 18), pk[0], OUT)
        inner += '<path d="%s" fill="%s" stroke="%s" stroke-width="4"/>' % (shape(SPARKLE, c + 4, c - 44, 34), ye[0], OUT)
        inner += '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3.5"/>' % (shape(SPARKLE, c - 30, c - 40, 20), OUT)
        inner += '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3.5"/>' % (shape(SPARKLE, c + 38, c - 28, 18), OUT)
    elif kind == "sticker":
        # a square sticker with a smiling star, its corner curling up
        g = '<g transform="rotate(-8 %s %s)">' % (f(c), f(c))
        sq = poly([(c - 40, c - 40), (c + 40, c - 40), (c + 40, c + 14), (c + 14, c + 40), (c - 40, c + 40)])
        g += '<path d="%s" fill="%s" stroke="%s" stroke-width="22" stroke-linejoin="round"/>' % (sq, OUT, OUT)
        g += '<path d="%s" fill="#ffffff" stroke="#ffffff" stroke-width="8" stroke-linejoin="round"/>' % sq
        flap = poly([(c + 40, c + 14), (c + 14, c + 40), (c + 18, c + 18)])
        g += '<path d="%s" fill="#e6dcf2" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (flap, OUT)
        g += star(c - 6, c - 4, 34, ye[0], 5)
        g += face(c - 6, c - 1, 28, eye_dx=0.3, cheeks="#ffb0a8")
        g += '</g>'
        inner += g
    elif kind == "gem":
        inner += gem("kite", "sky", c, c + 4, 46, 7, "cg")
        inner += '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="4"/>' % (shape(SPARKLE, c + 40, c - 36, 28), OUT)
        inner += '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (shape(SPARKLE, c - 42, c + 30, 18), OUT)
    return svg(size, size, [body, inner, outline], "category button: %s; pivot at the centre" % kind)


def btn_replay():
    body, outline = button(88, 88, 80, PAL["yellow"], 8)
    cx, cy, r = 86, 92, 38
    t0, t1 = math.radians(60), math.radians(-28)
    sx, sy = cx + r * math.cos(t0), cy + r * math.sin(t0)
    ex, ey = cx + r * math.cos(t1), cy + r * math.sin(t1)
    arc = "M%s %s A%d %d 0 1 1 %s %s" % (f(sx), f(sy), r, r, f(ex), f(ey))
    v = (-math.sin(t1), math.cos(t1))      # clockwise travel at the end
    n = (v[1], -v[0])
    tip = (ex + v[0] * 22, ey + v[1] * 22)
    b1 = (ex - v[0] * 6 + n[0] * 22, ey - v[1] * 6 + n[1] * 22)
    b2 = (ex - v[0] * 6 - n[0] * 22, ey - v[1] * 6 - n[1] * 22)
    head = poly([tip, b1, b2])
    icon = (line(arc, OUT, 36) + '<path d="%s" fill="%s" stroke="%s" stroke-width="22" stroke-linejoin="round"/>' % (head, OUT, OUT)
            + line(arc, "#ffffff", 18) + '<path d="%s" fill="#ffffff" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>' % head)
    return svg(176, 176, [body, icon, outline], "replay: a yellow round button with a circular arrow")


def btn_zoom():
    body, outline = button(88, 88, 80, PAL["sky"], 8)
    fing, rim = fingertip(76, 72, 0.66, lw=4)
    lens = '<defs><clipPath id="ln"><circle cx="76" cy="76" r="40"/></clipPath></defs>'
    lens += '<circle cx="76" cy="76" r="40" fill="#f2faff"/>'
    lens += '<g clip-path="url(#ln)">%s%s%s%s</g>' % (fing, rim.replace('stroke-width="5"', 'stroke-width="3"'),
                                                       nail_rect(76, 72, NAIL_W * 0.66, NAIL_H * 0.66, ' fill="%s"' % PAL["pink"][0]),
                                                       nail_shine(76, 72, NAIL_W * 0.66, NAIL_H * 0.66))
    lens += '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (shape(SPARKLE, 100, 50, 18), OUT)
    lens += line("M108 108 L136 136", OUT, 30) + line("M110 110 L134 134", PAL["pink"][0], 14)
    lens += '<circle cx="76" cy="76" r="40" fill="none" stroke="%s" stroke-width="10"/>' % OUT
    lens += '<path d="M50 64 A28 28 0 0 1 64 50" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.9"/>'
    return svg(176, 176, [body, lens, outline], "zoom: a magnifier over a painted nail, opens the close-up")


def arrow(direction):
    body, outline = button(58, 58, 52, PAL["yellow"], 7)
    tri = "M46 34 L78 58 L46 82 Z" if direction > 0 else "M70 34 L38 58 L70 82 Z"
    icon = ('<path d="%s" fill="%s" stroke="%s" stroke-width="22" stroke-linejoin="round"/>' % (tri, OUT, OUT)
            + '<path d="%s" fill="#ffffff" stroke="#ffffff" stroke-width="8" stroke-linejoin="round"/>' % tri)
    return svg(116, 116, [body, icon, outline], "paging arrow pointing %s" % ("right" if direction > 0 else "left"))


def grid_panel():
    W, Hh = 1344, 232
    R = 64
    d = "M6 %d L6 %d Q6 8 %d 8 L%d 8 Q%d 8 %d %d L%d %d Z" % (Hh + 20, R + 8, R + 6, W - R - 6, W - 6, W - 6, R + 8, W - 6, Hh + 20)
    inner = "M18 %d L18 %d Q18 22 %d 22 L%d 22 Q%d 22 %d %d L%d %d Z" % (Hh + 20, R + 14, R + 12, W - R - 12, W - 18, W - 18, R + 14, W - 18, Hh + 20)
    b = ['<defs><clipPath id="c"><rect width="%d" height="%d"/></clipPath></defs><g clip-path="url(#c)">' % (W, Hh),
         '<path d="%s" fill="#f3dcc6" stroke="%s" stroke-width="10"/>' % (d, OUT),
         '<path d="%s" fill="#fff7ec"/>' % inner,
         '<defs><clipPath id="in"><path d="%s"/></clipPath></defs>' % inner]
    # a pink trim with a scalloped edge along the top, white dots on it
    sc = "M0 0 L%d 0 L%d 40" % (W, W)
    step = 48
    x = W
    while x > 0:
        sc += " Q%s 58 %s 40" % (f(x - step / 2), f(x - step))
        x -= step
    sc += " Z"
    b.append('<g clip-path="url(#in)"><path d="%s" fill="#ffd3df"/>' % sc)
    b.append('<path d="M0 30 L%d 30" stroke="#ffe6ec" stroke-width="6"/>' % W)
    for k in range(W // step + 1):
        b.append('<circle cx="%s" cy="44" r="4" fill="#ffffff"/>' % f(k * step + step / 2 - (W % step) / 2))
    b.append('<path d="M0 %d L%d %d" stroke="#f6e6d4" stroke-width="26"/></g>' % (Hh - 6, W, Hh - 6))
    b.append('<path d="M40 84 Q44 70 60 66" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>')
    b.append('</g>')
    return svg(W, Hh, b, "the tray for a row of choices along the bottom of the screen: rounded top corners, "
               "its bottom edge is cut (put it flush with the bottom of the screen)")


# --- the "Wow!" banner ------------------------------------------------------------------

WOW_FS = 150
WOW_FONT = 'font-family="Quicksand" font-weight="bold" font-size="%d"' % WOW_FS


def ink(ch):
    """The ink box of one Quicksand Bold letter: (w, h, left and top from the text origin)."""
    import re
    import subprocess
    import tempfile
    tmp = tempfile.mkdtemp(prefix="make_level3.")
    svg_path, png_path = os.path.join(tmp, "m.svg"), os.path.join(tmp, "m.png")
    with open(svg_path, "w") as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><text x="100" y="220" %s>%s</text></svg>'
                 % (WOW_FONT, ch))
    subprocess.run(["rsvg-convert", svg_path, "-o", png_path], check=True)
    box = subprocess.run(["convert", png_path, "-alpha", "extract", "-format", "%@", "info:"],
                         capture_output=True, text=True, check=True).stdout
    for name in os.listdir(tmp):
        os.remove(os.path.join(tmp, name))
    os.rmdir(tmp)
    w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box).groups())
    return w, h, x - 100, y - 220


def txt_wow():
    W, Hh = 660, 240
    cols = [PAL["pink"], PAL["yellow"], PAL["mint"], PAL["sky"]]
    letters = [("W", 0, -7, 0), ("o", 1, 6, 10), ("w", 2, -5, 2), ("!", 3, 9, -4)]
    widths = [ink(ch) for ch, _, _, _ in letters]
    total = sum(w for w, _, _, _ in widths) + 8 * (len(letters) - 1)
    x = (W - total) / 2 + 6
    base = 178
    items = []
    for (ch, ci, rot, bob), (iw, ih, bx, by) in zip(letters, widths):
        tx = x - bx
        y = base + bob
        items.append((ch, tx, y, rot, x + iw / 2, y + by + ih / 2, cols[ci]))
        x += iw + 8

    def one(it, attrs, dx=0, dy=0):
        ch, tx, y, rot, cx, cy, col = it
        return ('<text x="%s" y="%s" transform="translate(%s %s) rotate(%s %s %s)" %s>%s</text>'
                % (f(tx), f(y), f(dx), f(dy), f(rot), f(cx), f(cy), attrs, ch))

    b = ['<defs>']
    for i, it in enumerate(items):
        b.append('<mask id="fat%d" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d"><g %s>%s</g></mask>'
                 % (i, W, Hh, WOW_FONT, one(it, 'fill="#fff" stroke="#fff" stroke-width="9" stroke-linejoin="round"')))
    b.append('</defs>')
    # a lilac ribbon behind the word, its ends folded back
    li = PAL["lilac"]
    for sx in (-1, 1):
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round"/>'
                 % (shape("M220 20 L300 20 L282 52 L300 84 L220 84 Z", W / 2, 150, sx, 1), li[1], OUT))
    b.append('<path d="M100 118 Q330 150 560 118 L560 182 Q330 214 100 182 Z" fill="%s" stroke="%s" stroke-width="9" '
             'stroke-linejoin="round"/>' % (li[0], OUT))
    b.append(line("M118 132 Q330 162 542 132", li[2], 6))
    b.append('<g %s>' % WOW_FONT)
    b.append("".join(one(it, 'fill="%s" stroke="%s" stroke-width="40" stroke-linejoin="round"' % (OUT, OUT), 0, 8) for it in items))
    b.append("".join(one(it, 'fill="#ffffff" stroke="#ffffff" stroke-width="40" stroke-linejoin="round"') for it in items))
    for i, it in enumerate(items):
        c = it[6]
        b.append(one(it, 'fill="%s" stroke="%s" stroke-width="24" stroke-linejoin="round"' % (OUT, OUT)))
        b.append(one(it, 'fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round"' % (c[1], c[1])))
        b.append('<g mask="url(#fat%d)">%s%s</g>' % (i, one(it, 'fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round"' % (c[2], c[2]), -2, -11),
                                                    one(it, 'fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round"' % (c[0], c[0]), 2, -6)))
    b.append('</g>')
    # stars and sparkles around it
    b.append(star(52, 60, 34, PAL["yellow"][0], 7, rot=-12))
    b.append(star(612, 52, 28, PAL["pink"][0], 7, rot=14))
    b.append(star(624, 190, 20, PAL["sky"][0], 6, rot=-8))
    b.append(star(30, 190, 18, PAL["mint"][0], 6, rot=10))
    for x, y, s in ((140, 22, 30), (520, 20, 26), (330, 14, 22)):
        b.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (shape(SPARKLE, x, y, s), OUT))
    for x, y, c in ((96, 110, "pink"), (566, 106, "yellow"), (600, 128, "lilac"), (70, 134, "sky")):
        b.append('<circle cx="%d" cy="%d" r="7" fill="%s" stroke="%s" stroke-width="4"/>' % (x, y, PAL[c][0], OUT))
    return svg(W, Hh, b, '"Wow!" in fat candy letters on a lilac ribbon with stars; Quicksand Bold '
               '(fonts-quicksand must be installed to bake); pivot at the centre')


# --- backdrop -------------------------------------------------------------------------

def bg_salon():
    W, Hh = 1344, 896
    b = ['<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fbeef5"/>'
         '<stop offset="1" stop-color="#f5e8f7"/></linearGradient>'
         '<linearGradient id="glass" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#eef4fd"/>'
         '<stop offset="1" stop-color="#e4e0f7"/></linearGradient></defs>',
         '<rect width="%d" height="%d" fill="url(#wall)"/>' % (W, Hh)]
    # soft wallpaper dots
    for row in range(0, 8):
        for col in range(0, 15):
            x = col * 96 + (48 if row % 2 else 0)
            y = 40 + row * 80
            b.append('<circle cx="%d" cy="%d" r="6" fill="#f6dfee"/>' % (x, y))
    # bunting along the top
    b.append('<path d="M-10 34 Q336 96 672 40 Q1008 96 1354 34" fill="none" stroke="#e4c6b7" stroke-width="4"/>')
    cols = ["#fcd3e0", "#e6dcf8", "#d6f0e6", "#fdeec4", "#d8ecfa"]
    for k in range(22):
        t = (k + 0.5) / 22
        x = -10 + t * 1364
        seg = 0 if x < 672 else 1
        u = (x + 10) / 682 if seg == 0 else (x - 672) / 682
        y0, y1 = (34, 40) if seg == 0 else (40, 34)
        y = (1 - u) ** 2 * y0 + 2 * u * (1 - u) * 96 + u * u * y1
        b.append('<path d="M%s %s L%s %s L%s %s Z" fill="%s"/>' % (f(x - 20), f(y - 2), f(x + 20), f(y - 2), f(x), f(y + 38), cols[k % 5]))
    # mirror, top left
    b.append('<ellipse cx="210" cy="300" rx="128" ry="160" fill="#f7dbe7"/>')
    b.append('<ellipse cx="210" cy="300" rx="106" ry="138" fill="url(#glass)"/>')
    b.append('<path d="M150 230 Q170 190 208 182" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" opacity="0.8"/>')
    b.append('<path d="M146 270 L176 240" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.7"/>')
    for a in range(0, 360, 30):
        x = 210 + 118 * math.cos(math.radians(a))
        y = 300 + 150 * math.sin(math.radians(a))
        b.append('<circle cx="%s" cy="%s" r="7" fill="#fdeef4"/>' % (f(x), f(y)))
    # shelf with polish bottles, top right
    b.append('<rect x="970" y="300" width="290" height="16" rx="8" fill="#ecc9d8"/>')
    for x, c, hgt in ((1000, "#fcc6d6", 66), (1060, "#d9ccf4", 80), (1122, "#c9ecdc", 60), (1180, "#fde3a8", 72)):
        b.append('<rect x="%d" y="%d" width="44" height="%d" rx="14" fill="%s"/>' % (x, 300 - hgt * 0.62, hgt * 0.62, c))
        b.append('<rect x="%d" y="%d" width="20" height="%d" rx="6" fill="#efe3f2"/>' % (x + 12, 300 - hgt, hgt * 0.4))
        b.append('<rect x="%d" y="%d" width="8" height="%d" rx="4" fill="#ffffff" opacity="0.7"/>' % (x + 8, 300 - hgt * 0.5, hgt * 0.3))
    # table
    b.append('<rect y="720" width="%d" height="176" fill="#f3d8e6"/>' % W)
    b.append('<rect y="706" width="%d" height="26" rx="10" fill="#f9e6ef"/>' % W)
    b.append('<rect y="732" width="%d" height="6" fill="#e9c7d8"/>' % W)
    for x in range(0, W, 160):
        b.append('<path d="M%d 760 Q%d 780 %d 760" fill="none" stroke="#ecc9d8" stroke-width="5" stroke-linecap="round"/>' % (x + 30, x + 80, x + 130))
    # a flower vase on the table, right
    b.append('<path d="M1160 706 Q1140 650 1170 620 L1230 620 Q1260 650 1240 706 Z" fill="#dcd0f4"/>')
    b.append('<rect x="1166" y="610" width="68" height="18" rx="8" fill="#e8dcfa"/>')
    for x, y, c in ((1170, 540, "#fcc6d6"), (1214, 512, "#fde3a8"), (1252, 552, "#fcc6d6"), (1200, 566, "#ffffff")):
        b.append('<path d="M1200 612 Q%s %s %s %s" fill="none" stroke="#bfe3cf" stroke-width="6"/>' % (f((x + 1200) / 2), f(y + 40), f(x), f(y)))
        b.append('<g fill="%s">%s</g><circle cx="%s" cy="%s" r="7" fill="#fdeec4"/>' % (c, H_flower(x, y, 24), f(x), f(y)))
    # a folded towel and a cushion on the table, left
    b.append('<rect x="70" y="660" width="210" height="48" rx="20" fill="#e6dcf8"/>')
    b.append('<rect x="70" y="680" width="210" height="8" fill="#d9ccf4"/>')
    b.append('<rect x="96" y="626" width="170" height="38" rx="18" fill="#fcd3e0"/>')
    b.append('<rect x="96" y="642" width="170" height="7" fill="#f6c0d3"/>')
    # soft sparkles
    for x, y, s in ((470, 150, 26), (880, 190, 22), (620, 110, 16), (1310, 440, 20), (380, 420, 16)):
        b.append('<path d="%s" fill="#ffffff" opacity="0.9"/>' % shape(SPARKLE, x, y, s))
    return svg(W, Hh, b, "the decoration level: a calm salon table, pink and lilac, a mirror and polish shelf")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="after baking: nail layers match the nail sprites")
    args = ap.parse_args()
    if args.check:
        return check()
    out = {}
    for i in range(1, 9):
        out["design%d" % i] = design(i)
        out["design_closeup%d" % i] = design_closeup(i)
        out["design_icon%d" % i] = design_icon(i)
        out["texture%d" % i] = texture(i)
        out["texture_icon%d" % i] = texture_icon(i)
    out["polish_paint"] = polish_paint()
    out["swatch"] = swatch()
    out["swatch_shine"] = swatch_shine()
    for i in range(1, 11):
        out["gem%d" % i] = gem_sprite(i)
        out["sticker%d" % i] = sticker(i)
    for i in range(1, 16):
        out["ring%d" % i] = ring(i)
    for i in range(1, 7):
        out["tattoo%d" % i] = tattoo(i)
        out["bracelet%d" % i] = bracelet(i)
    for k in ("design", "ring", "tattoo", "bracelet", "paint", "texture", "sticker", "gem"):
        out["cat_" + k] = cat_button(k)
    out["btn_replay"] = btn_replay()
    out["btn_zoom"] = btn_zoom()
    out["arrow_left"] = arrow(-1)
    out["arrow_right"] = arrow(1)
    out["grid_panel"] = grid_panel()
    out["txt_wow"] = txt_wow()
    out["bg_salon"] = bg_salon()
    for name, text in out.items():
        write(D + name + ".svg", text.replace("<!-- ", "<!-- made by tools/make_level3.py: ", 1))
    write(D + "placement.json", json.dumps(placement(), indent=2) + "\n")
    return 0


def check():
    with open(META, encoding="utf-8") as fh:
        meta = json.load(fh)["sprites"]
    bad = 0
    pairs = [("sprites/level3/design%d.png" % i, "sprites/hands/nail.png") for i in range(1, 9)]
    pairs += [("sprites/level3/texture%d.png" % i, "sprites/hands/nail_closeup.png") for i in range(1, 9)]
    pairs += [("sprites/level3/design_closeup%d.png" % i, "sprites/hands/nail_closeup.png") for i in range(1, 9)]
    pairs += [("sprites/level3/polish_paint.png", "sprites/hands/nail_closeup.png"),
              ("sprites/level3/swatch_shine.png", "sprites/level3/swatch.png")]
    for a, ref in pairs:
        ea, er = meta.get(a), meta.get(ref)
        if ea is None or er is None:
            print("missing", a if ea is None else ref)
            bad += 1
        elif (ea["w"], ea["h"]) != (er["w"], er["h"]) or any(abs(p - q) > 1e-3 for p, q in zip(ea["pivot"], er["pivot"])):
            print("%s: %dx%d pivot %s, expected %dx%d pivot %s like %s"
                  % (a, ea["w"], ea["h"], ea["pivot"], er["w"], er["h"], er["pivot"], ref))
            bad += 1
    print("ok" if not bad else "%d mismatched" % bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
