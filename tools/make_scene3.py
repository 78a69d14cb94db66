#!/usr/bin/env python3
# Writes the decoration level's scene: python3 tools/make_scene3.py [assets/scenes]
# The nails, rings, tattoo and bracelet sit where assets/art/hands/nails.json
# and assets/art/level3/placement.json put them on the hand.
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAILS = json.load(open(os.path.join(ROOT, "assets/art/hands/nails.json")))
PLACES = json.load(open(os.path.join(ROOT, "assets/art/level3/placement.json")))

L3 = "sprites/level3/"
HANDS = ["light", "medium", "tan", "deep"]  # the hand choice's order
SPARKLE = {"type": "AudioSource", "clip": "sounds/sparkle.ogg", "volume": 0.8}
POP = {"type": "AudioSource", "clip": "sounds/pop.ogg", "volume": 0.9}
CLICK = {"type": "AudioSource", "clip": "sounds/click.ogg", "volume": 0.8}
WHOOSH = {"type": "AudioSource", "clip": "sounds/whoosh.ogg", "volume": 0.8}

HAND_POS, HAND_SCALE = [0.3, -0.3], 0.95
FINGER_POS, FINGER_SCALE = [0.3, 0.45], 1.35
# The close-up nail's layers, and the same layers on a hand nail (whose
# overlay is this much smaller than the close-up's).
CLOSEUP_TO_HAND = NAILS["hand"]["overlay_size"][0] / NAILS["finger"]["overlay_size"][0]
STICKER_AT, STICKER_SCALE = [0, 0.12], 0.75
GEM_AT, GEM_SCALE = [0, -0.4], 1.1

COLORS = ["#ff5a6e", "#ff9eb8", "#ff8a5c", "#ffb347", "#ffd95a", "#b8e86a",
          "#5cc98a", "#74d3d0", "#74b3f0", "#cdb6f0", "#a970e0", "#f7f0ff"]


def scene3(op, arg=None):
    c = {"target": "Scene3", "call": "scene3." + op}
    if arg is not None:
        c["arg"] = arg
    return c


