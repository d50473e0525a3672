"""The drawing words that picture sources use beside plain SVG.

Each function here takes the attributes of one element of a source (strings, colours already
resolved) and the element's own children as SVG text, and answers the SVG it stands for. The
element <shaded d="..." fill="#7DBB5A"/> in a source becomes shaded({"d": ..., "fill": ...}, "").
"""
import math

from . import palette

# Line widths: interface outlines in ink, illustration outlines in the fill's own dark, details finer.
UI_LINE = 2.6
ART_LINE = 2.2
DETAIL_LINE = 1.4
# Light from the upper left: the base-coloured copy of a shape is shifted this far up-left.
LIGHT_SHIFT = (-5, -5)
SHADOW_OPACITY = 0.2
FONTS = {"display": "RocknRoll One", "text": "MotoyaLMaru", "pixel": "DotGothic16"}
# MotoyaLMaru is thin at small sizes: its letters get a hairline of their own colour.
TEXT_WEIGHT = 0.5


class Ids:
    """Hands out ids for the clip paths and gradients that words create, unique within one picture."""

    def __init__(self):
        self.count = 0

    def next(self, stem):
        self.count += 1
        return f"{stem}-{self.count}"


def number(attributes, name, default=None):
    value = attributes.get(name, default)
    if value is None:
        raise ValueError(f"missing attribute {name}")
    return float(value)


def pair(text):
    parts = text.replace(",", " ").split()
    if len(parts) != 2:
        raise ValueError(f"expected two numbers, got {text!r}")
    return float(parts[0]), float(parts[1])


def fmt(value):
    return f"{value:.2f}".rstrip("0").rstrip(".")


def rounded_rect_path(x, y, width, height, radius):
    r = min(radius, width / 2, height / 2)
    if r <= 0:
        return f"M{fmt(x)} {fmt(y)}h{fmt(width)}v{fmt(height)}h{fmt(-width)}Z"
    return (
        f"M{fmt(x + r)} {fmt(y)}H{fmt(x + width - r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + width)} {fmt(y + r)}"
        f"V{fmt(y + height - r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + width - r)} {fmt(y + height)}"
        f"H{fmt(x + r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x)} {fmt(y + height - r)}"
        f"V{fmt(y + r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + r)} {fmt(y)}Z"
    )


def ellipse_path(cx, cy, rx, ry):
    return f"M{fmt(cx - rx)} {fmt(cy)}a{fmt(rx)} {fmt(ry)} 0 1 0 {fmt(2 * rx)} 0a{fmt(rx)} {fmt(ry)} 0 1 0 {fmt(-2 * rx)} 0Z"


def outline_path(attributes):
    """The path of a shape given as d, as a (rounded) rectangle or as a circle or ellipse."""
    if "d" in attributes:
        return attributes["d"]
    if "width" in attributes:
        return rounded_rect_path(
            number(attributes, "x", 0),
            number(attributes, "y", 0),
            number(attributes, "width"),
            number(attributes, "height"),
            number(attributes, "rx", 0),
        )
    if "r" in attributes or "rx" in attributes:
        rx = number(attributes, "rx", attributes.get("r"))
        ry = number(attributes, "ry", attributes.get("r", rx))
        return ellipse_path(number(attributes, "cx", 0), number(attributes, "cy", 0), rx, ry)
    raise ValueError("a shape needs d, width and height, or r")


def passthrough(attributes, *names):
    """The attributes that a word hands on to the group it makes (transforms, opacity, ids)."""
    keep = ("id", "transform", "opacity") + names
    return "".join(f' {name}="{attributes[name]}"' for name in keep if name in attributes)


