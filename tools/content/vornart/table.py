"""Reads frames.txt: the placeholder frames, their sizes, shapes and atlases."""

import re
from dataclasses import dataclass

ATLAS_KEYS = {
    "V": "vornsprites",
    "M": "vorn-main",
    "T": "main-menu",
    "S": "sprites",
    "F": "flindersprites",
    "C": "cutscene",
}

SHAPES = {"box", "round", "car", "wheel", "torso", "blank", "bar", "glow", "ring", "flag",
          "arrow", "arrowdown", "star"}


@dataclass(frozen=True)
class Frame:
    name: str
    width: int
    height: int
    shape: str
    atlases: tuple


def _numbers(text):
    """'1-19' -> 1..19, '10-50/2' -> 10, 12, .., 50, '2,4,6' -> 2, 4, 6."""
    result = []
    for part in text.split(","):
        step = 1
        if "/" in part:
            part, step_text = part.split("/")
            step = int(step_text)
        if "-" in part:
            low, high = (int(v) for v in part.split("-"))
            result.extend(range(low, high + 1, step))
        else:
            result.append(int(part))
    return result


def _expand(pattern):
    numbered = re.fullmatch(r"(.+%d.*?)\[([0-9,/-]+)\]", pattern)
    if numbered:
        return [numbered.group(1) % n for n in _numbers(numbered.group(2))]
    variants = re.fullmatch(r"(.+)\.png\{([0-9,-]+)\}", pattern)
    if variants:
        stem = variants.group(1)
        return [stem + ".png"] + [f"{stem}-{v}.png" for v in _numbers(variants.group(2))]
    return [pattern]


def read_frames(path):
    """Every frame of the table, in file order; raises ValueError on a malformed line.

    A name appears at most once per atlas; two atlases may draw it differently.
    """
    frames = []
    seen = set()
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split()
            if len(fields) != 5:
                raise ValueError(f"{path}:{number}: expected 5 fields, got {len(fields)}")
            pattern, width, height, shape, atlas_keys = fields
            if shape not in SHAPES:
                raise ValueError(f"{path}:{number}: unknown shape {shape}")
            atlases = tuple(ATLAS_KEYS[key] for key in atlas_keys.split(","))
            for name in _expand(pattern):
                for atlas in atlases:
                    if (name, atlas) in seen:
                        raise ValueError(f"{path}:{number}: frame {name} listed twice in {atlas}")
                    seen.add((name, atlas))
                frames.append(Frame(name, int(width), int(height), shape, atlases))
    return frames


def frames_by_atlas(frames):
    """Atlas name -> its frames, atlases in the order of ATLAS_KEYS."""
    grouped = {name: [] for name in ATLAS_KEYS.values()}
    for frame in frames:
        for atlas in frame.atlases:
            grouped[atlas].append(frame)
    return grouped
