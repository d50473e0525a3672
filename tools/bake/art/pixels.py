"""Pixel pictures: letter grids, palettes that give the letters colours, and the outline rule.

A pixel source (".pix") holds named palettes and named parts:

    cell 24 32                 the size of every picture drawn from this source
    palette eucalyptus         letters and their colours; a capital that is not listed is the shade
      h #F2A850                of its small letter, and "." is always transparent
      s @skin                  # "@ink/0.3" would be ink at 30% opacity
    part legs-down-1 top=26    a grid, centred in the cell unless left= is given
      .....ll..ll.....
      .....kk..kk.....

Lines that begin with "#", and the rest of a line after " # ", are comments. A colour may be
see-through ("@ink/0.3"). A picture stacks parts (later ones on top; "head-down+1" is drawn one
pixel lower) with one or more palettes (later ones win), then gets an outline: every clear pixel
beside a coloured one takes that colour mixed 76% towards #3E2024.
"""
import re
from dataclasses import dataclass, field

from PIL import Image

from . import palette
from .svgsource import SourceError

TRANSPARENT = "."


@dataclass
class Part:
    rows: list
    top: int
    left: int | None
    line: int


@dataclass
class PixelSource:
    path: object
    width: int = 24
    height: int = 32
    palettes: dict = field(default_factory=dict)
    parts: dict = field(default_factory=dict)


def options_of(words, path, line):
    options = {}
    for word in words:
        if "=" not in word:
            raise SourceError(path, line, f"expected key=value, got {word!r}")
        key, value = word.split("=", 1)
        options[key] = value
    return options


def read(path):
    """The palettes and parts of a pixel source."""
    source = PixelSource(path)
    current = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        text = re.split(r"\s#\s", raw, maxsplit=1)[0].strip()
        if not text or text.startswith("#"):
            continue
        words = text.split()
        if words[0] == "cell" and len(words) == 3:
            source.width, source.height = int(words[1]), int(words[2])
            current = None
        elif words[0] == "palette" and len(words) == 2:
            current = source.palettes.setdefault(words[1], {})
        elif words[0] == "part" and len(words) >= 2:
            options = options_of(words[2:], path, number)
            left = options.get("left")
            current = Part([], int(options.get("top", 0)), int(left) if left is not None else None, number)
            source.parts[words[1]] = current
        elif isinstance(current, dict) and len(words) == 2 and len(words[0]) == 1:
            try:
                colour, _, opacity = words[1].partition("/")
                current[words[0]] = palette.resolve(colour)
                palette.rgb(current[words[0]])
                if opacity:
                    current[words[0]] += f"/{round(float(opacity) * 255)}"
            except ValueError as error:
                raise SourceError(path, number, error) from None
        elif isinstance(current, Part) and len(words) == 1:
            if current.rows and len(words[0]) != len(current.rows[0]):
                raise SourceError(path, number, "every row of a part must have the same width")
            current.rows.append(words[0])
        else:
            raise SourceError(path, number, f"cannot read {text!r}")
    return source


# Walking figures: direction numbers as the code counts them, and the view each is drawn from.
WALK_VIEWS = {0: ("up", False), 1: ("right", False), 2: ("right", True), 3: ("down", False)}
WALK_FRAMES = (0, 1, 2)
STANDING_FRAME = 1


def walk_frames(stem, body, hair, hat, lower=0):
    """(name, parts, mirrored) of the twelve walking frames of a figure: STEM_DIRECTION_FRAME.png.

    Legs, body, arms, head, hair and hat are stacked in that order; seen from behind the figure
    walks on its front legs and arms; the left view mirrors the right; the two stepping frames
    dip everything above the legs by one pixel. hat may name several parts (hats, beards, props),
    and a "*" in one stands for the view ("beard-*" is "beard-down" seen from the front). lower
    sets everything above the legs that many pixels lower: a shorter figure (children)."""
    for direction, (view, mirrored) in WALK_VIEWS.items():
        limbs = "down" if view == "up" else view
        worn = [name.replace("*", view) for name in hat.split()]
        for frame in WALK_FRAMES:
            drop = int(lower) + (0 if frame == STANDING_FRAME else 1)
            dip = f"+{drop}" if drop else ""
            parts = [f"legs-{limbs}-{frame}"] + [
                name + dip
                for name in (
                    f"body-{body}-{view}", f"arms-{limbs}-{frame}", f"head-{view}", f"hair-{hair}-{view}", *worn
                )
                if name
            ]
            yield f"{stem}_{direction}_{frame}.png", parts, mirrored


def colours_of(source, names, line_of):
    colours = {}
    for name in names:
        if name not in source.palettes:
            raise SourceError(source.path, 0, f"{line_of}: no palette {name!r}")
        colours.update(source.palettes[name])
    return colours


def colour_of(letter, colours):
    if letter in colours:
        return colours[letter]
    if letter.isupper() and letter.lower() in colours:
        colour, _, alpha = colours[letter.lower()].partition("/")
        return palette.shade(colour) + (f"/{alpha}" if alpha else "")
    return KeyError


def draw(source, part_names, palette_names, outline=True, mirror=False, where=""):
    """The RGBA picture of the named parts in the named palettes, one pixel per grid letter."""
    colours = colours_of(source, palette_names, where)
    grid = [[None] * source.width for _ in range(source.height)]
    for token in part_names:
        name, _, lower = token.partition("+")
        if name not in source.parts:
            raise SourceError(source.path, 0, f"{where}: no part {name!r}")
        part = source.parts[name]
        width = len(part.rows[0]) if part.rows else 0
        left = part.left if part.left is not None else (source.width - width) // 2
        top = part.top + (int(lower) if lower.isdigit() else 0)
        for y, row in enumerate(part.rows):
            for x, letter in enumerate(row):
                if letter == TRANSPARENT:
                    continue
                colour = colour_of(letter, colours)
                if colour is KeyError:
                    message = f"letter {letter!r} has no colour in {', '.join(palette_names)}"
                    raise SourceError(source.path, part.line + 1 + y, message)
                gx, gy = left + x, top + y
                if 0 <= gx < source.width and 0 <= gy < source.height:
                    grid[gy][gx] = colour
    if outline:
        grid = outlined(grid)
    image = Image.new("RGBA", (source.width, source.height), (0, 0, 0, 0))
    for y, row in enumerate(grid):
        for x, colour in enumerate(row):
            if colour:
                colour, _, alpha = colour.partition("/")
                image.putpixel((x, y), palette.rgb(colour) + (int(alpha) if alpha else 255,))
    return image.transpose(Image.Transpose.FLIP_LEFT_RIGHT) if mirror else image


def outlined(grid):
    """The grid with a one-pixel outline around its coloured pixels (four neighbours, averaged)."""
    height, width = len(grid), len(grid[0])
    result = [row[:] for row in grid]
    for y in range(height):
        for x in range(width):
            if grid[y][x]:
                continue
            near = [
                grid[ny][nx]
                for nx, ny in ((x, y - 1), (x - 1, y), (x + 1, y), (x, y + 1))
                if 0 <= nx < width and 0 <= ny < height and grid[ny][nx]
            ]
            if near:
                values = [palette.rgb(c.partition("/")[0]) for c in near]
                average = palette.hex_of(sum(v[i] for v in values) / len(values) for i in range(3))
                result[y][x] = palette.pixel_outline(average)
    return result
