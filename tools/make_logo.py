#!/usr/bin/env python3
"""Writes assets/art/menu/logo.svg: the game's title as art.

A waving hand with a smiley palm, bubbles and sparkles on the left, and the
name in fat candy letters: each letter is Quicksand Bold (fonts-quicksand)
drawn five times (a plum shadow and white sticker rim for the whole word,
then per letter a plum outline, a shade, a light rim and the fill), so the
letters stack like stickers. The letters are placed from their measured ink
boxes, which needs rsvg-convert and ImageMagick.

    python3 tools/make_logo.py && python3 tools/bake_sprites.py
"""
import os
import re
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "art", "menu", "logo.svg")
TMP = tempfile.mkdtemp(prefix="make_logo.")
FS = 126  # font size, px
FONT = 'font-family="Quicksand" font-weight="bold" font-size="%d"' % FS


def ink(ch):
    """The ink box of one letter: (w, h, left and top relative to the text origin)."""
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><text x="100" y="200" %s>%s</text></svg>' % (FONT, ch))
    svg_path, png_path = os.path.join(TMP, "m.svg"), os.path.join(TMP, "m.png")
    with open(svg_path, "w") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", svg_path, "-o", png_path], check=True)
    b = subprocess.run(["convert", png_path, "-alpha", "extract", "-format", "%@", "info:"], capture_output=True, text=True).stdout
    w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", b).groups())
    return w, h, x - 100, y - 200


# the hand icon, its bubbles and sparkles (SVG pixels on the 768 x 308 canvas)
ICON = """  <!-- the waving hand with a smiley face on its palm, tilted as if waving -->
  <defs>
    <g id="lh">
      <rect x="-17" y="-92" width="34" height="112" rx="17" transform="translate(62 130) rotate(-14)"/>
      <rect x="-18" y="-104" width="36" height="124" rx="18" transform="translate(98 122) rotate(-3)"/>
      <rect x="-17" y="-96" width="34" height="116" rx="17" transform="translate(134 128) rotate(9)"/>
      <rect x="-15" y="-72" width="30" height="92" rx="15" transform="translate(160 146) rotate(22)"/>
      <rect x="-18" y="-78" width="36" height="96" rx="18" transform="translate(58 190) rotate(-58)"/>
      <rect x="40" y="108" width="128" height="124" rx="54"/>
    </g>
    <mask id="lhmask" maskUnits="userSpaceOnUse" x="-50" y="-50" width="400" height="400"><use xlink:href="#lh" fill="#ffffff"/></mask>
  </defs>
  <g transform="translate(30 30) scale(0.88) rotate(-12 104 160)">
    <use xlink:href="#lh" fill="#5a3446" stroke="#5a3446" stroke-width="22" stroke-linejoin="round"/>
    <use xlink:href="#lh" fill="#efb9a0"/>
    <g mask="url(#lhmask)"><use xlink:href="#lh" fill="#ffe2cf" transform="translate(3 -7)"/></g>
    <!-- nails -->
    <g fill="#ffd3dc" stroke="#c97f90" stroke-width="4">
      <rect x="-10" y="-86" width="20" height="24" rx="9" transform="translate(62 130) rotate(-14)"/>
      <rect x="-11" y="-98" width="22" height="26" rx="10" transform="translate(98 122) rotate(-3)"/>
      <rect x="-10" y="-90" width="20" height="24" rx="9" transform="translate(134 128) rotate(9)"/>
      <rect x="-9" y="-66" width="18" height="21" rx="8" transform="translate(160 146) rotate(22)"/>
      <rect x="-11" y="-72" width="22" height="24" rx="10" transform="translate(58 190) rotate(-58)"/>
    </g>
    <path d="M62 146 Q58 128 70 116" fill="none" stroke="#fff3ea" stroke-width="9" stroke-linecap="round"/>
    <!-- face -->
    <ellipse cx="86" cy="160" rx="10" ry="12" fill="#5a3446"/>
    <ellipse cx="126" cy="160" rx="10" ry="12" fill="#5a3446"/>
    <circle cx="89" cy="155" r="4" fill="#ffffff"/>
    <circle cx="129" cy="155" r="4" fill="#ffffff"/>
    <path d="M92 184 Q106 200 120 184" fill="none" stroke="#5a3446" stroke-width="7" stroke-linecap="round"/>
    <ellipse cx="70" cy="182" rx="11" ry="7" fill="#ff9eb8" opacity="0.75"/>
    <ellipse cx="142" cy="182" rx="11" ry="7" fill="#ff9eb8" opacity="0.75"/>
    <!-- mint cuff -->
    <path d="M46 224 Q48 210 64 212 Q80 200 96 212 Q112 200 128 212 Q144 200 160 212 Q174 212 170 226 L168 262 Q168 272 156 272 L58 272 Q46 272 46 262 Z" fill="#a8e8cf" stroke="#5a3446" stroke-width="11" stroke-linejoin="round"/>
    <path d="M80 226 L80 260 M107 224 L107 260 M134 226 L134 260" stroke="#86d3b8" stroke-width="5" stroke-linecap="round"/>
    <path d="M60 232 Q62 222 72 220" fill="none" stroke="#d9f7ec" stroke-width="6" stroke-linecap="round"/>
  </g>
  <!-- motion ticks of the wave -->
  <path d="M26 82 Q18 100 22 118 M40 58 Q34 68 34 78" fill="none" stroke="#5a3446" stroke-width="7" stroke-linecap="round"/>
  <!-- bubbles -->
  <defs>
    <g id="bub">
      <circle r="30" fill="#d6effc" fill-opacity="0.55" stroke="#5a3446" stroke-width="6"/>
      <path d="M-18 -6 A19 19 0 0 1 -6 -18" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>
      <path d="M14 16 A20 20 0 0 0 20 6" fill="none" stroke="#ffd3df" stroke-width="5" stroke-linecap="round" opacity="0.9"/>
    </g>
  </defs>
  <use xlink:href="#bub" transform="translate(196 50) scale(0.95)"/>
  <use xlink:href="#bub" transform="translate(244 26) scale(0.5)"/>
  <use xlink:href="#bub" transform="translate(186 272) scale(0.62)"/>
  <use xlink:href="#bub" transform="translate(480 270) scale(0.5)"/>
  <use xlink:href="#bub" transform="translate(740 70) scale(0.72)"/>
  <use xlink:href="#bub" transform="translate(700 30) scale(0.38)"/>
  <use xlink:href="#bub" transform="translate(420 48) scale(0.42)"/>
  <!-- sparkles -->
  <defs>
    <path id="spk" d="M0 -30 Q4 -4 30 0 Q4 4 0 30 Q-4 4 -30 0 Q-4 -4 0 -30 Z"/>
  </defs>
  <g stroke-linejoin="round">
    <use xlink:href="#spk" transform="translate(566 54)" fill="#ffd95a" stroke="#5a3446" stroke-width="6"/>
    <use xlink:href="#spk" transform="translate(322 58) scale(0.6)" fill="#ffffff" stroke="#5a3446" stroke-width="8"/>
    <use xlink:href="#spk" transform="translate(640 276) scale(0.55)" fill="#ffd95a" stroke="#5a3446" stroke-width="9"/>
    <use xlink:href="#spk" transform="translate(36 250) scale(0.55)" fill="#ffffff" stroke="#5a3446" stroke-width="9"/>
  </g>"""

