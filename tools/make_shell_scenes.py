#!/usr/bin/env python3
# Writes the shell scenes (main menu, hand and level choice)
# under assets/scenes/: python3 tools/make_shell_scenes.py assets/scenes
import json
CLICK = {"type": "AudioSource", "clip": "sounds/click.ogg", "volume": 0.8}
POP = {"type": "AudioSource", "clip": "sounds/pop.ogg", "volume": 0.9}
def cam(bg="#fff4ec"):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "size": 3.5, "aspect": 1.5, "background": bg}]}
def sprite(name, image, pos, order=0, **kw):
    o = {"name": name, "position": pos, "components": [dict({"type": "Sprite", "image": image, "order": order})]}
    o.update(kw)
    return o
def button(name, image, pos, size, target, call, arg=None, order=10, extra=(), children=None, sound=CLICK, **kw):
    click = {"target": target, "call": call}
    if arg is not None: click["arg"] = arg
    comps = [{"type": "UIImage", "image": image, "size": size, "order": order},
             dict({"type": "Button", "onClick": click}, **kw)]
    if sound: comps.append(sound)
    comps += list(extra)
    o = {"name": name, "position": pos, "components": comps}
    if children: o["children"] = children
    return o
def pulse(amount=1.08, period=1.2, delay=0.0, enabled=True):
    a = {"type": "Animator", "clip": "pulse", "amount": amount, "period": period, "delay": delay}
    if not enabled: a["enabled"] = False
    return a
def text(name, s, pos, size, color="#5a3446", order=12, align="center"):
    return {"name": name, "position": pos,
            "components": [{"type": "Text", "text": s, "size": size, "color": color, "order": order, "align": align}]}
def dim(name, order, parent_y=0.0):
    # Dims the whole view behind a dialog whose centre is parent_y above the view's.
    return {"name": name, "position": [0, -parent_y],
            "components": [{"type": "UIImage", "size": [10.6, 7.1], "color": "#2a1a2466", "order": order}]}
def switches():
    return [
        button("MusicSwitch", "sprites/ui/music_on.png", [3.55, 2.85], [0.95, 0.95], "MusicSwitch", "AudioSwitch.Toggle",
               extra=[{"type": "AudioSwitch", "music": True, "onImage": "sprites/ui/music_on.png",
                       "offImage": "sprites/ui/music_off.png"}]),
        button("SoundSwitch", "sprites/ui/speaker_on.png", [4.6, 2.85], [0.95, 0.95], "SoundSwitch", "AudioSwitch.Toggle",
               extra=[{"type": "AudioSwitch", "music": False, "onImage": "sprites/ui/speaker_on.png",
                       "offImage": "sprites/ui/speaker_off.png"}]),
    ]
SHELL = ["prefabs/effects.json", "prefabs/shell.json"]
# What a native-ad placeholder card says beside its own "Ad" tag.
AD_LABEL = "More spa fun soon!"

consent = ("We keep Hand Spa free with ads that are always made for children.\n"
           "Personalised ads use information about how this device is used\n"
           "to choose them. Non-personalised ads do not.\n"
           "\n"
           "Tap the green tick to allow personalised ads, or the pink cross\n"
           "for non-personalised ads only. The shield button on the menu\n"
           "lets you change your answer at any time.")

