"""Draws one placeholder picture: a simple shape in the name's colour with the name on it."""

import math

from PIL import Image, ImageDraw, ImageFont

from .palette import colour_for, darker, lighter

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
_font_cache = {}


def font(size, path=FONT_BOLD):
    key = (path, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, size)
    return _font_cache[key]


def label_for(name):
    return name[:-4] if name.endswith(".png") else name


def _draw_label(image, text, box, scale):
    """The text centred in box, shrunk until it fits; skipped when the box is tiny."""
    left, top, right, bottom = box
    width, height = right - left, bottom - top
    if width < 14 * scale or height < 9 * scale:
        return
    draw = ImageDraw.Draw(image)
    size = max(6, min(int(height * 0.45), int(18 * scale)))
    while size > 6:
        bounds = draw.textbbox((0, 0), text, font=font(size), stroke_width=max(1, size // 10))
        if bounds[2] - bounds[0] <= width * 0.94:
            break
        size -= 1
    stroke = max(1, size // 10)
    bounds = draw.textbbox((0, 0), text, font=font(size), stroke_width=stroke)
    x = left + (width - (bounds[2] - bounds[0])) / 2 - bounds[0]
    y = top + (height - (bounds[3] - bounds[1])) / 2 - bounds[1]
    draw.text((x, y), text, font=font(size), fill=(255, 255, 255, 255),
              stroke_width=stroke, stroke_fill=(0, 0, 0, 255))


def _star_points(cx, cy, outer, inner, points=5):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi / 2 + i * math.pi / points
        result.append((cx + radius * math.cos(angle), cy - radius * math.sin(angle)))
    return result


def _shape_box(draw, w, h, colour, line, radius):
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=colour + (255,),
                           outline=darker(colour) + (255,), width=line)


def _shape_round(draw, w, h, colour, line):
    draw.ellipse((0, 0, w - 1, h - 1), fill=colour + (255,), outline=darker(colour) + (255,),
                 width=line)


def _shape_car(draw, w, h, colour, line):
    body_top = int(h * 0.35)
    draw.rounded_rectangle((0, body_top, w - 1, h - 1), radius=max(2, h // 6),
                           fill=colour + (255,), outline=darker(colour) + (255,), width=line)
    draw.polygon([(w * 0.25, body_top), (w * 0.38, 0), (w * 0.7, 0), (w * 0.8, body_top)],
                 fill=lighter(colour, 0.3) + (255,), outline=darker(colour) + (255,))


def _shape_wheel(draw, w, h, colour, line):
    draw.ellipse((0, 0, w - 1, h - 1), fill=(40, 40, 40, 255), outline=(10, 10, 10, 255),
                 width=line)
    inset_x, inset_y = w * 0.22, h * 0.22
    draw.ellipse((inset_x, inset_y, w - 1 - inset_x, h - 1 - inset_y), fill=colour + (255,))
    cx, cy = (w - 1) / 2, (h - 1) / 2
    for spoke in range(3):
        angle = spoke * math.pi / 3
        dx, dy = math.cos(angle) * w * 0.28, math.sin(angle) * h * 0.28
        draw.line((cx - dx, cy - dy, cx + dx, cy + dy), fill=darker(colour) + (255,), width=line)


def _shape_torso(draw, w, h, colour, line):
    head = min(w, h) * 0.45
    draw.ellipse(((w - head) / 2, 0, (w + head) / 2, head), fill=lighter(colour, 0.4) + (255,),
                 outline=darker(colour) + (255,), width=line)
    draw.rounded_rectangle((0, head * 0.85, w - 1, h - 1), radius=max(2, w // 5),
                           fill=colour + (255,), outline=darker(colour) + (255,), width=line)


def _shape_bar(draw, w, h, colour, line):
    draw.rectangle((0, 0, w - 1, h - 1), fill=colour + (255,))


def _shape_glow(image, w, h, colour):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    pixels = image.load()
    for y in range(h):
        for x in range(w):
            d = math.hypot((x - cx) / (w / 2), (y - cy) / (h / 2))
            alpha = max(0.0, 1.0 - d) ** 1.5
            pixels[x, y] = colour + (int(alpha * 255),)


def _shape_ring(draw, w, h, colour, line):
    thickness = max(line * 2, min(w, h) // 8)
    draw.ellipse((0, 0, w - 1, h - 1), fill=colour + (70,), outline=colour + (255,),
                 width=thickness)


def _shape_flag(draw, w, h, colour, line):
    cell = max(2, w // 2)
    for row in range(0, h, cell):
        for column in range(0, w, cell):
            dark = ((row // cell) + (column // cell)) % 2 == 0
            draw.rectangle((column, row, column + cell - 1, row + cell - 1),
                           fill=(20, 20, 20, 255) if dark else (240, 240, 240, 255))


def _shape_arrow(draw, w, h, colour, line):
    shaft = [(0, h * 0.3), (w * 0.6, h * 0.3), (w * 0.6, 0), (w - 1, h / 2),
             (w * 0.6, h - 1), (w * 0.6, h * 0.7), (0, h * 0.7)]
    draw.polygon(shaft, fill=colour + (255,), outline=darker(colour) + (255,))


def _shape_arrow_down(draw, w, h, colour, line):
    """The arrow of hints: it points down, and screens turn it to point elsewhere."""
    shaft = [(w * 0.3, 0), (w * 0.7, 0), (w * 0.7, h * 0.6), (w - 1, h * 0.6), (w / 2, h - 1),
             (0, h * 0.6), (w * 0.3, h * 0.6)]
    draw.polygon(shaft, fill=colour + (255,), outline=darker(colour) + (255,))


def _shape_star(draw, w, h, colour, line):
    outer = min(w, h) / 2 - 0.5
    draw.polygon(_star_points((w - 1) / 2, (h - 1) / 2, outer, outer * 0.45),
                 fill=colour + (255,), outline=darker(colour) + (255,))


def draw_placeholder(name, width, height, shape, scale=1):
    """An RGBA image of width x height points times scale for the named frame or file."""
    w, h = width * scale, height * scale
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if shape == "blank":
        return image
    colour = colour_for(name)
    draw = ImageDraw.Draw(image)
    line = max(1, scale * (2 if min(width, height) >= 24 else 1))
    label_box = (0, 0, w, h)
    if shape == "box":
        _shape_box(draw, w, h, colour, line, max(2, min(w, h) // 6))
    elif shape == "round":
        _shape_round(draw, w, h, colour, line)
        label_box = (w * 0.12, h * 0.15, w * 0.88, h * 0.85)
    elif shape == "car":
        _shape_car(draw, w, h, colour, line)
        label_box = (0, h * 0.35, w, h)
    elif shape == "wheel":
        _shape_wheel(draw, w, h, colour, line)
        label_box = (w * 0.2, h * 0.3, w * 0.8, h * 0.7)
    elif shape == "torso":
        _shape_torso(draw, w, h, colour, line)
        label_box = (0, min(w, h) * 0.4, w, h)
    elif shape == "bar":
        _shape_bar(draw, w, h, colour, line)
    elif shape == "glow":
        _shape_glow(image, w, h, colour)
        label_box = None
    elif shape == "ring":
        _shape_ring(draw, w, h, colour, line)
    elif shape == "flag":
        _shape_flag(draw, w, h, colour, line)
        label_box = None
    elif shape == "arrow":
        _shape_arrow(draw, w, h, colour, line)
        label_box = (0, h * 0.3, w * 0.75, h * 0.7)
    elif shape == "arrowdown":
        _shape_arrow_down(draw, w, h, colour, line)
        label_box = None
    elif shape == "star":
        _shape_star(draw, w, h, colour, line)
        label_box = (w * 0.2, h * 0.3, w * 0.8, h * 0.75)
    if label_box is not None:
        _draw_label(image, label_for(name), tuple(int(v) for v in label_box), scale)
    return image
