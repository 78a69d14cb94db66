#!/usr/bin/env python3
"""Makes the game's sounds in assets/sounds/ (mono 44.1 kHz OGG Vorbis).

    python3 tools/make_sounds.py             # make the clips that are missing
    python3 tools/make_sounds.py --force     # make every clip again
    python3 tools/make_sounds.py pop ding    # make these clips again

Effects are synthesised with sox (and a little additive synthesis here for
bells and bubbles), the spoken praise words come from festival's US English
HTS voice, brightened a little with sox, and the jingles and the music loop are small MIDI tunes
written by this script and played by fluidsynth with the FluidR3 GM sound font.

Loudness: every clip is scaled so that its loudest 50 ms window (RMS)
reaches the level of its group in LEVELS, without letting the
sample peak pass -1 dBFS. Looping clips (spray, brush, rub_towel, rub_ice,
music_loop) are cut so that their end runs straight into their start.

Needs: sox with OGG Vorbis (Debian: sox, libsox-fmt-base), festival with
festvox-us-slt-hts, fluidsynth and fluid-soundfont-gm. tools/check_sounds.py
checks what this makes (the words understood, levels, the music's loop).
"""
import argparse
import array
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sounds")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
SR = 44100
QUALITY = "3"          # Vorbis quality (-1..10): small files, clean enough for effects
MUSIC_QUALITY = "1"    # the 96 s of music, soft and under everything: half the size of 3
PEAK_LIMIT = -1.0      # dBFS

# loudest-window RMS per group, dBFS
LEVELS = {
    "ui": -16.0,       # click
    "effect": -13.0,
    "loop": -19.0,     # long running effects (spray, brush, the towel's and the ice's rubs)
    "chime": -20.0,    # a finished move without a praise: under the praise jingles
    "jingle": -16.0,
    "voice": -12.0,
    "music": -24.0,    # under everything else
}
# A lower peak limit (dBFS) for the jingle of a praise, which starts with its
# voice: their sum over the dipped music stays under -0.5 dBFS.
PEAKS = {"jingle": -11.0}
# Never limited: a limited voice loses its consonants (the recogniser hears
# "ascend" for "Awesome!"), and the music has room enough.
UNLIMITED = {"voice", "music"}


# --- helpers ----------------------------------------------------------------

class SoundError(Exception):
    pass


def run(cmd, **kw):
    try:
        return subprocess.run(cmd, check=True, capture_output=True, **kw)
    except FileNotFoundError:
        raise SoundError("%s is not installed (see tools/README.md)" % cmd[0])
    except subprocess.CalledProcessError as e:
        raise SoundError("%s failed:\n%s" % (" ".join(cmd), e.stderr.decode(errors="replace")))


def sox(*args):
    # -R: repeatable noise and dither, so the same recipe gives the same clip
    return run(["sox", "-R", "-V1"] + [str(a) for a in args])


def write_wav(path, samples):
    """Mono float samples in -1..1 to 16-bit WAV."""
    data = array.array("h", (max(-32767, min(32767, int(s * 32767))) for s in samples))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise SoundError("%s: expected 16-bit mono" % path)
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    return [s / 32767.0 for s in data]


def db(x):
    return 20 * math.log10(x) if x > 1e-10 else -200.0


def levels(path, window=0.05, hop=0.01):
    """(sample peak, loudest window RMS) of a 16-bit mono WAV, in dBFS."""
    s = read_wav(path)
    if not s:
        raise SoundError("%s is empty" % path)
    n, h = int(window * SR), int(hop * SR)
    sq = [v * v for v in s]
    acc = [0.0]
    for v in sq:
        acc.append(acc[-1] + v)
    best = 0.0
    for i in range(0, max(1, len(s) - n + 1), h):
        j = min(len(s), i + n)
        best = max(best, (acc[j] - acc[i]) / (j - i))
    return db(max(abs(v) for v in s)), db(math.sqrt(best))


def make_loop(path, length, xfade):
    """Cuts a clip to `length` seconds whose end flows into its start: the
    `xfade` seconds after `length` are faded in over the head (equal power,
    right for noise-like sounds whose two ends are not correlated)."""
    s = read_wav(path)
    n, x = int(length * SR), int(xfade * SR)
    if len(s) < n + x:
        raise SoundError("%s is too short to loop" % path)
    out = s[:n]
    for i in range(x):
        t = (i + 0.5) / x
        out[i] = s[i] * math.sin(t * math.pi / 2) + s[n + i] * math.cos(t * math.pi / 2)
    write_wav(path, out)


