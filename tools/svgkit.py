"""Small helpers shared by the art generators (make_level2.py, make_level3.py).

Shapes are written as plain SVG strings in pixels (128 px per world unit).
Unit shapes (hearts, stars, blobs) are described once around (0, 0) and
placed with `shape()`, which scales the numbers themselves, so stroke widths
stay in pixels whatever size a shape is drawn at.
"""
import math
import os

from make_hands import write_if_changed  # one file writer for every generator

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "assets", "art")
PPU = 128
OUT = "#5a3446"  # the game's outline colour (warm plum)

# name: (fill, shade, light), from tools/README.md
PAL = {
    "mint": ("#8fe0b8", "#66c996", "#d9f7ec"),
    "sky": ("#9fd8f5", "#74c0e8", "#d6effc"),
    "pink": ("#ff9eb8", "#f27a9b", "#ffd3df"),
    "lilac": ("#cdb6f0", "#ad92de", "#e8dcfa"),
    "yellow": ("#ffd95a", "#f2b630", "#fff6cc"),
    "peach": ("#fcd0bd", "#f7b9a5", "#ffe9de"),
    "cream": ("#fff7ec", "#f3dcc6", "#ffffff"),
    "off": ("#d9d2e6", "#bdb3cf", "#efeaf5"),
    "gold": ("#ffd95a", "#e8a92a", "#fff3b8"),
    "silver": ("#e6e8f2", "#b4b9cc", "#ffffff"),
    "rose": ("#ffc2cf", "#ee98ad", "#ffe6ec"),
    "coral": ("#ff9f8f", "#f07a6c", "#ffd6cf"),
    "orange": ("#ffbe6b", "#f39a3c", "#ffe2b8"),
    "red": ("#ff7f91", "#e85a70", "#ffc4cd"),
    "green": ("#9ad66e", "#74b94c", "#d3f0bd"),
    "purple": ("#b79ae8", "#9277d2", "#ddd0f7"),
}


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg(w, h, body, note, pivot=None):
    """A whole SVG document; `pivot` (x, y) adds the baker's pivot marker."""
    s = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
         'width="%s" height="%s" viewBox="0 0 %s %s">' % (f(w), f(h), f(w), f(h)),
         '<!-- %s -->' % note]
    s.extend(body if isinstance(body, list) else [body])
    if pivot is not None:
        s.append('<circle id="pivot" cx="%s" cy="%s" r="2" fill="red"/>' % (f(pivot[0]), f(pivot[1])))
    s.append('</svg>')
    return "\n".join(s) + "\n"


def write(rel, text):
    """Writes assets/art/<rel> only when it changed, so the baker stays incremental."""
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_if_changed(path, text)


# --- unit shapes (absolute commands only, every number an x, y pair) -------

HEART = ("M0 0.44 C-0.3 0.24 -0.52 0.04 -0.52 -0.17 C-0.52 -0.36 -0.38 -0.47 -0.25 -0.47 "
         "C-0.12 -0.47 -0.04 -0.39 0 -0.28 C0.04 -0.39 0.12 -0.47 0.25 -0.47 "
         "C0.38 -0.47 0.52 -0.36 0.52 -0.17 C0.52 0.04 0.3 0.24 0 0.44 Z")
DROP = ("M0 -0.5 C0.12 -0.3 0.36 -0.06 0.36 0.16 C0.36 0.36 0.2 0.5 0 0.5 "
        "C-0.2 0.5 -0.36 0.36 -0.36 0.16 C-0.36 -0.06 -0.12 -0.3 0 -0.5 Z")
SPARKLE = "M0 -0.5 Q0.07 -0.07 0.5 0 Q0.07 0.07 0 0.5 Q-0.07 0.07 -0.5 0 Q-0.07 -0.07 0 -0.5 Z"


def shape(d, cx, cy, sx, sy=None, rot=0.0):
    """Places a unit path: scale (sx, sy), rotate `rot` degrees, move to (cx, cy)."""
    sy = sx if sy is None else sy
    a = math.radians(rot)
    ca, sa = math.cos(a), math.sin(a)
    out, nums = [], []
    for tok in d.replace(",", " ").split():
        if tok[0].isalpha() and not tok[0] in "e":
            head = tok[0]
            out.append(head)
            tok = tok[1:]
            if not tok:
                continue
        nums.append(float(tok))
        if len(nums) == 2:
            x, y = nums[0] * sx, nums[1] * sy
            out.append("%s %s" % (f(cx + x * ca - y * sa), f(cy + x * sa + y * ca)))
            nums = []
    text = ""
    for part in out:
        if len(part) == 1 and part.isalpha():
            text += part
        else:
            text += part + " "
    return text.strip()


def star_pts(cx, cy, r_out, r_in, n=5, rot=0.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot - 90 + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def poly(pts, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if close else "")


def star(cx, cy, r, fill, line=0, rot=0.0, inner=0.5, round_=None, n=5):
    """A star with round corners: the fill is stroked in its own colour to round the tips."""
    rr = round_ if round_ is not None else r * 0.18
    d = poly(star_pts(cx, cy, r - rr / 2, (r - rr / 2) * inner, n, rot))
    s = ""
    if line:
        s += ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
              % (d, OUT, OUT, f(rr + 2 * line)))
    s += '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, fill, fill, f(rr))
    return s


