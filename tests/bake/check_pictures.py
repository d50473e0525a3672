#!/usr/bin/python3
"""Checks the picture and font half of the baker; exits non-zero on the first failed check.

    check_pictures.py --source assets [--assets build/assets]

- every atlas is well-formed and its frames lie inside its page and inside their own source size;
  every bitmap font's letters lie inside its page (the baked folder, when given and present, and
  a fresh bake of the sources);
- two fresh bakes give the same bytes; equal frames share a rectangle; density names; every walking
  frame has one size, left mirrors right, steps dip a pixel, pixel outlines follow the 76% rule;
- a second bake rewrites nothing, a changed source rewrites only what uses it, a picture taken out
  of a recipe leaves the output;
- broken sources fail the bake with a message naming the file and line.
"""
import re
import shutil
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

import bakecheck
from bakecheck import FramePictures, arguments, check, finish

STAGES = ("pictures", "fonts")
FRAME_NUMBERS = ("x", "y", "width", "height", "offsetX", "offsetY", "sourceWidth", "sourceHeight")


def bake(source, output):
    return bakecheck.bake(source, output, STAGES, jobs=4)


def check_atlases(assets):
    atlases = sorted((assets / "atlases").glob("*.atlas"))
    for path in atlases:
        try:
            root = ElementTree.parse(path).getroot()
        except ElementTree.ParseError as error:
            check(False, f"{path}: not XML: {error}")
            continue
        check(root.tag == "atlas", f"{path}: root is <{root.tag}>, not <atlas>")
        check(root.get("density", "1") in ("1", "2", "3", "4"), f"{path}: density {root.get('density')}")
        check(root.get("filter", "linear") in ("linear", "nearest"), f"{path}: filter {root.get('filter')}")
        page_path = path.parent / root.get("image", "")
        if not check(page_path.is_file(), f"{path}: page {root.get('image')} missing"):
            continue
        width, height = Image.open(page_path).size
        names = set()
        for frame in root.iter("frame"):
            name = frame.get("name")
            check(name and name not in names, f"{path}: frame name {name!r} empty or repeated")
            names.add(name)
            try:
                x, y, w, h, ox, oy, sw, sh = (int(frame.get(k)) for k in FRAME_NUMBERS)
            except (TypeError, ValueError):
                check(False, f"{path}: frame {name}: missing or non-integer numbers")
                continue
            check(0 <= x and 0 <= y and x + w <= width and y + h <= height and w > 0 and h > 0,
                  f"{path}: frame {name} ({x},{y} {w}x{h}) is not inside the {width}x{height} page")
            check(0 <= ox and 0 <= oy and ox + w <= sw and oy + h <= sh,
                  f"{path}: frame {name} is not inside its source size {sw}x{sh}")
    return len(atlases)


def check_fonts(assets):
    fonts = sorted((assets / "fonts").glob("*.fnt"))
    for path in fonts:
        text = path.read_text()
        page = re.search(r'^page id=0 file="([^"]+)"', text, re.M)
        if not check(page and (path.parent / page.group(1)).is_file(), f"{path}: page missing"):
            continue
        width, height = Image.open(path.parent / page.group(1)).size
        for line in re.findall(r"^char .*$", text, re.M):
            numbers = dict((k, int(v)) for k, v in re.findall(r"(\w+)=(-?\d+)", line))
            check(numbers["x"] + numbers["width"] <= width and numbers["y"] + numbers["height"] <= height,
                  f"{path}: {line} leaves the page")
        check(len(re.findall(r"^char ", text, re.M)) >= 95, f"{path}: fewer than the 95 printable ASCII characters")
    return len(fonts)


def frames_of(path):
    return {f.get("name"): {k: int(f.get(k)) for k in FRAME_NUMBERS} for f in ElementTree.parse(path).getroot().iter("frame")}