def finish(src, name, group, tmp):
    """Mono, 44.1 kHz, loudness-matched, encoded to assets/sounds/NAME.ogg."""
    mono = os.path.join(tmp, name + ".mono.wav")
    sox(src, "-b", "16", mono, "channels", "1", "rate", "-v", SR)
    peak, rms_pk = levels(mono)
    limit = PEAKS.get(group, PEAK_LIMIT)
    if group not in UNLIMITED and LEVELS[group] - rms_pk > limit - peak + 0.5:
        # a sharp transient (a snip) would stay quieter than its group: its
        # peaks are limited instead, pushed until it is as loud as the others
        source, push = mono, LEVELS[group] - rms_pk - (limit - peak)
        mono = os.path.join(tmp, name + ".limited.wav")
        for _ in range(6):
            sox(source, mono, "gain", "%.2f" % -peak, "gain", "-l", "%.2f" % push,
                "gain", "%.2f" % limit)
            peak2, rms2 = levels(mono)
            if rms2 >= LEVELS[group] - 0.5:
                break
            push += LEVELS[group] - rms2
        peak, rms_pk = levels(mono)
    gain = min(LEVELS[group] - rms_pk, limit - peak)
    out = os.path.join(OUT, name + ".ogg")
    quality = MUSIC_QUALITY if group == "music" else QUALITY
    sox(mono, "--comment", "", "-C", quality, out + ".tmp.ogg", "gain", "%.2f" % gain)
    os.replace(out + ".tmp.ogg", out)
    dec = os.path.join(tmp, name + ".check.wav")
    sox(out, "-b", "16", dec)
    peak2, rms2 = levels(dec)
    length = len(read_wav(dec)) / SR
    print("made %-16s %5.2f s  peak %6.1f dB  loudest %6.1f dB  %5.1f kB"
          % (name + ".ogg", length, peak2, rms2, os.path.getsize(out) / 1024))


def reverb(src, out, tmp, args, tail=0.2, fade_out=0.15):
    """Reverb with room for its tail, then a fade at the very end. (sox misjudges
    the length after reverb, so the fade runs as a step of its own.)"""
    wet = os.path.join(tmp, "wet.wav")
    sox(src, wet, "pad", "0", tail, "reverb", *args)
    sox(wet, out, "fade", "0", "-0", fade_out)


def bell(freq, dur, partials=((1, 1.0, 5.0), (2.0, 0.35, 8.0), (2.76, 0.25, 9.0), (5.4, 0.12, 14.0))):
    """Additive bell: (ratio, amplitude, decay per second) per partial."""
    n = int(dur * SR)
    out = [0.0] * n
    for ratio, amp, decay in partials:
        w = 2 * math.pi * freq * ratio / SR
        for i in range(n):
            t = i / SR
            out[i] += amp * math.sin(w * i) * math.exp(-t * decay) * min(1.0, t * 400)
    return out


def fade_tail(s, seconds):
    """The last `seconds` of s faded out (a cut-off ring would click)."""
    n = min(len(s), int(seconds * SR))
    return s[:len(s) - n] + [v * (n - 1 - i) / n for i, v in enumerate(s[len(s) - n:])]


def mix_into(dst, src, start, gain=1.0):
    k = int(start * SR)
    if len(dst) < k + len(src):
        dst.extend([0.0] * (k + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[k + i] += v * gain


# --- MIDI -------------------------------------------------------------------

TPQ = 480


def vlq(n):
    b = [n & 0x7F]
    n >>= 7
    while n:
        b.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(b))


def write_midi(path, bpm, programs, notes):
    """Format 0 MIDI file. programs: {channel: GM program (0-based)}.
    notes: (start beat, length in beats, channel, key, velocity)."""
    ev = []
    for ch, prog in programs.items():
        ev.append((0, 0, bytes([0xC0 | ch, prog])))
        ev.append((0, 0, bytes([0xB0 | ch, 7, 100])))       # channel volume
        ev.append((0, 0, bytes([0xB0 | ch, 91, 40])))       # some reverb
    for start, length, ch, key, vel in notes:
        on = int(round(start * TPQ))
        off = int(round((start + length) * TPQ))
        ev.append((on, 2, bytes([0x90 | ch, key, vel])))
        ev.append((off, 1, bytes([0x80 | ch, key, 0])))      # offs before ons at one tick
    ev.sort(key=lambda e: (e[0], e[1]))
    tempo = int(60_000_000 / bpm)
    track = bytearray(b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big"))
    now = 0
    for t, _, data in ev:
        track += vlq(t - now) + data
        now = t
    track += vlq(TPQ) + b"\xff\x2f\x00"
    with open(path, "wb") as fh:
        fh.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TPQ))
        fh.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def render_midi(mid, wav, gain="0.5"):
    if not os.path.exists(SOUNDFONT):
        raise SoundError("%s is missing (Debian: fluid-soundfont-gm)" % SOUNDFONT)
    run(["fluidsynth", "-n", "-i", "-q", "-r", str(SR), "-g", gain, "-F", wav, SOUNDFONT, mid])


