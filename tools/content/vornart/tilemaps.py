"""Orthogonal tile maps (.tmx) with their tileset images for the race backgrounds.

Every map is 40 x 10 tiles of 32 pixels (1280 x 320), wide enough to scroll behind a
480 x 320 screen at the slow parallax ratios of the race. Sky maps are opaque; hills,
buildings and water leave their top transparent (tile 0).
"""

import base64
import math
import struct
import zlib

from PIL import Image, ImageDraw

from .palette import colour_for, darker, lighter
from .placeholder import font

TILE = 32
COLUMNS = 40
ROWS = 10
TILESET_COLUMNS = 4
TILESET_ROWS = 4

# map name, kind, colour seed
MAPS = [
    ("ss-sky", "sky"), ("sky-w2", "sky"), ("sky-w3", "sky"), ("sky-w4", "sky"),
    ("nightsky", "night"),
    ("ss-hillsbg", "hills"), ("ss-hills", "hills"),
    ("hillsbg-w2", "hills"), ("hillsbg-w3", "hills"), ("hillsbg-w4", "hills"),
    ("hills-w2", "hills"), ("hills-w3", "hills"), ("hills-w4", "hills"),
    ("flinder-bldgs", "buildings"), ("flinder-bldgs2", "buildings"),
    ("flinder-ocean", "water"), ("duskwater", "water"),
]


def _blend(a, b, t):
    return tuple(int(x + (y - x) * t) for x, y in zip(a, b))


# Sky colours (top, horizon) by map, so each world's sky reads at a glance.
SKY_COLOURS = {
    "ss-sky": ((40, 110, 200), (190, 225, 250)),
    "sky-w2": ((20, 120, 140), (200, 240, 220)),
    "sky-w3": ((120, 50, 90), (250, 170, 90)),
    "sky-w4": ((60, 40, 120), (220, 160, 220)),
    "nightsky": ((8, 10, 40), (40, 30, 90)),
}


def _draw_tile(index, kind, top, bottom, name):
    """One 32 x 32 tile, drawn on its own so nothing bleeds into its neighbours."""
    tile = Image.new("RGBA", (TILE, TILE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(tile)
    if index < 10:
        for y in range(TILE):
            shade = _blend(top, bottom, (index * TILE + y) / (10 * TILE))
            draw.line((0, y, TILE - 1, y), fill=shade + (255,))
        if kind == "buildings" and index % 2 == 1:
            for wx in (6, 20):
                draw.rectangle((wx, 8, wx + 6, 16), fill=(250, 230, 120, 255))
    elif index == 10:
        # rounded top of a hill, a roof or a wave crest
        draw.pieslice((-4, 4, TILE + 3, 2 * TILE), 180, 360, fill=top + (255,))
        draw.rectangle((0, TILE - 4, TILE - 1, TILE - 1), fill=top + (255,))
    elif index == 11:
        # a cloud or a star, on transparent
        if kind == "night":
            draw.ellipse((14, 14, 17, 17), fill=(255, 255, 230, 255))
        else:
            for cx, cy, r in ((10, 18, 7), (17, 14, 9), (24, 19, 6)):
                draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 255, 255, 200))
    elif index == 15:
        draw.text((1, 10), name[:6], font=font(8), fill=(255, 255, 255, 255))
    return tile


def _tileset(name, kind):
    """16 tiles: 1-10 the sky bands (or the scenery's fill shades), 11-12 surface pieces."""
    image = Image.new("RGBA", (TILE * TILESET_COLUMNS, TILE * TILESET_ROWS), (0, 0, 0, 0))
    colour = colour_for(name)
    if name in SKY_COLOURS:
        top, bottom = SKY_COLOURS[name]
    else:
        top, bottom = lighter(colour, 0.1), darker(colour, 0.6)
    for index in range(TILESET_COLUMNS * TILESET_ROWS):
        image.paste(_draw_tile(index, kind, top, bottom, name),
                    ((index % TILESET_COLUMNS) * TILE, (index // TILESET_COLUMNS) * TILE))
    return image


def _surface_height(column, seed, kind):
    """Rows of scenery in this column (0..ROWS)."""
    phase = (zlib.crc32(seed.encode()) % 628) / 100.0
    if kind == "water":
        return 4
    if kind == "buildings":
        return 3 + (zlib.crc32(f"{seed}{column // 3}".encode()) % 5)
    wave = math.sin(column * 0.35 + phase) * 1.6 + math.sin(column * 0.13 + phase * 2) * 1.4
    return max(2, min(ROWS - 1, int(round(5 + wave))))


def _layers(name, kind):
    """(layer name, rows of gids) pairs, top row first."""
    if kind in ("sky", "night"):
        sky = [[row + 1] * COLUMNS for row in range(ROWS)]
        extras = [[0] * COLUMNS for _ in range(ROWS)]
        for column in range(COLUMNS):
            code = zlib.crc32(f"{name}{column}".encode())
            if code % 3 == 0:
                extras[code % 4][column] = 12
        return [("sky", sky), ("clouds" if kind == "sky" else "stars", extras)]
    rows = [[0] * COLUMNS for _ in range(ROWS)]
    for column in range(COLUMNS):
        height = _surface_height(column, name, kind)
        surface_row = ROWS - height
        rows[surface_row][column] = 11
        for row in range(surface_row + 1, ROWS):
            rows[row][column] = row + 1
    return [(kind, rows)]


def _csv(rows):
    return "\n" + ",\n".join(",".join(str(gid) for gid in row) for row in rows) + "\n"


def _base64_zlib(rows):
    data = b"".join(struct.pack("<I", gid) for row in rows for gid in row)
    return base64.b64encode(zlib.compress(data, 9)).decode("ascii")


def build(job, out_dir):
    name, kind = job
    tileset_name = f"{name}-tiles.png"
    tileset = _tileset(name, kind)
    tileset.save(f"{out_dir}/{tileset_name}", optimize=True)
    compressed = kind in ("hills", "water")
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.0" orientation="orthogonal" width="{COLUMNS}" height="{ROWS}" '
        f'tilewidth="{TILE}" tileheight="{TILE}">',
        f' <tileset firstgid="1" name="{name}" tilewidth="{TILE}" tileheight="{TILE}">',
        f'  <image source="{tileset_name}" width="{tileset.width}" height="{tileset.height}"/>',
        " </tileset>",
    ]
    for layer_name, rows in _layers(name, kind):
        lines.append(f' <layer name="{layer_name}" width="{COLUMNS}" height="{ROWS}">')
        if compressed:
            lines.append(f'  <data encoding="base64" compression="zlib">{_base64_zlib(rows)}</data>')
        else:
            lines.append(f'  <data encoding="csv">{_csv(rows)}</data>')
        lines.append(" </layer>")
    lines.append("</map>")
    with open(f"{out_dir}/{name}.tmx", "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    return [f"{name}.tmx", tileset_name]


def jobs():
    return [(build, entry) for entry in MAPS]
