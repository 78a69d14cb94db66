#!/usr/bin/env python3
"""Writes the level-2 art (the toy doctor level) in assets/art/level2/.

    python3 tools/make_level2.py && python3 tools/bake_sprites.py

Everything is a toy: rounded tips, no sharp points, friendly faces. Tools are
drawn at a slant as held, their pivot at the working tip. Sprites marked
"for tinting" are white with light grey detail.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (OUT, PAL, HEART, SPARKLE, f, svg, write, shape, star, blob, smooth,  # noqa: E402
                    face, dashed_ring)

D = "level2/"


def arm(d, w, fill, line=8, extra=""):
    """A thick stroked path with a plum outline: the outline stroke, then the fill stroke."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/><path d="%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round" stroke-linejoin="round"%s/>' % (d, OUT, f(w + 2 * line), d, fill, f(w), extra))


def line(d, colour, w, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, colour, f(w), extra))


# --- tools ------------------------------------------------------------------

def tweezers():
    sky, pink, lil, yel = PAL["sky"], PAL["pink"], PAL["lilac"], PAL["yellow"]
    b = ['<g transform="translate(118 150) rotate(24)">']
    left = "M-9 -104 Q-30 -6 -9 104"
    right = "M9 -104 Q30 -6 9 104"
    for d in (left, right):
        b.append(arm(d, 24, sky[0]))
    b.append(line("M14 -80 Q24 -8 13 90", sky[1], 7, ' opacity="0.9"'))
    b.append(line("M-14 -76 Q-22 -30 -19 20", sky[2], 6))
    # soft pink grips with ridges
    for sx in (-1, 1):
        b.append(arm("M%s -40 Q%s -12 %s 16" % (f(sx * 17), f(sx * 21), f(sx * 19)), 20, pink[0], 6))
        for y in (-28, -14, 0):
            b.append(line("M%s %s l%s 0" % (f(sx * 14), f(y), f(sx * 10)), pink[1], 4))
    # round toy tips (no points)
    for sx in (-1, 1):
        b.append('<circle cx="%s" cy="106" r="13" fill="%s" stroke="%s" stroke-width="7"/>'
                 % (f(sx * 10), yel[0], OUT))
        b.append('<circle cx="%s" cy="102" r="4" fill="%s"/>' % (f(sx * 10 - 3), yel[2]))
    # the joint at the top
    b.append('<rect x="-30" y="-136" width="60" height="50" rx="22" fill="%s" stroke="%s" stroke-width="8"/>'
             % (lil[0], OUT))
    b.append('<path d="M-22 -100 L22 -100" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % lil[1])
    b.append(line("M-17 -124 Q-10 -129 -2 -129", lil[2], 6))
    b.append('<path d="%s" fill="%s"/>' % (shape(HEART, 6, -114, 16), PAL["pink"][0]))
    b.append('<circle id="pivot" cx="0" cy="116" r="2" fill="red"/>')
    b.append('</g>')
    return svg(236, 300, b, "toy tweezers: two chunky sky-blue arms with pink grips and round yellow tips; "
               "pivot where the tips meet")


def injection():
    sky, pink, mint, yel = PAL["sky"], PAL["pink"], PAL["mint"], PAL["yellow"]
    b = ['<defs><clipPath id="barrel"><rect x="-40" y="-58" width="80" height="124" rx="26"/></clipPath></defs>',
         '<g transform="translate(124 128) rotate(38)">']
    # plunger: a big round push pad and a rod
    b.append('<rect x="-11" y="-112" width="22" height="60" rx="8" fill="%s" stroke="%s" stroke-width="7"/>'
             % (mint[0], OUT))
    b.append('<ellipse cx="0" cy="-116" rx="36" ry="15" fill="%s" stroke="%s" stroke-width="8"/>' % (mint[0], OUT))
    b.append('<path d="M-22 -120 Q-10 -127 6 -126" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
             % mint[2])
    # barrel: a clear tube with pink syrup and a smiley
    b.append('<rect x="-40" y="-58" width="80" height="124" rx="26" fill="#eef8fe"/>')
    b.append('<g clip-path="url(#barrel)"><rect x="-44" y="-24" width="88" height="96" fill="%s"/>'
             '<path d="M-44 -24 Q-22 -32 0 -24 Q22 -16 44 -24 L44 -14 L-44 -14 Z" fill="%s"/>'
             '<rect x="-44" y="46" width="88" height="24" fill="%s"/>'
             '<rect x="-44" y="-48" width="88" height="14" rx="4" fill="%s"/></g>'
             % (pink[0], pink[2], pink[1], PAL["lilac"][0]))
    b.append(face(0, 12, 56, eye_dx=0.3, cheeks="#ffd3df"))
    # measuring ticks on the right side
    for y in (-10, 6, 22, 38):
        b.append(line("M26 %d l8 0" % y, "#ffffff", 4))
    b.append(line("M-28 -40 L-28 36", "#ffffff", 7, ' opacity="0.85"'))
    b.append('<rect x="-40" y="-58" width="80" height="124" rx="26" fill="none" stroke="%s" stroke-width="8"/>' % OUT)
    # finger grips
    b.append('<rect x="-60" y="-66" width="120" height="20" rx="10" fill="%s" stroke="%s" stroke-width="8"/>'
             % (yel[0], OUT))
    b.append(line("M-46 -60 L-20 -60", yel[2], 5))
    # a soft round nozzle (no needle)
    b.append('<path d="M-22 64 L22 64 L12 88 L-12 88 Z" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>'
             % (sky[0], OUT))
    b.append('<rect x="-9" y="84" width="18" height="20" rx="6" fill="%s" stroke="%s" stroke-width="7"/>' % (sky[0], OUT))
    b.append('<circle cx="0" cy="110" r="12" fill="%s" stroke="%s" stroke-width="7"/>' % (yel[0], OUT))
    b.append('<circle cx="-4" cy="106" r="4" fill="%s"/>' % yel[2])
    b.append('<circle id="pivot" cx="0" cy="120" r="2" fill="red"/>')
    b.append('</g>')
    return svg(260, 260, b, "a toy syringe: clear barrel with pink syrup and a smiley, mint plunger, "
               "yellow grips, a round soft nozzle instead of a needle; pivot at the nozzle")


def blade():
    mint, pink, lil = PAL["mint"], PAL["pink"], PAL["lilac"]
    b = ['<g transform="translate(150 112) rotate(36)">']
    # handle with a ribbed grip
    b.append('<rect x="-18" y="-128" width="36" height="122" rx="18" fill="%s" stroke="%s" stroke-width="8"/>'
             % (pink[0], OUT))
    b.append(line("M-7 -114 L-7 -84", pink[2], 6))
    for y in (-70, -56, -42):
        b.append(line("M-8 %d L8 %d" % (y, y), pink[1], 5))
    b.append('<path d="%s" fill="#ffffff"/>' % shape(HEART, 0, -100, 14))
    b.append('<rect x="-22" y="-12" width="44" height="24" rx="9" fill="%s" stroke="%s" stroke-width="7"/>'
             % (lil[0], OUT))
    # the head: a wide mint block with a little smile
    b.append('<rect x="-64" y="6" width="128" height="54" rx="24" fill="%s" stroke="%s" stroke-width="8"/>'
             % (mint[0], OUT))
    b.append(line("M-46 18 L-10 18", mint[2], 7))
    b.append(face(0, 30, 40, eye_dx=0.36, cheeks="#ffb3c8"))
    # the soft safe edge: a round cream roller along the working side
    b.append('<rect x="-58" y="52" width="116" height="26" rx="13" fill="#fff7ec" stroke="%s" stroke-width="7"/>' % OUT)
    for x in (-34, -12, 10, 32):
        b.append(line("M%d 60 L%d 70" % (x, x + 4), "#f3dcc6", 5))
    b.append('<circle id="pivot" cx="0" cy="80" r="2" fill="red"/>')
    b.append('</g>')
    return svg(270, 250, b, "a toy trimmer: a mint head with a smile and a soft round cream roller for an edge, "
               "a pink ribbed handle; pivot in the middle of the roller")


def cube(cx, cy, s, rot=0.0, with_face=False, line_w=6):
    """A rounded ice cube, s px wide, seen a little from above."""
    top = 0.24 * s
    g = ['<g transform="translate(%s %s) rotate(%s)">' % (f(cx), f(cy), f(rot))]
    h = s / 2
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#bfe6fb" stroke="%s" stroke-width="%s"/>'
             % (f(-h), f(-h), f(s), f(s), f(s * 0.24), OUT, f(line_w)))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#e3f5fe"/>'
             % (f(-h + line_w / 2), f(-h + line_w / 2), f(s - line_w), f(top), f(s * 0.2)))
    g.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#9ccfee" stroke-width="%s" stroke-linecap="round"/>'
             % (f(h * 0.5), f(-h + top + s * 0.14), f(h * 0.62), f(h * 0.3), f(h * 0.45), f(h * 0.62), f(s * 0.06)))
    g.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round"/>'
             % (f(-h * 0.62), f(-h * 0.05), f(-h * 0.64), f(-h * 0.42), f(-h * 0.36), f(-h * 0.5), f(s * 0.085)))
    if with_face:
        g.append(face(s * 0.04, s * 0.08, s * 0.72, eye_dx=0.26, cheeks="#ffb3c8"))
    g.append('</g>')
    return "".join(g)