W, H = 768, 308
COLS = [("#ff9eb8", "#f27a9b", "#ffd3df"), ("#ffd95a", "#f2b630", "#fff6cc"),
        ("#8fe0b8", "#66c996", "#d9f7ec"), ("#9fd8f5", "#74c0e8", "#d6effc"),
        ("#cdb6f0", "#ad92de", "#e8dcfa")]
# letter, colour (index into COLS), tilt in degrees; bob lifts or drops each letter a little
word = [("H", 0, -6), ("a", 1, 5), ("n", 2, -3), ("d", 3, 5), (" ",), ("S", 4, -5), ("p", 0, 4), ("a", 1, -4)]
x = 222  # where the word starts, right of the hand
base = 200
bob = [0, 8, -2, 6, 0, -4, 6, 0]
items = []
for i, w in enumerate(word):
    if w[0] == " ":
        x += 40
        continue
    ch, ci, rot = w
    iw, ih, bx, by = ink(ch)
    tx = x - bx
    y = base + bob[i]
    cx, cy = x + iw / 2, y + by + ih / 2
    items.append((ch, tx, y, rot, cx, cy, COLS[ci]))
    x += iw + 2


def one(it, attrs, dx=0, dy=0):
    ch, tx, y, rot, cx, cy, col = it
    return ('<text x="%.1f" y="%.1f" transform="translate(%d %d) rotate(%d %.1f %.1f)" %s>%s</text>'
            % (tx, y, dx, dy, rot, cx, cy, attrs, ch))


s = []
s.append('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H))
s.append('  <!-- the title: a waving hand among bubbles and the name in fat candy letters.\n'
         '       The letters are Quicksand Bold (fonts-quicksand must be installed to bake). -->')
s.append('  <defs>')
for i, it in enumerate(items):
    s.append('    <mask id="fat%d" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d"><g %s>%s</g></mask>'
             % (i, W, H, FONT, one(it, 'fill="#fff" stroke="#fff" stroke-width="8" stroke-linejoin="round"')))
s.append('  </defs>')
s.append('  <g %s>' % FONT)
# sticker backing for the whole word: a plum drop shadow and a white rim
s.append('    ' + "\n    ".join(one(it, 'fill="#5a3446" stroke="#5a3446" stroke-width="36" stroke-linejoin="round"', 0, 7) for it in items))
s.append('    ' + "\n    ".join(one(it, 'fill="#ffffff" stroke="#ffffff" stroke-width="36" stroke-linejoin="round"') for it in items))
# each letter stacked on the one before: outline, shade, light rim, fill
for i, it in enumerate(items):
    c = it[6]
    s.append('    <g>')
    s.append('      ' + one(it, 'fill="#5a3446" stroke="#5a3446" stroke-width="22" stroke-linejoin="round"'))
    s.append('      ' + one(it, 'fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"' % (c[1], c[1])))
    s.append('      <g mask="url(#fat%d)">%s%s</g>' % (i,
             one(it, 'fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"' % (c[2], c[2]), -2, -10),
             one(it, 'fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"' % (c[0], c[0]), 2, -6)))
    s.append('    </g>')
s.append('  </g>')
s.append(ICON)
s.append('</svg>')
with open(OUT, "w", encoding="utf-8") as fh:
    fh.write("\n".join(s) + "\n")
print("wrote", os.path.relpath(OUT, ROOT))
for name in os.listdir(TMP):
    os.remove(os.path.join(TMP, name))
os.rmdir(TMP)
