#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Points every reader of the game at what is not a good file of its kind.

    bad_files.py HANDSPA OUTDIR

Each reader (a script, the preferences, the trace, a scene, a prefab library,
an image, a sound, a font) gets a folder, a device that reads forever, a FIFO
that nobody writes, an empty file, a file over its limit and a file that is
there but cannot be read; images and sounds also get headers that claim more
than the game decodes or that a decoder would divide by zero, and a scene
gets pictures that together pass its limit; scripts and scenes get a 15 MB
word, bytes that are not UTF-8, too many lines, a screenshot outside its
folder. Every message stays short (at most 64 KB of output a run). Each run must end with its status, say its message and
stay under 200 MB at its peak; a run that hangs fails after a minute.
"""

import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import time
import zlib

PEAK_LIMIT_KB = 200 * 1024
OUTPUT_LIMIT = 64 * 1024
MIB = 1 << 20

DRAW_ONCE = "frames 3\nshot once.png\n"
CAMERA = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
          "components": [{"type": "Camera", "size": 3.5, "aspect": 1.5}]}


# --- what a bad file is ----------------------------------------------------------

def make_folder(path, _limit):
    os.makedirs(path)


def make_device(path, _limit):
    # A device node of its own where the machine lets us make one, so that a
    # writer that wrongly replaces it harms nothing; else a link to /dev/zero.
    try:
        os.mknod(path, 0o600 | stat.S_IFCHR, os.makedev(1, 5))
    except OSError:
        os.symlink("/dev/zero", path)


def make_fifo(path, _limit):
    os.mkfifo(path)


def make_empty(path, _limit):
    open(path, "wb").close()


def make_over_limit(path, limit):
    with open(path, "wb") as f:  # sparse: no disk spent on it
        f.truncate(limit + 1)


def make_link_loop(path, _limit):
    os.symlink(path + ".loop", path)
    os.symlink(path, path + ".loop")


def make_locked(path, _limit):
    with open(path, "wb") as f:
        f.write(b"x=1\n")
    os.chmod(path, 0)


KINDS = [("a folder", make_folder), ("a device", make_device), ("a FIFO", make_fifo),
         ("empty", make_empty), ("over its limit", make_over_limit),
         ("a loop of links", make_link_loop)]
if os.geteuid() != 0:  # root reads whatever the permissions say
    KINDS.append(("no permission", make_locked))


# --- pictures and sounds whose headers claim too much ----------------------------

def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, rows, color_type=6, extra=b""):
    head = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", head) + extra +
            png_chunk(b"IDAT", zlib.compress(rows)) + png_chunk(b"IEND", b""))


def zeros_png(width, height):
    # Rows of zeros, compressed row by row: a few hundred KB for millions of pixels.
    packer = zlib.compressobj(9)
    row = b"\0" * (1 + 4 * width)
    rows = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", head) + png_chunk(b"IDAT", rows) +
            png_chunk(b"IEND", b""))


def zeros_8192_png(path, _limit):
    # 261 KB that decode to 256 MB.
    with open(path, "wb") as f:
        f.write(zeros_png(8192, 8192))


# A JPEG of 16 x 16 grey pixels, written here byte by byte: its frame, one
# quantisation table, the two Huffman tables it needs and one scan of four
# blocks, each a DC difference of 0 ("00") and an end of block ("0").
def tiny_jpeg(width=16, height=16):
    def segment(marker, body):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
    dqt = segment(0xdb, b"\x00" + b"\x01" * 64)
    frame = segment(0xc0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    # DC table: one code of length 2 for category 0; AC table: one code of
    # length 1 for the end of block.
    dht = segment(0xc4, b"\x00" + bytes([0, 1] + [0] * 14) + b"\x00" +
                  b"\x10" + bytes([1] + [0] * 15) + b"\x00")
    scan = segment(0xda, b"\x01\x01\x00\x00\x3f\x00")
    data = bytes([0b00000000, 0b00001111])  # 4 blocks of "00" "0", padded with ones
    return b"\xff\xd8" + dqt + frame + dht + scan + data + b"\xff\xd9"


def cut_jpeg(path, _limit):
    # A picture cut off halfway through its data (a download that stopped).
    data = tiny_jpeg()
    with open(path, "wb") as f:
        f.write(data[:len(data) - 3])


def hollow_jpeg(path, _limit):
    # The data of 16 x 16 pixels behind a frame that says 2000 x 2000.
    with open(path, "wb") as f:
        f.write(tiny_jpeg().replace(struct.pack(">HH", 16, 16), struct.pack(">HH", 2000, 2000), 1))


def four_8192_pngs(path, _limit):
    for i in range(4):
        zeros_8192_png(picture_file(path, i), _limit)


def past_the_scene_limit(path, _limit):
    # 4096 x 2048 (the most one picture may have), a dot, and the same again:
    # one pixel past what a scene's pictures may have together.
    for i, size in enumerate([(4096, 2048), (1, 1), (4096, 2048), (1, 1)]):
        with open(picture_file(path, i), "wb") as f:
            f.write(zeros_png(*size))


HUGE = 15 << 20


def many_lines(path, _limit):
    # 100001 lines of "back": one past what a script may have.
    with open(path, "w") as f:
        f.write("back\n" * 100001)


def huge_word_script(path, _limit):
    with open(path, "w") as f:
        f.write("w" * HUGE + "\n")


def shot_outside(path, _limit):
    with open(path, "w") as f:
        f.write("frames 1\nshot ../../outside.png\n")


def huge_key_scene(path, _limit):
    # 4 MB: a scene's text is held as a tree and its expansion (more copies than a script's).
    with open(path, "w") as f:
        f.write('{"objects": [{"name": "A", "' + "k" * (4 << 20) + '": 1}]}')


def not_utf8_scene(path, _limit):
    with open(path, "wb") as f:
        f.write(b'{"objects": [{"name": "Caf\xe9"}]}')


def huge_png(path, _limit):
    # 20000 x 20000: 1.6 GB decoded; the rows themselves are not even there.
    with open(path, "wb") as f:
        f.write(png(20000, 20000, b"\0" * 1000))


def short_png(path, _limit):
    # Whole chunks, but the pixels stop halfway: "Not enough image data".
    with open(path, "wb") as f:
        f.write(png(64, 64, (b"\0" + b"\x80" * 256) * 32))


def cut_palette_png(path, _limit):
    # A palette picture cut inside its transparency chunk.
    palette = png_chunk(b"PLTE", bytes(range(256)) * 3) + png_chunk(b"tRNS", b"\xff" * 256)
    data = png(64, 64, b"\0" * (65 * 64), color_type=3, extra=palette)
    with open(path, "wb") as f:
        f.write(data[:33 + 780 + 100])


def wav(rate, bits, claimed_bytes, data):
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block, block, bits)
    return (b"RIFF" + struct.pack("<I", min(0xffffffff, 36 + claimed_bytes)) + b"WAVE" +
            b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", claimed_bytes) +
            data)


def lying_wav(path, _limit):
    # 4 KB that claims 4 GB of samples.
    with open(path, "wb") as f:
        f.write(wav(44100, 16, 0xffffff00, b"\0" * 4000))


def no_channel_wav(path, _limit):
    # 4 KB whose header says 0 channels: SDL_mixer divides by the sample size.
    data = wav(44100, 16, 4000, b"\0" * 4000)
    with open(path, "wb") as f:
        f.write(data[:22] + struct.pack("<H", 0) + data[24:32] + struct.pack("<H", 0) + data[34:])


def long_wav(path, _limit):
    # Eleven minutes, every sample there: 8 kHz, 8 bits, 5 MB.
    n = 8000 * 660
    with open(path, "wb") as f:
        f.write(wav(8000, 8, n, b"\x80" * n))


# --- the readers -----------------------------------------------------------------

def write_json(path, value):
    import json
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f)


def asset_scene(root, objects, include=None):
    scene = {"objects": [CAMERA] + objects}
    if include:
        scene["include"] = include
    write_json(os.path.join(root, "scenes", "S.json"), scene)
    write_json(os.path.join(root, "sprites", "sprites.json"), {"ppu": 100, "sprites": {}})


class Reader:
    """Where a reader's file goes, how the game is told, and what each kind gives."""

    def __init__(self, name, limit, place, expect):
        self.name, self.limit, self.place, self.expect = name, limit, place, expect


