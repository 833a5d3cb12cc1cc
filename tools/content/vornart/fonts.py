"""Bitmap fonts (.fnt text format with one page) rasterised from DejaVu.

"½" (U+00BD) is drawn as a gold coin and "¼" (U+00BC) as a green Bucks note: the game
writes prices as "%s½" and "%s¼".
"""

import string

from PIL import Image, ImageDraw, ImageFont

from .atlas import pack
from .resolver import hd_name

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
SANS_BOLD = DEJAVU + "DejaVuSans-Bold.ttf"
SERIF_BOLD = DEJAVU + "DejaVuSerif-Bold.ttf"

COIN = 0x00BD
BUCKS = 0x00BC

# name, font file, face name, pixel size at scale 1, outline width at scale 1
FONTS = [
    ("ba-24", SANS_BOLD, "DejaVu Sans Bold", 24, 2),
    ("ba-24-plain", SANS_BOLD, "DejaVu Sans Bold", 24, 0),
    ("ba-chat", SANS_BOLD, "DejaVu Sans Bold", 15, 1),
    ("count", SANS_BOLD, "DejaVu Sans Bold", 64, 3),
    ("tip", SANS_BOLD, "DejaVu Sans Bold", 14, 1),
    ("gc-16", SERIF_BOLD, "DejaVu Serif Bold", 16, 1),
    ("gc-24", SERIF_BOLD, "DejaVu Serif Bold", 24, 2),
    ("gc-24-plain", SERIF_BOLD, "DejaVu Serif Bold", 24, 0),
    ("gc-32", SERIF_BOLD, "DejaVu Serif Bold", 32, 2),
]

EXTRA_PUNCTUATION = [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC]
KERNING_LETTERS = string.ascii_letters + ".,"


def code_points():
    """ASCII, Latin-1, Latin Extended-A and common punctuation."""
    points = list(range(32, 127)) + list(range(0xA0, 0x100)) + list(range(0x100, 0x180))
    return points + EXTRA_PUNCTUATION


def _icon(code, size):
    """The coin or Bucks icon, about as tall as a capital letter."""
    side = max(6, int(size * 0.8))
    image = Image.new("RGBA", (side + 2, side + 2), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    line = max(1, side // 10)
    if code == COIN:
        draw.ellipse((1, 1, side, side), fill=(246, 196, 38, 255), outline=(140, 90, 0, 255),
                     width=line)
        inset = side // 4
        draw.ellipse((1 + inset, 1 + inset, side - inset, side - inset),
                     outline=(255, 236, 140, 255), width=line)
    else:
        draw.rounded_rectangle((1, 1 + side // 6, side, side - side // 6), radius=line * 2,
                               fill=(60, 180, 75, 255), outline=(20, 90, 30, 255), width=line)
        mark = ImageFont.truetype(SANS_BOLD, max(6, int(side * 0.6)))
        bounds = draw.textbbox((0, 0), "$", font=mark)
        draw.text(((side + 2 - bounds[2] - bounds[0]) / 2, (side + 2 - bounds[3] - bounds[1]) / 2),
                  "$", font=mark, fill=(230, 255, 230, 255))
    return image


def _glyph(face, code, stroke):
    """The glyph image and its placement: (image, xoffset, yoffset, xadvance)."""
    char = chr(code)
    left, top, right, bottom = face.getbbox(char, stroke_width=stroke)
    advance = int(round(face.getlength(char))) + stroke
    width, height = max(1, right - left), max(1, bottom - top)
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    ImageDraw.Draw(image).text((-left, -top), char, font=face, fill=(255, 255, 255, 255),
                               stroke_width=stroke, stroke_fill=(0, 0, 0, 255))
    return image, left, top, advance


def _icon_glyph(face, code, size):
    image = _icon(code, size)
    ascent, _ = face.getmetrics()
    cap_top = face.getbbox("H")[1]
    yoffset = cap_top + ((ascent - cap_top) - image.height) // 2
    return image, 1, yoffset, image.width + 2


def _kernings(face):
    pairs = []
    for first in KERNING_LETTERS:
        for second in KERNING_LETTERS:
            amount = face.getlength(first + second) - face.getlength(first) - face.getlength(second)
            amount = int(round(amount))
            if amount != 0:
                pairs.append((ord(first), ord(second), amount))
    return pairs


def build(font, scale, out_dir):
    """Writes <name>.fnt and its page (with "-hd" names at scale 2); returns the file names."""
    name, path, face_name, size, stroke = font
    px, outline = size * scale, stroke * scale
    face = ImageFont.truetype(path, px)
    glyphs = []
    for code in code_points():
        if code in (COIN, BUCKS):
            glyphs.append((code,) + _icon_glyph(face, code, px))
        else:
            glyphs.append((code,) + _glyph(face, code, outline))
    positions, (width, height) = pack([(g[1].width, g[1].height) for g in glyphs])
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for (code, image, xoffset, yoffset, advance), (x, y) in zip(glyphs, positions):
        page.paste(image, (x, y))
    fnt_name = hd_name(name + ".fnt") if scale == 2 else name + ".fnt"
    page_name = hd_name(name + ".png") if scale == 2 else name + ".png"
    page.save(f"{out_dir}/{page_name}", optimize=True)

    ascent, descent = face.getmetrics()
    lines = [
        f'info face="{face_name}" size={px} bold=1 italic=0 charset="" unicode=1 stretchH=100 '
        f"smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline={outline}",
        f"common lineHeight={ascent + descent + outline} base={ascent} scaleW={width} "
        f"scaleH={height} pages=1 packed=0",
        f'page id=0 file="{page_name}"',
        f"chars count={len(glyphs)}",
    ]
    for (code, image, xoffset, yoffset, advance), (x, y) in zip(glyphs, positions):
        lines.append(f"char id={code} x={x} y={y} width={image.width} height={image.height} "
                     f"xoffset={xoffset} yoffset={yoffset} xadvance={advance} page=0 chnl=15")
    kernings = _kernings(face)
    lines.append(f"kernings count={len(kernings)}")
    lines += [f"kerning first={a} second={b} amount={n}" for a, b, n in kernings]
    with open(f"{out_dir}/{fnt_name}", "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    return [fnt_name, page_name]


def jobs():
    return [(build_job, (font, scale)) for font in FONTS for scale in (1, 2)]


def build_job(job, out_dir):
    font, scale = job
    return build(font, scale, out_dir)
