"""Drawing acted scenes in pixels: the cast's figures in poses, props drawn from plain shapes, and the
small effects (hearts, notes, steam, sparkles) that the job acts and the outings share.

A figure is stacked from the parts of assets/art/cast/figures.pix as the cast recipe's walk line of
that character names them, so that an acting figure always wears what it wears walking. Props are
drawn on their own layer and get the same pixel outline as the figures.
"""
import shlex

from PIL import Image, ImageChops, ImageDraw

from . import palette, pixels
from .svgsource import SourceError

INK = palette.PALETTE["pixel-ink"]
CELL_WIDTH, CELL_HEIGHT = 24, 32
# Rows of the figure cell: the top of the hair, and the soles of the feet.
HAIR_ROW = 5
SOLE_ROW = 29
ROBOT = 10
# The robot is short: the top of its head is this row of the cell.
ROBOT_TOP_ROW = 18
ROBOT_SOLE_ROW = 28

CASTS = {}
# Colours the props are drawn in.
C = {
    "wood": "#C98A4B", "walnut": "#8A5533", "biscuit": "#F3DDB0", "cream": "#FFF8E7", "white": "#FFFDF7",
    "honey": "#FFC845", "tomato": "#E8604C", "berry": "#F58AA5", "plum": "#8E72B8", "sky": "#6EC1EA",
    "leaf": "#7DBB5A", "green": "#4FA58C", "stone": "#B8B0A8", "iron": "#6A6470", "steel": "#C6CED8",
    "fire": "#FF8A2A", "flame": "#FFD24A", "water": "#7FC8EE", "brown": "#9A5A2E", "crust": "#D9913F",
    "rice": "#FFFFFF", "nori": "#2E3A32", "meat": "#C8503C", "fat": "#F6D2C0", "fish": "#8AB4D0",
    "pink": "#FFB8C8", "gold": "#E0A82C", "smoke": "#8A8490", "soot": "#3A3236", "tea": "#9CC46A",
    "red": "#D8463A", "navy": "#3A4A7A", "cloth": "#F0F4FF", "dough": "#F6E2B8", "glass": "#CFEFF8",
}


def colour(name):
    return C.get(name, name)


def rgba(name, alpha=255):
    return palette.rgb(colour(name)) + (alpha,)


def cast_of(source):
    """The cast of a pixel source, read once for all the pictures a bake draws from it (a source does not
    change during a bake, so its path names it)."""
    key = str(source.path)
    if key not in CASTS:
        CASTS[key] = Cast(source)
    return CASTS[key]


class Cast:
    """The figures of the cast, read once from the walk lines of the cast recipe."""

    def __init__(self, source):
        self.source = source
        self.looks = {}
        recipe = source.path.parent / "recipe.txt"
        for number, raw in enumerate(recipe.read_text(encoding="utf-8").split("\n"), 1):
            if not raw.startswith("walk "):
                continue
            words = shlex.split(raw)
            options = pixels.options_of(words[3:], recipe, number)
            stem = words[1]
            self.looks[int(stem.split("_")[1])] = options
        self.cache = {}

    def figure(self, number, view="down", arms="1", legs=None, lift=0, mirror=False, extra=()):
        """The 24 x 32 picture of a figure: view down, right or up; arms a frame of the walk ("0" to "2")
        or "cheer-0"/"cheer-1"; legs a walk frame; lift draws everything above the legs lower
        (a crouch) when positive."""
        key = (number, view, arms, legs, lift, mirror, extra)
        if key in self.cache:
            return self.cache[key]
        if number == ROBOT:
            parts, palettes = [f"robot-{view}"], ["robot"]
        else:
            if number not in self.looks:
                raise SourceError(self.source.path, 0, f"figure {number} has no walk line in the cast recipe")
            look = self.looks[number]
            limbs = "down" if view == "up" else view
            drop = int(look.get("lower", 0)) + lift
            dip = f"+{drop}" if drop > 0 else ""
            arms_part = f"arms-{arms}" if arms.startswith("cheer") else f"arms-{limbs}-{arms}"
            worn = [name.replace("*", view) for name in look.get("hat", "").split()]
            upper = [f"body-{look['body']}-{view}", arms_part, f"head-{view}", f"hair-{look['hair']}-{view}", *worn]
            parts = [f"legs-{limbs}-{legs if legs is not None else 1}"] + [p + dip for p in upper if p]
            parts += list(extra)
            palettes = look["palettes"].split()
        image = pixels.draw(self.source, parts, palettes, mirror=mirror, where=f"figure {number}")
        self.cache[key] = image
        return image