def bucket_body(handle=True):
    sky = PAL["sky"]
    body = "M-72 -4 L72 -4 L58 104 Q56 116 44 116 L-44 116 Q-56 116 -58 104 Z"
    g = ['<defs><clipPath id="bk"><path d="%s"/></clipPath></defs>' % body]
    # handle behind everything
    if handle:
        g.append(arm("M-66 6 Q-70 -86 0 -88 Q70 -86 66 6", 8, "#e6e8f2", 6))
    # cubes heaped above the rim
    g.append(cube(-36, -18, 46, -14))
    g.append(cube(34, -20, 44, 12))
    g.append(cube(0, -34, 50, 4, True))
    g.append('<path d="%s" fill="%s"/>' % (body, sky[0]))
    g.append('<g clip-path="url(#bk)"><path d="M-80 94 Q0 104 80 94 L80 130 L-80 130 Z" fill="%s"/></g>' % sky[1])
    # a snowflake badge
    sf = []
    for i in range(3):
        a = math.radians(90 + 60 * i)
        sf.append("M%s %s L%s %s" % (f(18 * math.cos(a)), f(60 + 18 * math.sin(a)),
                                    f(-18 * math.cos(a)), f(60 - 18 * math.sin(a))))
    g.append(line(" ".join(sf), "#ffffff", 6))
    g.append('<circle cx="0" cy="60" r="5" fill="#ffffff"/>')
    g.append(line("M-52 16 L-44 82", sky[2], 8, ' opacity="0.95"'))
    g.append('<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (body, OUT))
    # a white rim band
    g.append('<rect x="-80" y="-8" width="160" height="24" rx="12" fill="#ffffff" stroke="%s" stroke-width="8"/>' % OUT)
    g.append(line("M-64 0 L-30 0", sky[2], 5))
    g.append('<circle id="pivot" cx="0" cy="0" r="2" fill="red"/>')
    return "".join(g)


def ice_bucket():
    return svg(300, 300, ['<g transform="translate(150 150)">', bucket_body(), '</g>'],
               "a small sky-blue ice bucket with ice cubes (one smiling); pivot: the middle of the rim. "
               "ice_bucket_open is the same bucket tipped about that point")


def ice_bucket_open():
    b = ['<g transform="translate(150 150)">']
    # cubes tumbling out of the mouth, then the tipped bucket over them
    b.append(cube(-62, 70, 40, -30))
    b.append(cube(-18, 104, 36, 22))
    b.append('<g transform="rotate(-96)">')
    b.append(bucket_body(False))
    b.append('</g>')
    b.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="4"/>' % (shape(SPARKLE, -112, 40, 26), OUT))
    b.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="4"/>' % (shape(SPARKLE, 22, 130, 20), OUT))
    b.append('</g>')
    return svg(300, 300, b, "the ice bucket tipped to pour (same canvas and pivot as ice_bucket), two cubes "
               "tumbling out")


def ice():
    b = [cube(54, 54, 80, -6, True, 7),
         '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
         % (shape(SPARKLE, 90, 18, 24), OUT)]
    return svg(112, 112, b, "one ice cube with a smile and a shine; pivot at its centre", (54, 54))


# --- marks on the hand ------------------------------------------------------

def mole():
    b = ['<defs><radialGradient id="m" cx="0.45" cy="0.42" r="0.6"><stop offset="0" stop-color="#7d4c35"/>'
         '<stop offset="0.75" stop-color="#6a3e2c"/><stop offset="1" stop-color="#5c3424"/></radialGradient>'
         '<filter id="s" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1.6"/></filter></defs>',
         '<ellipse cx="24" cy="23" rx="20" ry="18" fill="#c98f6e" opacity="0.55" filter="url(#s)"/>',
         '<path d="%s" fill="url(#m)"/>' % blob(24, 23, 16, 14.5, 8, 0.05, 0.4),
         '<ellipse cx="18.5" cy="17.5" rx="4.8" ry="3.4" fill="#a57257" opacity="0.9" transform="rotate(-25 19.5 18.5)"/>']
    return svg(48, 46, b, "a soft brown spot (mole): no outline, a faint light halo so it shows on every skin")


def pimple():
    b = ['<defs><filter id="s" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3"/></filter>'
         '<radialGradient id="p" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffb1c3"/>'
         '<stop offset="1" stop-color="#f2708f"/></radialGradient></defs>',
         '<circle cx="30" cy="31" r="22" fill="#ff8fab" opacity="0.45" filter="url(#s)"/>',
         '<ellipse cx="30" cy="31" rx="15" ry="14" fill="url(#p)" stroke="#d9567a" stroke-width="2.5"/>',
         '<ellipse cx="25" cy="25" rx="5" ry="3.6" fill="#ffffff" opacity="0.9" transform="rotate(-30 25 25)"/>',
         '<circle cx="36" cy="23" r="1.8" fill="#ffffff" opacity="0.8"/>']
    return svg(60, 60, b, "a small pink bump with a shine and a soft pink glow")


def root():
    b = ['<ellipse cx="22" cy="36" rx="9" ry="5" fill="#e58a9a" opacity="0.55"/>',
         line("M21 34 Q18 20 27 7", "#fff0e8", 8, ' opacity="0.5"'),
         line("M21 34 Q18 20 27 7", "#3f2430", 4.5),
         '<ellipse cx="21.5" cy="34" rx="5.6" ry="5" fill="#3f2430"/>',
         '<circle cx="20" cy="32.5" r="1.6" fill="#9b7080"/>']
    return svg(44, 46, b, "a tiny hair root: a short dark hair with a round bulb in a pink pore; "
               "pivot at the bulb", (21.5, 34))


def red_root():
    b = ['<defs><radialGradient id="r" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f2576d" stop-opacity="0.85"/>'
         '<stop offset="0.6" stop-color="#ff7d8e" stop-opacity="0.55"/><stop offset="1" stop-color="#ff9aa8" stop-opacity="0"/>'
         '</radialGradient></defs>',
         '<ellipse cx="36" cy="36" rx="30" ry="28" fill="url(#r)"/>']
    # little irritation ticks around the patch
    for i, a in enumerate((-60, -15, 30, 150, 200, 245)):
        r0, r1 = 19, 27
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        b.append(line("M%s %s L%s %s" % (f(36 + r0 * ca), f(36 + r0 * sa), f(36 + r1 * ca), f(36 + r1 * sa)),
                      "#e04d66", 3.2))
    b.append('<ellipse cx="36" cy="37" rx="5" ry="4.4" fill="#c23f58"/>')
    b.append(line("M36 36 Q34 28 39 21", "#8a2f45", 3))
    return svg(72, 72, b, "a small red irritated patch with tiny ticks around it and a red root in the middle")


def mark_ring():
    return svg(80, 80, [dashed_ring(40, 40, 33, 5, 12)],
               "a faint dashed circle around a spot to treat; white with a light grey edge, for tinting")


# --- needles, bandage -------------------------------------------------------

def needle(col, note):
    fill, shade, light = PAL[col]
    b = [arm("M19 30 L19 136", 6, "#eef0f6", 3.5),
         line("M17.5 40 L17.5 124", "#ffffff", 2),
         '<rect x="11" y="28" width="16" height="12" rx="5" fill="#ffffff" stroke="%s" stroke-width="4"/>' % OUT,
         '<circle cx="19" cy="18" r="15" fill="%s" stroke="%s" stroke-width="5"/>' % (fill, OUT),
         '<path d="M10 24 Q14 31 24 30" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % shade,
         '<ellipse cx="14.5" cy="13" rx="4.5" ry="3.2" fill="%s" transform="rotate(-35 14.5 13)"/>' % light]
    return svg(38, 144, b, "a toy pin with a %s round head and a rounded tip; pivot at the tip" % note, (19, 139))


def needle_place():
    b = [dashed_ring(34, 34, 26, 5.5, 10),
         '<circle cx="34" cy="34" r="5.5" fill="#ffffff" stroke="#d4d4d4" stroke-width="2"/>']
    return svg(68, 68, b, "where a pin goes: a faint dotted circle with a centre dot; white, for tinting")


BW, BH = 256, 102


def bandage():
    pe = PAL["peach"]
    R = BH / 2 - 4
    outer = '<rect x="4" y="4" width="%s" height="%s" rx="%s"' % (f(BW - 8), f(BH - 8), f(R))
    b = ['<defs><clipPath id="bd">%s/></clipPath></defs>' % outer,
         outer + ' fill="#ffd9cc"/>',
         '<g clip-path="url(#bd)"><rect x="0" y="%s" width="%s" height="30" fill="%s"/></g>' % (f(BH - 24), f(BW), "#f9c1ae")]
    # hearts and stars on the wings
    pats = [(34, 34, "h"), (58, 64, "s"), (78, 30, "h"), (34, 70, "s"),
            (BW - 34, 34, "s"), (BW - 58, 64, "h"), (BW - 78, 30, "s"), (BW - 34, 70, "h")]
    for x, y, k in pats:
        if k == "h":
            b.append('<path d="%s" fill="%s"/>' % (shape(HEART, x, y, 17), PAL["pink"][0]))
        else:
            b.append(star(x, y, 10, PAL["yellow"][0], rot=8))
    # the pad
    b.append('<rect x="98" y="18" width="60" height="66" rx="16" fill="#fff7ec" stroke="#f3c8b4" stroke-width="5"/>')
    for x in (114, 128, 142):
        for y in (34, 68):
            b.append('<circle cx="%d" cy="%d" r="3" fill="#f3d4c4"/>' % (x, y))
    b.append('<path d="%s" fill="%s"/>' % (shape(HEART, 128, 52, 24), PAL["pink"][1]))
    b.append(line("M30 22 Q44 14 64 14", "#ffffff", 7, ' opacity="0.85"'))
    b.append(outer + ' fill="none" stroke="%s" stroke-width="8"/>' % OUT)
    return svg(BW, BH, b, "a cheerful plaster with hearts and stars, 2 x 0.8 units; pivot at the centre")


def bandage_place():
    R = BH / 2 - 4
    circ = 2 * (BW - 8 - 2 * R) + 2 * math.pi * R
    n = 22
    dash = circ / n * 0.5
    common = ('x="4" y="4" width="%s" height="%s" rx="%s" fill="none" stroke-linecap="round" '
              'stroke-dasharray="%s %s"' % (f(BW - 8), f(BH - 8), f(R), f(dash), f(circ / n - dash)))
    b = ['<rect %s stroke="#d4d4d4" stroke-width="9"/>' % common,
         '<rect %s stroke="#ffffff" stroke-width="5"/>' % common,
         '<rect x="98" y="18" width="60" height="66" rx="16" fill="#ffffff" fill-opacity="0.35" '
         'stroke="#ffffff" stroke-width="3" stroke-dasharray="7 7" stroke-linecap="round"/>']
    return svg(BW, BH, b, "the plaster's place: its dotted outline, white with a grey edge, for tinting; "
               "same canvas and pivot as bandage")


# --- germs ------------------------------------------------------------------

def germ1():
    g, gs, gl = PAL["green"]
    b = []
    # little round nubs on stalks around the body
    nubs = [-150, -105, -60, -15, 30, 150, 195]
    for a in nubs:
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        x1, y1 = 90 + 46 * ca, 92 + 44 * sa
        x2, y2 = 90 + 68 * ca, 92 + 66 * sa
        b.append(arm("M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), 9, gs, 5))
        b.append('<circle cx="%s" cy="%s" r="9" fill="%s" stroke="%s" stroke-width="5"/>' % (f(x2), f(y2), g, OUT))
    # waving arms
    b.append(arm("M44 116 Q20 122 16 98", 10, g, 6))
    b.append('<circle cx="16" cy="96" r="9" fill="%s" stroke="%s" stroke-width="5"/>' % (g, OUT))
    b.append(arm("M136 118 Q160 128 166 110", 10, g, 6))
    b.append('<circle cx="166" cy="108" r="9" fill="%s" stroke="%s" stroke-width="5"/>' % (g, OUT))
    body = blob(90, 96, 52, 48, 10, 0.05, 0.3)
    b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (body, g, OUT))
    b.append('<defs><clipPath id="g1"><path d="%s"/></clipPath></defs>' % body)
    b.append('<g clip-path="url(#g1)"><ellipse cx="94" cy="150" rx="70" ry="24" fill="%s"/></g>' % gs)
    b.append(line("M54 78 Q60 60 78 54", gl, 8))
    for x, y, r in ((122, 70, 6), (60, 118, 5), (118, 126, 4)):
        b.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, gs))
    b.append(eyes(90, 88, 22, 12))
    b.append('<path d="M70 108 Q90 130 112 106 Z" fill="#8a3f55" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
             % OUT)
    b.append('<rect x="84" y="107" width="10" height="9" rx="2" fill="#ffffff"/>')
    b.append(cheeks(90, 104, 34))
    return svg(184, 176, b, "a silly green germ with round nubs, waving arms and a one-tooth grin; pivot at the centre")


