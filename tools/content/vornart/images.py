"""Loose images (screen backdrops, splash pictures, popups) and power-of-two textures."""

import math
import random

from PIL import Image, ImageDraw

from .palette import colour_for, darker, lighter
from .placeholder import draw_placeholder, font
from .resolver import hd_name, wants_hd

# name, width, height (points), shape
LOOSE_IMAGES = [
    ("shopback.png", 480, 320, "box"),
    ("IAP_back.png", 360, 280, "box"),
    ("iapcash1.png", 90, 60, "box"),
    ("iapcash2.png", 90, 60, "box"),
    ("iapcash3.png", 90, 60, "box"),
    ("iap1.png", 90, 60, "round"),
    ("iap2.png", 90, 60, "round"),
    ("iap3.png", 90, 60, "round"),
    ("vornwinners.png", 480, 320, "box"),
    ("silver.png", 80, 80, "round"),
    ("gold.png", 80, 80, "round"),
    ("vornmatchback.png", 240, 160, "frame"),
    ("shopbutton-thin.png", 280, 70, "box"),
    ("select-level-w1.png", 480, 320, "box"),
    ("select-level-w2.png", 480, 320, "box"),
    ("select-level-w3.png", 480, 320, "box"),
    ("select-level-w4.png", 480, 320, "box"),
    ("world1.png", 220, 150, "box"),
    ("world2.png", 220, 150, "box"),
    ("world3.png", 220, 150, "box"),
    ("world4.png", 220, 150, "box"),
    ("world5.png", 220, 150, "box"),
    ("okButton.png", 80, 40, "box"),
    ("nuc.png", 256, 256, "glow"),
    ("liveloadback.png", 480, 320, "box"),
    ("background.png", 480, 320, "box"),
    ("main-back.png", 480, 320, "box"),
    ("main-ground.png", 480, 100, "bar"),
    ("store_back.png", 480, 320, "box"),
    ("buy-back-50.png", 480, 320, "box"),
]

# Portrait splash pictures (rotated by the intro) and the landscape tablet one, in pixels.
SPLASH_IMAGES = [
    ("sDefault.png", 320, 480),
    ("sDefault@2x.png", 640, 960),
    ("sDefault-568h@2x.png", 640, 1136),
    ("sDefault-Landscape.png", 1024, 768),
]

FILL_TEXTURES = ["testvorn6.png", "testvorn7.png", "testvorn8.png", "beachfill.png"]
STRIP_TEXTURES = ["testvornedge1.png", "testvornedge2.png", "vornsand2.png", "beachedge.png"]
FILL_SIZE = 256
STRIP_SIZE = (256, 128)
PARTICLE_SIZE = {"stars-grayscale.png": 32, "fire.png": 32, "dot.png": 8, "square.png": 8,
                 "cp3.png": 32, "dirtsnow.png": 16}


# Frames drawn over a screen's moving content, with the border width in points: the shop
# frame, and the friends backdrop whose window shows the friend rows behind it.
FRAME_BORDERS = {"shopframe.png": 24, "vornmatchback.png": 10}


def _frame_overlay(image, scale, name):
    """A border around a transparent window."""
    draw = ImageDraw.Draw(image)
    w, h = image.size
    border = FRAME_BORDERS[name] * scale
    colour = colour_for(name)
    draw.rectangle((0, 0, w - 1, h - 1), fill=colour + (255,))
    draw.rectangle((border, border, w - 1 - border, h - 1 - border), fill=(0, 0, 0, 0))
    draw.text((border + 4 * scale, 4 * scale), name[:-4], font=font(min(14, FRAME_BORDERS[name]) * scale),
              fill=(255, 255, 255, 255), stroke_width=scale, stroke_fill=(0, 0, 0, 255))


def _loose_jobs():
    jobs = []
    for name, width, height, shape in LOOSE_IMAGES + [("shopframe.png", 480, 320, "frame")]:
        scales = (1, 2) if wants_hd(name) else (1,)
        for scale in scales:
            jobs.append((name, width, height, shape, scale))
    return jobs


def write_loose(job, out_dir):
    name, width, height, shape, scale = job
    file_name = hd_name(name) if scale == 2 else name
    if shape == "frame":
        image = Image.new("RGBA", (width * scale, height * scale), (0, 0, 0, 0))
        _frame_overlay(image, scale, name)
    elif name == "nuc.png":
        image = _radial(width * scale, 1.0)  # the nuke's white flash
    else:
        image = draw_placeholder(name, width, height, shape, scale)
    image.save(f"{out_dir}/{file_name}", optimize=True)
    return [file_name]