class Canvas:
    """A picture being drawn: props go to a layer that is outlined when it is laid down, figures are
    pasted already outlined, and effects are drawn on top without an outline."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        self.begin()

    def begin(self):
        self.layer = Image.new("RGBA", (self.width, self.height), (0, 0, 0, 0))
        self.pen = ImageDraw.Draw(self.layer)

    def lay(self, outline=True):
        """Puts the props drawn since the last call onto the picture."""
        layer = outlined(self.layer) if outline else self.layer
        self.image.alpha_composite(layer)
        self.begin()

    # Shapes, in pixels, corners inclusive.
    def rect(self, x0, y0, x1, y1, fill, shade=True):
        self.pen.rectangle((x0, y0, x1, y1), fill=rgba(fill))
        if shade and x1 - x0 >= 2 and y1 - y0 >= 2:
            self.pen.line((x0, y1, x1, y1), fill=rgba(palette.shade(colour(fill))))
            self.pen.line((x1, y0, x1, y1), fill=rgba(palette.shade(colour(fill))))

    def oval(self, x0, y0, x1, y1, fill, alpha=255):
        self.pen.ellipse((x0, y0, x1, y1), fill=rgba(fill, alpha))

    def line(self, points, fill, width=1):
        self.pen.line(points, fill=rgba(fill), width=width)

    def dot(self, x, y, fill, alpha=255):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pen.point((x, y), fill=rgba(fill, alpha))

    def poly(self, points, fill):
        self.pen.polygon(points, fill=rgba(fill))

    def grid(self, x, y, rows, colours):
        """A small letter grid at (x, y): letters name entries of colours, "." is clear."""
        for dy, row in enumerate(rows):
            for dx, letter in enumerate(row):
                if letter != ".":
                    self.dot(x + dx, y + dy, colours[letter])

    def person(self, figure, x, top):
        """Pastes an outlined figure picture with its cell's centre at x and its cell's top row at top."""
        self.lay()
        paste_clipped(self.image, figure, x - CELL_WIDTH // 2, top)

    def shadow(self, x, y, half=6):
        self.lay()
        shade = Image.new("RGBA", (self.width, self.height), (0, 0, 0, 0))
        ImageDraw.Draw(shade).ellipse((x - half, y - 1, x + half, y + 1), fill=rgba("#5A3426", 70))
        self.image.alpha_composite(shade)


def paste_clipped(image, picture, left, top):
    box = (max(0, -left), max(0, -top), min(picture.width, image.width - left), min(picture.height, image.height - top))
    if box[0] >= box[2] or box[1] >= box[3]:
        return
    image.alpha_composite(picture.crop(box), (max(0, left), max(0, top)))


def outlined(layer):
    """layer with the pixel outline of the figures: each clear pixel beside colour (four neighbours) takes
    a neighbour's colour mixed towards pixel ink."""
    alpha = layer.getchannel("A").point(lambda a: 255 if a else 0)
    around = Image.new("RGBA", layer.size, (0, 0, 0, 0))
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        shifted = Image.new("RGBA", layer.size, (0, 0, 0, 0))
        shifted.paste(layer, (dx, dy))
        around.alpha_composite(shifted)
    opaque = around.getchannel("A").point(lambda a: 255 if a else 0)
    ink = Image.new("RGB", layer.size, palette.rgb(INK))
    rim = Image.blend(around.convert("RGB"), ink, palette.PIXEL_OUTLINE_DEPTH)
    rim.putalpha(ImageChops.subtract(opaque, alpha))
    result = layer.copy()
    result.alpha_composite(rim)
    return result


# Effects: tiny grids drawn over everything, without an outline.
HEART = [".r.r.", "rrrrr", "rrrrr", ".rrr.", "..r.."]
NOTE = ["..nn", "..n.", "..n.", "nnn.", "nn.."]
SPARK = [".w.", "www", ".w."]
DROP = [".s", "ss", "ss"]
BANG = ["r", "r", "r", ".", "r"]
PUZZLE = [".rr.", "r..r", "..r.", ".r..", "....", ".r.."]
ZZ = ["zzz", "..z", ".z.", "zzz"]
EFFECT_COLOURS = {"r": "#E8604C", "n": "#5A3426", "w": "#FFF6B0", "s": "#8FD0F4", "z": "#6A7AB8"}


def effect(canvas, shape, x, y, tint=None):
    colours = dict(EFFECT_COLOURS)
    if tint:
        colours = {k: tint for k in colours}
    canvas.lay()
    canvas.grid(x, y, shape, colours)
    canvas.lay(outline=False)


def steam(canvas, x, y, t, height=8):
    """A rising wisp of steam whose puffs move up as t counts frames."""
    canvas.lay()
    for k in range(3):
        rise = (t * 2 + k * 3) % height
        side = (-1, 0, 1, 0)[(t + k) % 4]
        canvas.oval(x + side - 1, y - rise - 1, x + side + 1, y - rise + 1, "#FFFFFF", alpha=150)
    canvas.lay(outline=False)


def upscaled(image, factor):
    return image.resize((image.width * factor, image.height * factor), Image.Resampling.NEAREST)