def sprite(name, image, pos, order, active=True, scale=None, rotation=None, children=None, extra=()):
    o = {"name": name, "position": pos, "components": [{"type": "Sprite", "image": image, "order": order}] + list(extra)}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    if rotation is not None:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def button(name, image, pos, size, call, order=10, sound=CLICK, extra=(), children=None, active=True, hit=None):
    b = {"type": "Button", "onClick": call}
    if hit:
        b["size"] = hit
    o = {"name": name, "position": pos,
         "components": [{"type": "UIImage", "image": image, "size": size, "order": order}, b, sound] + list(extra)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def picture(name, image, size, order=22):
    return {"name": name, "position": [0, 0],
            "components": [{"type": "UIImage", "image": image, "size": size, "order": order, "blocks": False}]}


def pulse(amount=1.08, period=1.2, delay=0.0):
    return {"type": "Animator", "clip": "pulse", "amount": amount, "period": period, "delay": delay}


def size_of(image, scale=1.0):
    info = SPRITES[image]
    return [round(info["w"] / 128 * scale, 3), round(info["h"] / 128 * scale, 3)]


SPRITES = json.load(open(os.path.join(ROOT, "assets/sprites/sprites.json")))["sprites"]


# The tray stands low enough that a bracelet on the wrist shows whole above
# it (its cut bottom edge goes below the screen); the row of choices sits in
# its upper part.
TRAY_Y, ROW_Y, ICON = -2.95, 0.4, 1.0


def grid(name, items, per_page, spacing):
    """A tray at the bottom of the view with a row of choices, paged by arrows."""
    kids = [{"name": name + "Items", "position": [0, ROW_Y], "children": items}]
    kids.append(button(name + "Prev", L3 + "arrow_left.png", [-4.82, ROW_Y], [0.78, 0.78],
                       {"target": name, "call": "GridPager.PrevPage"}, order=22))
    kids.append(button(name + "Next", L3 + "arrow_right.png", [4.82, ROW_Y], [0.78, 0.78],
                       {"target": name, "call": "GridPager.NextPage"}, order=22))
    return {"name": name, "active": False, "position": [0, TRAY_Y],
            "components": [{"type": "UIImage", "image": L3 + "grid_panel.png", "size": [10.5, 1.805], "order": 20},
                           {"type": "GridPager", "items": [i["name"] for i in items], "perPage": per_page,
                            "spacing": spacing, "Prev": name + "Prev", "Next": name + "Next"}],
            "children": kids}


def choice(name, op, arg, icon=None, inner=None, inner_size=None, size=ICON):
    """A round choice button: its own icon, or a picture on the plain round backing
    (inner_size as on a 1.12 button)."""
    if inner_size:
        inner_size = [round(v * size / 1.12, 3) for v in inner_size]
    if icon:
        return button(name, icon, [0, 0], [size, size], scene3(op, arg), order=21, sound=SPARKLE)
    return button(name, L3 + "choice_bg.png", [0, 0], [size, size], scene3(op, arg), order=21, sound=SPARKLE,
                  children=[picture(name + "Picture", inner, inner_size)])


def fit(image, box):
    w, h = size_of(image)
    k = min(box / w, box / h)
    return [round(w * k, 3), round(h * k, 3)]


# --- the hand view ------------------------------------------------------------------

def hand_nail(i, n):
    k = i + 1
    # No image of its own until a design is chosen: a nail decorated in the
    # close-up first shows the hand's own nail under its layers.
    comps = [{"type": "Sprite", "image": None, "order": 6}]
    if k <= 4:
        comps.append({"type": "SpriteMask", "image": "sprites/hands/nail.png"})
    r = CLOSEUP_TO_HAND
    kids = [
        # sticker, gem, texture: the order the controller counts on
        sprite(f"Nail{k}Sticker", L3 + "sticker1.png", [STICKER_AT[0] * r, STICKER_AT[1] * r], 9, False,
               round(STICKER_SCALE * r, 4)),
        sprite(f"Nail{k}Gem", L3 + "gem1.png", [GEM_AT[0] * r, GEM_AT[1] * r], 10, False, round(GEM_SCALE * r, 4)),
        sprite(f"Nail{k}Texture", L3 + "texture1.png", [0, 0], 7, False, round(r, 4)),
        sprite(f"Nail{k}Shine", "sprites/hands/nail_shine.png", [0, 0], 8),
        # the close-up's paint at the hand's size: the clean colour over the design
        sprite(f"Nail{k}Paint", L3 + "polish_paint.png", [0, 0], 6, False, round(r, 4)),
    ]
    return {"name": f"Nail{k}", "active": False, "position": [n["x"], n["y"]], "rotation": n["rot"],
            "scale": n["scale"], "components": comps, "children": kids}


def zoom_button(i, n):
    # Above the nail's tip, along its finger.
    a = math.radians(n["rot"])
    reach = 0.62
    x = HAND_POS[0] + HAND_SCALE * n["x"] - math.sin(a) * reach
    y = HAND_POS[1] + HAND_SCALE * n["y"] + math.cos(a) * reach
    return button(f"Finger{i + 1}Btn", L3 + "btn_zoom.png", [round(x, 3), round(y, 3)], [0.66, 0.66],
                  scene3("FingerSelectionFuntion", i + 1), order=12, sound=WHOOSH, hit=[0.9, 0.9],
                  extra=[{"type": "Animator", "clip": "bob", "amount": 0.07, "period": 1.4, "delay": 0.2 * i}])


def column(names):
    return [[-4.45, 2.62 - 1.17 * i] for i in range(len(names))]


rings = PLACES["rings"]
ring_places = {"Ring1": rings[1], "Ring2": rings[2], "Ring3": rings[3], "Ring4": rings[4]}
hand_kids = [hand_nail(i, n) for i, n in enumerate(NAILS["hand"]["nails"])]
for name in ["Ring1", "Ring2", "Ring4", "Ring3"]:
    p = ring_places[name]
    hand_kids.append(sprite(name, L3 + "ring1.png", [p["x"], p["y"]], 11, False, p["scale"], p["rot"]))
t, b = PLACES["tattoo"], PLACES["bracelet"]
hand_kids.append(sprite("Tatos", L3 + "tattoo1.png", [t["x"], t["y"]], 6, False, t["scale"], t["rot"]))
hand_kids.append(sprite("Braclet", L3 + "bracelet1.png", [b["x"], b["y"]], 11, False, b["scale"], b["rot"]))

cats1 = [("DesignBtn", "cat_design"), ("RingBtn", "cat_ring"), ("TattooBtn", "cat_tattoo"), ("BraceletBtn", "cat_bracelet")]
cats2 = [("PaintBtn", "cat_paint"), ("TextureBtn", "cat_texture"), ("StickerBtn", "cat_sticker"), ("GemBtn", "cat_gem")]

nail_grid = grid("NailGrid", [choice(f"Design{i}", "SecondSelection", i - 1, icon=L3 + f"design_icon{i}.png")
                              for i in range(1, 9)], 8, 1.2)
ring_grid = grid("RingBtnGrid", [choice(f"RingChoice{i}", "SecondSelection", i, inner=L3 + f"ring{i}.png",
                                        inner_size=fit(L3 + f"ring{i}.png", 0.96)) for i in range(1, 16)], 5, 1.4)
tattoo_grid = grid("TatosBtnGrid", [choice(f"Tattoo{i}", "SecondSelection", i - 1, inner=L3 + f"tattoo{i}.png",
                                           inner_size=fit(L3 + f"tattoo{i}.png", 0.86)) for i in range(1, 7)], 8, 1.3)
bracelet_grid = grid("BracletBtnGrid", [choice(f"Bracelet{i}", "SecondSelection", i - 1, inner=L3 + f"bracelet{i}.png",
                                               inner_size=fit(L3 + f"bracelet{i}.png", 1.0)) for i in range(1, 7)], 8, 1.3)

def end_buttons():
    """Replay, rate and home, shown at the end in the view the child is in:
    here where they stand on the hand view (the level moves them in the
    close-up, well away from its back button: Replay would leave the level
    at once and wipe the decorated hand)."""
    x = 4.5
    return {"name": "EndButtons", "children": [
        button("ReplayBtn", L3 + "btn_replay.png", [x, 1.7], [1.2, 1.2], scene3("Replay"), order=30,
               sound=POP, extra=[pulse(1.08, 1.2)], active=False),
        button("RateUsBtn", "sprites/menu/btn_rate.png", [x, 0.35], [1.2, 1.2], scene3("Rateus"), order=30,
               sound=POP, extra=[pulse(1.08, 1.2, 0.4)], active=False),
        button("HomeBtn", "sprites/ui/btn_home.png", [x, -1.0], [1.2, 1.2], scene3("Home"), order=30,
               sound=POP, extra=[pulse(1.08, 1.2, 0.8)], active=False),
    ]}


def category_button(name, img, at, call, i):
    # A category is always open; once a pick has been made in it, it wears a tick.
    return button(name, L3 + f"{img}.png", at, [1.12, 1.12], call, sound=POP,
                  extra=[pulse(1.06, 1.6, 0.3 * i), {"type": "ToolButton", "done": name + "Done"}],
                  children=[{"name": name + "Done", "active": False, "position": [0.38, -0.38],
                             "components": [{"type": "UIImage", "image": "sprites/menu/btn_yes.png",
                                             "size": [0.49, 0.49], "order": 13, "blocks": False}]}])


bg1 = {"name": "bg1", "children": [
    sprite("Hand", "sprites/hands/hand_medium.png", HAND_POS, 5, scale=HAND_SCALE, children=hand_kids),
    *[category_button(n, img, p, scene3("InitialChoice", i + 1), i)
      for i, ((n, img), p) in enumerate(zip(cats1, column(cats1)))],
    *[zoom_button(i, n) for i, n in enumerate(NAILS["hand"]["nails"])],
    nail_grid, ring_grid, tattoo_grid, bracelet_grid,
]}

# --- the finger close-up --------------------------------------------------------------

def swatch(i):
    return button(f"Paint{i}", L3 + "swatch.png", [0, 0], [ICON, ICON], scene3("SecondSelectionForNail", i - 1),
                  order=21, sound=SPARKLE, children=[picture(f"Paint{i}Shine", L3 + "swatch_shine.png", [ICON, ICON])])


paint_grid = grid("NailPaintGrid", [swatch(i) for i in range(1, 13)], 6, 1.35)
texture_grid = grid("NailTextureGrid", [choice(f"Texture{i}", "SecondSelectionForNail", i - 1,
                                               icon=L3 + f"texture_icon{i}.png") for i in range(1, 9)], 8, 1.2)
sticker_grid = grid("NailStickers", [choice(f"Sticker{i}", "SecondSelectionForNail", i - 1, inner=L3 + f"sticker{i}.png",
                                            inner_size=fit(L3 + f"sticker{i}.png", 0.8)) for i in range(1, 11)], 5, 1.4)
gem_grid = grid("NailGems", [choice(f"Gem{i}", "SecondSelectionForNail", i - 1, inner=L3 + f"gem{i}.png",
                                    inner_size=fit(L3 + f"gem{i}.png", 0.7)) for i in range(1, 11)], 5, 1.4)

finger_kids = [
    # the hand nail's design, as the close-up shows it: under the paint (drawn
    # after it at the same order, as the hand's paint is over its design)
    sprite("FingerNailDesign", L3 + "design_closeup1.png", [0, 0], 6, False),
    sprite("FingerNailPaint", L3 + "polish_paint.png", [0, 0], 6, False),
    sprite("FingerNailTexture", L3 + "texture1.png", [0, 0], 7, False),
    sprite("FingerNailShine", "sprites/hands/nail_closeup_shine.png", [0, 0], 8),
    sprite("FingerNailStickers", L3 + "sticker1.png", STICKER_AT, 9, False, STICKER_SCALE),
    sprite("FingerNailGems", L3 + "gem1.png", GEM_AT, 10, False, GEM_SCALE),
]
bg2 = {"name": "bg2", "active": False, "children": [
    sprite("Finger", "sprites/hands/finger_medium.png", FINGER_POS, 5, scale=FINGER_SCALE, children=finger_kids),
    {"name": "stars", "position": FINGER_POS, "components": [
         {"type": "ParticleEffect", "image": "sprites/demo/sparkle.png", "order": 40,
          "rate": 6, "lifetime": 1.1, "lifetimeSpread": 0.3, "speed": 0.15, "direction": 90, "spread": 360,
          "radius": 1.1, "startSize": 0.6, "endSize": 0.1, "fadeIn": 0.3, "fadeOut": True,
          "spin": 60, "randomRotation": True, "colors": ["#ffffff", "#fff3a0", "#ffd3df"]}]},
    *[category_button(n, img, p, scene3("InitialChoiceOFFinger", i + 1), i)
      for i, ((n, img), p) in enumerate(zip(cats2, column(cats2)))],
    button("BackToHand", "sprites/ui/btn_back.png", [4.5, 2.8], [1.0, 1.0], scene3("HandBtn"), sound=WHOOSH),
    paint_grid, texture_grid, sticker_grid, gem_grid,
]}

# --- the scene -----------------------------------------------------------------------------

def refs(*names):
    return {n: n for n in names}


controller = {"type": "scene3",
              "TotalNumberOfHands": [f"sprites/hands/hand_{h}.png" for h in HANDS],
              "TotalNumberOfFinger": [f"sprites/hands/finger_{h}.png" for h in HANDS],
              **refs("Hand", "Finger", "bg1", "bg2", "Nail1", "Nail2", "Nail3", "Nail4", "Nail5",
                     "Ring1", "Ring2", "Ring4", "Ring3", "Tatos", "Braclet",
                     "NailGrid", "RingBtnGrid", "TatosBtnGrid", "BracletBtnGrid",
                     "NailPaintGrid", "NailTextureGrid", "NailStickers", "NailGems",
                     "FingerNailPaint", "FingerNailStickers", "FingerNailGems", "FingerNailTexture",
                     "FingerNailDesign"),
              "Colors": COLORS,
              "ListOFNails": [L3 + f"design{i}.png" for i in range(1, 9)],
              # the same designs at the close-up's size, in the same order
              "CloseUpDesigns": [L3 + f"design_closeup{i}.png" for i in range(1, 9)],
              # indexed by the ring number: 0 is never passed
              "ListOFRings": [None] + [L3 + f"ring{i}.png" for i in range(1, 16)],
              "ListOFTatos": [L3 + f"tattoo{i}.png" for i in range(1, 7)],
              "ListOFBracelets": [L3 + f"bracelet{i}.png" for i in range(1, 7)],
              "ListOFNailColor": [f"Paint{i}" for i in range(1, 13)],
              "ListOFStickers": [L3 + f"sticker{i}.png" for i in range(1, 11)],
              "ListOFGems": [L3 + f"gem{i}.png" for i in range(1, 11)],
              "ListOFTexutres": [L3 + f"texture{i}.png" for i in range(1, 9)]}

scene = {"include": ["prefabs/effects.json", "prefabs/shell.json"], "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "size": 3.5, "aspect": 1.5, "background": "#fbe3ee"}]},
    {"name": "Scene3", "components": [controller]},
    sprite("Backdrop", L3 + "bg_salon.png", [0, 0], 0),
    bg1, bg2,
    end_buttons(),
    sprite("Txt", L3 + "txt_wow.png", [0.3, 0.4], 60, scale=[0, 0, 1]),
    {"prefab": "Praise"},
    {"prefab": "Chime"},
    {"prefab": "Music"},
    {"prefab": "Hint"},
]}

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets/scenes")
with open(os.path.join(out, "Scene3.json"), "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
