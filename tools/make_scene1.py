#!/usr/bin/env python3
# Writes the cleaning level's scene: python3 tools/make_scene1.py [assets/scenes]
#
# The hand view (bg1) holds the hand with its dirt: dust, hairs, old polish,
# roots, red spots, the erase-mask layers, the water drops and the soap drop.
# The two mixing boards (bg2, bg3) hold the bowls, bottles, sand boxes, the
# flower bowl and the pestle. The tools wait off the right edge of the view
# and fly in to their working points; the tool buttons stand in a column on
# the left, the done and end buttons on the right.
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAILS = json.load(open(os.path.join(ROOT, "assets/art/hands/nails.json")))["hand"]["nails"]

HAND_POS = [0, -0.6]  # low enough that the middle nail's hints keep out of the banner at the top
OFF = 7.0  # x of a tool waiting off the right edge

CLICK = {"type": "AudioSource", "clip": "sounds/click.ogg", "volume": 0.8}


def sprite(image, order, color=None, **kw):
    c = {"type": "Sprite", "image": image, "order": order}
    if color is not None:
        c["color"] = color
    c.update(kw)
    return c


def obj(name, pos=None, comps=(), children=(), **kw):
    o = {"name": name}
    if pos is not None:
        o["position"] = pos
    o.update(kw)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def touch(size, offset=(0, 0)):
    return {"type": "TouchArea", "size": list(size), "offset": list(offset)}


def circle(r, offset=(0, 0)):
    return {"type": "TriggerArea", "shape": "circle", "radius": r, "offset": list(offset)}


def polygon(rx, ry, n=8):
    pts = [[round(rx * math.cos(2 * math.pi * i / n), 4), round(ry * math.sin(2 * math.pi * i / n), 4)]
           for i in range(n)]
    return {"type": "TriggerArea", "shape": "polygon", "points": pts}


def rect_polygon(w, h):
    return {"type": "TriggerArea", "shape": "polygon",
            "points": [[-w / 2, -h / 2], [w / 2, -h / 2], [w / 2, h / 2], [-w / 2, h / 2]]}


def pour(name, colors, image="sprites/particles/liquid_particle.png", direction=90, speed=1.4, gravity=-7,
         size=(0.55, 0.35), rate=60, lifetime=0.55):
    # Emitted from the mouth of the container; the direction turns with it, so a
    # tipped bottle pours sideways out of its mouth and gravity bends the stream down.
    return obj(name, [0, 0], [{"type": "ParticleEffect", "image": image, "order": 30, "rate": rate,
                                "lifetime": lifetime, "lifetimeSpread": 0.05, "speed": speed, "speedSpread": 0.3,
                                "direction": direction, "spread": 14, "radius": 0.05, "gravity": gravity,
                                "startSize": size[0], "endSize": size[1], "colors": colors}])


def arrow(name, pos, rot=0.0, scale=0.34, order=20):
    # A hint arrow pointing down at its target (the tip is the pivot), hidden until a tool is held.
    return obj(name, pos, [sprite("sprites/ui/hint_arrow.png", order, [1, 1, 1, 0])], rotation=rot, scale=scale)


def rotate(x, y, deg):
    r = math.radians(deg)
    return x * math.cos(r) - y * math.sin(r), x * math.sin(r) + y * math.cos(r)


# --- the hand --------------------------------------------------------------------------------

