#!/usr/bin/env python3
# Writes the treatment level's scene: python3 tools/make_scene2.py assets/scenes
# Positions on the hand are local to the hand's pivot (world units, y up).
import json
import math
import sys

HAND_AT = [-0.75, -0.3]
CLICK = {"type": "AudioSource", "clip": "sounds/click.ogg", "volume": 0.8}
HANDS = ["sprites/hands/hand_light.png", "sprites/hands/hand_medium.png",
         "sprites/hands/hand_tan.png", "sprites/hands/hand_deep.png"]


def sprite(image, order, color=None):
    s = {"type": "Sprite", "image": image, "order": order}
    if color:
        s["color"] = color
    return s


def ring(r, n=8):
    return [[round(r * math.cos(2 * math.pi * i / n), 3), round(r * math.sin(2 * math.pi * i / n), 3)]
            for i in range(n)]


# Each kind: tag, image, contact radius, mark tint and scale, the three spots.
KINDS = [
    ("Mole", "TagForMole", "sprites/level2/mole.png", 0.19, "#ffd95aff", 0.8,
     [[-0.55, 0.35], [0.95, 0.05], [0.2, -1.35]]),
    ("Pimple", "TagForPimple", "sprites/level2/pimple.png", 0.21, "#ff9eb8ff", 0.95,
     [[-0.62, 1.15], [0.2, 1.35], [1.5, 0.55]]),
    ("Root", "TagForRoots", "sprites/level2/root.png", 0.13, "#9fd8f5ff", 0.75,
     [[0.95, 1.05], [-0.15, 0.6], [-1.3, -0.55]]),
    ("RedRoot", "TagForRedRoots", "sprites/level2/red_root.png", 0.22, "#cdb6f0ff", 1.0,
     [[0.55, -0.45], [-0.45, -0.75], [1.2, -0.95]]),
]
# Needles wait at scale 0.5 (their idle pulse grows them to 0.55): drawn at
# 1.75 times the picture's size, so a pin shows about 1 unit long.
NEEDLE_SIZE = [0.52, 1.97]
NEEDLE_SPOTS = [[-0.35, -0.15], [0.45, 0.1], [1.05, -0.55]]
BANDAGE_SPOT = [0.3, -0.75]


def targets():
    out = []
    for name, tag, image, r, tint, mark, spots in KINDS:
        for i, at in enumerate(spots, 1):
            comps = [sprite(image, 6), {"type": "TriggerArea", "shape": "polygon", "points": ring(r)}]
            if tag == "TagForRoots":
                comps.append({"type": "RigidBody", "gravityScale": 0})
            out.append({"name": f"{name}{i}", "tag": tag, "position": at, "components": comps,
                        "children": [{"name": f"{name}{i}Mark", "scale": mark,
                                      "position": [0, 0.09] if tag == "TagForRoots" else [0, 0],
                                      "components": [sprite("sprites/level2/mark_ring.png", 7, tint)]}]})
    return out


# The colour of each pin's place: its head's, deeper, and cool enough to
# stand out on every skin (a warm pink vanished on the tan hand).
NEEDLE_TINTS = ["#d94f9c", "#3fb27c", "#4aa3dc"]
PLASTER_TINT = "#4aa3dc"  # blue around the peach plaster


def outline(name, image, tint, scale):
    # A place's dotted outline, hidden; it shows, gently pulsing, while its piece is carried.
    return {"name": name, "scale": scale,
            "components": [sprite(image, 9, tint + "00"),
                           {"type": "Animator", "clip": "pulse", "amount": 1.12, "period": 0.9}]}


def places():
    # Each place is its piece's ghost (faint while the piece is carried, whole
    # once it is there) with a dotted outline that shows where it goes: around
    # a pin's tip, around the plaster.
    out = []
    for i, at in enumerate(NEEDLE_SPOTS, 1):
        out.append({"name": f"needle{i}a", "position": at, "scale": 0.5,
                    "components": [dict(sprite(f"sprites/level2/needle{i}.png", 8, "#ffffff00"), size=NEEDLE_SIZE)],
                    "children": [outline(f"needle{i}aOutline", "sprites/level2/needle_place.png",
                                         NEEDLE_TINTS[i - 1], 2.6)]})
    out.append({"name": "Bandagea", "position": BANDAGE_SPOT, "rotation": 0,
                "components": [sprite("sprites/level2/bandage.png", 8, "#ffffff00")],
                "children": [outline("BandageaOutline", "sprites/level2/bandage_place.png", PLASTER_TINT, 1.0)]})
    return out


