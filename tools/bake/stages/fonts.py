"""Bakes assets/fonts/fonts.txt: copies the outline fonts under their asset names and draws the
8 x 8 bitmap fonts (".fnt" in the common text format, with a PNG page) from their glyph grids."""
import hashlib
import shlex

from PIL import Image

from art import palette, recipe
from art.svgsource import SourceError

TABLE = "fonts.txt"
CELL = 8
COLUMNS = 16
SPACE_ADVANCE = 4
OUTLINE_COLOUR_DEFAULT = "#4A2A24"


def bake(source, output, jobs):
    table = source / "fonts" / TABLE
    errors = []
    state = recipe.State(output, "fonts")
    version = hashlib.sha256(open(__file__, "rb").read()).hexdigest()
    try:
        lines = read_table(table)
    except SourceError as error:
        return [relative(error, source)]
    for number, name, origin, options in lines:
        try:
            if name.endswith(".fnt"):
                bake_bitmap(table, number, name, origin, options, output, state, version)
            else:
                copy_font(table, number, name, origin, output, state)
        except SourceError as error:
            errors.append(relative(error, source))
    state.save(output, complete=not errors)
    return errors


def relative(error, source):
    return str(error).replace(str(source.parent) + "/", "")


def read_table(table):
    lines = []
    if not table.is_file():
        raise SourceError(table, 0, "the font table is missing")
    for number, raw in enumerate(table.read_text(encoding="utf-8").split("\n"), 1):
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        words = shlex.split(text)
        if len(words) < 2:
            raise SourceError(table, number, "expected: ASSET-NAME FONT-FILE, or NAME.fnt GLYPHS [fill=..] [outline=..]")
        options = {}
        for word in words[2:]:
            if "=" not in word:
                raise SourceError(table, number, f"expected key=value, got {word!r}")
            key, value = word.split("=", 1)
            options[key] = value
        lines.append((number, words[0], words[1], options))
    return lines


def copy_font(table, number, name, origin, output, state):
    path = table.parent / origin
    if not path.is_file():
        raise SourceError(table, number, f"font {origin} is not installed (see scripts/setup.sh)")
    data = path.read_bytes()
    target = f"fonts/{name}"
    key = hashlib.sha256(data).hexdigest()
    if not state.fresh(target, key, output):
        recipe.write(output / target, data)
    state.record(target, key)


def read_glyphs(path):
    """{character: rows} of a glyph file."""
    glyphs = {}
    characters, rows, start = None, [], 0

    def finish():
        if characters is None:
            return
        if not rows:
            raise SourceError(path, start, "a chars line needs grids below it")
        if len(rows) > CELL - 1:
            raise SourceError(path, start, f"grids are at most {CELL - 1} rows high")
        for number, row in rows:
            if len(row) != len(characters):
                raise SourceError(path, number, f"{len(row)} grids for {len(characters)} characters")
        for index, character in enumerate(characters):
            grid = [row[index] for _, row in rows]
            if len({len(r) for r in grid}) != 1 or len(grid[0]) > CELL - 2:
                raise SourceError(path, start, f"the grid of {character!r} must be one width, at most {CELL - 2}")
            if character in glyphs:
                raise SourceError(path, start, f"{character!r} is drawn twice")
            glyphs[character] = grid

    for number, raw in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        text = raw.strip()
        if text.startswith("#"):
            continue
        if text.startswith("chars "):
            finish()
            characters, rows, start = text.split()[1:], [], number
            if any(len(c) != 1 for c in characters):
                raise SourceError(path, number, "characters are listed one by one, a space apart")
        elif text:
            if characters is None:
                raise SourceError(path, number, "grids need a chars line above them")
            row = text.split()
            if any(set(cell) - {"o", "."} for cell in row):
                raise SourceError(path, number, "grids hold only o and .")
            rows.append((number, row))
    finish()
    return glyphs


def draw_font(glyphs, fill, outline):
    """(page, [(code, x, y, width, advance)]) for the glyphs in the two colours."""
    characters = sorted(glyphs, key=ord)
    count = len(characters) + 1
    rows = (count + COLUMNS - 1) // COLUMNS
    page = Image.new("RGBA", (COLUMNS * CELL, rows * CELL), (0, 0, 0, 0))
    fill_rgba, outline_rgba = palette.rgb(fill) + (255,), palette.rgb(outline) + (255,)
    chars = [(32, 0, 0, 0, SPACE_ADVANCE)]
    for index, character in enumerate(characters, 1):
        cx, cy = (index % COLUMNS) * CELL, (index // COLUMNS) * CELL
        grid = glyphs[character]
        body = {(1 + x, 1 + y) for y, row in enumerate(grid) for x, cell in enumerate(row) if cell == "o"}
        ring = {
            (x + dx, y + dy)
            for x, y in body
            for dx in (-1, 0, 1)
            for dy in (-1, 0, 1)
            if 0 <= x + dx < CELL and 0 <= y + dy < CELL
        } - body
        for x, y in ring:
            page.putpixel((cx + x, cy + y), outline_rgba)
        for x, y in body:
            page.putpixel((cx + x, cy + y), fill_rgba)
        width = len(grid[0]) + 2
        chars.append((ord(character), cx, cy, width, width - 1))
    return page, chars


def description(name, page_name, page, chars):
    lines = [
        f'info face="{name}" size={CELL} bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=0,0',
        f"common lineHeight={CELL} base={CELL - 1} scaleW={page.width} scaleH={page.height} pages=1 packed=0",
        f'page id=0 file="{page_name}"',
        f"chars count={len(chars)}",
    ]
    for code, x, y, width, advance in chars:
        height = CELL if width else 0
        lines.append(
            f"char id={code} x={x} y={y} width={width} height={height} xoffset=0 yoffset=0 xadvance={advance} page=0 chnl=15"
        )
    return "\n".join(lines) + "\n"


def bake_bitmap(table, number, name, origin, options, output, state, version):
    path = table.parent / origin
    if not path.is_file():
        raise SourceError(table, number, f"glyph file {origin} not found")
    try:
        fill = palette.resolve(options.get("fill", "@white"))
        outline = palette.resolve(options.get("outline", OUTLINE_COLOUR_DEFAULT))
        palette.rgb(fill), palette.rgb(outline)
    except ValueError as error:
        raise SourceError(table, number, error) from None
    stem = name[: -len(".fnt")]
    key = hashlib.sha256((version + fill + outline + stem).encode() + path.read_bytes()).hexdigest()
    targets = [f"fonts/{name}", f"fonts/{stem}.png"]
    if all(state.fresh(t, key, output) for t in targets):
        for t in targets:
            state.record(t, key)
        return
    page, chars = draw_font(read_glyphs(path), fill, outline)
    recipe.write(output / targets[1], recipe.png_bytes(page))
    recipe.write(output / targets[0], description(stem, f"{stem}.png", page, chars).encode())
    for t in targets:
        state.record(t, key)