# GM programs (0-based)
CELESTA, GLOCK, MUSICBOX, VIBES, MARIMBA, XYLO = 8, 9, 10, 11, 12, 13
NYLON, ACOUSTIC_BASS, PIZZ, STEEL_DRUMS, KALIMBA = 24, 32, 45, 114, 108
DRUMS = 9  # channel


# --- effects ----------------------------------------------------------------

def fx_click(tmp, out):
    # a soft, round pop: a quick downward sine blip with a tiny low body
    a, b = os.path.join(tmp, "a.wav"), os.path.join(tmp, "b.wav")
    sox("-n", "-r", SR, a, "synth", "0.07", "sine", "1250-420", "fade", "l", "0.002", "0.07", "0.064")
    sox("-n", "-r", SR, b, "synth", "0.06", "sine", "260-140", "fade", "l", "0.002", "0.06", "0.055")
    sox("-m", "-v", "0.8", a, "-v", "0.5", b, out, "lowpass", "5000", "pad", "0.005", "0.02")


def fx_pop(tmp, out):
    # a bubble pop: a fast upward sine sweep after a tiny click
    a, b = os.path.join(tmp, "a.wav"), os.path.join(tmp, "b.wav")
    sox("-n", "-r", SR, a, "synth", "0.1", "sine", "380-1700", "fade", "l", "0.003", "0.1", "0.09")
    sox("-n", "-r", SR, b, "synth", "0.012", "whitenoise", "highpass", "2000", "fade", "l", "0", "0.012", "0.011")
    dry = os.path.join(tmp, "dry.wav")
    sox("-m", "-v", "0.9", a, "-v", "0.3", b, dry, "pad", "0.003", "0")
    reverb(dry, out, tmp, ("15", "50", "30"), 0.06, 0.04)


def fx_sparkle(tmp, out):
    # rising and falling high bells, like glitter
    freqs = [2093.0, 2637.0, 3136.0, 3520.0, 4186.0, 3136.0, 4699.0, 5274.0]
    s = []
    for i, f in enumerate(freqs):
        mix_into(s, bell(f, 0.45, ((1, 1.0, 9.0), (2.0, 0.2, 16.0))), i * 0.065, 0.55 - i * 0.03)
    raw = os.path.join(tmp, "raw.wav")
    write_wav(raw, [v * 0.5 for v in s])
    reverb(raw, out, tmp, ("40", "50", "70"), 0.25, 0.2)


def fx_whoosh(tmp, out):
    # a band of soft noise sliding up and back down
    # bend starts late (about 40 ms of near silence, then a step): cut that off
    sox("-n", "-r", SR, out, "synth", "0.65", "pinknoise", "bandpass", "700", "1.5q",
        "bend", "0.05,1100,0.3", "0,-500,0.3", "trim", "0.05", "fade", "h", "0.22", "0.6", "0.32",
        "lowpass", "6000")


def fx_brush(tmp, out):
    # soft scrubbing, five strokes a second; a loop of 1.0 s
    raw = os.path.join(tmp, "raw.wav")
    sox("-n", "-r", SR, "-b", "16", raw, "synth", "1.4", "pinknoise", "sinc", "1400-6500", "tremolo", "5", "80", "gain", "-6")
    make_loop(raw, 1.0, 0.3)
    sox(raw, out)


def fx_rub_towel(tmp, out):
    # a soft towel rubbed over skin: dull, warm fabric noise swelling with
    # each stroke, two and a half strokes a second; a loop of 1.2 s
    a, b, raw = (os.path.join(tmp, n) for n in ("a.wav", "b.wav", "raw.wav"))
    sox("-n", "-r", SR, a, "synth", "1.9", "pinknoise", "sinc", "250-2800", "tremolo", "2.5", "75")
    sox("-n", "-r", SR, b, "synth", "1.9", "brownnoise", "highpass", "90", "lowpass", "700",
        "tremolo", "2.5", "60")
    # from the turn of a stroke, where it is quiet: the seam falls there
    sox("-m", "-v", "0.8", a, "-v", "0.45", b, "-b", "16", raw, "lowpass", "3500", "gain", "-6",
        "trim", "0.2")
    make_loop(raw, 1.2, 0.3)
    sox(raw, out)


