#!/usr/bin/env python3
"""Writes the game's short synthesised interface and battle sounds and menu tune as WAV files.

Every sound is a few lines below: notes of simple waves with an attack/decay envelope, so the
output is the same on every run. Run from the repository root:
    python3 tools/sounds/make_sounds.py [content/Sounds]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(i, n, attack=0.005, release=0.6):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    rest = max(0.0, (n - i) / RATE)
    r = min(1.0, rest / (release * n / RATE)) if release > 0 else 1.0
    return a * r


def tone(freq, seconds, wave_kind="sine", volume=0.5, slide=0.0, release=0.6):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq + slide * i / max(1, n)
        phase += 2 * math.pi * f / RATE
        if wave_kind == "sine":
            v = math.sin(phase)
        elif wave_kind == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        elif wave_kind == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            raise ValueError(wave_kind)
        out.append(v * volume * envelope(i, n, release=release))
    return out


def noise(seconds, volume=0.3, seed=1):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        last = 0.7 * last + 0.3 * rng.uniform(-1, 1)  # a little low-passed
        out.append(last * volume * envelope(i, n, attack=0.02, release=0.8))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def menu_tune():
    # A light tune in C major: melody over a plucked bass, eight bars of two beats.
    beat = 0.3
    melody = [72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 72]
    bass = [48, 48, 53, 53, 48, 48, 55, 55]
    hz = lambda m: 440.0 * 2 ** ((m - 69) / 12)
    lead = seq(*[tone(hz(m), beat, "triangle", 0.28, release=0.5) for m in melody])
    low = seq(*[tone(hz(m), beat * 2, "sine", 0.3, release=0.9) for m in bass])
    return mix(lead, low)


def battle_tune():
    # A driving tune in A minor: a marching bass under a square-wave lead, sixteen beats, looped.
    beat = 0.22
    melody = [69, 72, 76, 72, 74, 77, 81, 77, 76, 72, 69, 72, 71, 74, 76, 80]
    bass = [45, 45, 45, 45, 50, 50, 50, 50, 48, 48, 48, 48, 52, 52, 52, 52]
    hz = lambda m: 440.0 * 2 ** ((m - 69) / 12)
    lead = seq(*[tone(hz(m), beat, "square", 0.12, release=0.4) for m in melody])
    low = seq(*[tone(hz(m), beat, "triangle", 0.32, release=0.3) for m in bass])
    drum = seq(*[mix(noise(0.06, 0.18, seed=30 + i), silence(beat)) for i in range(16)])
    return mix(lead, low, drum)


# Battle sounds repeat often and overlap: they are short and quieter than the interface's.
BATTLE = {
    "cannon": lambda: mix(noise(0.25, 0.45, seed=10), tone(90, 0.25, "sine", 0.55, slide=-50)),
    "stone_shot": lambda: tone(700, 0.04, "square", 0.1, slide=-300),
    "plane_hit": lambda: mix(tone(1500, 0.08, "square", 0.16, slide=-600), noise(0.08, 0.3, seed=11)),
    "plane_fall": lambda: tone(900, 1.2, "triangle", 0.3, slide=-700),
    "crash": lambda: mix(noise(0.9, 0.7, seed=12), tone(60, 0.9, "sine", 0.6, slide=-30)),
    "ground_bump": lambda: tone(120, 0.12, "sine", 0.55, slide=-60),
    "fault": lambda: seq(tone(880, 0.1, "square", 0.22), silence(0.04), tone(660, 0.1, "square", 0.22), silence(0.04),
                         tone(880, 0.1, "square", 0.22)),
    "buff": lambda: seq(*[tone(f, 0.06, "sine", 0.3) for f in (784, 988, 1175, 1568)]),
    "shell_whistle": lambda: tone(1400, 0.6, "sine", 0.14, slide=-800),
    "explosion": lambda: mix(noise(0.5, 0.55, seed=13), tone(70, 0.5, "sine", 0.45, slide=-40)),
    "stone_hit": lambda: mix(noise(0.05, 0.25, seed=14), tone(400, 0.05, "square", 0.1, slide=-200)),
    "arrow_hit": lambda: mix(tone(260, 0.07, "triangle", 0.35, slide=-120), noise(0.04, 0.18, seed=15)),
    "bow": lambda: tone(330, 0.15, "triangle", 0.25, slide=-80),
    "blade_hit": lambda: mix(tone(2200, 0.1, "square", 0.08, slide=-400), tone(1700, 0.12, "sine", 0.16),
                             noise(0.06, 0.2, seed=16)),
    "shout": lambda: seq(tone(220, 0.08, "square", 0.2, slide=60), tone(280, 0.14, "square", 0.2, slide=-40)),
    "charge": lambda: seq(tone(392, 0.12, "square", 0.2), tone(523, 0.25, "square", 0.2)),
    "club_swing": lambda: mix(noise(0.18, 0.3, seed=17), tone(150, 0.18, "sine", 0.2, slide=120)),
    "ogre_slam": lambda: mix(tone(55, 0.4, "sine", 0.6, slide=-20), noise(0.35, 0.45, seed=18)),
    "javelin": lambda: mix(noise(0.2, 0.25, seed=19), tone(600, 0.2, "sine", 0.08, slide=-300)),
    "chant": lambda: mix(tone(330, 0.6, "sine", 0.16, slide=40), tone(495, 0.6, "sine", 0.12, slide=60),
                         tone(660, 0.6, "triangle", 0.06)),
    "unit_dead": lambda: seq(tone(300, 0.1, "square", 0.16, slide=-100), tone(180, 0.2, "square", 0.16, slide=-100)),
    "unit_hurt": lambda: tone(240, 0.06, "square", 0.08, slide=-80),
    "bolt_hit": lambda: mix(noise(0.15, 0.3, seed=20), tone(900, 0.15, "sine", 0.16, slide=-600)),
}


SOUNDS = {
    # Interface sounds, in the order of the menu's sound list.
    "UI/click.wav": lambda: tone(1200, 0.05, "sine", 0.6, slide=-300),
    "UI/purchase.wav": lambda: seq(tone(880, 0.08, "triangle", 0.5), tone(1320, 0.16, "triangle", 0.5)),
    "UI/open.wav": lambda: mix(noise(0.15, 0.25, seed=2), tone(500, 0.15, "sine", 0.2, slide=500)),
    "UI/close.wav": lambda: tone(900, 0.1, "sine", 0.5, slide=-500),
    "UI/upgrade.wav": lambda: seq(*[tone(f, 0.07, "square", 0.25) for f in (523, 659, 784, 1047)]),
    "UI/error.wav": lambda: seq(tone(220, 0.09, "square", 0.3), silence(0.03), tone(180, 0.12, "square", 0.3)),
    "UI/coin.wav": lambda: mix(tone(1800, 0.12, "sine", 0.4), tone(2400, 0.12, "sine", 0.25)),
    "UI/drop.wav": lambda: tone(160, 0.12, "sine", 0.7, slide=-90),
    # Battle sounds: a crate's chute opening and its taking, a pick-up banked, a balloon bursting.
    "Battle/chute_open.wav": lambda: mix(noise(0.25, 0.3, seed=3), tone(300, 0.25, "sine", 0.2, slide=400)),
    "Battle/crate_absorb.wav": lambda: seq(*[tone(f, 0.06, "triangle", 0.4) for f in (660, 880, 1100)],
                                          tone(1320, 0.18, "triangle", 0.4)),
    "Battle/pickup.wav": lambda: seq(tone(520, 0.06, "square", 0.25), tone(1040, 0.14, "square", 0.25, slide=200)),
    "Battle/balloon_pop.wav": lambda: mix(noise(0.12, 0.6, seed=4), tone(700, 0.3, "sine", 0.3, slide=-550)),
    "Music/menu.wav": menu_tune,
    "Music/battle.wav": battle_tune,
    **{f"Battle/{name}.wav": make for name, make in BATTLE.items()},
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join("content", "Sounds")
    for name, make in SOUNDS.items():
        write(os.path.join(root, name), make())
        print("wrote", os.path.join(root, name))


if __name__ == "__main__":
    main()
