"""Packs placeholder frames into one sheet and writes the atlas property list."""

from PIL import Image

from . import plist
from .placeholder import draw_placeholder

PADDING = 2
MAX_SIDE = 4096


def _next_power_of_two(value):
    side = 1
    while side < value:
        side *= 2
    return side


def _shelf_pack(sizes, sheet_width):
    """Places (w, h) boxes on shelves, tallest first; returns positions and the used height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    positions = [None] * len(sizes)
    x = y = shelf_height = 0
    for index in order:
        w, h = sizes[index]
        if x + w + PADDING > sheet_width:
            x, y = 0, y + shelf_height + PADDING
            shelf_height = 0
        positions[index] = (x + PADDING, y + PADDING)
        x += w + PADDING
        shelf_height = max(shelf_height, h)
    return positions, y + shelf_height + 2 * PADDING


def pack(sizes):
    """Positions and the power-of-two sheet size: the narrowest square-ish sheet that fits."""
    widest = max(w for w, _ in sizes) + 2 * PADDING
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes)
    width = _next_power_of_two(max(widest, int(area ** 0.5)))
    while True:
        positions, used_height = _shelf_pack(sizes, width)
        height = _next_power_of_two(used_height)
        if height <= width or width >= MAX_SIDE:
            if max(width, height) > MAX_SIDE:
                raise ValueError("frames do not fit a 4096-pixel sheet")
            return positions, (width, height)
        width *= 2


def _rect(x, y, w, h):
    return "{{%d,%d},{%d,%d}}" % (x, y, w, h)


def build(atlas_name, frames, scale, out_dir):
    """Writes <atlas>.plist and its sheet (with "-hd" names at scale 2); returns the file names."""
    suffix = "-hd" if scale == 2 else ""
    sheet_name = f"{atlas_name}{suffix}.png"
    plist_name = f"{atlas_name}{suffix}.plist"
    sizes = [(f.width * scale, f.height * scale) for f in frames]
    positions, (width, height) = pack(sizes)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    entries = {}
    for frame, (x, y), (w, h) in zip(frames, positions, sizes):
        sheet.paste(draw_placeholder(frame.name, frame.width, frame.height, frame.shape, scale),
                    (x, y))
        entries[frame.name] = {
            "frame": _rect(x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceSize": "{%d,%d}" % (w, h),
        }
    sheet.save(f"{out_dir}/{sheet_name}", optimize=True)
    plist.write(f"{out_dir}/{plist_name}", {
        "frames": entries,
        "metadata": {
            "format": 2,
            "textureFileName": sheet_name,
            "size": "{%d,%d}" % (width, height),
        },
    })
    return [plist_name, sheet_name]
