"""Packs pictures into one atlas page: trims clear borders, lets equal frames share a rectangle,
places rectangles on shelves and writes the page and its XML description."""
import math
from dataclasses import dataclass
from xml.sax.saxutils import quoteattr

from PIL import Image

# Clear pixels between rectangles; linear pages also repeat each rectangle's edge into the gap,
# so that filtering at a frame's border never reads its neighbour.
GAP = 2
WIDTHS = [2**n for n in range(5, 13)]
PAGE_LIMIT = 4096


@dataclass
class Frame:
    name: str
    source_width: int
    source_height: int
    offset_x: int
    offset_y: int
    picture: Image.Image
    x: int = 0
    y: int = 0


def trimmed(name, image):
    """The frame of image without its fully clear border (one clear pixel when nothing shows)."""
    box = image.getchannel("A").getbbox() or (0, 0, 1, 1)
    return Frame(name, image.width, image.height, box[0], box[1], image.crop(box))


def shelves(sizes, width):
    """Positions of the sizes (already sorted tallest first) on shelves of the given width, and the
    height used; None when a rectangle is wider than the page."""
    x = y = shelf = 0
    places = []
    for w, h in sizes:
        if w + GAP > width:
            return None, 0
        if x + w + GAP > width:
            y += shelf
            x = shelf = 0
        places.append((x + GAP // 2, y + GAP // 2))
        x += w + GAP
        shelf = max(shelf, h + GAP)
    return places, y + shelf


def pack(frames):
    """Places every distinct picture of frames; answers (page width, page height, distinct frames)."""
    distinct = {}
    for frame in frames:
        key = (frame.picture.size, frame.picture.tobytes())
        distinct.setdefault(key, []).append(frame)
    groups = sorted(distinct.values(), key=lambda g: (-g[0].picture.height, -g[0].picture.width, g[0].name))
    sizes = [g[0].picture.size for g in groups]
    best = None
    for width in WIDTHS:
        places, height = shelves(sizes, width)
        if places is None:
            continue
        height = math.ceil(height / 4) * 4
        score = (width * height, abs(width - height))
        if height <= PAGE_LIMIT and (best is None or score < best[0]):
            best = (score, width, height, places)
    if best is None:
        raise ValueError("the frames do not fit on one page of 4096 pixels")
    _, width, height, places = best
    for group, (x, y) in zip(groups, places):
        for frame in group:
            frame.x, frame.y = x, y
    return width, height, [g[0] for g in groups]


def page(width, height, placed, extrude):
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for frame in placed:
        picture = frame.picture
        if extrude:
            w, h = picture.size
            edges = [
                ((0, 0, w, 1), (0, -1)),
                ((0, h - 1, w, h), (0, h)),
                ((0, 0, 1, h), (-1, 0)),
                ((w - 1, 0, w, h), (w, 0)),
            ]
            for box, (dx, dy) in edges:
                image.paste(picture.crop(box), (frame.x + dx, frame.y + dy))
        image.paste(picture, (frame.x, frame.y))
    return image


def description(image_name, density, filter_name, frames):
    lines = [f"<atlas image={quoteattr(image_name)} density=\"{density}\" filter=\"{filter_name}\">"]
    for f in sorted(frames, key=lambda f: f.name):
        lines.append(
            f"  <frame name={quoteattr(f.name)} x=\"{f.x}\" y=\"{f.y}\" width=\"{f.picture.width}\" "
            f"height=\"{f.picture.height}\" offsetX=\"{f.offset_x}\" offsetY=\"{f.offset_y}\" "
            f"sourceWidth=\"{f.source_width}\" sourceHeight=\"{f.source_height}\"/>"
        )
    lines.append("</atlas>")
    return "\n".join(lines) + "\n"