def shaded(attributes, children, ids):
    """A shape shaded as every drawn thing is: shade fill, base-coloured copy shifted up-left and
    clipped to the shape, details and highlight (the children, clipped too), outline last.

    fill: base colour; shift: "dx dy" of the lit copy; stroke, stroke-width: the outline
    (default: the fill's outline colour at the illustration width; "none" for no outline);
    shade: the shadow colour when it is not the fill's shade."""
    path = outline_path(attributes)
    base = attributes.get("fill", palette.PALETTE["cream"])
    shadow = attributes.get("shade", palette.shade(base))
    dx, dy = pair(attributes.get("shift", f"{LIGHT_SHIFT[0]} {LIGHT_SHIFT[1]}"))
    stroke = attributes.get("stroke", palette.outline(base))
    width = attributes.get("stroke-width", fmt(ART_LINE))
    clip = ids.next("shaded")
    lines = [
        f'<g{passthrough(attributes)}>',
        f'<clipPath id="{clip}"><path d="{path}"/></clipPath>',
        f'<path d="{path}" fill="{shadow}"/>',
        f'<g clip-path="url(#{clip})"><path d="{path}" fill="{base}" transform="translate({fmt(dx)} {fmt(dy)})"/>',
        children,
        "</g>",
    ]
    if stroke != "none":
        lines.append(f'<path d="{path}" fill="none" stroke="{stroke}" stroke-width="{width}"/>')
    lines.append("</g>")
    return "".join(lines)


def shadow(attributes, children, ids):
    """The soft ink ellipse under everything that stands."""
    opacity = number(attributes, "opacity", SHADOW_OPACITY)
    return (
        f'<ellipse cx="{fmt(number(attributes, "cx", 0))}" cy="{fmt(number(attributes, "cy", 0))}" '
        f'rx="{fmt(number(attributes, "rx"))}" ry="{fmt(number(attributes, "ry"))}" '
        f'fill="{palette.PALETTE["ink"]}" opacity="{fmt(opacity)}"/>'
    )


def gradient_stops(colours):
    values = colours.split()
    if len(values) < 2:
        raise ValueError("a gradient needs at least two colours")
    step = 1 / (len(values) - 1)
    return "".join(f'<stop offset="{fmt(i * step)}" stop-color="{c}"/>' for i, c in enumerate(values))


def fade(attributes, children, ids):
    """A straight gradient through evenly spaced colours; direction "down" (default) or "right"."""
    x2, y2 = ("1", "0") if attributes.get("direction") == "right" else ("0", "1")
    return (
        f'<linearGradient id="{attributes["id"]}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
        f'{gradient_stops(attributes["colours"])}</linearGradient>'
    )


def glow(attributes, children, ids):
    """A round gradient lit from the upper left, for balls, coins and fruit."""
    return (
        f'<radialGradient id="{attributes["id"]}" cx="{attributes.get("cx", "0.38")}" '
        f'cy="{attributes.get("cy", "0.3")}" r="{attributes.get("r", "0.75")}">'
        f'{gradient_stops(attributes["colours"])}</radialGradient>'
    )


def label(attributes, children, ids):
    """Lettering: an optional outline drawn first as a thick stroke, then the letters.

    font: display, text or pixel; size; fill; outline and outline-width; anchor (start, middle, end)."""
    font = attributes.get("font", "display")
    if font not in FONTS:
        raise ValueError(f"unknown font {font}; use one of {', '.join(FONTS)}")
    fill = attributes.get("fill", palette.PALETTE["ink"])
    common = (
        f'x="{attributes.get("x", "0")}" y="{attributes.get("y", "0")}" font-family="{FONTS[font]}" '
        f'font-size="{attributes.get("size", "22")}" text-anchor="{attributes.get("anchor", "middle")}"'
        f'{passthrough(attributes, "letter-spacing")}'
    )
    parts = []
    if "outline" in attributes:
        width = attributes.get("outline-width", "5")
        colour = attributes["outline"]
        parts.append(f'<text {common} fill="{colour}" stroke="{colour}" stroke-width="{width}">{children}</text>')
    weight = f' stroke="{fill}" stroke-width="{TEXT_WEIGHT}"' if font == "text" else ""
    parts.append(f'<text {common} fill="{fill}"{weight}>{children}</text>')
    return "".join(parts)


def sparkle(attributes, children, ids):
    """The four-pointed glint that sits on shiny things."""
    cx, cy = number(attributes, "cx", 0), number(attributes, "cy", 0)
    r = number(attributes, "r", 7)
    w = r * 0.25
    fill = attributes.get("fill", "#FFFFFF")
    return (
        f'<path d="M{fmt(cx)} {fmt(cy - r)}Q{fmt(cx + w)} {fmt(cy - w)} {fmt(cx + r)} {fmt(cy)}'
        f'Q{fmt(cx + w)} {fmt(cy + w)} {fmt(cx)} {fmt(cy + r)}Q{fmt(cx - w)} {fmt(cy + w)} {fmt(cx - r)} {fmt(cy)}'
        f'Q{fmt(cx - w)} {fmt(cy - w)} {fmt(cx)} {fmt(cy - r)}Z" fill="{fill}"{passthrough(attributes)}/>'
    )