def arrows():
    # Three per tool, each pointing down at one of the tool's targets.
    out = []
    sounds = ["pop", "squish", "snip", "sparkle"]
    for k, (name, tag, image, r, tint, mark, spots) in enumerate(KINDS, 1):
        for i, (x, y) in enumerate(spots, 1):
            wx, wy = HAND_AT[0] + x, HAND_AT[1] + y + r + 0.08
            out.append({"name": f"Arrow{k}{i}", "position": [round(wx, 3), round(wy, 3)], "scale": 0.42,
                        "components": [sprite("sprites/ui/hint_arrow.png", 50, "#ffffff00"),
                                       {"type": "Animator", "clip": "bob", "amount": 0.12, "period": 0.8,
                                        "delay": 0.1 * i},
                                       {"type": "TargetHint", "target": f"{name}{i}"},
                                       {"type": "AudioSource", "clip": f"sounds/{sounds[k - 1]}.ogg", "volume": 0.8}]})
    return out


def tool(name, image, tip, tip_radius, touch_size, touch_offset, start):
    return {"name": name, "position": start,
            "components": [sprite(image, 10),
                           {"type": "TouchArea", "size": touch_size, "offset": touch_offset}],
            "children": [{"name": tip, "components": [{"type": "TriggerArea", "shape": "circle",
                                                       "radius": tip_radius}, {"type": "collider2"}]}]}


def centred(icon, size, rot):
    # A UIImage is placed by its sprite's pivot (a tool's tip): move the icon
    # so that the middle of the picture sits on the button's centre.
    sprites = json.load(open("assets/sprites/sprites.json"))["sprites"]
    px, py = sprites[icon]["pivot"]
    cx, cy = (0.5 - px) * size[0], (py - 0.5) * size[1]
    a = math.radians(rot)
    return [round(-(cx * math.cos(a) - cy * math.sin(a)), 3), round(-(cx * math.sin(a) + cy * math.cos(a)), 3)]


def tool_button(name, icon, at, call, icon_size, rot=0, live=False):
    return {"name": name, "position": at,
            "components": [{"type": "UIImage", "image": "sprites/menu/gate_digit.png", "size": [1.3, 1.3], "order": 10},
                           {"type": "Button", "onClick": {"target": "Scene2", "call": f"scene2.{call}"},
                            "enabled": live},
                           {"type": "AudioSource", "clip": "sounds/whoosh.ogg", "volume": 0.8},
                           {"type": "Animator", "clip": "pulse", "amount": 1.1, "period": 0.9, "enabled": live},
                           {"type": "ToolButton", "done": name + "Done"}],
            "children": [{"name": name + "Icon", "rotation": rot, "position": centred(icon, icon_size, rot),
                          "components": [{"type": "UIImage", "image": icon, "size": icon_size, "order": 11,
                                          "blocks": False}]},
                         # the tick that a used tool's button wears at its lower right
                         {"name": name + "Done", "active": False, "position": [0.44, -0.44],
                          "components": [{"type": "UIImage", "image": "sprites/menu/btn_yes.png", "size": [0.57, 0.57],
                                          "order": 13, "blocks": False}]}]}


def germ(n, at, image, size, clip, amount, period):
    return {"name": f"Germ{n}", "position": at,
            "components": [{"type": "UIImage", "image": image, "size": size, "order": 31},
                           {"type": "Button", "onClick": {"target": "Scene2", "call": f"scene2.germkilled{n}"}},
                           {"type": "AudioSource", "clip": "sounds/pop.ogg", "volume": 0.9},
                           {"type": "Animator", "clip": clip, "amount": amount, "period": period, "enabled": False}],
            "children": [{"name": f"Germ{n}Pop",
                          "components": [{"type": "UIImage", "image": "sprites/level2/germ_pop.png",
                                          "size": [1.9, 1.9], "order": 32, "color": "#ffffff00",
                                          "blocks": False}]}]}


