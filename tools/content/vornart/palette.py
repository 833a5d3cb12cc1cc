"""Stable, distinct colours derived from names (no randomness, same on every run)."""

import colorsys
import zlib


def colour_for(name, saturation=0.65, value=0.88):
    """An (r, g, b) colour chosen by the name's CRC-32, spread around the hue circle."""
    digest = zlib.crc32(name.encode("utf-8"))
    hue = (digest % 360) / 360.0
    value_shift = ((digest >> 9) % 5) * 0.03
    r, g, b = colorsys.hsv_to_rgb(hue, saturation, value - value_shift)
    return int(r * 255), int(g * 255), int(b * 255)


def darker(colour, factor=0.55):
    return tuple(int(c * factor) for c in colour)


def lighter(colour, amount=0.5):
    return tuple(int(c + (255 - c) * amount) for c in colour)