def pill(attributes, children, ids):
    """A raised pill: a darker base showing below, the face in a top-lit gradient of its colour,
    a gloss band across the top, an ink outline. Children are drawn on the face (the lettering)."""
    x, y = number(attributes, "x", 0), number(attributes, "y", 0)
    width, height = number(attributes, "width"), number(attributes, "height")
    depth = number(attributes, "depth", 5)
    radius = number(attributes, "rx", height / 2)
    base = attributes.get("fill", palette.PALETTE["leaf"])
    stroke = attributes.get("stroke", palette.PALETTE["ink"])
    line = attributes.get("stroke-width", fmt(UI_LINE))
    face = ids.next("pill")
    inset = min(radius * 0.6, 14)
    gloss_height = height * 0.3
    face_colours = f"{palette.light(base)} {base} {palette.mix(base, palette.shade(base), 0.5)}"
    underside = palette.mix(palette.shade(base), palette.PALETTE["ink"], 0.3)
    line_attributes = f'stroke="{stroke}" stroke-width="{line}"'
    gloss = rounded_rect_path(x + inset, y + height * 0.12, width - 2 * inset, gloss_height, gloss_height / 2)
    return "".join(
        [
            f"<g{passthrough(attributes)}>",
            f'<linearGradient id="{face}" x1="0" y1="0" x2="0" y2="1">{gradient_stops(face_colours)}</linearGradient>',
            f'<path d="{rounded_rect_path(x, y + depth, width, height, radius)}" fill="{underside}" {line_attributes}/>',
            f'<path d="{rounded_rect_path(x, y, width, height, radius)}" fill="url(#{face})" {line_attributes}/>',
            f'<path d="{gloss}" fill="#FFFFFF" opacity="0.35"/>',
            children,
            "</g>",
        ]
    )


def contour(attributes, children, ids):
    """The filter that rings a whole figure with an ink line of even width (portraits, stickers)."""
    spread = number(attributes, "spread", 1.3)
    colour = attributes.get("colour", palette.PALETTE["ink"])
    return (
        f'<filter id="{attributes.get("id", "contour")}" x="-15%" y="-15%" width="130%" height="130%" '
        f'color-interpolation-filters="sRGB"><feGaussianBlur in="SourceAlpha" stdDeviation="{fmt(spread)}"/>'
        f'<feComponentTransfer result="ring"><feFuncA type="linear" slope="7" intercept="-.6"/></feComponentTransfer>'
        f'<feFlood flood-color="{colour}"/><feComposite in2="ring" operator="in"/>'
        f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
    )


def scallop(attributes, children, ids):
    """A closed outline of round bumps around an ellipse: clouds, foliage, doilies, badges."""
    cx, cy = number(attributes, "cx", 0), number(attributes, "cy", 0)
    rx = number(attributes, "rx", attributes.get("r"))
    ry = number(attributes, "ry", attributes.get("r", rx))
    count = int(number(attributes, "count", 12))
    bulge = number(attributes, "bulge", 0.5)
    points = [
        (cx + rx * math.cos(2 * math.pi * i / count - math.pi / 2), cy + ry * math.sin(2 * math.pi * i / count - math.pi / 2))
        for i in range(count)
    ]
    chord = 2 * math.pi * max(rx, ry) / count
    radius = chord * (0.5 + bulge * 0.5)
    d = f"M{fmt(points[0][0])} {fmt(points[0][1])}"
    for px, py in points[1:] + points[:1]:
        d += f"A{fmt(radius)} {fmt(radius)} 0 0 1 {fmt(px)} {fmt(py)}"
    return shaded(dict(attributes, d=d + "Z"), children, ids)


WORDS = {
    "shaded": shaded,
    "shadow": shadow,
    "fade": fade,
    "glow": glow,
    "label": label,
    "sparkle": sparkle,
    "pill": pill,
    "contour": contour,
    "scallop": scallop,
}
