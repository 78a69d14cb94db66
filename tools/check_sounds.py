#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks the sounds in assets/sounds/ the way a child and a parent hear them
(an artist's step after tools/make_sounds.py; not part of ./test).

    /usr/bin/python3 tools/check_sounds.py

- Every spoken clip goes through a speech recogniser (Debian's pocketsphinx
  with its US English model and language model, as it comes), at its own
  level and 6 dB quieter (a phone turned down): each must come out as its
  own words both times. A word the recogniser's dictionary says the same way
  counts as that word ("yea" for "yay": the same sounds, Y EY).
- Every clip's sample peak is at most -0.5 dBFS (none clips; the maker aims
  at -1 dBFS and the encoder may add a little), and its loudness, the RMS of
  its loudest 50 ms, lies within 1 dB of its group's level in make_sounds.py
  (voices -12, effects -13, jingles -16, the click and the "locked" knock
  -16, running effects -19, the chime of a finished move -20, the music -24
  dBFS): the voices sit over the effects, the jingle that starts with each
  voice 4 dB under it, the chime under the jingles, the music 12 dB under
  them all. A chime lasts at most 0.8 s (a praise's jingle 1.1 s).
- Every running effect (brush, spray, the towel's and the ice's rubs) loops
  without a seam, as the music does (below).
- A praise plays its jingle (at its source's volume in the shell prefab) and
  its voice together, over the music dipped by 6 dB: their sum peaks at most
  -0.5 dBFS too for all seven sets, wherever in the music they fall (40
  places).
- The music lasts at least 90 s and loops without a seam: the jump from its
  last sample to its first is no larger than the largest step inside it, and
  the high frequencies (a click) in the 10 ms across the seam are no stronger
  than in 99% of the 10 ms windows inside the music.
- The whole folder is at most 1.5 MB.

Prints what it heard and measured; exits 1 when something is out of range.
Needs: sox with OGG Vorbis, pocketsphinx, pocketsphinx-en-us, numpy.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds  # noqa: E402  (the clips, their groups and levels)

SOUNDS = make_sounds.OUT
MODEL = "/usr/share/pocketsphinx/model/en-us"
DICTIONARY = os.path.join(MODEL, "cmudict-en-us.dict")
PEAK_MAX = -0.5          # dBFS
LEVEL_RANGE = 1.0        # dB either side of the group's level
MUSIC_SECONDS = 90.0
CHIME_SECONDS = 0.8      # at most: a small sound, shorter than a praise
FOLDER_MAX = 1.5e6       # bytes
SR = make_sounds.SR
PRAISE_SUM_MAX = -0.5    # dBFS, a praise's two clips over the dipped music, as PEAK_MAX
DIP = 0.5                # the music's gain while a voice speaks (-6 dB)
QUIETER = -6.0           # dB: the words are understood turned down too
PREFAB = os.path.join(os.path.dirname(SOUNDS), "scenes", "prefabs", "shell.json")


def decode(path, tmp, rate=SR, pad=0.0, gain=0.0):
    """The clip as mono floats in -1..1 at `rate`, with `pad` s of silence around."""
    out = os.path.join(tmp, "decoded.wav")
    cmd = ["sox", "-V1", path, "-r", str(rate), "-c", "1", "-b", "16", out, "gain", str(gain)]
    if pad:
        cmd += ["pad", str(pad), str(pad)]
    subprocess.run(cmd, check=True, capture_output=True)
    with wave.open(out) as w:
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data.astype(np.float64) / 32768.0, out


def db(x):
    return 20 * np.log10(max(float(x), 1e-10))


def loudest_window(s, window=0.05, hop=0.01):
    n, h = int(window * SR), int(hop * SR)
    acc = np.concatenate([[0.0], np.cumsum(s * s)])
    starts = np.arange(0, max(1, len(s) - n + 1), h)
    ends = np.minimum(len(s), starts + n)
    return db(np.sqrt(((acc[ends] - acc[starts]) / (ends - starts)).max()))


# --- words -------------------------------------------------------------------

def pronunciations():
    said = {}
    with open(DICTIONARY, encoding="utf-8", errors="replace") as fh:
        for line in fh:
            word, _, phones = line.strip().partition(" ")
            said.setdefault(re.sub(r"\(\d+\)$", "", word), set()).add(phones.strip())
    return said


def words_of(text):
    return re.sub(r"[^a-z' ]", "", text.lower()).split()


def understood(heard, meant, said):
    """True when the words heard are the words meant, a homophone for a word."""
    h, m = words_of(heard), words_of(meant)
    return len(h) == len(m) and all(
        a == b or (said.get(a, set()) & said.get(b, set())) for a, b in zip(h, m))


def recognise(path, tmp, gain=0.0):
    _, wav = decode(path, tmp, rate=16000, pad=0.4, gain=gain)
    done = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-logfn", os.devnull],
                          capture_output=True, text=True)
    return " ".join(done.stdout.split())


def praise_sets():
    """(jingle clip, its volume, voice clip) of "task"N and "greet"N, N = 1..7,
    as the shell prefab plays them."""
    sources = {}

    def walk(obj):
        for c in obj.get("components", []):
            if c.get("type") == "AudioSource":
                sources[obj["name"]] = (os.path.basename(c["clip"]), float(c.get("volume", 1)))
        for child in obj.get("children", []):
            walk(child)

    with open(PREFAB, encoding="utf-8") as fh:
        for prefab in json.load(fh)["prefabs"].values():
            walk(prefab)
    return [(sources["task%d" % n][0], sources["task%d" % n][1], sources["greet%d" % n][0])
            for n in range(1, 8)]


# --- the music's loop ----------------------------------------------------------

def seam(s):
    """(jump at the seam, the largest step inside; high frequencies across the
    seam, their 99th percentile over the music's 10 ms windows)."""
    steps = np.abs(np.diff(s))
    jump = abs(s[0] - s[-1])
    n = int(0.01 * SR)
    hf = np.diff(s, 2)
    windows = np.sqrt(np.mean(hf[:len(hf) // n * n].reshape(-1, n) ** 2, axis=1))
    across = np.concatenate([s[-n // 2:], s[:n // 2]])
    at_seam = np.sqrt(np.mean(np.diff(across, 2) ** 2))
    return jump, steps.max(), at_seam, np.percentile(windows, 99)


def seamed(s):
    jump, step, hf, hf99 = seam(s)
    return jump > step or hf > hf99


def main():
    for tool in ("sox", "pocketsphinx_continuous"):
        if not shutil.which(tool):
            sys.exit("check_sounds: %s is missing (apt-get install sox libsox-fmt-base "
                     "pocketsphinx pocketsphinx-en-us)" % tool)
    if not os.path.exists(DICTIONARY):
        sys.exit("check_sounds: %s is missing (apt-get install pocketsphinx-en-us)" % DICTIONARY)
    said = pronunciations()
    groups = {name: group for name, (group, _) in make_sounds.recipes().items()}
    spoken = {"praise%d" % (i + 1): text for i, (text, _, _) in enumerate(make_sounds.PRAISE)}
    faults = []
    with tempfile.TemporaryDirectory(prefix="check_sounds.") as tmp:
        print("spoken clips (what the recogniser heard):")
        for name, text in spoken.items():
            path = os.path.join(SOUNDS, name + ".ogg")
            heard, quieter = recognise(path, tmp), recognise(path, tmp, QUIETER)
            ok = understood(heard, text, said) and understood(quieter, text, said)
            print("  %-8s %-11s heard %-14s %.0f dB quieter %-14s %s"
                  % (name, text, '"%s"' % heard, -QUIETER, '"%s"' % quieter,
                     "ok" if ok else "NOT UNDERSTOOD"))
            if not ok:
                faults.append("%s: heard %r and %r for %r" % (name, heard, quieter, text))

        print("levels (peak, loudest 50 ms; dBFS):")
        for name in sorted(groups, key=lambda n: (make_sounds.LEVELS[groups[n]], n)):
            path = os.path.join(SOUNDS, name + ".ogg")
            if not os.path.exists(path):
                faults.append("%s.ogg is missing" % name)
                continue
            s, _ = decode(path, tmp)
            peak, level = db(np.abs(s).max()), loudest_window(s)
            want = make_sounds.LEVELS[groups[name]]
            bad = []
            if peak > PEAK_MAX:
                bad.append("peak over %.1f" % PEAK_MAX)
            if abs(level - want) > LEVEL_RANGE:
                bad.append("level not within %.0f dB of %.0f" % (LEVEL_RANGE, want))
            if groups[name] == "chime" and len(s) / SR > CHIME_SECONDS:
                bad.append("longer than %.1f s" % CHIME_SECONDS)
            if groups[name] == "loop" and seamed(s):
                bad.append("its loop has a seam")
            print("  %-10s %-7s %6.2f s  peak %6.1f  loudest %6.1f (group %5.1f)  %s"
                  % (name, groups[name], len(s) / SR, peak, level, want, ", ".join(bad) or "ok"))
            faults += ["%s: %s" % (name, b) for b in bad]

        s, _ = decode(os.path.join(SOUNDS, "music_loop.ogg"), tmp)
        print("praise sets, jingle and voice together over the dipped music (peak, dBFS):")
        for n, (jingle, volume, voice) in enumerate(praise_sets(), 1):
            j = decode(os.path.join(SOUNDS, jingle), tmp)[0] * volume
            v = decode(os.path.join(SOUNDS, voice), tmp)[0]
            both = np.zeros(max(len(j), len(v)))
            both[:len(j)] += j
            both[:len(v)] += v
            places = np.linspace(0, len(s) - len(both), 40).astype(int)
            peak = max(db(np.abs(both + DIP * s[o:o + len(both)]).max()) for o in places)
            over = peak > PRAISE_SUM_MAX
            print("  set %d  %-12s x %.2f + %-12s alone %6.1f  over the music %6.1f  %s"
                  % (n, jingle, volume, voice, db(np.abs(both).max()), peak,
                     "CLIPS" if peak > 0 else "over %.1f" % PRAISE_SUM_MAX if over else "ok"))
            if over:
                faults.append("praise set %d peaks at %.1f dBFS" % (n, peak))
        length = len(s) / SR
        jump, step, hf, hf99 = seam(s)
        print("music: %.1f s (at least %.0f); seam: jump %.4f (largest step inside %.4f), "
              "high frequencies %.5f (99%% of windows under %.5f)" % (length, MUSIC_SECONDS, jump, step, hf, hf99))
        sections = [db(np.sqrt(np.mean(part ** 2))) for part in np.array_split(s, 5)]
        print("  loudness of its fifths (RMS, dBFS): " + ", ".join("%.1f" % x for x in sections))
        if length < MUSIC_SECONDS:
            faults.append("the music lasts %.1f s" % length)
        if seamed(s):
            faults.append("the music's loop has a seam")

    size = sum(os.path.getsize(os.path.join(SOUNDS, f)) for f in os.listdir(SOUNDS))
    print("folder: %.2f MB (at most %.1f)" % (size / 1e6, FOLDER_MAX / 1e6))
    if size > FOLDER_MAX:
        faults.append("the sounds folder is %.2f MB" % (size / 1e6))
    for f in faults:
        print("FAULT: " + f)
    print("all in range" if not faults else "%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