def nail_things():
    out = []
    for k, n in enumerate(NAILS, start=1):
        x, y, rot, s = n["x"], n["y"], n["rot"], n["scale"]
        # Above the nail's tip along the finger, pointing back at it.
        tip = rotate(0, 0.62, rot)
        # Red spots lie under the old polish and show once it is gone.
        out.append(obj(f"RedSpot{k}", [x, y], [polygon(0.17, 0.19)], rotation=rot, tag="TagForRedRoots", children=[
            # The hints' tips touch their targets' edges: a tool held on a tip does its work.
            obj(f"RedSpotArt{k}", [0, 0], [sprite("sprites/level1/red_spot.png", 8, [1, 1, 1, 1])], scale=0.62, children=[
                arrow(f"Arrow3{k}", [0, 0.33], scale=0.55)]),
            dict(obj(f"ShineSparkles{k}", [0, 0]), prefab="Sparkles")]))
        out.append(obj(f"Polish{k}", [x, y], [sprite("sprites/level1/polish_old.png", 9, "#ef6f8e"),
                                             polygon(0.19, 0.22)],
                       rotation=rot, scale=s, tag="TagForPimple", children=[
                obj(f"PolishHint{k}", [0, 0], children=[arrow(f"Arrow1{k}", [0, 0.24], scale=0.36)])]))
        # The root sits at the nail's base, 0.26 x scale from its centre down the finger.
        bx, by = rotate(0, -0.26 * s, rot)
        out.append(obj(f"finger{k}", [round(x + bx, 4), round(y + by, 4)],
                       [sprite("sprites/level1/root.png", 10), rect_polygon(0.4, 0.16), {"type": "RigidBody"}],
                       rotation=rot, scale=s, tag="TagForRoots", children=[
                # From below, on the finger, its tip right at the root: where the
                # cutter works (pointing from over the nail it sent the cutter there).
                obj(f"RootHint{k}", [0, 0], children=[arrow(f"Arrow2{k}", [0, -0.12], rot=180, scale=0.36)])]))
    return out


def drops():
    spots = [(-0.95, 0.25), (-0.3, 0.7), (0.5, 0.45), (1.15, 0.05), (-0.65, -0.55), (0.2, -0.25),
             (0.95, -0.85), (-0.15, -1.2), (-1.45, 0.9), (0.45, 1.1)]
    return [obj(f"WaterDrop{i}", [x, y], [sprite("sprites/level1/drop_water.png", 14, [1, 1, 1, 0])],
                scale=1.0 + 0.15 * (i % 3)) for i, (x, y) in enumerate(spots, start=1)]


def layer(name, image, order, active=True, **fields):
    o = obj(name, [0, 0], [dict({"type": "EraseMask", "image": image, "order": order}, **fields)])
    if not active:
        o["active"] = False
    return o


middle = NAILS[2]
hand = obj("Hand", HAND_POS, [sprite("sprites/hands/hand_medium.png", 5)], children=[
    # Dust on the skin: rubbed away where the hand-dust brush passes.
    layer("DustLayer", "sprites/level1/dust_layer.png", 6, followObject=True, objectToFollow="HandDustBrush",
          paintColor="#00000000", brushSize=1.0),
    obj("Hairs", [0, 0], [sprite("sprites/level1/hairs.png", 7, [1, 1, 1, 1])]),
    *nail_things(),
    obj("dustOnNail1", [middle["x"], middle["y"]], [sprite("sprites/level1/dust_nail.png", 11, [1, 1, 1, 1]),
                                                    polygon(0.22, 0.2)], scale=1.25),
    # Cream painted on with the cream brush, then washed off where the shower's spray passes.
    layer("FirstCreamLayer", "sprites/level1/cream_layer.png", 12, startTransparent=True, followObject=True,
          objectToFollow="BrushForHairRemove", paintColor="#fbf4ffff", paintInsideOnly=True, brushSize=0.9),
    layer("SecondCreamLAyer", "sprites/level1/cream_layer.png", 12, active=False, startTransparent=True,
          followObject=True, objectToFollow="BrushForHairRemove", paintColor="#fbf4ffff", paintInsideOnly=True,
          brushSize=0.9),
    # Soap spread by the finger, then washed off under the shower.
    layer("SoapLayer", "sprites/level1/soap_layer.png", 12, active=False, startTransparent=True, ignoreTouch=True,
          paintColor="#f2f9ffff", paintInsideOnly=True, brushSize=0.9),
    obj("drop", [0.15, 0.0], [sprite("sprites/level1/soap_drop.png", 13, [1, 1, 1, 0]), circle(0.3)]),
    obj("Alldrops", [0, 0], children=drops()),
])

bg1 = obj("bg1", [0, 0], [sprite("sprites/bg/bathroom.png", -10)], children=[hand])

# --- mixing game 1 ---------------------------------------------------------------------------

BOWL1 = [0.3, -1.85]


def bottle(name, image, lid, lid_image, pos, colors):
    return obj(name, pos, [sprite(f"sprites/level1/{image}.png", 15), touch((0.95, 1.25), (0, -0.52))], children=[
        pour(f"{name}Pour", colors),
        obj(lid, [0, 0], [sprite(f"sprites/level1/{lid_image}.png", 61)])])


