#!/usr/bin/env python3
"""Synthesizes the game's sound effects and music loops into content/Sounds/ (mono, 16-bit, 22050 Hz WAV).

Every sound is made here from oscillators, noise and envelopes: no recorded or third-party audio. The output
is deterministic (fixed noise seed), so running the script again rewrites identical files.

    scripts/make_sounds.py            # writes every sound
    scripts/make_sounds.py --check    # exit 1 when a committed sound is not what the script writes
    scripts/make_sounds.py --list     # prints the sounds it makes
"""

import io
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "content" / "Sounds"


def note(name):
    """Frequency of a note name such as "A4" or "C#5"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semitone + 12 * (int(rest) - 4)) / 12)


def envelope(t, length, attack=0.005, release=0.08):
    """A linear attack and an exponential-looking release over `length` seconds."""
    if t < attack:
        return t / attack
    left = length - t
    if left < release:
        return max(0.0, left / release) ** 2
    return 1.0


def tone(freq, length, shape="sine", volume=0.5, attack=0.005, release=0.08, decay=0.0, glide=0.0):
    """One note: `decay` fades it exponentially (per second), `glide` bends the pitch (octaves per second)."""
    samples = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freq * 2 ** (glide * t)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        else:  # a soft bell: fundamental and two partials
            v = (math.sin(2 * math.pi * p) + 0.4 * math.sin(2 * math.pi * 2.76 * p) +
                 0.2 * math.sin(2 * math.pi * 5.4 * p)) / 1.6
        samples.append(v * volume * envelope(t, length, attack, release) * math.exp(-decay * t))
    return samples


def noise(length, volume=0.4, smooth=0.6, attack=0.005, release=0.1, decay=0.0, sweep=0.0, seed=1):
    """Filtered noise; `smooth` is a one-pole low pass (0 bright .. 0.98 dull), `sweep` moves it per second."""
    rng = random.Random(seed)
    samples = []
    last = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        k = min(0.99, max(0.0, smooth + sweep * t))
        last = k * last + (1 - k) * rng.uniform(-1, 1)
        samples.append(last * volume * envelope(t, length, attack, release) * math.exp(-decay * t))
    return samples


def mix(*parts):
    """Sums (offset seconds, samples) pairs."""
    end = max(int(offset * RATE) + len(s) for offset, s in parts)
    out = [0.0] * end
    for offset, s in parts:
        start = int(offset * RATE)
        for i, v in enumerate(s):
            out[start + i] += v
    return out


def sequence(notes, step, shape="triangle", volume=0.3, hold=0.9, **kwargs):
    """A melody: notes (names, or None for a rest) one `step` apart, each `hold` of a step long."""
    parts = []
    for i, n in enumerate(notes):
        if n is not None:
            parts.append((i * step, tone(note(n), step * hold, shape, volume, **kwargs)))
    return mix(*parts)


def loop(bars, repeat=1):
    """A music loop: the bars joined, played `repeat` times; its ends meet without a click."""
    one = []
    for bar in bars:
        one += bar
    return one * repeat


def chords(progression, beat, beats_per_chord, volume=0.12):
    """Soft pad chords, one per `beats_per_chord` beats."""
    parts = []
    for i, chord in enumerate(progression):
        length = beat * beats_per_chord
        for n in chord:
            parts.append((i * length, tone(note(n), length, "sine", volume, attack=0.05, release=0.2)))
    return mix(*parts)


def music(melody, harmony, bass, step, length):
    """Melody, pad and bass laid over each other, cut to `length` seconds."""
    total = mix((0, melody), (0, harmony), (0, bass))
    n = int(length * RATE)
    return (total + [0.0] * n)[:n]


# ===== the sounds =====

def furniture_add():
    sparkle = sequence(["C5", "E5", "G5", "C6", "E6"], 0.07, "bell", 0.35, hold=2.5, decay=6)
    return mix((0, noise(0.25, 0.2, 0.8, release=0.2, sweep=-1.5)), (0.05, sparkle))


def furniture_delete():
    return mix((0, noise(0.45, 0.3, 0.5, release=0.3, sweep=1.0)),
               (0, tone(note("G4"), 0.4, "triangle", 0.25, glide=-2.0, release=0.2)))


def makeup_done():
    return mix((0, tone(note("E5"), 0.6, "bell", 0.4, decay=5)), (0.12, tone(note("B5"), 0.7, "bell", 0.35, decay=5)))


def brush():
    return noise(0.35, 0.25, 0.85, attack=0.08, release=0.2, seed=7)


def brush_start():
    return tone(note("A5"), 0.08, "sine", 0.3, release=0.05)


def brush_end():
    return tone(note("E5"), 0.1, "sine", 0.3, release=0.07)


def confirm():
    return sequence(["G5", "D6"], 0.08, "triangle", 0.35, hold=1.2, decay=8)


def star_fly():
    return mix((0, tone(note("C6"), 0.35, "sine", 0.25, glide=1.5, release=0.15)),
               (0, noise(0.3, 0.08, 0.3, release=0.2, seed=3)))


def click():
    return tone(note("D6"), 0.05, "square", 0.2, release=0.03)


def point():
    return sequence(["A5", "E6"], 0.06, "sine", 0.3, hold=1.5, decay=10)


def coin():
    return sequence(["B5", "E6"], 0.06, "bell", 0.35, hold=3, decay=9)


def collect():
    return tone(note("G6"), 0.18, "bell", 0.3, decay=14)


def pop():
    return mix((0, tone(note("C5"), 0.09, "sine", 0.4, glide=2.0, release=0.05)),
               (0, noise(0.05, 0.15, 0.2, seed=11)))


def crack():
    return noise(0.25, 0.4, 0.3, release=0.2, decay=10, seed=5)


def boom():
    return mix((0, noise(0.6, 0.5, 0.9, release=0.4, decay=5, seed=9)),
               (0, tone(note("A2"), 0.5, "sine", 0.5, glide=-1.0, decay=6)))


def zap():
    return mix((0, tone(note("A4"), 0.3, "square", 0.2, glide=3.0, release=0.1)),
               (0, noise(0.3, 0.1, 0.1, decay=8, seed=13)))


def shimmer():
    return sequence(["C5", "E5", "G5", "B5", "D6", "G6"], 0.05, "bell", 0.25, hold=3, decay=6)


def whoosh():
    return noise(0.5, 0.35, 0.95, attack=0.15, release=0.25, sweep=-1.2, seed=17)


def success():
    return sequence(["C5", "E5", "G5", "C6", None, "G5", "C6"], 0.11, "triangle", 0.35, hold=1.4, release=0.1)


def fail():
    return sequence(["G4", "F4", "E4", "C4"], 0.18, "triangle", 0.3, hold=1.1, release=0.12)


def jingle_start():
    return mix((0, sequence(["G4", "C5", "E5", "G5", "C6"], 0.12, "triangle", 0.3, hold=1.2)),
               (0, chords([["C4", "G4"]], 0.6, 1, 0.1)))


def jingle_end():
    return mix((0, sequence(["C6", "G5", "E5", "C5", None, "C5"], 0.12, "triangle", 0.3, hold=1.3)),
               (0, chords([["F3", "C4"], ["C3", "G3"]], 0.36, 1, 0.1)))


def plot_music():
    step = 0.3
    melody = sequence(["E5", None, "G5", "A5", "G5", None, "E5", "D5",
                       "C5", None, "D5", "E5", "D5", None, "C5", None], step, "triangle", 0.18, hold=1.6,
                      release=0.15)
    harmony = chords([["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]], step, 4)
    bass = sequence(["C3", None, None, None, "A2", None, None, None, "F2", None, None, None, "G2"], step,
                    "sine", 0.25, hold=3.5)
    return music(melody, harmony, bass, step, 16 * step)


def match3_music():
    step = 0.2
    melody = sequence(["A4", "C5", "E5", "C5", "D5", None, "B4", None,
                       "C5", "E5", "G5", "E5", "F5", "E5", "D5", None] * 2, step, "square", 0.1, hold=0.8)
    harmony = chords([["A3", "C4", "E4"], ["G3", "B3", "D4"], ["F3", "A3", "C4"], ["E3", "G3", "B3"]] * 2, step, 4)
    bass = sequence(["A2", None, "A2", None, "G2", None, "G2", None,
                     "F2", None, "F2", None, "E2", None, "E2", None] * 2, step, "triangle", 0.25, hold=0.9)
    return music(melody, harmony, bass, step, 32 * step)


SOUNDS = {
    "SE_Furniture_Add": furniture_add,
    "SE_Furniture_Delete": furniture_delete,
    "SE_MakeUp_Done": makeup_done,
    "SE_Brush": brush,
    "SE_Brush_Start": brush_start,
    "SE_Brush_End": brush_end,
    "SE_Confirm": confirm,
    "SE_Star_Fly": star_fly,
    "SE_Click": click,
    "SE_Point": point,
    "SE_Coin": coin,
    "SE_Collect": collect,
    "SE_Pop": pop,
    "SE_Crack": crack,
    "SE_Boom": boom,
    "SE_Zap": zap,
    "SE_Shimmer": shimmer,
    "SE_Whoosh": whoosh,
    "SE_Success": success,
    "SE_Fail": fail,
    "BGM_PV_Start": jingle_start,
    "BGM_PV_End": jingle_end,
    "BGM_Plot_1": plot_music,
    "BGM_Match3": match3_music,
}


def encode(samples):
    """The WAV file's bytes, normalized to 90 % of full scale."""
    peak = max(1e-9, max(abs(v) for v in samples))
    gain = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * gain)) * 32767)) for v in samples)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return buffer.getvalue()


def main():
    args = sys.argv[1:]
    if "--list" in args:
        print("\n".join(SOUNDS))
        return 0
    if "--check" in args:
        stale = [name for name, make in SOUNDS.items()
                 if not (OUT / (name + ".wav")).is_file() or (OUT / (name + ".wav")).read_bytes() != encode(make())]
        for name in stale:
            print(f"content/Sounds/{name}.wav is not what scripts/make_sounds.py writes")
        return 1 if stale else 0
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        (OUT / (name + ".wav")).write_bytes(encode(make()))
        print(f"{name}.wav")
    return 0


if __name__ == "__main__":
    sys.exit(main())