menu = {"include": SHELL, "objects": [
    cam("#cfeaff"),
    {"name": "MainMenu", "components": [{"type": "mainmenu", "box": "box", "Policy": "Policy", "CloseBtns": "CloseBtns",
        "play": "play", "rate": "rate", "Yes": "Yes", "No": "No", "nativeAd": "nativeAd"}]},
    sprite("Backdrop", "sprites/bg/menu.png", [0, 0], 0),
    {"name": "Logo", "position": [0, 1.4], "components": [
        {"type": "Sprite", "image": "sprites/menu/logo.png", "order": 5},
        {"type": "Animator", "clip": "bob", "amount": 0.08, "period": 2.6}]},
    {"prefab": "Stars", "name": "LogoStars", "position": [2.2, 2.2]},
    sprite("MenuHand", "sprites/hands/hand_light.png", [3.6, -1.55], 4, scale=0.42, rotation=-12),
    sprite("MenuHand2", "sprites/hands/hand_deep.png", [-4.1, -1.75], 4, scale=0.38, rotation=14),
    button("play", "sprites/ui/btn_play.png", [0, -1.15], [2.3, 2.3], "MainMenu", "mainmenu.loadscene",
           extra=[pulse(1.09, 1.1)]),
    button("rate", "sprites/menu/btn_rate.png", [-2.35, -1.5], [1.3, 1.3], "MainMenu", "mainmenu.rate_us",
           extra=[{"type": "Animator", "clip": "wiggle", "amount": 7, "period": 2.2}]),
    button("PrivacyPolicies", "sprites/menu/btn_privacy.png", [-4.6, 2.85], [0.9, 0.9], "MainMenu", "mainmenu.PrivacyPolicy"),
    *switches(),
    # Below the banner's strip at the top, which shows when the panel is asked for again.
    {"name": "Policy", "position": [0, -0.05], "components": [
        {"type": "UIImage", "image": "sprites/menu/panel_consent.png", "size": [8.2, 5.33], "order": 51}],
     "children": [
        dim("PolicyDim", 50, -0.05),
        text("PolicyTitle", "Hello, grown-ups!", [0, 2.1], 0.42, "#ffffff", 53),
        text("PolicyText", consent, [0, 0.3], 0.228, "#5a3446", 53),
        # The panel's own buttons: hidden and untouchable whenever the panel is.
        {"name": "CloseBtns", "position": [0, -1.7], "children": [
            button("AcceptButton", "sprites/menu/btn_yes.png", [1.4, 0], [1.15, 1.15], "MainMenu", "mainmenu.AcceptBtn",
                   order=54, extra=[pulse(1.07, 1.3)]),
            button("CloseButton", "sprites/menu/btn_no.png", [-1.4, 0], [1.15, 1.15], "MainMenu", "mainmenu.CloseBtn",
                   order=54, extra=[pulse(1.07, 1.3, 0.65)]),
        ]},
     ]},
    # The title sits in the cream body under the pink header, clear of the badge.
    {"name": "box", "active": False, "position": [0, 0.1], "components": [
        {"type": "UIImage", "image": "sprites/menu/panel_quit.png", "size": [7.5, 4.9], "order": 61}],
     "children": [
        dim("BoxDim", 60, 0.1),
        text("BoxText", "Leave the game?", [0, 0.35], 0.34, "#5a3446", 63),
        {"name": "nativeAd", "active": False, "position": [0, -0.6],
         "components": [{"type": "NativeAdArea", "size": [4.4, 1.1], "label": AD_LABEL}]},
        button("Yes", "sprites/menu/btn_yes.png", [1.6, -1.8], [1.05, 1.05], "MainMenu", "mainmenu.Yess", order=63,
               extra=[pulse(1.07, 1.2, 0, False)]),
        button("No", "sprites/menu/btn_no.png", [-1.6, -1.8], [1.05, 1.05], "MainMenu", "mainmenu.Noo", order=63,
               extra=[pulse(1.07, 1.2, 0.6, False)]),
     ]},
    {"prefab": "Music"},
]}

hands = ["light", "medium", "tan", "deep"]
first = {"include": SHELL, "objects": [
    cam(),
    {"name": "FirstSelectionScene", "components": [{"type": "FirstSelectionScene"}]},
    sprite("Backdrop", "sprites/menu/selection_bg.png", [0, 0], 0),
    button("BackBtn", "sprites/ui/btn_back.png", [-4.6, 2.85], [0.95, 0.95], "FirstSelectionScene", "FirstSelectionScene.BackBtn"),
    *[button(f"Hand{i}", "sprites/menu/hand_button_frame.png", [-3.75 + 2.5 * i, -0.25], [2.2, 3.0],
             "FirstSelectionScene", "FirstSelectionScene.selection", arg=i, sound=POP,
             extra=[pulse(1.06, 1.6, 0.4 * i)],
             children=[{"name": f"Hand{i}Picture", "position": [0, 0.08], "components": [
                 {"type": "UIImage", "image": f"sprites/hands/hand_{h}.png", "size": [1.79, 2.26], "order": 11, "blocks": False}]}])
      for i, h in enumerate(hands)],
    {"prefab": "Music"},
    {"prefab": "Hint"},
]}

BAR_FULL = 7.27      # the loading bar's full width, where the level starts
BAR_RIM = 7 / 128    # the track's rim around the fill
BAR_Y = -2.2


TILE = 2.62  # a level button's size