def sandbox(name, sand, pos, tint, colors):
    return obj(name, pos, [sprite("sprites/level1/sandbox_empty.png", 15), touch((1.8, 1.25), (0, -0.45))], children=[
        pour(f"{name}Pour", colors, image="sprites/particles/sand_particle.png", direction=150, speed=1.2,
             gravity=-6, size=(0.9, 0.7), rate=70, lifetime=0.45),
        obj(sand, [0, 0], [sprite("sprites/level1/sandbox_sand.png", 16, tint)])])


bg2 = obj("bg2", [0, 0], [sprite("sprites/bg/mixing.png", -10)], active=False, children=[
    obj("bowlmini1", BOWL1, [sprite("sprites/level1/bowl.png", 0)]),
    obj("Layer1", BOWL1, [sprite("sprites/level1/fill_mix1.png", 1, [1, 1, 1, 1])], scale=0.01),
    obj("Layer2", BOWL1, [sprite("sprites/level1/fill_mix2.png", 1, [1, 1, 1, 0]),
                          {"type": "Animator", "clip": "wiggle", "amount": 3, "period": 0.5, "enabled": False}]),
    bottle("botle1", "bottle1", "lid1", "lid1", [-3.1, -0.55], ["#8fd3ff", "#74c0e8"]),
    bottle("botle2", "bottle2", "lid2", "lid2", [-2.05, -0.55], ["#ffd95a", "#f2b630"]),
    sandbox("sandbox1", "sand1", [-2.7, -2.25], "#ffb3c8", ["#ffb3c8", "#ff9eb8"]),
    sandbox("sandbox2", "sand2", [3.1, -2.25], "#d3c0f5", ["#d3c0f5", "#cdb6f0"]),
    obj("Spoon", [OFF, -2.317], [sprite("sprites/level1/spoon_big.png", 15), touch((2.6, 5.8), (0, -1.4))],
        scale=[0.3333, 0.3333, 1]),
])

# --- mixing game 2 ---------------------------------------------------------------------------

MORTAR = [0.1, -1.9]
flower_spots = [(-0.625, 0.36), (-0.3125, 0.44), (0.3125, 0.44), (0.625, 0.36), (0, 0.47)]
flower_turns = [18, 8, -8, -18, 0]
bowl_flower = obj("bowlFlower", [-2.6, -2.35], [sprite("sprites/level1/flower_bowl.png", 10),
                                               touch((1.95, 1.7), (0, 0.05))], children=[
    obj(f"flower{k}", [x, y], [sprite("sprites/level1/flower.png", 11 if k < 5 else 12)], rotation=flower_turns[k - 1])
    for k, (x, y) in enumerate(flower_spots, start=1)])

bg3 = obj("bg3", [0, 0], [sprite("sprites/bg/mixing.png", -10, "#ece2ff")], active=False, children=[
    obj("mortor", MORTAR, [sprite("sprites/level1/mortar.png", 0),
                           {"type": "Animator", "clip": "wiggle", "amount": 4, "period": 0.45, "enabled": False}]),
    obj("bowlmini2", MORTAR),
    obj("Layer3", MORTAR, [sprite("sprites/level1/fill_flower.png", 1, [1, 1, 1, 1])], scale=0.01),
    obj("Layer4", MORTAR, [sprite("sprites/level1/fill_paste.png", 1, [1, 1, 1, 0]),
                           {"type": "Animator", "clip": "pulse", "amount": 1.06, "period": 0.4, "enabled": False}],
        scale=0.88),
    bottle("botle3", "bottle2", "lid3", "lid2", [-3.1, -0.55], ["#ffd95a", "#fff1a8"]),
    bottle("botle4", "bottle1", "lid4", "lid1", [-2.05, -0.55], ["#8fd3ff", "#d6effc"]),
    bowl_flower,
    obj("crusher", [0, 6.04], children=[
        obj("Pestle", [0, -1.25], [sprite("sprites/level1/pestle.png", 3),
                                   {"type": "Animator", "clip": "wiggle", "amount": 12, "period": 0.45}])]),
])

# --- tools -----------------------------------------------------------------------------------


def tool(name, image, y, area, children=(), scale=None, active=True, pos=None, rotation=None):
    o = obj(name, pos or [OFF, y], [sprite(f"sprites/level1/{image}.png", 25), touch(*area)], children=children)
    if rotation is not None:
        o["rotation"] = rotation
    o["tag"] = "tool"
    if scale is not None:
        o["scale"] = [scale, scale, 1]
    if not active:
        o["active"] = False
    return o