def check_rules(assets):
    """The promises the engine and the game rely on, on the baked kit and cast."""
    ui = frames_of(assets / "atlases" / "uiAtlas.atlas")
    egg, same = ui["icon_egg.png"], ui["ui_icon_egg.png"]
    check((egg["x"], egg["y"]) == (same["x"], same["y"]), "two names of one drawing do not share a rectangle")
    panel = assets / "images" / "ui_panel@2x.png"
    check(panel.is_file() and Image.open(panel).size == (320, 336), "the panel is not baked at twice its 160 x 168")
    characters = frames_of(assets / "atlases" / "characterAtlas.atlas")
    size = (characters["chara_1_0_0.png"]["sourceWidth"], characters["chara_1_0_0.png"]["sourceHeight"])
    walking = [n for n in characters if re.fullmatch(r"chara_\d+_\d_\d\.png", n)]
    check(len(walking) >= 12, f"only {len(walking)} walking frames")
    odd = [n for n in walking if (characters[n]["sourceWidth"], characters[n]["sourceHeight"]) != size]
    check(not odd, f"walking frames not the size of chara_1_0_0.png: {odd}")
    frames = FramePictures(assets)
    for frame in range(3):
        right = frames[f"chara_1_1_{frame}.png"]
        left = frames[f"chara_1_2_{frame}.png"]
        mirrored = right.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
        check(left.tobytes() == mirrored.tobytes(), f"left frame {frame} is not the mirror of right")
    standing = frames["chara_1_3_1.png"]
    stepping = frames["chara_1_3_0.png"]
    top = lambda image: image.getchannel("A").getbbox()[1]
    check(top(stepping) == top(standing) + 1, "a stepping frame does not dip by one pixel")
    # The outline of the white hat: the clear pixel above its top row takes white mixed 76% towards #3E2024.
    row = [x for x in range(standing.width) if standing.getpixel((x, top(standing)))[3]]
    outline = standing.getpixel((row[len(row) // 2], top(standing)))
    check(outline[:3] == (0x6C, 0x55, 0x57) and outline[3] == 255, f"hat outline is {outline}, not #6C5557")


def files_of(folder):
    return {p.relative_to(folder): p.read_bytes() for p in sorted(folder.rglob("*")) if p.is_file() and ".state" not in p.parts}


def check_repeatable(source, work, baked=None):
    """Two bakes of the same sources give the same bytes. With a full bake at hand (made bit by bit, as the build
    bakes), one fresh bake is compared with it; otherwise two fresh bakes are compared."""
    first, second = work / "first", work / "second"
    for output in (first,) if baked else (first, second):
        result = bake(source, output)
        if not check(result.returncode == 0, f"bake failed: {result.stderr}"):
            return None
    a = files_of(first)
    if baked:
        b = {name: (baked / name).read_bytes() for name in a if (baked / name).is_file()}
        check(a.keys() == b.keys(), f"the build's bake lacks {sorted(set(a) - set(b))}")
    else:
        b = files_of(second)
        check(a.keys() == b.keys(), f"two bakes wrote different files: {sorted(set(a) ^ set(b))}")
    different = [str(name) for name in a if name in b and a[name] != b[name]]
    check(not different, f"two bakes gave different bytes: {different}")
    return first


def stamps(folder):
    return {p.relative_to(folder): p.stat().st_mtime_ns for p in folder.rglob("*") if p.is_file() and ".state" not in p.parts}


def copy_kit(source, target):
    """A copy of the interface kit and the fonts alone: enough sources to change, and quick to bake."""
    for folder in ("art/ui", "fonts"):
        shutil.copytree(source / folder, target / folder)


def check_incremental(source, work):
    """Bakes a copy of the sources, then changes it and bakes again."""
    copy = work / "source"
    copy_kit(source, copy)
    output = work / "incremental"
    check(bake(copy, output).returncode == 0, "bake of the copied sources failed")
    before = stamps(output)
    check(bake(copy, output).returncode == 0, "second bake failed")
    rewritten = [str(name) for name, stamp in stamps(output).items() if before.get(name) != stamp]
    check(not rewritten, f"a bake with no change rewrote {rewritten}")

    recipe = copy / "art" / "ui" / "recipe.txt"
    text = recipe.read_text()
    recipe.write_text(text.replace("colour=@leaf", "colour=@plum", 1).replace("ui_button_pink.png", "ui_button_rose.png"))
    before = stamps(output)
    check(bake(copy, output).returncode == 0, "bake after a change failed")
    after = stamps(output)
    changed = {str(name) for name, stamp in after.items() if before.get(name) != stamp and "cache" not in str(name)}
    check({"atlases/uiAtlas.png", "atlases/uiAtlas.atlas"} <= changed, f"a changed button did not rebake the atlas: {changed}")
    check(not any(name.startswith(("images/", "fonts/")) for name in changed), f"a changed button rewrote {changed}")
    atlas = (output / "atlases" / "uiAtlas.atlas").read_text()
    check('"ui_button_rose.png"' in atlas and '"ui_button_pink.png"' not in atlas, "a renamed picture kept its old name")

    recipe.write_text(text.replace("ui_bubble.png            bubble.svg\n", ""))
    check(bake(copy, output).returncode == 0, "bake after taking a picture out failed")
    check(not (output / "images" / "ui_bubble@2x.png").exists(), "a picture taken out of its recipe stayed in the output")


BROKEN = [
    # (file, text to find, replacement, expected start of the message)
    ("art/ui/recipe.txt", "button.svg   width=176 height=46 colour=@tomato", "button.svg colour=@tomato",
     r"assets/art/ui/button.svg:\d+: unknown parameter \w+ \(baking ui_button_red.png, assets/art/ui/recipe.txt:\d+\)"),
    ("art/ui/recipe.txt", "colour=@tomato", "colour=@tomatoe", r"assets/art/ui/button.svg:\d+: .*@tomatoe"),
    ("art/ui/recipe.txt", "close.svg", "closed.svg", r"assets/art/ui/recipe.txt:\d+: source closed.svg not found"),
    ("art/ui/recipe.txt", "atlas uiAtlas density=2", "atlas uiAtlas density=5", r"assets/art/ui/recipe.txt:3: unknown option"),
    ("art/ui/recipe.txt", "images density=2", "atlas emptyAtlas\nimages density=2",
     r"assets/art/ui/recipe.txt:\d+: atlas emptyAtlas: has no pictures"),
    ("art/ui/recipe.txt", "ui_bubble.png ", "ui_panel.png ", r"assets/art/ui/recipe.txt:\d+: ui_panel.png is already baked on line \d+"),
    ("art/ui/close.svg", "</svg>", "</svgg>", r"assets/art/ui/close.svg:\d+: not well-formed"),
    ("art/ui/hand.svg", 'width="13" height="33"', 'width="13"', r"assets/art/ui/hand.svg:\d+: <shaded>: missing attribute height"),
    ("fonts/zunoscii.glyphs", "chars 0 1 2 3 4 5 6 7", "chars 0 1 2 3 4 5 6", r"assets/fonts/zunoscii.glyphs:\d+: 8 grids for 7"),
    ("fonts/fonts.txt", "RocknRollOne-Regular.ttf", "RocknRollTwo.ttf", r"assets/fonts/fonts.txt:\d+: font .* is not installed"),
]


def check_errors(source, work):
    for number, (name, find, replace, expected) in enumerate(BROKEN):
        copy = work / f"broken-{number}" / "assets"
        copy_kit(source, copy)
        path = copy / name
        text = path.read_text()
        if not check(find in text, f"broken case {number}: {find!r} is no longer in {name}"):
            continue
        path.write_text(text.replace(find, replace, 1))
        result = bake(copy, work / f"broken-{number}" / "out")
        check(result.returncode != 0, f"broken case {number} ({name}) baked without an error")
        check(re.search(expected, result.stderr), f"broken case {number}: expected {expected!r}, got {result.stderr.strip()!r}")
        check("Traceback" not in result.stderr, f"broken case {number} crashed the baker: {result.stderr}")


def main():
    options = arguments(__doc__, tables=False)
    with tempfile.TemporaryDirectory() as temporary:
        work = Path(temporary)
        full = options.assets if options.assets and (options.assets / "atlases").is_dir() else None
        fresh = check_repeatable(options.source, work, full)
        if fresh:
            check(check_atlases(fresh) > 0, "a fresh bake wrote no atlas")
            check(check_fonts(fresh) == 2, "a fresh bake did not write both bitmap fonts")
            check_rules(fresh)
        if options.assets and options.assets.is_dir():
            check_atlases(options.assets)
            check_fonts(options.assets)
        else:
            print(f"no baked assets at {options.assets}: checked a fresh bake only")
        check_incremental(options.source, work)
        check_errors(options.source, work)
    finish()


if __name__ == "__main__":
    main()