def script_place(d):
    path = os.path.join(d, "s.script")
    return path, ["--script", path]


def prefs_place(d):
    path = os.path.join(d, "prefs.txt")
    return path, ["--prefs", path, "--trace", "-"]


def trace_place(d):
    path = os.path.join(d, "trace.txt")
    return path, ["--trace", path]


def scene_place(d):
    root = os.path.join(d, "a")
    os.makedirs(os.path.join(root, "scenes"))
    return os.path.join(root, "scenes", "S.json"), ["--assets", root, "--scene", "S"]


def library_place(d):
    root = os.path.join(d, "a")
    asset_scene(root, [], include=["Lib.json"])
    return os.path.join(root, "scenes", "Lib.json"), ["--assets", root, "--scene", "S"]


def drawn_place(d, objects, file):
    root = os.path.join(d, "a")
    asset_scene(root, objects)
    with open(os.path.join(d, "once.script"), "w") as f:
        f.write(DRAW_ONCE)
    os.makedirs(os.path.join(root, os.path.dirname(file)), exist_ok=True)
    return os.path.join(root, file), ["--assets", root, "--scene", "S", "--trace", "-",
                                      "--script", os.path.join(d, "once.script"), "--shots", d]


def image_place(d):
    return drawn_place(d, [{"name": "P", "components": [{"type": "Sprite",
                                                          "image": "sprites/x.png"}]}],
                       "sprites/x.png")