def level_button(i):
    kids = []
    if i > 1:
        # Over a locked tile, a button of its own (an unseen area of the tile's
        # size, above it): a tap makes its padlock wiggle with a soft knock.
        # Gone with its padlock once the level opens.
        kids.append({"name": f"Lock{i}", "components": [
            {"type": "UIImage", "size": [TILE, TILE], "color": "#ffffff00", "order": 11},
            {"type": "Button", "onClick": {"target": "SecondSelectionScene", "call": "SecondSelectionScene.Locked",
                                           "arg": i}},
            {"type": "AudioSource", "clip": "sounds/locked.ogg", "volume": 0.9},
            {"type": "LockBadge", "key": f"level{i}_saves"}],
            "children": [{"name": f"Lock{i}Padlock", "position": [0.85, -0.85], "components": [
                {"type": "UIImage", "image": "sprites/ui/lock.png", "size": [0.8, 0.8], "order": 12, "blocks": False},
                {"type": "Animator", "clip": "wiggle", "amount": 14, "period": 0.2, "enabled": False}]}]})
    # Levels 2 and 3 start as they look when locked (dimmed, still, padlocked,
    # inert); only a stored unlock opens them.
    b = button(f"Button{i}", f"sprites/menu/level{i}.png", [-3.3 + 3.3 * (i - 1), 0.15], [TILE, TILE],
               "SecondSelectionScene", "SecondSelectionScene.step1", arg=i, sound=POP, interactable=(i == 1),
               extra=[pulse(1.06, 1.5, 0.5 * (i - 1), enabled=(i == 1))], children=kids)
    if i > 1:
        b["components"][0]["color"] = [1, 1, 1, 0.5]
    return b
second = {"include": SHELL, "objects": [
    cam(),
    {"name": "SecondSelectionScene", "components": [{"type": "SecondSelectionScene",
        "nativead": "nativead", "FillingBar": "FillingBar", "LoadingBg": "LoadingBg"}]},
    sprite("Backdrop", "sprites/menu/selection_bg.png", [0, 0], 0),
    button("BackBtn", "sprites/ui/btn_back.png", [-4.6, 2.85], [0.95, 0.95], "SecondSelectionScene", "SecondSelectionScene.BackBtn"),
    level_button(1), level_button(2), level_button(3),
    {"name": "LoadingBg", "active": False, "components": [
        {"type": "UIImage", "image": "sprites/menu/loading_bg.png", "size": [10.5, 7], "order": 80}],
     "children": [
        # Everything below the banner's strip at the top.
        {"name": "LoadingLogo", "position": [0, 1.7], "components": [
            {"type": "UIImage", "image": "sprites/menu/logo.png", "size": [4.4, 1.69], "order": 81, "blocks": False},
            {"type": "Animator", "clip": "bob", "amount": 0.06, "period": 1.8}]},
        # The bar grows from its left end to the full 7.27 units; the track's
        # inside (7 px of its 78 around the fill) is exactly that long. Both are
        # nine-sliced, so that their round ends keep their shape.
        {"name": "BarTrack", "position": [0, BAR_Y], "components": [
            {"type": "UIImage", "image": "sprites/menu/loading_bar_bg.png", "size": [BAR_FULL + 2 * BAR_RIM, 0.61],
             "sliced": True, "border": [39, 39, 39, 39], "order": 81}]},
        {"name": "FillingBar", "position": [-BAR_FULL / 2, BAR_Y], "components": [
            {"type": "UIImage", "image": "sprites/menu/loading_bar_fill.png", "size": [0.5, 0.5], "sliced": True,
             "border": [32, 32, 32, 32], "order": 82}]},
     ]},
    {"name": "nativead", "active": False, "position": [0, -0.4],
     "components": [{"type": "NativeAdArea", "size": [5.0, 2.0], "label": AD_LABEL}]},
    {"prefab": "Music"},
    {"prefab": "Hint"},
]}

def fix_active(doc):
    # "active" given through button(**kw) lands on the Button; move it to the object.
    for o in doc["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "Button" and "active" in c:
                o["active"] = c.pop("active")
    return doc

import sys
out = sys.argv[1] if len(sys.argv) > 1 else "assets/scenes"
scenes = [("MainMenu", menu), ("FirstSelectionScene", first), ("SecondSelectionScene", second)]
for name, doc in scenes:
    with open(f"{out}/{name}.json", "w") as f:
        f.write(json.dumps(fix_active(doc), indent=1) + "\n")