def eyes(cx, cy, dx, r, look=(2, 2)):
    s = ""
    for sx in (-1, 1):
        x = cx + sx * dx
        s += ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" stroke="%s" stroke-width="5"/>'
              % (f(x), f(cy), f(r), f(r * 1.15), OUT))
        s += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x + look[0]), f(cy + look[1]), f(r * 0.55), OUT)
        s += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (f(x + look[0] + r * 0.2), f(cy + look[1] - r * 0.25), f(r * 0.22))
    return s


def cheeks(cx, cy, dx, col="#ff9eb8"):
    return "".join('<ellipse cx="%s" cy="%s" rx="8" ry="5" fill="%s" opacity="0.8"/>' % (f(cx + sx * dx), f(cy), col)
                   for sx in (-1, 1))


def germ2():
    p, ps, pl = PAL["purple"]
    b = []
    # antennae with bobbles
    for sx in (-1, 1):
        b.append(arm("M%s 52 Q%s 24 %s 14" % (f(84 + sx * 16), f(84 + sx * 22), f(84 + sx * 36)), 6, ps, 5))
        b.append('<circle cx="%s" cy="14" r="11" fill="%s" stroke="%s" stroke-width="5"/>' % (f(84 + sx * 36), PAL["yellow"][0], OUT))
        b.append('<circle cx="%s" cy="11" r="3.5" fill="#ffffff"/>' % f(84 + sx * 36 - 3))
    # little feet
    for x in (64, 104):
        b.append('<ellipse cx="%d" cy="166" rx="16" ry="10" fill="%s" stroke="%s" stroke-width="6"/>' % (x, ps, OUT))
    # arms on the hips, one waving
    b.append(arm("M40 112 Q18 108 14 86", 9, p, 6))
    b.append('<circle cx="14" cy="84" r="9" fill="%s" stroke="%s" stroke-width="5"/>' % (p, OUT))
    b.append(arm("M128 118 Q150 126 150 144", 9, p, 6))
    b.append('<circle cx="150" cy="146" r="9" fill="%s" stroke="%s" stroke-width="5"/>' % (p, OUT))
    body = "M84 46 C120 44 134 76 136 106 C138 142 116 162 84 162 C52 162 30 142 32 106 C34 76 48 48 84 46 Z"
    b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (body, p, OUT))
    b.append('<defs><clipPath id="g2"><path d="%s"/></clipPath></defs>' % body)
    b.append('<g clip-path="url(#g2)"><ellipse cx="84" cy="176" rx="66" ry="34" fill="%s"/></g>' % ps)
    b.append(line("M50 92 Q54 68 72 60", pl, 8))
    for x, y, r in ((118, 84, 6), (52, 124, 5), (110, 140, 7)):
        b.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, ps))
    b.append(eyes(84, 92, 20, 14, (-2, 3)))
    # open mouth with the tongue out
    b.append('<path d="M66 118 Q84 146 104 118 Q84 124 66 118 Z" fill="#8a3f55" stroke="%s" stroke-width="5" '
             'stroke-linejoin="round"/>' % OUT)
    b.append('<path d="M80 128 Q86 146 96 128 Z" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
             % (PAL["pink"][0], OUT))
    b.append(cheeks(84, 116, 36))
    return svg(170, 182, b, "a purple bean-shaped germ with bobble antennae, little feet and its tongue out; "
               "pivot at the centre")