def sound_place(d):
    return drawn_place(d, [{"name": "M", "components": [{"type": "AudioSource",
                                                          "clip": "sounds/x.ogg",
                                                          "playOnAwake": True}]}],
                       "sounds/x.ogg")


def picture_file(first, i):
    return first.replace("x0.png", f"x{i}.png")


def scene_pictures_place(d):
    # Four sprites drawn small: only their decoded pictures take memory.
    sprites = [{"name": f"P{i}", "position": [i - 1.5, 0, 0],
                "components": [{"type": "Sprite", "image": f"sprites/x{i}.png", "size": [1, 1]}]}
               for i in range(4)]
    return drawn_place(d, sprites, "sprites/x0.png")


def font_place(d):
    return drawn_place(d, [{"name": "L", "components": [{"type": "Text", "text": "Hi",
                                                          "font": "fonts/x.ttf"}]}],
                       "fonts/x.ttf")


def same(status, pattern):
    """The same outcome for every kind that is not a file."""
    return {"a folder": (status, pattern), "a device": (status, pattern),
            "a FIFO": (status, pattern)}


LOOP = r"Too many levels of symbolic links"
DENIED = r"Permission denied"

READERS = [
    Reader("script", 16 * MIB, script_place, {
        **same(2, r"s\.script: cannot read the script \(not a file\)"),
        "empty": (0, None),  # a script with nothing to do
        "over its limit": (2, r"cannot read the script \(larger than 16777216 bytes\)"),
        "a loop of links": (2, r"cannot read the script \(" + LOOP + r"\)"),
        "no permission": (2, r"cannot read the script \(" + DENIED + r"\)"),
        "100001 lines": (2, r"s\.script: 100001 lines, more than the 100000 a script may have$"),
        "a 15 MB word": (2, r'^handspa: \S+s\.script:1: unknown command "w{200}\.\.\." '
                            r"\(15728640 bytes\)$"),
        "a shot outside its folder": (2, r's\.script:2: shot: "\.\./\.\./outside\.png" is not a '
                                         r"plain file name \(no folders\)$"),
    }),
    Reader("preferences", 64 * 1024, prefs_place, {
        **same(0, r"@error preferences file \S+prefs\.txt cannot be read \(not a file\); "
                  r"no copy to recover from; starting from defaults"),
        "empty": (0, r"^@scene MainMenu"),
        "over its limit": (0, r"prefs\.txt is damaged \(larger than 65536 bytes\); kept as "),
        "a loop of links": (0, r"prefs\.txt cannot be read \(" + LOOP + r"\)"),
        "no permission": (0, r"prefs\.txt cannot be read \(" + DENIED + r"\)"),
    }),
    Reader("trace", 0, trace_place, {
        "a folder": (2, r'cannot write the trace file "\S+" \(Is a directory\)'),
        "a device": (0, None),  # written as /dev/null is: anything goes in
        "a FIFO": (2, r'cannot write the trace file "\S+" \(a FIFO that nobody reads\)'),
        "empty": (0, None),
        "over its limit": (0, None),  # a trace file is replaced, whatever its size
        "a loop of links": (2, r"cannot write the trace file \"\S+\" \(" + LOOP + r"\)"),
        "no permission": (2, r"cannot write the trace file \"\S+\" \(" + DENIED + r"\)"),
    }),
    Reader("scene", 16 * MIB, scene_place, {
        **same(2, r'no scene "S" \(scenes/S\.json not a file\)'),
        "empty": (2, r"scenes/S\.json: .*malformed JSON"),
        "over its limit": (2, r'no scene "S" \(scenes/S\.json larger than 16777216 bytes\)'),
        "a loop of links": (2, r'no scene "S" \(scenes/S\.json cannot be read \(' + LOOP + r"\)\)"),
        "no permission": (2, r"scenes/S\.json cannot be read \(" + DENIED + r"\)"),
        "a 4 MB key": (2, r'scenes/S\.json: A: unknown key "k{200}\.\.\." \(4194304 bytes\)$'),
        "a name that is not UTF-8": (2, r"scenes/S\.json: line 1, column 29: malformed JSON "
                                        r"\(invalid UTF-8 in '\"Caf\\xe9\"'\)$"),
    }),
    Reader("prefab library", 16 * MIB, library_place, {
        **same(2, r'include: prefab file "scenes/Lib\.json" not a file'),
        "empty": (2, r"scenes/Lib\.json: .*malformed JSON"),
        "over its limit": (2, r'prefab file "scenes/Lib\.json" larger than 16777216 bytes'),
        "a loop of links": (2, r'prefab file "scenes/Lib\.json" cannot be read \(' + LOOP),
        "no permission": (2, r'prefab file "scenes/Lib\.json" cannot be read \(' + DENIED),
    }),
    Reader("image", 32 * MIB, image_place, {
        **same(0, r"@error image sprites/x\.png cannot be read: not a file"),
        "empty": (0, r"@error image sprites/x\.png cannot be read: not a PNG or JPEG picture"),
        "over its limit": (0, r"image sprites/x\.png cannot be read: larger than 33554432 bytes"),
        "a loop of links": (0, r"image sprites/x\.png cannot be read: " + LOOP),
        "no permission": (0, r"image sprites/x\.png cannot be read: " + DENIED),
        "20000x20000 pixels": (0, r"cannot be read: 20000x20000 pixels, more than 8192 on a side"),
        "pixels stop halfway": (0, r"cannot be read: Not enough image data"),
        "cut in its palette": (0, r"cannot be read: the file ends early"),
        "8192x8192 of zeros": (0, r"cannot be read: 8192x8192 pixels, more than 8388608 in all"),
        "a JPEG cut short": (0, r"@error image sprites/x\.png cannot be read: the file ends early"),
        "a 16x16 JPEG that says 2000x2000":
            (0, r"cannot be read: not enough picture data for 2000x2000 pixels"),
    }),
    Reader("scene's pictures", 32 * MIB, scene_pictures_place, {
        "four of 8192x8192": (0, r"@error image sprites/x3\.png cannot be read: 8192x8192 pixels, "
                                 r"more than 8388608 in all"),
        "past its limit together": (0, r"@error image sprites/x2\.png cannot be read: 4096x2048 "
                                       r"pixels, and the scene's pictures together may have no "
                                       r"more than 16777216"),
    }),
    Reader("sound", 32 * MIB, sound_place, {
        **same(0, r'@error sound "sounds/x\.ogg" did not load: not a file'),
        "empty": (0, r'@error sound "sounds/x\.ogg" did not load: '),
        "over its limit": (0, r'sound "sounds/x\.ogg" did not load: larger than 33554432 bytes'),
        "a loop of links": (0, r'sound "sounds/x\.ogg" did not load: ' + LOOP),
        "no permission": (0, r'sound "sounds/x\.ogg" did not load: ' + DENIED),
        "a 4 KB WAV that claims 4 GB": (0, r"did not load: it would play \d+ s, more than 600 s"),
        "an 11-minute WAV": (0, r"did not load: it would play 660 s, more than 600 s"),
        "a WAV of 0 channels": (0, r'sound "sounds/x\.ogg" did not load: a WAV file of 0 channels'),
    }),
    Reader("font", 32 * MIB, font_place, {
        **same(0, r"font fonts/x\.ttf cannot be read \(not a file\)"),
        "empty": (0, r"font fonts/x\.ttf cannot be read"),
        "over its limit": (0, r"font fonts/x\.ttf cannot be read \(larger than 33554432 bytes\)"),
        "a loop of links": (0, r"font fonts/x\.ttf cannot be read \(" + LOOP + r"\)"),
        "no permission": (0, r"font fonts/x\.ttf cannot be read \(" + DENIED + r"\)"),
    }),
]