def tip(name, r, offset=(0, 0), **fields):
    return obj(name, [0, 0], [circle(r, offset), dict({"type": "colider1"}, **fields)], tag="tool")


tools = [
    tool("NailDustBrush", "nail_dust_brush", -2.74, ((1.2, 1.6), (0.4, 0.6)),
         [tip("NailDustBrushChild", 0.16, (0.06, 0.08))]),
    # Held by its handle, up and to the right of its head: at its rest low on the
    # right the whole brush shows (upright, the handle hung off the bottom edge).
    tool("HandDustBrush", "hand_dust_brush", -2.74, ((1.5, 2.0), (0, -0.35)), rotation=145),
    tool("BrushForHairRemove", "cream_brush", -1.38, ((1.3, 1.8), (0.35, 0.6))),
    tool("NailCutter", "nail_cutter", -2.0, ((1.85, 1.05), (0.8, 0)),
         [tip("NailCutterChild", 0.13, (0.07, 0), Hand="sprites/ui/star.png")]),
    tool("NailShiner", "nail_shiner_big", -2.0, ((2.8, 2.6), (0, 1.2)),
         [tip("NailShinerChild", 0.3, (0, 0.15))], scale=0.5),
    tool("PolishRemover", "polish_remover", 0, ((1.3, 1.8), (0.1, -0.45)),
         [tip("NailPolishRemoverChild", 0.22)], active=False, pos=[2.15, -2.35]),
    obj("remover", [OFF, -1.89], [sprite("sprites/level1/remover_bottle.png", 25), touch((0.95, 1.45), (0, -0.65)),
                                  circle(0.15, (0, -0.05)), {"type": "colider1"}], tag="tool", children=[
        pour("removerPour", ["#ffd3df", "#ff9eb8"], speed=1.0, gravity=-6)]),
    obj("Shower", [OFF, -1.38], [sprite("sprites/level1/shower.png", 25), touch((2.0, 1.6), (0.3, 0.6))], tag="tool",
        # The spray is where the shower works: the layers it washes follow it.
        children=[dict(obj("ShowerWater", [0, -0.05]), prefab="Water"), obj("ShowerSpray", [0, -0.4], [circle(0.25)])]),
    tool("Towel", "towel_big", -1.38, ((6.6, 4.9), (0, 0)), scale=0.3333),
    tool("SoapBottle", "soap_bottle", -1.38, ((1.6, 1.8), (0.65, -0.45)),
         [tip("SoapBottleChild", 0.2, (0, -0.12))]),
]

# The hint marker: placed by a held tool next to its target; the arrow below it shows while a tool is held,
# drawn over whatever is held (at 60 or 65), so that the tool never hides it.
indication = obj("indication", [middle["x"] - 0.1, HAND_POS[1] + middle["y"] + 0.6], children=[
    obj("Indication", [0, 0], children=[
        obj("Arrow1", [0, 0], [sprite("sprites/ui/hint_arrow.png", 70, [1, 1, 1, 0]),
                               {"type": "Animator", "clip": "bob", "amount": 0.12, "period": 0.8}], scale=0.45)])])

# --- buttons ---------------------------------------------------------------------------------


SPRITES = json.load(open(os.path.join(ROOT, "assets/sprites/sprites.json")))["sprites"]


def tool_button(name, op, icon, y, icon_size, on=False, rot=0):
    # The icon's pivot is the tool's tip: move it so the picture sits in the middle of the button.
    px, py = SPRITES[f"sprites/level1/{icon}.png"]["pivot"]
    dx, dy = rotate((px - 0.5) * icon_size[0], (0.5 - py) * icon_size[1], rot)
    comps = [{"type": "UIImage", "image": "sprites/menu/gate_digit.png", "size": [1.0, 1.0], "order": 10},
             {"type": "Button", "interactable": on, "onClick": {"target": "Scene1", "call": "scene1." + op}},
             {"type": "AudioSource", "clip": "sounds/pop.ogg", "volume": 0.9},
             {"type": "Animator", "clip": "pulse", "amount": 1.12, "period": 0.9, "enabled": on},
             {"type": "ToolButton", "done": name + "Done"}]
    return obj(name, [-4.6, y], comps, children=[
        obj(name + "Icon", [round(dx, 3), round(dy, 3)], [{"type": "UIImage", "image": f"sprites/level1/{icon}.png", "size": list(icon_size),
                                     "order": 11, "blocks": False}], rotation=rot),
        done_badge(name, 1.0)])