def fx_rub_ice(tmp, out):
    # an ice cube rubbed on skin: a crisp, bright hiss with little crackles in
    # it, six strokes a second; a loop of 1.0 s
    rng = random.Random(11)
    length = 1.5
    s = [0.0] * int(length * SR)
    t = 0.0
    while t < length - 0.01:
        n = int(rng.uniform(0.002, 0.005) * SR)
        amp = rng.uniform(0.25, 0.6)
        grain = [rng.uniform(-1, 1) * amp * math.exp(-6 * i / n) for i in range(n)]
        mix_into(s, grain, t)
        t += rng.uniform(0.012, 0.045)
    crackle, hiss, raw = (os.path.join(tmp, n) for n in ("crackle.wav", "hiss.wav", "raw.wav"))
    write_wav(crackle, [v * 0.5 for v in s[:int(length * SR)]])
    sox("-n", "-r", SR, hiss, "synth", length, "whitenoise", "sinc", "2500-9000", "tremolo", "6", "70")
    # from a quiet turn between two strokes: the seam falls there
    sox("-m", "-v", "0.6", hiss, "-v", "0.8", crackle, "-b", "16", raw, "highpass", "1800",
        "lowpass", "10000", "gain", "-6", "trim", "0.083")
    make_loop(raw, 1.0, 0.3)
    sox(raw, out)


def fx_spray(tmp, out):
    # a gentle shower: bright hiss over a soft rumble, with a slow sway; a loop of 2.0 s
    a, b, raw = (os.path.join(tmp, n) for n in ("a.wav", "b.wav", "raw.wav"))
    sox("-n", "-r", SR, a, "synth", "2.5", "pinknoise", "sinc", "900-7500",
        "tremolo", "6", "15")
    sox("-n", "-r", SR, b, "synth", "2.5", "brownnoise", "highpass", "120", "lowpass", "900")
    sox("-m", "-v", "0.7", a, "-v", "0.5", b, "-b", "16", raw, "gain", "-6")
    make_loop(raw, 2.0, 0.4)
    sox(raw, out)


def fx_snip(tmp, out):
    # a toy clipper: a crisp tick and a short bright ring, twice
    tick = os.path.join(tmp, "tick.wav")
    sox("-n", "-r", SR, tick, "synth", "0.02", "whitenoise", "highpass", "3000",
        "fade", "l", "0", "0.02", "0.018")
    s = [0.0] * int(0.25 * SR)
    ring = bell(3400.0, 0.12, ((1, 1.0, 45.0), (1.5, 0.5, 60.0)))
    mix_into(s, ring, 0.004, 0.35)
    mix_into(s, ring, 0.09, 0.25)
    r = os.path.join(tmp, "ring.wav")
    write_wav(r, s)
    t2 = os.path.join(tmp, "tick2.wav")
    sox(tick, t2, "pad", "0.086")
    sox("-m", "-v", "0.9", tick, "-v", "0.6", t2, "-v", "1.0", r, out)


def fx_squish(tmp, out):
    # a soft wet squish: a wobbling low sweep and a puff of dull noise
    a, b = os.path.join(tmp, "a.wav"), os.path.join(tmp, "b.wav")
    sox("-n", "-r", SR, a, "synth", "0.32", "sine", "300-110", "sine", "amod", "26",
        "fade", "h", "0.03", "0.32", "0.16")
    sox("-n", "-r", SR, b, "synth", "0.25", "brownnoise", "lowpass", "700",
        "fade", "h", "0.02", "0.25", "0.15")
    sox("-m", "-v", "0.8", a, "-v", "0.6", b, out, "lowpass", "2500", "pad", "0", "0.05")


def fx_pour(tmp, out):
    # lotion poured out: little rising bloops, faster and higher as it fills
    rng = random.Random(7)
    s = [0.0] * int(1.3 * SR)
    t = 0.02
    while t < 1.15:
        f0 = rng.uniform(260, 420) * (1 + t * 0.5)
        dur = rng.uniform(0.025, 0.05)
        n = int(dur * SR)
        ph = 0.0
        blip = []
        for i in range(n):
            x = i / n
            ph += 2 * math.pi * f0 * (1 + 0.7 * x) / SR
            blip.append(math.sin(ph) * math.sin(math.pi * x))
        mix_into(s, blip, t, rng.uniform(0.25, 0.45))
        t += rng.uniform(0.035, 0.07) * (1.1 - t * 0.4)
    raw, bed = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "bed.wav")
    write_wav(raw, s)
    sox("-n", "-r", SR, bed, "synth", "1.3", "brownnoise", "lowpass", "900", "highpass", "150",
        "fade", "h", "0.1", "1.3", "0.3")
    dry = os.path.join(tmp, "dry.wav")
    sox("-m", "-v", "1.0", raw, "-v", "0.12", bed, dry)
    reverb(dry, out, tmp, ("20", "50", "40"), 0.1, 0.25)


