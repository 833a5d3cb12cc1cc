"""Short synthesised sound effects: 22050 Hz, mono, 16-bit .wav, one recipe per name."""

import array
import math
import random
import wave

RATE = 22050

# name: (recipe, base frequency in Hz, seconds)
EFFECTS = {
    "pickup_coin": ("beeps", 1320, 0.15),
    "teleport2": ("sweep_up", 300, 0.6),
    "kabloom": ("boom", 60, 1.0),
    "whoosh": ("noise_sweep", 800, 0.5),
    "fanfare": ("arpeggio", 523, 1.0),
    "reward": ("arpeggio", 660, 0.6),
    "splat": ("noise_burst", 200, 0.2),
    "splash": ("noise_burst", 900, 0.5),
    "rolling": ("engine", 40, 1.0),
    "rocket": ("noise_sweep", 300, 0.8),
    "fireworks": ("crackle", 0, 1.2),
    "airhorn": ("horn", 440, 0.8),
    "feet": ("thumps", 90, 0.3),
    "ouch1": ("sweep_down", 700, 0.3),
    "ouch2": ("sweep_down", 620, 0.3),
    "ouch3": ("sweep_down", 540, 0.3),
    "ouch4": ("sweep_down", 480, 0.3),
    "ouch5": ("sweep_down", 420, 0.3),
    "ouch6": ("sweep_down", 360, 0.3),
    "cash": ("beeps", 1760, 0.4),
    "trick": ("arpeggio", 880, 0.4),
    "whip": ("noise_sweep", 2500, 0.2),
    "cashwin": ("arpeggio", 784, 0.8),
    "deflect": ("ping", 1500, 0.3),
    "fuse": ("hiss", 0, 1.0),
    "mine": ("beeps", 990, 0.3),
    "nuke": ("boom", 35, 1.5),
    "explosion": ("boom", 80, 0.9),
    "missle": ("noise_sweep", 500, 0.6),
    "idlenew": ("engine", 60, 1.0),
    "idle": ("engine", 55, 1.0),
    "rev": ("engine", 110, 1.0),
    "pop": ("ping", 600, 0.1),
    "truckbeep": ("beeps", 1100, 0.6),
    "misslebeep": ("beeps", 2000, 0.2),
    "misslealert": ("alarm", 900, 0.8),
    "crowd": ("crowd", 0, 1.5),
    "snd-tap-button": ("click", 2000, 0.05),
    "arm": ("sweep_up", 150, 0.4),
    "fix": ("ratchet", 0, 0.5),
}


def _envelope(i, count, attack=0.01, release=0.08):
    t = i / RATE
    total = count / RATE
    gain = min(1.0, t / attack) if attack > 0 else 1.0
    return gain * min(1.0, max(0.0, (total - t) / release))


def _samples(recipe, freq, seconds, rng):
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        k = i / count
        if recipe == "beeps":
            on = int(k * 4) % 2 == 0
            v = (1.0 if math.sin(2 * math.pi * freq * t) > 0 else -1.0) * 0.5 if on else 0.0
        elif recipe in ("sweep_up", "sweep_down"):
            f = freq * (1 + 2 * k) if recipe == "sweep_up" else freq * (1 - 0.6 * k)
            phase += 2 * math.pi * f / RATE
            v = math.sin(phase) * 0.7
        elif recipe == "arpeggio":
            step = min(3, int(k * 4))
            f = freq * (1.0, 1.26, 1.5, 2.0)[step]
            v = math.sin(2 * math.pi * f * t) * 0.6 * (1 - (k * 4 - step) * 0.5)
        elif recipe == "boom":
            v = (rng.uniform(-1, 1) * 0.6 + math.sin(2 * math.pi * freq * t) * 0.6) * (1 - k) ** 2
        elif recipe in ("noise_burst", "noise_sweep"):
            noise = rng.uniform(-1, 1)
            f = freq * (1 + k) if recipe == "noise_sweep" else freq
            v = (noise * 0.5 + math.sin(2 * math.pi * f * t) * 0.2) * (1 - k)
        elif recipe == "crackle":
            v = rng.uniform(-1, 1) * (0.9 if rng.random() < 0.02 else 0.1)
        elif recipe == "horn":
            v = sum(math.sin(2 * math.pi * freq * h * t) / h for h in (1, 2, 3)) * 0.4
        elif recipe == "thumps":
            local = (k * 2) % 1.0
            v = math.sin(2 * math.pi * freq * t) * max(0.0, 1 - local * 4) * 0.9
        elif recipe == "ping":
            v = math.sin(2 * math.pi * freq * t) * math.exp(-8 * k) * 0.8
        elif recipe == "hiss":
            v = rng.uniform(-1, 1) * 0.25
        elif recipe == "engine":
            wobble = 1 + 0.05 * math.sin(2 * math.pi * 6 * t)
            phase += freq * wobble / RATE
            v = ((phase % 1.0) * 2 - 1) * 0.5
        elif recipe == "alarm":
            f = freq if int(k * 6) % 2 == 0 else freq * 1.33
            v = math.sin(2 * math.pi * f * t) * 0.6
        elif recipe == "crowd":
            v = rng.uniform(-1, 1) * (0.3 + 0.15 * math.sin(2 * math.pi * 3 * t))
        elif recipe == "click":
            v = math.sin(2 * math.pi * freq * t) * (1 - k)
        elif recipe == "ratchet":
            v = rng.uniform(-1, 1) * (0.8 if (i % (RATE // 12)) < 200 else 0.0)
        else:
            raise ValueError(f"unknown sound recipe {recipe}")
        out.append(v * _envelope(i, count))
    return out


def write_wav(path, samples):
    pcm = array.array("h", (int(max(-1.0, min(1.0, s)) * 32000) for s in samples))
    if pcm.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    if array.array("h", [1]).tobytes()[0] != 1:
        pcm.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


def build(name, out_dir):
    recipe, freq, seconds = EFFECTS[name]
    rng = random.Random(name)
    write_wav(f"{out_dir}/{name}.wav", _samples(recipe, freq, seconds, rng))
    return [f"{name}.wav"]


def jobs():
    return [(build, name) for name in EFFECTS]