def done_badge(name, button_size):
    # The tick that a used tool's button wears at its lower right.
    k = button_size
    return obj(name + "Done", [round(0.34 * k, 3), round(-0.34 * k, 3)],
               [{"type": "UIImage", "image": "sprites/menu/btn_yes.png", "size": [round(0.44 * k, 3)] * 2,
                 "order": 13, "blocks": False}], active=False)


buttons = [
    tool_button("NailDustBtn", "DustBtn", "nail_dust_brush", 2.7, (0.5, 0.7), on=True),
    tool_button("NailPolishBtn", "CallForNailPolishRemverBtn", "remover_bottle", 1.6, (0.4, 0.67)),
    tool_button("NailCutterBtn", "CallOFNailCutter", "nail_cutter", 0.5, (0.75, 0.47), rot=30),
    tool_button("NailShinerBtn", "CallOfNailShiner", "nail_shiner", -0.6, (0.7, 0.64)),
    tool_button("BrushForHairRemoveBtn", "CallForHairRemoveBtn", "cream_brush", -1.7, (0.53, 0.72)),
    tool_button("SoapBottleBtn", "CallForWashingbyButton", "soap_bottle", -2.8, (0.64, 0.72)),
    obj("PassButton", [4.35, 1.9], [
        {"type": "UIImage", "image": "sprites/ui/btn_done.png", "size": [1.35, 1.35], "order": 12},
        {"type": "Button", "onClick": {"target": "Scene1", "call": "scene1.ButtonToClearFaceActivity"}},
        {"type": "AudioSource", "clip": "sounds/ding.ogg", "volume": 0.8},
        {"type": "Animator", "clip": "pulse", "amount": 1.1, "period": 0.8}], active=False),
    obj("Next", [4.2, 0.2], [
        {"type": "UIImage", "image": "sprites/ui/btn_play.png", "size": [1.9, 1.9], "order": 12},
        {"type": "Button", "onClick": {"target": "Scene1", "call": "scene1.FinalStep"}},
        CLICK,
        {"type": "Animator", "clip": "pulse", "amount": 1.1, "period": 1.0}], active=False),
]

controller = obj("Scene1", [0, 0], [{
    "type": "scene1",
    "TotalNumberOfHands": ["sprites/hands/hand_light.png", "sprites/hands/hand_medium.png",
                           "sprites/hands/hand_tan.png", "sprites/hands/hand_deep.png"],
    "Hand": "Hand"}])

scene = {
    "include": ["prefabs/effects.json", "prefabs/shell.json"],
    "objects": [
        obj("Main Camera", [0, 0, -10], [{"type": "Camera", "size": 3.5, "aspect": 1.5, "background": "#fff4ec"}],
            tag="MainCamera"),
        controller,
        obj("Click", None, [{"type": "AudioSource", "clip": "sounds/click.ogg", "volume": 0.8}]),
        obj("spray", None, [{"type": "AudioSource", "clip": "sounds/spray.ogg", "loop": True, "volume": 0.8}]),
        # The running sounds of the rubs and the pours, played while they work.
        obj("brushing", None, [{"type": "AudioSource", "clip": "sounds/brush.ogg", "loop": True, "volume": 0.8}]),
        obj("drying", None, [{"type": "AudioSource", "clip": "sounds/rub_towel.ogg", "loop": True, "volume": 0.8}]),
        obj("pouring", None, [{"type": "AudioSource", "clip": "sounds/pour.ogg", "loop": True, "volume": 0.6}]),
        obj("nailcuts", None, [{"type": "AudioSource", "clip": "sounds/snip.ogg", "volume": 0.9}]),
        {"prefab": "Praise"},
        {"prefab": "Chime"},
        {"prefab": "Music"},
        {"prefab": "Hint"},
        bg1, bg2, bg3,
        *tools,
        indication,
        *buttons,
    ],
}

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets/scenes")
with open(os.path.join(out, "Scene1.json"), "w") as f:
    f.write(json.dumps(scene, indent=1) + "\n")