def fx_ding(tmp, out):
    # a clear little bell
    s = bell(1318.5, 1.2)
    mix_into(s, bell(1975.5, 1.0), 0.0, 0.25)
    raw = os.path.join(tmp, "raw.wav")
    write_wav(raw, [v * 0.45 for v in s])
    reverb(raw, out, tmp, ("25", "50", "50"), 0.1, 0.3)


def fx_chime(tmp, out):
    # a finished move's little "bling": two high bells a fifth apart, quick
    # and light (not a praise: no tune, a third of a jingle's length)
    s = bell(1760.0, 0.5, ((1, 1.0, 9.0), (2.0, 0.25, 14.0), (3.0, 0.08, 20.0)))
    mix_into(s, bell(2637.0, 0.43, ((1, 1.0, 10.0), (2.0, 0.2, 16.0))), 0.07, 0.8)
    raw = os.path.join(tmp, "raw.wav")
    write_wav(raw, [v * 0.4 for v in fade_tail(s, 0.1)])
    reverb(raw, out, tmp, ("25", "50", "40"), 0.08, 0.12)


def fx_locked(tmp, out):
    # a locked level: two soft wooden knocks, "tok tok", round and low in
    # energy, nothing that buzzes or falls like a failure
    s = []
    knock = [0.0] * int(0.14 * SR)
    for ratio, amp, decay in ((1, 1.0, 30.0), (3.9, 0.25, 60.0)):
        w = 2 * math.pi * 392.0 * ratio / SR
        for i in range(len(knock)):
            t = i / SR
            knock[i] += amp * math.sin(w * i) * math.exp(-t * decay) * min(1.0, t * 600)
    knock = fade_tail(knock, 0.04)
    mix_into(s, knock, 0.0, 0.5)
    mix_into(s, knock, 0.13, 0.4)
    raw = os.path.join(tmp, "raw.wav")
    write_wav(raw, s)
    sox(raw, out, "lowpass", "3000", "pad", "0.005", "0.03")


# --- jingles ----------------------------------------------------------------
# (bpm, {channel: program}, notes as (beat, beats, channel, key, velocity), extra sparkle)

C5, D5, E5, F5, G5, A5, B5 = 72, 74, 76, 77, 79, 81, 83
C6, D6, E6, F6, G6, A6, B6, C7 = 84, 86, 88, 89, 91, 93, 95, 96

JINGLES = {
    # up a major arpeggio, with a soft chord under the top note
    "jingle1": (150, {0: GLOCK, 1: MARIMBA},
                [(0.0, .3, 0, C6, 100), (.25, .3, 0, E6, 100), (.5, .3, 0, G6, 105),
                 (.75, 1.2, 0, C7, 115), (.75, 1.2, 1, C5, 80), (.75, 1.2, 1, E5, 80),
                 (.75, 1.2, 1, G5, 80)], False),
    # ta-da on marimba
    "jingle2": (140, {0: MARIMBA},
                [(0.0, .3, 0, G5, 110), (.33, 1.4, 0, C6, 120), (.33, 1.4, 0, E6, 110),
                 (.33, 1.4, 0, G6, 110), (.45, 1.2, 0, C7, 100)], False),
    # sparkles falling down on celesta, landing on a chord
    "jingle3": (160, {0: CELESTA},
                [(i * 0.2, .4, 0, k, 100) for i, k in enumerate([C7 + 7, C7 + 4, C7, G6, E6])]
                + [(1.1, 1.2, 0, C6, 110), (1.1, 1.2, 0, G6, 100), (1.1, 1.2, 0, E6, 100)], False),
    # a music-box twinkle
    "jingle4": (150, {0: MUSICBOX},
                [(0.0, .5, 0, E6, 110), (.3, .5, 0, G6, 110), (.6, .5, 0, C7, 115),
                 (.9, 1.2, 0, G6, 100), (.9, 1.2, 0, E6 + 12, 110)], True),
    # a quick xylophone run up the scale
    "jingle5": (170, {0: XYLO},
                [(i * 0.16, .3, 0, k, 95 + i * 3) for i, k in enumerate([C6, D6, E6, F6, G6, A6, B6])]
                + [(7 * 0.16, 1.0, 0, C7, 120), (7 * 0.16, 1.0, 0, G6, 100)], False),
    # a vibraphone chord that blooms, with glitter on top
    "jingle6": (130, {0: VIBES},
                [(i * 0.1, 1.8, 0, k, 100) for i, k in enumerate([C5, E5, G5, B5, D6])], True),
    # steel drums skipping up
    "jingle7": (150, {0: STEEL_DRUMS, 1: GLOCK},
                [(0.0, .3, 0, G5, 110), (.25, .3, 0, C6, 110), (.5, .3, 0, E6, 110),
                 (.75, 1.0, 0, G6, 120), (.75, 1.0, 1, G6 + 12, 90), (1.0, .8, 1, C7 + 12, 80)], False),
}