def blob(cx, cy, rx, ry, n, wobble, seed_phase=0.0):
    """A soft wobbly closed blob through n points (smooth cubic curve)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + seed_phase
        k = 1 + wobble * math.sin(3 * a + seed_phase * 2) * 0.6 + wobble * math.cos(5 * a) * 0.4
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth(pts)


def smooth(pts, t=0.18):
    """Closed Catmull-Rom style curve through pts, as cubic beziers."""
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * t * 1.1, p1[1] + (p2[1] - p0[1]) * t * 1.1)
        c2 = (p2[0] - (p3[0] - p1[0]) * t * 1.1, p2[1] - (p3[1] - p1[1]) * t * 1.1)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def flower(cx, cy, r, petals=5, rot=0.0, fat=0.62):
    """A flower outline of round petals: one closed path."""
    pts = []
    for i in range(petals):
        a = math.radians(rot - 90 + 360.0 * i / petals)
        pts.append((cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a)))
    pr = r * 0.38 * fat / 0.62 * 1.0
    return "".join('<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(pr)) for x, y in pts)


def face(cx, cy, s, eye_dx=0.32, mouth="grin", cheeks="#ff9eb8", eye="#5a3446", look=(0, 0)):
    """A friendly face scaled by s (s = the face's width in px): eyes with a light dot,
    a grin and pink cheeks."""
    ex = s * eye_dx
    er = s * 0.085
    out = []
    for sx in (-1, 1):
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                   % (f(cx + sx * ex + look[0]), f(cy + look[1]), f(er), f(er * 1.2), eye))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>'
                   % (f(cx + sx * ex + look[0] + er * 0.35), f(cy + look[1] - er * 0.45), f(er * 0.42)))
    my = cy + s * 0.2
    mw = s * 0.18
    lw = max(2.0, s * 0.05)
    if mouth == "grin":
        out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="round"/>' % (f(cx - mw), f(my - mw * 0.2), f(cx), f(my + mw * 1.0),
                                                  f(cx + mw), f(my - mw * 0.2), eye, f(lw)))
    elif mouth == "open":
        out.append('<path d="M%s %s Q%s %s %s %s Z" fill="#8a3f55" stroke="%s" stroke-width="%s" '
                   'stroke-linejoin="round"/>' % (f(cx - mw * 1.2), f(my - mw * 0.3), f(cx), f(my + mw * 1.6),
                                                   f(cx + mw * 1.2), f(my - mw * 0.3), eye, f(lw)))
        out.append('<path d="%s" fill="#ff9eb8"/>' % shape("M-0.5 0.1 Q0 -0.35 0.5 0.1 Q0 0.55 -0.5 0.1 Z",
                                                          cx, my + mw * 0.75, mw * 1.0, mw * 0.7))
    if cheeks:
        for sx in (-1, 1):
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.75"/>'
                       % (f(cx + sx * (ex + er * 1.6)), f(cy + s * 0.16), f(s * 0.085), f(s * 0.055), cheeks))
    return "".join(out)


def button(cx, cy, r, col, line=8):
    """A round button's body (pillow shade, fill, highlight arc); returns (body, outline).
    Draw the icon between the two."""
    fill, shade, light = col
    cid = "b%d%d" % (int(cx), int(r))
    body = ('<defs><clipPath id="%s"><circle cx="%s" cy="%s" r="%s"/></clipPath></defs>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s" clip-path="url(#%s)"/>'
            % (cid, f(cx), f(cy), f(r), f(cx), f(cy), f(r), shade, f(cx), f(cy - r * 0.1), f(r * 0.98), fill, cid))
    a0, a1 = math.radians(200), math.radians(250)
    rr = r * 0.68
    body += ('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="%s" '
             'stroke-linecap="round" opacity="0.6"/>'
             % (f(cx + rr * math.cos(a0)), f(cy - r * 0.06 + rr * math.sin(a0)), f(rr), f(rr),
                f(cx + rr * math.cos(a1)), f(cy - r * 0.06 + rr * math.sin(a1)), f(r * 0.15)))
    outline = '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(cx), f(cy), f(r), OUT, f(line))
    return body, outline


def dashed_ring(cx, cy, r, width, dashes, fill="#ffffff", edge="#d4d4d4", edge_w=2.0):
    """A ring of rounded dashes (white with a light grey edge, for tinting)."""
    circ = 2 * math.pi * r
    dash = circ / dashes * 0.55
    gap = circ / dashes - dash
    common = 'cx="%s" cy="%s" r="%s" fill="none" stroke-linecap="round" stroke-dasharray="%s %s"' % (
        f(cx), f(cy), f(r), f(dash), f(gap))
    return ('<circle %s stroke="%s" stroke-width="%s"/><circle %s stroke="%s" stroke-width="%s"/>'
            % (common, edge, f(width + 2 * edge_w), common, fill, f(width)))
