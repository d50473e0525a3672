"""The game's colours and the rules that derive shades, outlines and lights from them.

Sources name colours as "@name" (a palette entry), "@name.shade", "@name.light", "@name.outline"
or "@name.pixel"; a plain "#RRGGBB" works with the same suffixes ("#C98A4B.shade").
"""
import colorsys
import re

PALETTE = {
    "ink": "#5A3426",
    "walnut": "#8A5533",
    "wood": "#C98A4B",
    "biscuit": "#F3DDB0",
    "cream": "#FFF8E7",
    "honey": "#FFC845",
    "tomato": "#E8604C",
    "berry": "#F58AA5",
    "plum": "#8E72B8",
    "sky": "#6EC1EA",
    "eucalyptus": "#4FA58C",
    "leaf": "#7DBB5A",
    "skin": "#FFE9D6",
    "white": "#FFFFFF",
    # Darks of the coin and gold icons, and of the pixel outline.
    "gold": "#E08E1C",
    "bronze": "#8A4E14",
    "pixel-ink": "#3E2024",
}

# Multiplying a fill by this gives its shade: light comes from the upper left.
SHADE = "#E2C6C8"
# Illustration outlines keep the fill's hue at this fraction of its brightness, tinted towards ink.
OUTLINE_BRIGHTNESS = 0.5
OUTLINE_INK = 0.2
# Pixel outlines are the neighbouring colour mixed this much towards pixel ink.
PIXEL_OUTLINE_DEPTH = 0.76

REFERENCE = re.compile(r"@([a-z][a-z0-9-]*)((?:\.[a-z]+)*)|(#[0-9A-Fa-f]{6})((?:\.[a-z]+)+)")


def rgb(colour):
    """(r, g, b) of "#RRGGBB" or of a palette name."""
    colour = PALETTE.get(colour, colour)
    if not re.fullmatch(r"#[0-9A-Fa-f]{6}", colour):
        raise ValueError(f"not a colour: {colour}")
    return tuple(int(colour[i : i + 2], 16) for i in (1, 3, 5))


def hex_of(values):
    return "#" + "".join(f"{max(0, min(255, round(v))):02X}" for v in values)


def mix(colour, other, amount):
    """colour moved `amount` (0 to 1) of the way towards other."""
    a, b = rgb(colour), rgb(other)
    return hex_of(x + (y - x) * amount for x, y in zip(a, b))


def multiply(colour, other):
    return hex_of(x * y / 255 for x, y in zip(rgb(colour), rgb(other)))


def shade(colour):
    return multiply(colour, SHADE)


def light(colour):
    return mix(colour, "#FFFFFF", 0.45)


def outline(colour):
    """The line around an illustrated shape of this fill."""
    hue, saturation, value = colorsys.rgb_to_hsv(*(c / 255 for c in rgb(colour)))
    darker = colorsys.hsv_to_rgb(hue, min(1.0, saturation * 1.1 + 0.1), value * OUTLINE_BRIGHTNESS)
    return mix(hex_of(c * 255 for c in darker), PALETTE["ink"], OUTLINE_INK)


def pixel_outline(colour):
    return mix(colour, PALETTE["pixel-ink"], PIXEL_OUTLINE_DEPTH)


DERIVE = {"shade": shade, "light": light, "outline": outline, "pixel": pixel_outline}


def resolve(text):
    """Replaces every colour reference in text by its "#RRGGBB" value; unknown names raise ValueError."""

    def replace(match):
        name, suffixes, plain, plain_suffixes = match.groups()
        if plain:
            colour, suffixes = plain, plain_suffixes
        elif name in PALETTE:
            colour = PALETTE[name]
        else:
            raise ValueError(f"unknown colour @{name}")
        for suffix in filter(None, suffixes.split(".")):
            if suffix not in DERIVE:
                raise ValueError(f"unknown colour rule .{suffix}")
            colour = DERIVE[suffix](colour)
        return colour

    return REFERENCE.sub(replace, text)