def make_jingle(name, tmp, out):
    bpm, programs, notes, glitter = JINGLES[name]
    mid, wav = os.path.join(tmp, name + ".mid"), os.path.join(tmp, name + ".wav")
    write_midi(mid, bpm, programs, notes)
    render_midi(mid, wav, "0.6")
    mono = os.path.join(tmp, name + ".m.wav")
    # fluidsynth starts right at the first note; cap the length at 1.1 s
    sox(wav, "-b", "16", mono, "remix", "-", "silence", "1", "0.001", "0.1%", "trim", "0", "1.1",
        "fade", "0", "-0", "0.3")
    if glitter:
        s = read_wav(mono)
        n = len(s)
        g = []
        for i, f in enumerate([4186.0, 5274.0, 6272.0, 5274.0]):
            mix_into(g, bell(f, 0.35, ((1, 1.0, 10.0),)), 0.25 + i * 0.08, 0.12)
        mix_into(s, g, 0.0, 1.0)
        write_wav(mono, s[:n])
    sox(mono, out)


# --- praise words -------------------------------------------------------------

# (the word, how festival should say it if not by its own lexicon, a pitch
# lift in cents). Festival's HTS voice says "Wow!" much like "well"; said with
# an open vowel and raised, the way an excited "Wow!" is, it is heard as itself.
# "Awesome!" split "aws-um" keeps its "s" clear at every level (by its own
# lexicon, "ascend" at some) and its peaks lower under the jingle.
PRAISE = [
    ("Great!", None, 0),
    ("Well done!", None, 0),
    ("Super!", None, 0),
    ("Wow!", "((w ao) 1)", 300),
    ("Awesome!", "((ao s) 1) ((ah m) 0)", 0),
    ("Good job!", None, 0),
    ("Yay!", None, 0),
]
VOICE = "voice_cmu_us_slt_arctic_hts"   # Debian: festival, festvox-us-slt-hts


def say(text, wav, lexicon=None):
    """Festival's US English female HTS voice (32 kHz) says text into wav."""
    word = re.sub(r"[^a-z ]", "", text.lower())
    script = "(%s)\n" % VOICE
    if lexicon:
        script += "(lex.add.entry '(\"%s\" nil (%s)))\n" % (word, lexicon)
    script += "(utt.save.wave (SynthText \"%s\") \"%s\" 'riff)\n" % (text, wav)
    scm = wav + ".scm"
    with open(scm, "w") as fh:
        fh.write(script)
    run(["festival", "-b", scm])
    if not os.path.exists(wav):
        raise SoundError("festival wrote nothing (is %s installed?)" % VOICE)


def make_praise(index, tmp, out):
    text, lexicon, lift = PRAISE[index]
    raw = os.path.join(tmp, "say.wav")
    say(text, raw, lexicon)
    # Brightened only a little: 2 dB of presence, no reverb and no pitch shift
    # beyond the word's own (they blur the consonants a child hears: with 3 dB
    # and more treble, "Awesome!" was heard as "ascend" at some levels).
    effects = []
    if lift:
        effects += ["pitch", str(lift)]
    # Festival's own short silences stay: trimmed closer, the word's soft
    # edges went with them ("Awesome!" heard as "ascend" again).
    effects += ["equalizer", "3200", "1.2q", "+2", "pad", "0.02", "0.03"]
    bright = os.path.join(tmp, "bright.wav")
    sox(raw, "-r", SR, bright, *effects)
    sox(bright, out, "fade", "0", "-0", "0.03")   # its own step: sox knows the length now


# --- music ------------------------------------------------------------------

MUSIC_BPM = 100
C_MAJOR, A_MINOR, F_MAJOR, G_MAJOR = (48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62])
E_MINOR, D_MINOR = (40, [55, 59, 64]), (38, [57, 62, 65])

