"""Music loops (.mp3): a few seconds of a simple tune per name, encoded with lame."""

import math
import os
import subprocess
import tempfile

from .sounds import RATE, write_wav

# name: (tempo in beats per minute, root frequency in Hz, scale steps in semitones)
TUNES = {
    "vorn-title": (120, 262, (0, 4, 7, 12, 7, 4, 0, 7)),
    "music-title": (110, 294, (0, 3, 7, 10, 7, 3, 0, 5)),
    "bluegrass1": (150, 330, (0, 2, 4, 7, 9, 7, 4, 2)),
    "forestSFX": (90, 220, (0, 7, 5, 3, 0, 3, 5, 7)),
    "music-world2-1": (130, 247, (0, 5, 7, 12, 10, 7, 5, 3)),
    "music-world3-1": (100, 196, (0, 3, 5, 6, 7, 6, 5, 3)),
    "music-world4-1": (140, 277, (0, 4, 5, 7, 11, 7, 5, 4)),
    "music-world5-1": (160, 311, (0, 7, 12, 7, 3, 7, 10, 7)),
}
SECONDS = 4.0


def _tune(tempo, root, steps):
    beat = 60.0 / tempo / 2
    count = int(SECONDS * RATE)
    samples = []
    for i in range(count):
        t = i / RATE
        note = int(t / beat)
        local = (t - note * beat) / beat
        f = root * 2 ** (steps[note % len(steps)] / 12.0)
        bass = root / 2 * 2 ** (steps[(note // 4) * 4 % len(steps)] / 12.0)
        v = math.sin(2 * math.pi * f * t) * 0.35 * (1 - local * 0.7)
        v += math.sin(2 * math.pi * bass * t) * 0.25
        samples.append(v)
    return samples


def build(name, out_dir):
    tempo, root, steps = TUNES[name]
    with tempfile.TemporaryDirectory() as scratch:
        wav_path = os.path.join(scratch, name + ".wav")
        write_wav(wav_path, _tune(tempo, root, steps))
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "48", wav_path,
                        os.path.join(out_dir, name + ".mp3")], check=True)
    return [name + ".mp3"]


def jobs():
    return [(build, name) for name in TUNES]
