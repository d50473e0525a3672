#!/usr/bin/python3
"""Checks that every decoration picture the home square and the store can ask for is baked.

    check_decor.py --source assets --tables data/tables [--assets build/assets]

From "equipment_list": the frames "FILE_SET_FRAME.png" (set 0 for a decoration without day and night
pictures, sets 1 and 2 for one with them, with the same number of frames), numbered from 0 without a
gap (the square stops at the first missing frame), one cell size for all frames of a decoration so it
does not jump, in the nearest-filtered "equipmentAtlas"; the special sets 3 and 4 where a decoration
has them, short enough to end before the square brings the loop back; the empty place and the
balloon's shadow; and each thumbnail ("dec" replaced by "sam_store_ornament") about 100 points
square. The family's sources must also be what its shapes.py writes.
"""
import importlib.util
import re
from pathlib import Path

from bakecheck import arguments, check, check_bakes, pictures, table

FAMILY = Path("art") / "decor"
ATLAS = "equipmentAtlas"
FIXED = ("dec_z_a_0_0.png", "dec_h_3_0_shadow.png")
THUMB_SIDE = (80, 120)
# Decorations with a special animation, and the most frames it may have at 0.2 s a frame.
SPECIAL = {55: 12}

def decorations(folder):
    """(id, file name, day and night) of each row of the decoration table."""
    header, rows = table(folder / "equipment_list.csv")
    return [
        (int(r[header.index("ID")]), r[header.index("ファイル名")], r[header.index("昼夜")].strip() not in ("", "0"))
        for r in rows
    ]


def sequence(found, stem, number):
    """The frame names of one picture set, and any frame that lies beyond a gap."""
    pattern = re.compile(rf"{re.escape(stem)}_{number}_(\d+)\.png")
    indices = sorted(int(m.group(1)) for m in map(pattern.fullmatch, found) if m)
    count = 0
    while count in indices:
        count += 1
    return [f"{stem}_{number}_{i}.png" for i in range(count)], [i for i in indices if i >= count]


def check_baked(assets, table, where):
    found = pictures(assets)
    for name in FIXED:
        check(name in found and found[name].atlas == ATLAS, f"{where}: {name} is not in {ATLAS}")
    for identity, stem, day_night in table:
        sets = [(1, 2)] if day_night else [(0, 0)]
        if identity in SPECIAL:
            sets.append((3, 4) if day_night else (0, 0))
        names = []
        for day, night in sets:
            shown = {}
            for number in dict.fromkeys((day, night)):
                frames, stray = sequence(found, stem, number)
                check(frames, f"{where}: decoration {identity} has no frame {stem}_{number}_0.png")
                check(not stray, f"{where}: {stem}_{number} has frames {stray} after a gap, never shown")
                shown[number] = frames
                names += frames
            check(len(shown[day]) == len(shown[night]), f"{where}: {stem} has unequal day and night frames")
            if (day, night) != sets[0] and identity in SPECIAL:
                check(len(shown[day]) <= SPECIAL[identity], f"{where}: {stem}'s special animation is too long")
        check(all((found[n].atlas, found[n].filter) == (ATLAS, "nearest") for n in names), f"{where}: {stem} must be in nearest-filtered {ATLAS}")
        check(len({found[n][:2] for n in names}) <= 1, f"{where}: the frames of {stem} differ in size")
        thumb = stem.replace("dec", "sam_store_ornament") + ".png"
        if check(thumb in found, f"{where}: thumbnail {thumb} is not baked"):
            width, height = found[thumb][:2]
            check(all(THUMB_SIDE[0] <= v <= THUMB_SIDE[1] for v in (width, height)), f"{where}: {thumb} is {width:g} x {height:g}")


def check_written(source, tables):
    """The family's drawings and its files agree (the files are written from shapes.py)."""
    spec = importlib.util.spec_from_file_location("decor_shapes", source / FAMILY / "shapes.py")
    shapes = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(shapes)
    for name, text in shapes.sources(tables / "equipment_list.csv").items():
        path = source / FAMILY / name
        check(path.is_file() and path.read_text(encoding="utf-8") == text, f"{path} is not what shapes.py writes")


def main():
    options = arguments(__doc__)
    rows = decorations(options.tables)
    check(len(rows) == 66, f"the decoration table has {len(rows)} rows, not 66")
    check_written(options.source, options.tables)
    check_bakes(options, ["decor"], "the decorations", ATLAS, lambda folder, where: check_baked(folder, rows, where))


if __name__ == "__main__":
    main()