def germ3():
    o, os_, ol = PAL["orange"]
    b = []
    pts = []
    n = 18
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 64 if i % 2 == 0 else 54
        pts.append((92 + r * math.cos(a), 94 + r * 0.9 * math.sin(a)))
    body = smooth(pts, 0.2)
    # arms stretched up in a cheer
    b.append(arm("M38 84 Q14 70 18 44", 10, o, 6))
    b.append('<circle cx="18" cy="42" r="10" fill="%s" stroke="%s" stroke-width="5"/>' % (o, OUT))
    b.append(arm("M146 84 Q170 70 166 44", 10, o, 6))
    b.append('<circle cx="166" cy="42" r="10" fill="%s" stroke="%s" stroke-width="5"/>' % (o, OUT))
    b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (body, o, OUT))
    b.append('<defs><clipPath id="g3"><path d="%s"/></clipPath></defs>' % body)
    b.append('<g clip-path="url(#g3)"><ellipse cx="92" cy="168" rx="80" ry="40" fill="%s"/></g>' % os_)
    b.append(line("M52 72 Q60 52 82 46", ol, 8))
    for x, y, r in ((126, 64, 6), (58, 118, 6), (132, 116, 4)):
        b.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, os_))
    b.append(eyes(92, 86, 22, 13, (3, 1)))
    # a wide happy grin
    b.append('<path d="M64 106 Q92 138 122 106 Q92 116 64 106 Z" fill="#8a3f55" stroke="%s" stroke-width="5" '
             'stroke-linejoin="round"/>' % OUT)
    b.append('<path d="M80 112 L84 120 L88 113 Z M96 113 L100 120 L104 112 Z" fill="#ffffff"/>')
    b.append(cheeks(92, 106, 40))
    return svg(184, 168, b, "an orange fuzzy germ with soft bumps cheering with both arms; pivot at the centre")