def _splash_picture(name, width, height):
    """A landscape title picture of width x height."""
    colour = colour_for(name)
    image = Image.new("RGB", (width, height), darker(colour, 0.35))
    draw = ImageDraw.Draw(image)
    for band in range(0, height, max(8, height // 24)):
        draw.line((0, band, width, band), fill=darker(colour, 0.45), width=2)
    size = height // 5
    for offset, text in ((-size * 0.6, "VORN"), (size * 0.6, "RACE")):
        bounds = draw.textbbox((0, 0), text, font=font(size))
        draw.text(((width - bounds[2]) / 2, height / 2 + offset - bounds[3] / 2), text,
                  font=font(size), fill=lighter(colour, 0.3), stroke_width=max(2, size // 12),
                  stroke_fill=(0, 0, 0))
    return image


def write_splash(job, out_dir):
    """Phone splashes are portrait files shown turned by -90 degrees, so their picture is
    drawn landscape and stored turned a quarter clockwise; the tablet one is landscape."""
    name, width, height = job
    if height > width:
        image = _splash_picture(name, height, width).rotate(-90, expand=True)
    else:
        image = _splash_picture(name, width, height)
    image.save(f"{out_dir}/{name}", optimize=True)
    return [name]


def _fill_texture(name):
    rng = random.Random(name)
    colour = colour_for(name, saturation=0.45, value=0.6)
    image = Image.new("RGBA", (FILL_SIZE, FILL_SIZE), colour + (255,))
    draw = ImageDraw.Draw(image)
    for _ in range(140):
        x, y = rng.randrange(FILL_SIZE), rng.randrange(FILL_SIZE)
        radius = rng.randint(2, 7)
        shade = darker(colour, 0.75) if rng.random() < 0.6 else lighter(colour, 0.2)
        # Drawn at the wrapped positions too, so the texture tiles without seams.
        for dx in (-FILL_SIZE, 0, FILL_SIZE):
            for dy in (-FILL_SIZE, 0, FILL_SIZE):
                draw.ellipse((x + dx - radius, y + dy - radius, x + dx + radius, y + dy + radius),
                             fill=shade + (255,))
    draw.text((8, FILL_SIZE // 2 - 8), name[:-4], font=font(16), fill=(255, 255, 255, 160))
    return image


def _strip_texture(name):
    width, height = STRIP_SIZE
    colour = colour_for(name)
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    surface = int(height * 0.3)
    draw.rectangle((0, 0, width - 1, surface), fill=colour + (255,))
    for x in range(0, width, 16):
        draw.polygon([(x, surface), (x + 8, surface + 10), (x + 16, surface)],
                     fill=colour + (255,))
    for y in range(surface + 10, height):
        alpha = int(200 * (1 - (y - surface - 10) / (height - surface - 10)))
        draw.line((0, y, width - 1, y), fill=darker(colour, 0.5) + (alpha,))
    draw.text((6, 6), name[:-4], font=font(14), fill=(255, 255, 255, 255), stroke_width=1,
              stroke_fill=(0, 0, 0, 255))
    return image


def _radial(size, power):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    pixels = image.load()
    centre = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - centre, y - centre) / (size / 2)
            pixels[x, y] = (255, 255, 255, int(255 * max(0.0, 1.0 - d) ** power))
    return image


def _particle_texture(name):
    size = PARTICLE_SIZE[name]
    if name == "fire.png":
        return _radial(size, 1.4)
    if name == "dirtsnow.png":
        return _radial(size, 0.6)
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    if name == "square.png":
        draw.rectangle((0, 0, size - 1, size - 1), fill=(255, 255, 255, 255))
    elif name == "dot.png":
        draw.ellipse((0, 0, size - 1, size - 1), fill=(255, 255, 255, 255))
    elif name == "stars-grayscale.png":
        points = []
        for i in range(10):
            radius = size / 2 - 1 if i % 2 == 0 else size / 5
            angle = math.pi / 2 + i * math.pi / 5
            points.append((size / 2 + radius * math.cos(angle), size / 2 - radius * math.sin(angle)))
        draw.polygon(points, fill=(230, 230, 230, 255))
    elif name == "cp3.png":
        draw.ellipse((1, 1, size - 2, size - 2), fill=(240, 190, 40, 255), outline=(150, 100, 0, 255),
                     width=2)
        draw.ellipse((8, 8, size - 9, size - 9), outline=(255, 230, 120, 255), width=2)
    return image


def write_texture(name, out_dir):
    if name in FILL_TEXTURES:
        image = _fill_texture(name)
    elif name in STRIP_TEXTURES:
        image = _strip_texture(name)
    else:
        image = _particle_texture(name)
    image.save(f"{out_dir}/{name}", optimize=True)
    return [name]


def jobs():
    """(function, argument) pairs, one per file group, for the generator's worker pool."""
    result = [(write_loose, job) for job in _loose_jobs()]
    result += [(write_splash, job) for job in SPLASH_IMAGES]
    result += [(write_texture, name) for name in FILL_TEXTURES + STRIP_TEXTURES + list(PARTICLE_SIZE)]
    return result
