#!/usr/bin/python3
"""Lays the baked pictures of one family on a single PNG, each with its name, to be looked at
beside the reference pictures.

    contact_sheet.py --assets build/assets --family assets/art/ui --output ui-sheet.png
    contact_sheet.py --assets build/assets --all assets/art --output sheets/     one sheet per family

Pictures are shown at their logical size times --zoom; pixel pictures (nearest filter) are
enlarged without smoothing, at four times their size unless --pixel-zoom says otherwise.
"""
import argparse
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent))
from art import palette, recipe  # noqa: E402

LABEL_FONT = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"
MARGIN = 16
LABEL_HEIGHT = 22
SHEET_WIDTH = 1200
# A checked ground shows where a picture is clear.
CHECKS = ((0xFF, 0xFC, 0xF3), (0xF3, 0xE9, 0xD6))
CHECK_SIZE = 8


def family_pictures(assets, family):
    """(name, picture at its baked density, density, nearest) for every picture of the family."""
    pictures = []
    for section in recipe.read(family / recipe.RECIPE):
        nearest = section.filter == "nearest"
        if section.kind == "images":
            for entry in section.entries:
                path = assets / "images" / recipe.density_name(entry.name, section.density)
                pictures.append((entry.name, Image.open(path).convert("RGBA"), section.density, nearest))
            continue
        atlas = ElementTree.parse(assets / "atlases" / f"{section.name}.atlas").getroot()
        page = Image.open(assets / "atlases" / atlas.get("image")).convert("RGBA")
        frames = {f.get("name"): f for f in atlas.iter("frame")}
        for entry in section.entries:
            frame = frames[entry.name]
            x, y, w, h = (int(frame.get(k)) for k in ("x", "y", "width", "height"))
            whole = Image.new("RGBA", (int(frame.get("sourceWidth")), int(frame.get("sourceHeight"))), (0, 0, 0, 0))
            whole.paste(page.crop((x, y, x + w, y + h)), (int(frame.get("offsetX")), int(frame.get("offsetY"))))
            pictures.append((entry.name, whole, int(atlas.get("density")), nearest))
    return pictures


def checked(size):
    ground = Image.new("RGB", size, CHECKS[0])
    draw = ImageDraw.Draw(ground)
    for y in range(0, size[1], CHECK_SIZE):
        for x in range((y // CHECK_SIZE % 2) * CHECK_SIZE, size[0], CHECK_SIZE * 2):
            draw.rectangle((x, y, x + CHECK_SIZE - 1, y + CHECK_SIZE - 1), fill=CHECKS[1])
    return ground


def sheet(pictures, zoom, pixel_zoom, title):
    shown = []
    for name, picture, density, nearest in pictures:
        if nearest:
            scale = pixel_zoom / density
            size = (round(picture.width * scale), round(picture.height * scale))
            shown.append((name, picture.resize(size, Image.Resampling.NEAREST)))
        else:
            size = (max(1, round(picture.width * zoom / density)), max(1, round(picture.height * zoom / density)))
            shown.append((name, picture.resize(size, Image.Resampling.LANCZOS)))
    font = ImageFont.truetype(LABEL_FONT, 14)
    title_font = ImageFont.truetype(LABEL_FONT, 22)
    # Rows of pictures, wrapped at the sheet width.
    rows, row, x = [], [], MARGIN
    for name, image in shown:
        cell = max(image.width, int(font.getlength(name)) + 4)
        if row and x + cell > SHEET_WIDTH - MARGIN:
            rows.append(row)
            row, x = [], MARGIN
        row.append((name, image, x, cell))
        x += cell + MARGIN
    if row:
        rows.append(row)
    heights = [max(image.height for _, image, _, _ in r) + LABEL_HEIGHT + MARGIN for r in rows]
    width = max([SHEET_WIDTH] + [r[-1][2] + r[-1][3] + MARGIN for r in rows])
    result = Image.new("RGB", (width, 56 + sum(heights)), palette.rgb("biscuit"))
    draw = ImageDraw.Draw(result)
    draw.text((MARGIN, 14), title, font=title_font, fill=palette.rgb("ink"))
    y = 56
    for r, height in zip(rows, heights):
        for name, image, x, cell in r:
            ground = checked(image.size)
            ground.paste(image, (0, 0), image)
            result.paste(ground, (x + (cell - image.width) // 2, y + (height - LABEL_HEIGHT - MARGIN - image.height)))
            draw.text((x, y + height - LABEL_HEIGHT - MARGIN + 4), name, font=font, fill=palette.rgb("ink"))
        y += height
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=Path, required=True, help="the baked assets folder")
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--family", type=Path, help="the family's source folder")
    which.add_argument("--all", type=Path, help="the folder of all families: writes OUTPUT/FAMILY.png for each")
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--zoom", type=float, default=1.0)
    parser.add_argument("--pixel-zoom", type=float, default=4.0)
    arguments = parser.parse_args()
    if arguments.family:
        jobs = [(arguments.family, arguments.output)]
    else:
        jobs = [(r.parent, arguments.output / f"{r.parent.name}.png") for r in sorted(arguments.all.rglob(recipe.RECIPE))]
    for family, output in jobs:
        pictures = family_pictures(arguments.assets, family)
        result = sheet(pictures, arguments.zoom, arguments.pixel_zoom, f"{family.name}: {len(pictures)} pictures")
        output.parent.mkdir(parents=True, exist_ok=True)
        result.save(output)


if __name__ == "__main__":
    main()