EXTRA_KINDS = {"20000x20000 pixels": huge_png, "pixels stop halfway": short_png,
               "cut in its palette": cut_palette_png, "8192x8192 of zeros": zeros_8192_png,
               "a JPEG cut short": cut_jpeg, "a 16x16 JPEG that says 2000x2000": hollow_jpeg,
               "four of 8192x8192": four_8192_pngs, "past its limit together": past_the_scene_limit,
               "a 4 KB WAV that claims 4 GB": lying_wav, "an 11-minute WAV": long_wav,
               "a WAV of 0 channels": no_channel_wav, "100001 lines": many_lines,
               "a 15 MB word": huge_word_script, "a shot outside its folder": shot_outside,
               "a 4 MB key": huge_key_scene, "a name that is not UTF-8": not_utf8_scene}


def run(game, args, cwd):
    """Runs the game; its exit status, its output and its peak memory in KB."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with open(os.path.join(cwd, "output.txt"), "w+b") as out:
        proc = subprocess.Popen([game, "--headless", "--frames", "3", *args], cwd=cwd,
                                stdout=out, stderr=subprocess.STDOUT, env=env)
        deadline = time.monotonic() + 60
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                proc.kill()
                pid, status, usage = os.wait4(proc.pid, 0)
                status = None
                break
            time.sleep(0.02)
        out.seek(0)
        text = out.read().decode("utf-8", "replace")
    code = None if status is None else os.waitstatus_to_exitcode(status)
    return code, text, usage.ru_maxrss


def main():
    game, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    shutil.rmtree(out, ignore_errors=True)
    makers = dict(KINDS)
    makers.update(EXTRA_KINDS)
    failures = []
    rows = 0
    for reader in READERS:
        for kind, (want_status, pattern) in reader.expect.items():
            if kind not in makers:
                continue
            d = os.path.join(out, re.sub(r"\W+", "_", f"{reader.name} {kind}"))
            os.makedirs(d)
            path, args = reader.place(d)
            if reader.name != "preferences":
                args += ["--prefs", os.path.join(d, "game-prefs.txt")]
            makers[kind](path, reader.limit)
            status, text, peak = run(game, args, d)
            rows += 1
            problems = []
            if status is None:
                problems.append("still running after 60 s")
            elif status != want_status:
                problems.append(f"exit status {status}, expected {want_status}")
            if pattern and not re.search(pattern, text, re.M):
                problems.append(f"no line matches: {pattern}")
            if len(text) > OUTPUT_LIMIT:
                problems.append(f"{len(text)} bytes of output, more than {OUTPUT_LIMIT}")
            if kind == "a shot outside its folder" and os.path.exists(
                    os.path.normpath(os.path.join(d, "../../outside.png"))):
                problems.append("a screenshot was written outside its folder")
            if peak > PEAK_LIMIT_KB:
                problems.append(f"peak memory {peak // 1024} MB, more than {PEAK_LIMIT_KB // 1024}")
            print(f"{'FAIL' if problems else 'ok  '} {reader.name}, {kind}: status {status}, "
                  f"peak {peak // 1024} MB")
            if problems:
                failures.append((reader.name, kind, problems, text))
            if os.path.exists(path) and kind == "no permission":
                os.chmod(path, 0o600)
    for name, kind, problems, text in failures:
        print(f"\n--- {name}, {kind}: " + "; ".join(problems))
        print("\n".join(line[:300] for line in text.splitlines()[:20]))
    print(f"\n{rows - len(failures)} of {rows} held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