def germ_pop():
    b = ['<g stroke-linejoin="round">']
    # a puffy cloud ring
    pts = []
    for i in range(10):
        a = 2 * math.pi * i / 10
        b.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="%s" stroke-width="6"/>'
                 % (f(84 + 42 * math.cos(a)), f(84 + 42 * math.sin(a)), f(22 if i % 2 else 26), OUT))
    for i in range(10):
        a = 2 * math.pi * i / 10
        b.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>'
                 % (f(84 + 42 * math.cos(a)), f(84 + 42 * math.sin(a)), f(19 if i % 2 else 23)))
    b.append('<circle cx="84" cy="84" r="46" fill="#ffffff"/>')
    b.append('<path d="M44 104 Q84 136 126 100 Q120 124 84 128 Q54 128 44 104 Z" fill="%s"/>' % PAL["lilac"][2])
    b.append(line("M50 66 Q60 48 80 44", PAL["sky"][2], 8))
    # stars and dots flying out
    for x, y, r, c in ((18, 22, 13, "yellow"), (150, 20, 11, "pink"), (156, 140, 13, "yellow"), (14, 146, 10, "sky")):
        b.append(star(x, y, r, PAL[c][0], 4, rot=12))
    for x, y, r, c in ((84, 6, 6, "mint"), (162, 82, 6, "lilac"), (84, 164, 6, "pink"), (4, 84, 5, "mint")):
        b.append('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="3.5"/>' % (x, y, r, PAL[c][0], OUT))
    b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="4"/>' % (shape(SPARKLE, 84, 84, 30), PAL["yellow"][0], OUT))
    b.append('</g>')
    return svg(170, 170, b, "a puff with stars for a popped germ; pivot at the centre")


