#!/usr/bin/env python3
"""Reports asset paths in scene files that point at nothing.

    python3 tools/check_assets.py                 # every assets/scenes/**/*.json
    python3 tools/check_assets.py FILE.json ...   # just these

Every string value that ends in .png, .ogg, .wav, .ttf, .otf or .json is taken
as an asset path relative to assets/ ("sprites/hands/hand_light.png",
"sounds/click.ogg"). Each one that does not name an existing file is printed
with its scene file, its JSON path and the name of the object it sits in.
A PNG that exists but has no entry in sprites/sprites.json gets a warning
(it has no pivot). Exit status: 0 all found, 1 something missing or a scene
file that is not valid JSON, 2 a named file that does not exist.
"""
import argparse
import glob
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
EXTENSIONS = (".png", ".ogg", ".wav", ".ttf", ".otf", ".json")
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def json_path(parts):
    out = "$"
    for p in parts:
        if isinstance(p, int):
            out += "[%d]" % p
        elif IDENT.match(p):
            out += "." + p
        else:
            out += "[%s]" % json.dumps(p)
    return out


def asset_strings(node, parts=(), names=()):
    """Yields (json path parts, object names on the way, string) for asset-like strings."""
    if isinstance(node, dict):
        name = node.get("name")
        if isinstance(name, str):
            names = names + (name,)
        for key, value in node.items():
            yield from asset_strings(value, parts + (key,), names)
    elif isinstance(node, list):
        for i, value in enumerate(node):
            yield from asset_strings(value, parts + (i,), names)
    elif isinstance(node, str) and node.lower().endswith(EXTENSIONS):
        yield parts, names, node


def problem(value, assets):
    """Why this asset path does not resolve, or None when it does."""
    if "\\" in value:
        return "use / in asset paths"
    if value.startswith("/") or re.match(r"^[A-Za-z]:", value):
        return "asset paths are relative to assets/, not absolute"
    norm = os.path.normpath(value)
    if norm.startswith(".."):
        return "points outside assets/"
    path = os.path.join(assets, norm)
    if os.path.isfile(path):
        return None
    if value.startswith("assets/") and os.path.isfile(os.path.join(assets, value[7:])):
        return "missing (paths are relative to assets/: write %r)" % value[7:]
    folder, base = os.path.split(path)
    if os.path.isdir(folder):
        for other in os.listdir(folder):
            if other.lower() == base.lower():
                return "missing (the file is %r: names are case-sensitive)" % other
    return "missing"


def load_sprite_names(assets):
    try:
        with open(os.path.join(assets, "sprites", "sprites.json"), encoding="utf-8") as fh:
            return set(json.load(fh).get("sprites", {}))
    except (OSError, ValueError):
        return None


def check_file(path, assets, sprites, out):
    """Prints what is wrong with one scene file; returns (errors, warnings)."""
    shown = os.path.relpath(path)
    if shown.startswith(".."):
        shown = path
    try:
        with open(path, encoding="utf-8") as fh:
            doc = json.load(fh)
    except ValueError as e:
        print("%s: not valid JSON: %s" % (shown, e), file=out)
        return 1, 0
    errors = warnings = 0
    for parts, names, value in asset_strings(doc):
        where = "%s: %s" % (shown, json_path(parts))
        if names:
            where += " (object %s)" % "/".join(names)
        # Prefab libraries in "include" live beside the scenes, under scenes/.
        if parts and parts[0] == "include":
            value = "scenes/" + value
        why = problem(value, assets)
        if why:
            errors += 1
            print("%s: %s: %s" % (where, value, why), file=out)
        elif (sprites is not None and value.lower().endswith(".png")
              and os.path.normpath(value).replace(os.sep, "/") not in sprites):
            warnings += 1
            print("%s: %s: warning: not in sprites/sprites.json (no pivot; bake it from art/)"
                  % (where, value), file=out)
    return errors, warnings


def main(argv=None, assets=ASSETS, out=sys.stdout):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("files", nargs="*", help="scene files (default: assets/scenes/**/*.json)")
    args = ap.parse_args(argv)
    files = args.files
    if not files:
        files = sorted(glob.glob(os.path.join(assets, "scenes", "**", "*.json"), recursive=True))
        if not files:
            print("no scene files under %s" % os.path.relpath(os.path.join(assets, "scenes")), file=out)
            return 0
    absent = [f for f in files if not os.path.isfile(f)]
    if absent:
        for f in absent:
            print("%s: no such file" % f, file=out)
        return 2
    sprites = load_sprite_names(assets)
    errors = warnings = 0
    for f in files:
        e, w = check_file(f, assets, sprites, out)
        errors += e
        warnings += w
    print("%d scene file%s: %d missing or unreadable, %d warning%s"
          % (len(files), "" if len(files) == 1 else "s", errors, warnings,
             "" if warnings == 1 else "s"), file=out)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
