#!/usr/bin/python3
"""Checks that every figure, pose, portrait and chef icon the game can ask for is baked, at its size,
and that each visitor's figure shows the kind and home town its table row gives.

    check_cast.py --source assets --tables data/tables [--assets build/assets]

The numbers come from the master data: the characters (chefs, partners, story characters) and the
visitors' figure ids, with the heroine (7), the sprite (9) and the robot (10), which no table lists.
Every walking frame "chara_N_D_F.png" is a frame of a nearest-filtered atlas of the size of
"chara_1_0_0.png"; the pose "chara_N_4_0.png" exists for the chefs and the heroine; the portraits
"chara_pic_N_E.png" are loose pictures at most 600 wide and 900 high (the meat chefs' pictures 8 and 13
stand on an anchor 0.3 of their height up, so they are 900 / 0.7 high).
"""
from pathlib import Path

from bakecheck import arguments, check, check_bakes, pictures, table
from art import recipe  # on the path through bakecheck

FAMILY = Path("art") / "cast"
UNLISTED_FIGURES = (7, 9, 10)
HEROINE = 7
MEAT = 3
PORTRAIT_WIDTH = 600
PORTRAIT_HEIGHT = 900
RAISED_HEIGHT = round(PORTRAIT_HEIGHT / 0.7)
MAIN_PICTURES = (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14)
PARTNER_PICTURES = (1, 2, 3, 4, 5, 6, 7, 8)
STORY_PICTURES = {17: (1,), 301: (1, 6), 302: (1,), 303: (1,), HEROINE: (2, 3)}
TOWNS = {"オルナイ": "ornai", "テシカ": "tesika", "ウリロベ": "urirobe", "レヴン": "reven", "カムイ": "kamui",
         "ルエラニ": "ruelani"}
CHILDREN = ("男の子", "女の子")
FEMALE = ("女の子", "大人女性", "熟年女性")
# Bodies that read as a girl's or a woman's at 24 x 32, and those that only men and boys wear here.
FEMININE_BODIES = ("skirt", "dress", "gown", "shawl", "kimono", "tasuki", "labcoat")
MASCULINE_BODIES = ("tee", "vest", "sailor", "samue", "haori", "overalls", "coat", "apron", "labcoat", "kimono")

class Tables:
    def __init__(self, folder):
        header, rows = table(folder / "character_list.csv")
        kind = header.index("種類") + 1
        self.characters = {int(r[header.index("No.")]): int(r[kind]) for r in rows}
        header, rows = table(folder / "main_character_list.csv")
        self.mains = [int(r[header.index("No.")]) for r in rows]
        self.partners = [int(r[header.index("パートナーNo")]) for r in rows]
        header, rows = table(folder / "visitor_list.csv")
        self.visitors = {int(r[header.index("キャラID")]): (r[header.index("名前")], r[header.index("種類")]) for r in rows}

    def figures(self):
        return sorted(set(self.characters) | set(self.visitors) | set(UNLISTED_FIGURES))

    def portraits(self):
        """(name, height) of every portrait the game asks for."""
        wanted = []
        for number in self.mains + self.partners:
            pictures = MAIN_PICTURES if number in self.mains else PARTNER_PICTURES
            for picture in pictures:
                raised = self.characters[number] == MEAT and picture in (8, 13)
                wanted.append((f"chara_pic_{number}_{picture}.png", RAISED_HEIGHT if raised else PORTRAIT_HEIGHT))
        for number, pictures in STORY_PICTURES.items():
            wanted += [(f"chara_pic_{number}_{picture}.png", PORTRAIT_HEIGHT) for picture in pictures]
        return wanted


def check_baked(assets, tables, where):
    found = pictures(assets)
    size = found.get("chara_1_0_0.png", (0, 0))[:2]
    for number in tables.figures():
        posed = number in tables.mains + tables.partners + [HEROINE]
        frames = [f"chara_{number}_{d}_{f}.png" for d in range(4) for f in range(3)]
        frames += [f"chara_{number}_4_0.png"] if posed else []
        for name in frames:
            if check(name in found, f"{where}: {name} is not baked"):
                width, height, loose, filtering, _ = found[name]
                check((width, height) == size, f"{where}: {name} is {width:g} x {height:g}, not the size of chara_1_0_0.png")
                check(not loose and filtering == "nearest", f"{where}: {name} must be a frame of a nearest-filtered atlas")
    for name, height in tables.portraits():
        if check(name in found, f"{where}: {name} is not baked"):
            width, actual, loose, *_ = found[name]
            check(loose, f"{where}: {name} must be a loose picture")
            check(width <= PORTRAIT_WIDTH and actual == height, f"{where}: {name} is {width:g} x {actual:g}, not 600 x {height}")
    for number in tables.mains + tables.partners:
        check(f"icon_category_{number}_2.png" in found, f"{where}: icon_category_{number}_2.png is not baked")


def check_visitors(source, tables):
    """Each visitor wears its town's outfit, children stand lower, and girls and women wear what reads
    as female (and boys and men what does not)."""
    entries = {e.name: e for s in recipe.read(source / FAMILY / recipe.RECIPE) for e in s.entries}
    for number, (name, kind) in tables.visitors.items():
        entry = entries.get(f"chara_{number}_3_1.png")
        if not check(entry is not None, f"visitor {number} ({name}) has no figure"):
            continue
        parts = entry.parameters["parts"].split()
        body = next(p for p in parts if p.startswith("body-")).split("-")[1]
        lower = int(next(p for p in parts if p.startswith("head-")).partition("+")[2] or 0)
        town = next(t for prefix, t in TOWNS.items() if name.startswith(prefix))
        palettes = entry.parameters["palettes"].split()
        where = f"{entry.where} (visitor {number}, {name})"
        check(any(p.startswith(f"{town}-") for p in palettes), f"{where}: not dressed in an outfit of {town}")
        check((lower > 0) == (kind in CHILDREN), f"{where}: a {kind} stands {lower} pixels lower")
        bodies = FEMININE_BODIES if kind in FEMALE else MASCULINE_BODIES
        check(body in bodies, f"{where}: a {kind} in body {body}")


def main():
    options = arguments(__doc__)
    tables = Tables(options.tables)
    check_visitors(options.source, tables)
    check_bakes(options, ["cast", "ui"], "the cast's pictures", "characterAtlas",
                lambda folder, where: check_baked(folder, tables, where))


if __name__ == "__main__":
    main()