# Five sections of 8 bars (96 s in all), each row one bar of (key or None, eighths).
TUNE = [  # the tune: I-vi-IV-V twice
    [(E5, 2), (G5, 1), (E5, 1), (C5, 2), (D5, 1), (E5, 1)],
    [(A5, 2), (G5, 1), (E5, 1), (C5, 3), (None, 1)],
    [(F5, 2), (A5, 1), (F5, 1), (C5, 2), (D5, 1), (F5, 1)],
    [(G5, 2), (D5, 1), (E5, 1), (G5, 3), (None, 1)],
    [(C6, 2), (G5, 1), (E5, 1), (G5, 2), (E5, 1), (C5, 1)],
    [(A5, 2), (C6, 1), (A5, 1), (E5, 3), (None, 1)],
    [(F5, 1), (E5, 1), (D5, 1), (F5, 1), (A5, 2), (G5, 2)],
    [(D5, 2), (E5, 1), (D5, 1), (B5 - 12, 2), (G5 - 12, 2)],
]
TUNE_CHORDS = [C_MAJOR, A_MINOR, F_MAJOR, G_MAJOR] * 2
BRIDGE = [  # a new tune over IV-V-iii-vi-ii-V-I-I
    [(A5, 2), (C6, 2), (A5, 2), (F5, 2)],
    [(B5, 2), (D6, 2), (B5, 2), (G5, 2)],
    [(G5, 3), (E5, 1), (G5, 2), (B5, 2)],
    [(C6, 4), (A5, 2), (None, 2)],
    [(D6, 2), (C6, 2), (A5, 2), (F5, 2)],
    [(G5, 2), (B5, 2), (D6, 2), (B5, 2)],
    [(C6, 2), (G5, 2), (E5, 2), (G5, 2)],
    [(C6, 6), (None, 2)],
]
BRIDGE_CHORDS = [F_MAJOR, G_MAJOR, E_MINOR, A_MINOR, D_MINOR, G_MAJOR, C_MAJOR, C_MAJOR]
CALM = [  # the quiet part: slow notes on a music box over a pad, no drums
    [(E6, 4), (C6, 4)],
    [(A5, 4), (C6, 4)],
    [(G5, 6), (None, 2)],
    [(D6, 4), (B5, 4)],
    [(C6, 4), (E6, 4)],
    [(F6, 4), (E6, 2), (C6, 2)],
    [(D6, 4), (A5, 4)],
    [(B5, 6), (None, 2)],
]
CALM_CHORDS = [A_MINOR, F_MAJOR, C_MAJOR, G_MAJOR, A_MINOR, F_MAJOR, D_MINOR, G_MAJOR]
MUSIC_BARS = 40
FLUTE, HARP, STRINGS, WARM_PAD = 73, 46, 48, 89


def music_notes():
    """A gentle tune in C, 40 bars in five sections: the tune on marimba with
    nylon guitar; the tune on flute over marimba arpeggios; a bridge on
    vibraphone with harp and strings; a calm part (music box over a warm pad,
    no drums); the tune again, fuller, with glockenspiel answers."""
    mel, acc, bass, glk, pad, mel2, drum = 0, 1, 2, 3, 4, 5, DRUMS
    notes = []

    def melody(bar0, rows, channel, vel, octave=0, legato=0.9):
        for i, row in enumerate(rows):
            b0, t = (bar0 + i) * 4, (bar0 + i) * 4
            for key, eighths in row:
                if key is not None:
                    notes.append((t, eighths * 0.5 * legato, channel, key + octave,
                                  vel + 10 if t == b0 else vel))
                t += eighths * 0.5

    def offbeat_chords(bar0, chords, channel, vel):
        for i, (_, triad) in enumerate(chords):
            for off in (0.5, 1.5, 2.5, 3.5):
                for k in triad:
                    notes.append(((bar0 + i) * 4 + off, 0.35, channel, k, vel))

    def arpeggio(bar0, chords, channel, vel, step=0.5):
        for i, (_, triad) in enumerate(chords):
            keys = triad + [triad[0] + 12, triad[1] + 12, triad[0] + 12]
            for j in range(int(4 / step)):
                notes.append(((bar0 + i) * 4 + j * step, step * 1.8, channel,
                              keys[j % len(keys)], vel))

    def walking_bass(bar0, chords, vel, whole=False):
        for i, (root, _) in enumerate(chords):
            b0 = (bar0 + i) * 4
            if whole:
                notes.append((b0, 3.8, bass, root, vel))
            else:
                notes.append((b0, 1.6, bass, root, vel))
                notes.append((b0 + 2, 1.6, bass, root + 7, vel))

    def sustained(bar0, chords, channel, vel):
        for i, (_, triad) in enumerate(chords):
            for k in triad:
                notes.append(((bar0 + i) * 4, 3.9, channel, k, vel))

    def shaker(bar0, bars, soft=0):
        for b in range(bar0, bar0 + bars):
            for e in range(8):
                notes.append((b * 4 + e * 0.5, 0.2, drum, 82, (38 if e % 2 else 24) - soft))

    def answers(bars):
        for bar in bars:
            for i, k in enumerate([G6, E6, C7]):
                notes.append((bar * 4 + 2 + i * 0.5, 0.5, glk, k, 60))

    # A: the tune
    melody(0, TUNE, mel, 80)
    offbeat_chords(0, TUNE_CHORDS, acc, 52)
    walking_bass(0, TUNE_CHORDS, 78)
    shaker(0, 8)
    answers([3, 7])
    # A2: the tune on flute, marimba arpeggios under it
    melody(8, TUNE, mel2, 74, legato=0.97)
    arpeggio(8, TUNE_CHORDS, mel, 50)
    walking_bass(8, TUNE_CHORDS, 74)
    shaker(8, 8, soft=6)
    # B: the bridge
    melody(16, BRIDGE, glk + 10, 78)          # channel 13: vibraphone
    arpeggio(16, BRIDGE_CHORDS, acc + 10, 46, step=1)   # channel 11: harp
    sustained(16, BRIDGE_CHORDS, pad, 38)
    walking_bass(16, BRIDGE_CHORDS, 72)
    shaker(16, 8, soft=10)
    # C: calm
    melody(24, CALM, mel2 + 10, 70, legato=1.0)         # channel 15: music box
    sustained(24, CALM_CHORDS, pad + 10, 44)            # channel 14: warm pad
    walking_bass(24, CALM_CHORDS, 60, whole=True)
    # A3: the tune again, fuller, and its answers
    melody(32, TUNE, mel, 84)
    melody(32, TUNE, mel2, 56, octave=12, legato=0.97)
    offbeat_chords(32, TUNE_CHORDS, acc, 52)
    walking_bass(32, TUNE_CHORDS, 78)
    shaker(32, 8)
    answers([35, 39])
    programs = {mel: MARIMBA, acc: NYLON, bass: ACOUSTIC_BASS, glk: GLOCK, pad: STRINGS,
                mel2: FLUTE, 13: VIBES, 11: HARP, 14: WARM_PAD, 15: MUSICBOX}
    return programs, notes


