#!/usr/bin/env python3
"""Synthesises the game's music and sound effects into assets/sounds/.

The effects are WAV files, small enough to be read whole. The music is Ogg
Vorbis, which the game streams rather than holding 30 s of samples in memory;
it is encoded by oggenc (Debian's vorbis-tools). Standard library otherwise.
Every random choice comes from one seeded generator per sound: running it
again writes the same samples (and, with the same oggenc, the same bytes).

    python3 tools/make_sounds.py [output-folder]
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- helpers

def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return [0.0] * seconds(duration)


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    letter, rest = name[0], name[1:]
    offset = steps[letter]
    if rest.startswith("#"):
        offset += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        offset -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((offset + 12 * (octave - 4)) / 12.0)


def mix_into(buf, sig, start, gain=1.0, wrap=False):
    """Adds sig into buf at sample start; with wrap the overhang re-enters at
    the front, which is what keeps a loop seamless."""
    n = len(buf)
    for i, v in enumerate(sig):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def adsr(length, attack, decay, sustain, release):
    """Envelope of `length` samples; times in seconds, release at the end."""
    a, d, r = seconds(attack), seconds(decay), seconds(release)
    env = []
    for i in range(length):
        if i < a:
            e = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i < a + d:
            t = (i - a) / d
            e = 1.0 - (1.0 - sustain) * t
        else:
            e = sustain
        left = length - i
        if left < r:
            e *= 0.5 - 0.5 * math.cos(math.pi * left / r)
        env.append(e)
    return env


def tone(freq, duration, partials, decay_rate=0.0, phase=0.0):
    """Additive tone: partials are (ratio, amplitude, extra decay per second)."""
    n = seconds(duration)
    out = [0.0] * n
    for ratio, amp, extra in partials:
        step = TAU * freq * ratio / RATE
        rate = (decay_rate + extra) / RATE
        p = phase
        for i in range(n):
            out[i] += amp * math.sin(p) * math.exp(-rate * i)
            p += step
    return out


def noise(rng, duration):
    return [rng.uniform(-1.0, 1.0) for _ in range(seconds(duration))]


class Biquad:
    """RBJ cookbook filter, enough for band- and low-passing noise."""

    def __init__(self, kind, freq, q=0.707):
        w = TAU * freq / RATE
        cw, alpha = math.cos(w), math.sin(w) / (2.0 * q)
        if kind == "low":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        elif kind == "high":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        else:  # band, constant peak gain
            b = [alpha, 0.0, -alpha]
        a0 = 1 + alpha
        self.b = [x / a0 for x in b]
        self.a = [-2 * cw / a0, (1 - alpha) / a0]
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def run(self, sig):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        out = []
        for x in sig:
            y = b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
            self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
            out.append(y)
        return out


def shaped(sig, env):
    return [s * e for s, e in zip(sig, env)]


def exp_env(length, rate, attack=0.002):
    a = max(1, seconds(attack))
    return [min(1.0, i / a) * math.exp(-rate * i / RATE) for i in range(length)]


def fade_edges(sig, fade_in=0.003, fade_out=0.03):
    """Raised-cosine edges so an effect starts and stops on silence."""
    n = len(sig)
    fi, fo = min(n, seconds(fade_in)), min(n, seconds(fade_out))
    for i in range(fi):
        sig[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        sig[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    sig[0] = 0.0
    sig[-1] = 0.0
    return sig


def normalise(sig, peak_db):
    peak = max(abs(v) for v in sig) or 1.0
    gain = 10.0 ** (peak_db / 20.0) / peak
    return [v * gain for v in sig]


def write_wav(folder, name, sig, quiet=False):
    path = os.path.join(folder, name + ".wav")
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in sig
    )
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    if not quiet:
        print("%-14s %5.2f s" % (name + ".wav", len(sig) / RATE))
    return path


def write_ogg(folder, name, sig):
    encoder = shutil.which("oggenc")
    if not encoder:
        sys.exit("make_sounds: oggenc not found; apt-get install vorbis-tools")
    with tempfile.TemporaryDirectory() as tmp:
        wav = write_wav(tmp, name, sig, quiet=True)
        path = os.path.join(folder, name + ".ogg")
        # A fixed serial number keeps the stream the same from one run to the next.
        subprocess.run([encoder, "--quiet", "-q", "4", "--serial", "1", "-o", path, wav],
                       check=True)
    stale = os.path.join(folder, name + ".wav")
    if os.path.exists(stale):
        os.remove(stale)
    print("%-14s %5.2f s" % (name + ".ogg", len(sig) / RATE))


# ---------------------------------------------------------------- music

BPM = 64.0
BEAT = 60.0 / BPM
BAR = 4 * BEAT

# A minor, two bars per chord: Am - F - C - G, and G leads home to Am.
CHORDS = [
    ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]),
    ("C3", ["G3", "C4", "E4"]),
    ("G2", ["G3", "B3", "D4"]),
]

# Music-box line: (bar, beat, note, beats held). Pentatonic-leaning, sparse,
# with the last phrase rising back towards the opening E.
MELODY = [
    (0, 0.0, "E5", 1.5), (0, 1.5, "A5", 0.5), (0, 2.0, "C6", 1.0), (0, 3.0, "B5", 1.0),
    (1, 0.0, "A5", 2.0), (1, 2.5, "E5", 0.5), (1, 3.0, "G5", 1.0),
    (2, 0.0, "F5", 1.5), (2, 1.5, "A5", 0.5), (2, 2.0, "C6", 1.0), (2, 3.0, "A5", 1.0),
    (3, 0.0, "G5", 2.0), (3, 2.0, "F5", 1.0), (3, 3.0, "E5", 1.0),
    (4, 0.0, "E5", 1.0), (4, 1.0, "G5", 1.0), (4, 2.0, "C6", 1.5), (4, 3.5, "D6", 0.5),
    (5, 0.0, "E6", 2.0), (5, 2.0, "D6", 1.0), (5, 3.0, "C6", 1.0),
    (6, 0.0, "B5", 1.5), (6, 1.5, "G5", 0.5), (6, 2.0, "D5", 1.0), (6, 3.0, "G5", 1.0),
    (7, 0.0, "B5", 2.0), (7, 2.0, "A5", 0.5), (7, 2.5, "G5", 0.5), (7, 3.0, "D5", 1.0),
]

MUSIC_BOX = [(1.0, 1.0, 0.0), (2.0, 0.28, 2.0), (3.0, 0.08, 4.0), (5.4, 0.05, 9.0)]


def pad_voice(rng, freq, duration):
    """A soft, slightly chorused pad note: three detuned sines per note."""
    n = seconds(duration)
    out = [0.0] * n
    for cents in (-6.0, 0.0, 7.0):
        f = freq * 2.0 ** (cents / 1200.0)
        for ratio, amp in ((1.0, 1.0), (2.0, 0.18), (3.0, 0.05)):
            step = TAU * f * ratio / RATE
            p = rng.uniform(0.0, TAU)
            for i in range(n):
                out[i] += amp * math.sin(p)
                p += step
    # Slow swell so the chord breathes instead of sitting still.
    for i in range(n):
        out[i] *= 0.85 + 0.15 * math.sin(TAU * 0.18 * i / RATE)
    return shaped(out, adsr(n, 1.4, 1.0, 0.8, 2.2))


def music(rng):
    bars = 2 * len(CHORDS)
    length = seconds(bars * BAR)
    pad = [0.0] * length
    low = [0.0] * length
    box = [0.0] * length

    for index, (root, notes) in enumerate(CHORDS):
        start = seconds(index * 2 * BAR)
        hold = 2 * BAR + 1.6  # overlaps the next chord while it swells in
        for name in notes:
            mix_into(pad, pad_voice(rng, note_hz(name), hold), start, 0.22, wrap=True)
        for beat in (0, 4):
            bass = tone(note_hz(root), 3.4, [(1.0, 1.0, 0.0), (2.0, 0.25, 1.5)], 0.9)
            bass = shaped(bass, adsr(len(bass), 0.05, 0.4, 0.7, 1.2))
            mix_into(low, bass, start + seconds(beat * BEAT), 0.5, wrap=True)

    for bar, beat, name, held in MELODY:
        ring = max(1.2, held * BEAT + 0.8)
        note = tone(note_hz(name), ring, MUSIC_BOX, 2.2)
        note = shaped(note, adsr(len(note), 0.004, 0.0, 1.0, 0.3))
        at = seconds((bar * 4 + beat) * BEAT) + rng.randint(-40, 40)
        mix_into(box, note, at % length, 0.55 + rng.uniform(-0.05, 0.05), wrap=True)

    # A dotted-eighth echo on the music box, computed round the loop so the
    # echoes of the last bar fall into the first.
    delay = seconds(0.75 * BEAT)
    echoed = box[:]
    for _ in range(3):
        for i in range(length):
            echoed[i] = box[i] + 0.32 * echoed[(i - delay) % length]

    song = [p + l + e for p, l, e in zip(pad, low, echoed)]
    # Gentle low-pass round the loop (two passes warm up the filter state).
    state = 0.0
    k = 0.35
    for _ in range(2):
        for i in range(length):
            state += k * (song[i] - state)
            song[i] = state
    return start_on_zero_crossing(song)


def start_on_zero_crossing(loop):
    """Rotates the loop to begin at a rising zero crossing near the top, so the
    file starts and ends on silence and the wrap is the original seam-free join."""
    for i in range(1, len(loop)):
        if loop[i - 1] < 0.0 <= loop[i]:
            rotated = loop[i:] + loop[:i]
            rotated[0] = 0.0
            return rotated
    return loop


# ---------------------------------------------------------------- effects

def collect(rng):
    """Two bright bell notes, a rising fifth."""
    out = silence(0.35)
    bell = [(1.0, 1.0, 0.0), (2.0, 0.35, 6.0), (3.01, 0.12, 10.0), (4.2, 0.06, 16.0)]
    mix_into(out, tone(note_hz("E6"), 0.35, bell, 10.0), 0, 0.7)
    mix_into(out, tone(note_hz("B6"), 0.26, bell, 9.0), seconds(0.09), 0.8)
    return fade_edges(out, 0.002, 0.06)


def door(rng):
    """Wooden creak (a stick-slip pulse train through a body resonance) then a
    low thump as the leaf meets the frame."""
    n = seconds(0.5)
    creak = [0.0] * n
    creak_end = seconds(0.32)
    phase = 0.0
    for i in range(creak_end):
        t = i / creak_end
        rate = 38.0 + 55.0 * math.sin(math.pi * t) + rng.uniform(-6.0, 6.0)
        phase += rate / RATE
        if phase >= 1.0:
            phase -= 1.0
            width = seconds(0.004)
            for k in range(width):
                if i + k < n:
                    creak[i + k] += (1.0 - k / width) * rng.uniform(0.6, 1.0)
    body = Biquad("band", 620.0, 4.0).run(creak)
    body2 = Biquad("band", 1150.0, 6.0).run(creak)
    env = adsr(n, 0.04, 0.0, 1.0, 0.0)
    out = [(a + 0.5 * b) * e * (1.0 if i < creak_end else math.exp(-(i - creak_end) / 300.0))
           for i, (a, b, e) in enumerate(zip(body, body2, env))]

    thump_at = seconds(0.3)
    m = n - thump_at
    thump = []
    p = 0.0
    for i in range(m):
        f = 55.0 + 45.0 * math.exp(-i / 600.0)
        p += TAU * f / RATE
        thump.append(math.sin(p) * math.exp(-i / (0.055 * RATE)))
    knock = shaped(Biquad("low", 400.0).run(noise(rng, m / RATE)), exp_env(m, 60.0, 0.001))
    mix_into(out, thump, thump_at, 0.9)
    mix_into(out, knock, thump_at, 0.6)
    return fade_edges(out, 0.01, 0.05)


def fix(rng):
    """A crisp click of a part seating, then the heavier clunk it settles with."""
    out = silence(0.25)
    m = seconds(0.02)
    click = shaped(Biquad("band", 3200.0, 2.0).run(noise(rng, m / RATE)), exp_env(m, 260.0, 0.0005))
    mix_into(out, click, 0, 1.0)
    mix_into(out, tone(2400.0, 0.03, [(1.0, 1.0, 0.0), (1.5, 0.4, 40.0)], 180.0), 0, 0.35)
    clunk_at = seconds(0.055)
    m = seconds(0.19)
    clunk = tone(150.0, m / RATE, [(1.0, 1.0, 0.0), (2.3, 0.35, 25.0), (3.7, 0.15, 40.0)], 28.0)
    thud = shaped(Biquad("low", 700.0).run(noise(rng, m / RATE)), exp_env(m, 70.0, 0.0008))
    mix_into(out, clunk, clunk_at, 0.9)
    mix_into(out, thud, clunk_at, 0.7)
    return fade_edges(out, 0.001, 0.04)


def change(rng):
    """Two small detent ticks of a dial turning one step."""
    out = silence(0.15)
    for at, freq, gain in ((0.0, 2900.0, 1.0), (0.055, 2300.0, 0.7)):
        m = seconds(0.03)
        tick = shaped(Biquad("band", freq, 3.0).run(noise(rng, m / RATE)), exp_env(m, 220.0, 0.0005))
        ring = tone(freq * 0.5, 0.03, [(1.0, 1.0, 0.0)], 150.0)
        mix_into(out, tick, seconds(at), gain)
        mix_into(out, ring, seconds(at), 0.25 * gain)
    return fade_edges(out, 0.001, 0.03)


def puzsound(rng):
    """A soft magical shimmer: a rising sprinkle of high bell partials."""
    n = seconds(0.6)
    out = [0.0] * n
    scale = ["A5", "C6", "E6", "G6", "A6", "C7", "E7"]
    for k in range(14):
        name = scale[min(len(scale) - 1, k // 2 + rng.randint(0, 1))]
        at = seconds(0.03 * k + rng.uniform(0.0, 0.02))
        ring = 0.5 - at / RATE * 0.5
        sparkle = tone(note_hz(name) * rng.uniform(0.997, 1.003), ring,
                       [(1.0, 1.0, 0.0), (2.0, 0.2, 8.0)], 7.0, rng.uniform(0.0, TAU))
        sparkle = shaped(sparkle, adsr(len(sparkle), 0.01, 0.0, 1.0, 0.08))
        mix_into(out, sparkle, at, 0.35 + 0.03 * k)
    air = Biquad("band", 6000.0, 1.2).run(noise(rng, 0.6))
    for i in range(n):
        t = i / n
        out[i] = out[i] * (1.0 + 0.25 * math.sin(TAU * 9.0 * i / RATE)) + 0.08 * air[i] * math.sin(math.pi * t)
    return fade_edges(out, 0.02, 0.18)


def tool(rng):
    """A file rasping in strokes over a faint drill whine."""
    n = seconds(0.8)
    grit = Biquad("band", 2600.0, 1.1).run(noise(rng, 0.8))
    grit = Biquad("high", 900.0).run(grit)
    out = []
    p = 0.0
    for i in range(n):
        t = i / RATE
        # Four strokes, each a quick rise and slower fall, with a fine grain.
        stroke = math.sin(math.pi * ((t * 5.0) % 1.0)) ** 0.7
        grain = 0.7 + 0.3 * math.sin(TAU * 95.0 * t)
        p += TAU * (180.0 + 12.0 * math.sin(TAU * 3.0 * t)) / RATE
        whine = 0.12 * (math.sin(p) + 0.4 * math.sin(2 * p) + 0.2 * math.sin(3 * p))
        out.append(grit[i] * stroke * grain * 2.2 + whine)
    return fade_edges(out, 0.02, 0.12)


def click(rng):
    """A tiny click of a thumb wheel."""
    out = silence(0.08)
    m = seconds(0.012)
    snap = shaped(Biquad("band", 4200.0, 2.5).run(noise(rng, m / RATE)), exp_env(m, 420.0, 0.0003))
    mix_into(out, snap, 0, 1.0)
    mix_into(out, tone(1800.0, 0.05, [(1.0, 1.0, 0.0), (2.7, 0.3, 60.0)], 90.0), 0, 0.3)
    return fade_edges(out, 0.0005, 0.02)


# ---------------------------------------------------------------- main

SOUNDS = [
    ("bg", music, -12.0, write_ogg),
    ("collect", collect, -6.0, write_wav),
    ("door", door, -6.0, write_wav),
    ("fix", fix, -6.0, write_wav),
    ("change", change, -6.0, write_wav),
    ("puzsound", puzsound, -6.0, write_wav),
    ("tool", tool, -6.0, write_wav),
    ("click", click, -6.0, write_wav),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for seed, (name, make, peak_db, write) in enumerate(SOUNDS, start=1):
        rng = random.Random(1000 + seed)
        write(folder, name, normalise(make(rng), peak_db))


if __name__ == "__main__":
    main()