scene = {"include": ["prefabs/effects.json", "prefabs/shell.json"], "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "size": 3.5, "aspect": 1.5, "background": "#eaf5fb"}]},
    {"name": "Scene2", "components": [{
        "type": "scene2", "TotalNumberOfHands": HANDS, "Hand": "Hand"}]},
    {"name": "Backdrop", "components": [sprite("sprites/level2/bg_clinic.png", 0)]},
    {"name": "Hand", "position": HAND_AT, "components": [sprite(HANDS[1], 5)],
     "children": targets() + places()},
    *arrows(),
    tool("Tuser", "sprites/level2/tweezers.png", "TusorChild", 0.15, [1.1, 1.9], [0.45, 0.95], [7.0, 0]),
    tool("Injection", "sprites/level2/injection.png", "InjectionChild", 0.15, [1.4, 1.6], [0.65, 0.8], [7.0, 0]),
    tool("Blade", "sprites/level2/blade.png", "BladeChild", 0.2, [1.3, 1.5], [0.35, 0.65], [7.0, 0]),
    {"name": "IceBucket", "position": [6.9, -1.05],
     "components": [sprite("sprites/level2/ice_bucket.png", 9),
                    {"type": "Animator", "clip": "frames", "frames": ["sprites/level2/ice_bucket_open.png"],
                     "fps": 1, "enabled": False}],
     "children": [{"name": "Ice", "position": [0.05, 0.45],
                   "components": [sprite("sprites/level2/ice.png", 10),
                                  {"type": "TouchArea", "shape": "circle", "radius": 0.5},
                                  {"type": "TriggerArea", "shape": "circle", "radius": 0.28},
                                  {"type": "collider2"}]}]},
    *[{"name": f"needle{i}", "position": [6.6, -1.05], "scale": 0.5,
       "components": [dict(sprite(f"sprites/level2/needle{i}.png", 10), size=NEEDLE_SIZE),
                      {"type": "TouchArea", "size": [1.6, 2.6], "offset": [0, 1.0]}]} for i in (1, 2, 3)],
    {"name": "Bandage", "position": [7.6, 0],
     "components": [sprite("sprites/level2/bandage.png", 10), {"type": "TouchArea", "size": [2.0, 0.9]}]},
    tool_button("TuserBtn", "sprites/level2/tweezers.png", [-4.45, 2.25], "CallOfTuser", [0.5, 0.83], -25, True),
    tool_button("InjectionBtn", "sprites/level2/injection.png", [-4.45, 0.8], "CallOfInjection", [0.72, 0.84], -10),
    tool_button("BladeBtn", "sprites/level2/blade.png", [-4.45, -0.65], "CallOfBlade", [0.72, 0.83], -10),
    tool_button("BandageBtn", "sprites/level2/bandage.png", [-4.45, -2.1], "CallOfBandage", [0.95, 0.38], 35),
    {"name": "Bg2", "active": False,
     "components": [{"type": "UIImage", "image": "sprites/level2/bg2.png", "size": [10.5, 7], "order": 30}],
     "children": [germ(1, [-2.6, 0.9], "sprites/level2/germ1.png", [1.8, 1.36], "wiggle", 10, 0.9),
                  germ(2, [0.15, -0.9], "sprites/level2/germ2.png", [1.6, 1.76], "bob", 0.15, 1.1),
                  germ(3, [2.7, 1.0], "sprites/level2/germ3.png", [1.8, 1.32], "pulse", 1.1, 0.8)]},
    {"name": "Click", "components": [CLICK]},
    # The ice's crisp rub, played while it rubs.
    {"name": "icing", "components": [{"type": "AudioSource", "clip": "sounds/rub_ice.ogg", "loop": True,
                                      "volume": 0.8}]},
    # The end button, as the cleaning level's: the big play triangle, on the right.
    {"name": "Next", "active": False, "position": [4.2, 0.2],
     "components": [{"type": "UIImage", "image": "sprites/ui/btn_play.png", "size": [1.9, 1.9], "order": 12},
                    {"type": "Button", "onClick": {"target": "Scene2", "call": "scene2.FinalStep"}},
                    CLICK,
                    {"type": "Animator", "clip": "pulse", "amount": 1.1, "period": 1.0}]},
    {"prefab": "Praise"},
    {"prefab": "Chime"},
    {"prefab": "Music"},
    {"prefab": "Hint"},
]}

out = sys.argv[1] if len(sys.argv) > 1 else "assets/scenes"
with open(f"{out}/Scene2.json", "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