# --- backdrops --------------------------------------------------------------

def bg2():
    W, H = 1344, 896
    b = ['<defs><radialGradient id="lens" cx="0.5" cy="0.5" r="0.62"><stop offset="0" stop-color="#f1fbf6"/>'
         '<stop offset="0.7" stop-color="#e2f5ec"/><stop offset="1" stop-color="#c9e9db"/></radialGradient>'
         '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="6"/></filter></defs>',
         '<rect width="%d" height="%d" fill="url(#lens)"/>' % (W, H)]
    # big soft cells drifting at the edges
    cells = [(150, 170, 120, "#d6f0e4"), (1190, 150, 100, "#dcefF9"), (1220, 740, 140, "#d9f2e6"),
             (120, 760, 110, "#e6e0f6"), (680, 60, 70, "#d6f0e4"), (640, 860, 80, "#dcf0f8"),
             (250, 470, 44, "#dff4ea"), (1110, 450, 52, "#e4ecf8")]
    for x, y, r, c in cells:
        b.append('<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="0.9"/>' % (x, y, r, c))
        b.append('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="#bfe3d3" stroke-width="6" opacity="0.8"/>' % (x, y, r))
        b.append('<circle cx="%d" cy="%d" r="%d" fill="#c6e8d8" opacity="0.6"/>' % (x + r * 0.2, y + r * 0.1, r * 0.28))
        b.append('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
                 'stroke-linecap="round" opacity="0.8"/>' % (f(x - r * 0.62), f(y - r * 0.1), f(r * 0.64), f(r * 0.64),
                                                             f(x - r * 0.1), f(y - r * 0.62), f(max(5, r * 0.09))))
    # tiny bubbles
    for x, y, r in ((260, 300, 10), (420, 140, 8), (900, 120, 12), (1080, 300, 8), (980, 640, 10), (300, 620, 9),
                    (520, 770, 7), (820, 780, 9), (1290, 420, 10), (40, 450, 9)):
        b.append('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" opacity="0.6" stroke="#c6e8d8" stroke-width="3"/>' % (x, y, r))
    # the eyepiece's soft round edge
    b.append('<ellipse cx="672" cy="448" rx="760" ry="560" fill="none" stroke="#bfe3d3" stroke-width="120" '
             'opacity="0.5" filter="url(#soft)"/>')
    b.append('<ellipse cx="672" cy="448" rx="640" ry="470" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.18"/>')
    return svg(W, H, b, "the germ step: a calm close-up as if through a toy microscope, pale mint with soft cells")