def make_music(tmp, out):
    programs, notes = music_notes()
    beats = MUSIC_BARS * 4
    # three times round, then the middle round is cut out: it starts with the
    # tails of the round before it, exactly as the loop does when it wraps
    three = [(s + r * beats, l, c, k, v) for r in range(3) for s, l, c, k, v in notes]
    mid, wav = os.path.join(tmp, "music.mid"), os.path.join(tmp, "music.wav")
    write_midi(mid, MUSIC_BPM, programs, three)
    render_midi(mid, wav, "0.5")
    loop = int(round(beats * 60.0 / MUSIC_BPM * SR))
    sox(wav, out, "trim", "%ds" % loop, "%ds" % loop)


# --- driver -----------------------------------------------------------------

def recipes():
    r = {
        "click": ("ui", fx_click), "pop": ("effect", fx_pop), "sparkle": ("effect", fx_sparkle),
        "whoosh": ("effect", fx_whoosh), "brush": ("loop", fx_brush), "spray": ("loop", fx_spray),
        "snip": ("effect", fx_snip), "squish": ("effect", fx_squish), "pour": ("effect", fx_pour),
        "ding": ("effect", fx_ding), "rub_towel": ("loop", fx_rub_towel), "rub_ice": ("loop", fx_rub_ice),
        "chime": ("chime", fx_chime), "locked": ("ui", fx_locked),
    }
    for name in JINGLES:
        r[name] = ("jingle", lambda tmp, out, n=name: make_jingle(n, tmp, out))
    for i in range(len(PRAISE)):
        r["praise%d" % (i + 1)] = ("voice", lambda tmp, out, i=i: make_praise(i, tmp, out))
    r["music_loop"] = ("music", make_music)
    return r


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("names", nargs="*", help="clips to make again (default: the missing ones)")
    ap.add_argument("--force", action="store_true", help="make every clip again")
    args = ap.parse_args(argv)
    for tool in ("sox", "festival", "fluidsynth"):
        if not shutil.which(tool):
            print("error: %s is not installed (see tools/README.md)" % tool, file=sys.stderr)
            return 1
    table = recipes()
    unknown = [n for n in args.names if n not in table]
    if unknown:
        print("error: no clip named %s; clips: %s" % (", ".join(unknown), " ".join(table)),
              file=sys.stderr)
        return 2
    os.makedirs(OUT, exist_ok=True)
    if args.names:
        todo = args.names
    elif args.force:
        todo = list(table)
    else:
        todo = [n for n in table if not os.path.exists(os.path.join(OUT, n + ".ogg"))]
    failed = 0
    for name in todo:
        group, fn = table[name]
        with tempfile.TemporaryDirectory(prefix="make_sounds.") as tmp:
            src = os.path.join(tmp, "src.wav")
            try:
                fn(tmp, src)
                finish(src, name, group, tmp)
            except SoundError as e:
                failed += 1
                print("error: %s: %s" % (name, e), file=sys.stderr)
    print("%d made, %d failed, %d already there" % (len(todo) - failed, failed, len(table) - len(todo)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