def bg_clinic():
    W, H = 1344, 896
    b = ['<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e4f3fc"/>'
         '<stop offset="1" stop-color="#d8eefa"/></linearGradient></defs>',
         '<rect width="%d" height="%d" fill="url(#wall)"/>' % (W, H)]
    # soft vertical wallpaper stripes
    for x in range(0, W, 96):
        b.append('<rect x="%d" y="0" width="44" height="560" fill="#eaf6fd" opacity="0.7"/>' % x)
    # wainscot panel and rail
    b.append('<rect y="560" width="%d" height="220" fill="#e6f5ee"/>' % W)
    for x in range(24, W, 224):
        b.append('<rect x="%d" y="590" width="176" height="156" rx="22" fill="none" stroke="#cfeadd" stroke-width="6"/>' % x)
    b.append('<rect y="548" width="%d" height="22" rx="6" fill="#fdf0e6"/>' % W)
    b.append('<rect y="566" width="%d" height="6" fill="#e4d4cb" opacity="0.6"/>' % W)
    # counter
    b.append('<rect y="776" width="%d" height="120" fill="#f6d9c6"/>' % W)
    b.append('<rect y="770" width="%d" height="16" rx="6" fill="#fbe7da"/>' % W)
    # friendly heart sign, top left
    b.append('<circle cx="200" cy="190" r="96" fill="#fff7ec" stroke="#e4c6b7" stroke-width="8"/>')
    b.append('<circle cx="200" cy="190" r="76" fill="none" stroke="#fde3e8" stroke-width="6"/>')
    b.append('<path d="%s" fill="#ffc6d3"/>' % shape(HEART, 200, 196, 96))
    b.append(line("M164 176 Q166 160 180 156", "#ffe6ec", 9))
    b.append(line("M200 94 L200 60 M160 64 L240 64", "#e4c6b7", 6))
    # shelf with toy jars, top right
    b.append('<rect x="980" y="262" width="270" height="16" rx="8" fill="#f1cfb6"/>')
    b.append('<rect x="1000" y="180" width="70" height="82" rx="18" fill="#f0f8fd" stroke="#cfe3ef" stroke-width="6"/>')
    b.append('<rect x="994" y="166" width="82" height="22" rx="10" fill="#cdeadf"/>')
    for x, y in ((1022, 214), (1046, 228), (1030, 240)):
        b.append('<circle cx="%d" cy="%d" r="12" fill="#ffffff"/>' % (x, y))
    b.append('<rect x="1096" y="204" width="74" height="58" rx="12" fill="#fde3e8"/>')
    b.append('<path d="%s" fill="#ffffff"/>' % shape(HEART, 1133, 234, 28))
    b.append('<rect x="1186" y="150" width="44" height="112" rx="14" fill="#e8dcfa"/>')
    b.append('<rect x="1196" y="130" width="24" height="26" rx="6" fill="#d8ccf0"/>')
    # a teddy with a plaster on its arm, sitting on a folded towel (left)
    t = "#f6dcc6"
    b.append('<rect x="60" y="728" width="200" height="48" rx="20" fill="#cdeadf"/>')
    b.append('<rect x="60" y="746" width="200" height="8" fill="#bfe3d3"/>')
    for cx, cy, r in ((118, 602, 20), (202, 602, 20)):
        b.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/><circle cx="%d" cy="%d" r="%d" fill="#f0c9b0"/>'
                 % (cx, cy, r, t, cx, cy, r * 0.55))
    b.append('<ellipse cx="160" cy="690" rx="58" ry="50" fill="%s"/>' % t)
    b.append('<circle cx="160" cy="636" r="50" fill="%s"/>' % t)
    b.append('<ellipse cx="160" cy="654" rx="22" ry="16" fill="#fbeadc"/>')
    b.append('<circle cx="142" cy="630" r="6" fill="#d9ad95"/><circle cx="178" cy="630" r="6" fill="#d9ad95"/>')
    b.append('<ellipse cx="160" cy="648" rx="7" ry="5" fill="#d9ad95"/>')
    b.append(line("M152 660 Q160 666 168 660", "#d9ad95", 4))
    for cx in (104, 216):
        b.append('<ellipse cx="%d" cy="690" rx="20" ry="30" fill="%s"/>' % (cx, t))
    for cx in (128, 192):
        b.append('<ellipse cx="%d" cy="730" rx="26" ry="18" fill="%s"/>' % (cx, t))
        b.append('<ellipse cx="%d" cy="732" rx="13" ry="9" fill="#f0c9b0"/>' % cx)
    b.append('<rect x="200" y="676" width="32" height="16" rx="7" fill="#fde3e8" transform="rotate(-20 216 684)"/>')
    # a plant on the counter, right
    b.append('<g opacity="0.95">')
    for d, c in (("M1190 700 Q1130 600 1150 520 Q1190 600 1200 700 Z", "#b6e2c7"),
                 ("M1200 700 Q1210 560 1260 500 Q1240 610 1212 700 Z", "#a6dcbc"),
                 ("M1206 700 Q1290 620 1320 600 Q1280 680 1214 704 Z", "#bde6cd"),
                 ("M1196 700 Q1100 660 1080 630 Q1140 640 1200 690 Z", "#c3e8d1")):
        b.append('<path d="%s" fill="%s"/>' % (d, c))
    b.append('<path d="M1146 696 L1266 696 L1252 790 Q1250 800 1238 800 L1174 800 Q1162 800 1160 790 Z" fill="#fcd0bd"/>')
    b.append('<rect x="1138" y="688" width="136" height="22" rx="10" fill="#fde0d2"/>')
    b.append('</g>')
    # a cotton jar on the counter
    b.append('<rect x="276" y="712" width="64" height="64" rx="16" fill="#f0f8fd" stroke="#d6e8f2" stroke-width="5"/>')
    b.append('<rect x="270" y="702" width="76" height="16" rx="8" fill="#cdeadf"/>')
    b.append('<circle cx="296" cy="744" r="11" fill="#ffffff"/><circle cx="318" cy="752" r="11" fill="#ffffff"/>')
    # a few soft dots of light
    for x, y, r in ((420, 120, 8), (900, 90, 10), (600, 260, 6), (1290, 420, 7), (360, 470, 6)):
        b.append('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" opacity="0.7"/>' % (x, y, r))
    return svg(W, H, b, "the toy doctor's room: pastel blue wall, a heart sign, jars, a plant; calm in the middle")


SPRITES = {
    "tweezers": tweezers, "injection": injection, "blade": blade, "ice_bucket": ice_bucket,
    "ice_bucket_open": ice_bucket_open, "ice": ice, "mole": mole, "pimple": pimple, "root": root,
    "red_root": red_root, "mark_ring": mark_ring,
    "needle1": lambda: needle("pink", "pink"), "needle2": lambda: needle("mint", "mint"),
    "needle3": lambda: needle("sky", "sky-blue"), "needle_place": needle_place,
    "bandage": bandage, "bandage_place": bandage_place,
    "germ1": germ1, "germ2": germ2, "germ3": germ3, "germ_pop": germ_pop,
    "bg2": bg2, "bg_clinic": bg_clinic,
}


def main():
    for name, fn in SPRITES.items():
        text = fn().replace("<!-- ", "<!-- made by tools/make_level2.py: ", 1)
        write(D + name + ".svg", text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
