#!/usr/bin/python3
"""Checks the story's pictures: every still and backdrop that the event scripts, the memorial table and
the story screens can ask for is in a recipe; and, when the baked folder is there, that the full-screen
ones have the size of the screen.

    check_stills.py --source assets --tables data/tables [--assets build/assets]
"""
import csv
import re

from bakecheck import arguments, check, finish, pictures, recipe_pictures, table

SCREEN = (640, 1136)
BACKGROUND, SPECIAL = "3", "18"
EPILOGUE = "後日談スチル"
# Backgrounds that the stage draws itself: the town squares by their keys and the home square.
DRAWN = {"ユーカリ", "フェンネル", "マジョラム", "ブーケガルニ", "ミツバ", "リンドウ", "世界樹", "home_bg.png",
         "home_bg_night.png"}
PARTNERS = 6
OTHER_ENDING = 205
FIRST_PAGE = 2
EPILOGUES = 7


def rows(scripts):
    """(script file, event id, code, parameters) of every row of every event script."""
    for path in sorted(scripts.glob("*.csv")):
        with path.open(encoding="utf-8", newline="") as file:
            for row in csv.reader(file):
                if len(row) > 4 and row[1].strip().isdigit():
                    yield path.name, int(row[1]), row[3].strip(), [cell.strip() for cell in row[4:]]


def character_numbers(tables):
    _, found = table(tables / "character_list.csv")
    return {int(r[0]): int(r[1]) for r in found if r[0].isdigit() and r[1].isdigit()}


def wanted(tables, scripts):
    """The names asked for, by what asks for them."""
    names = {}
    numbers = character_numbers(tables)
    last_background = {}
    epilogues = {}
    for file, event, code, parameters in rows(scripts):
        if code == BACKGROUND and parameters and parameters[0] not in DRAWN:
            names[parameters[0]] = f"background of event {event} ({file})"
            last_background[event] = parameters[0]
        if code == SPECIAL and parameters[:2] == [EPILOGUE, "開始"] and len(parameters) > 2:
            epilogues[event] = int(parameters[2])
    check(len(epilogues) == EPILOGUES, f"{len(epilogues)} scripts start an epilogue slideshow, not {EPILOGUES}")
    for event, character in epilogues.items():
        if not check(character in numbers, f"event {event}: the epilogue names unknown character {character}"):
            continue
        number = numbers[character]
        names[f"eventstill_{number}_{FIRST_PAGE}.png"] = f"first page of epilogue {event}"
        closing = last_background.get(event, "")
        check(re.fullmatch(rf"eventstill_{number}_\d+\.png", closing) is not None,
              f"epilogue {event} closes on {closing or 'no background'}, not on a still of character {number}")
    _, memorials = table(tables / "memorial_list.csv")
    for row in memorials:
        names[row[1]] = "memorial still"
    for partner in list(range(1, PARTNERS + 1)) + [OTHER_ENDING]:
        names[f"clear_chara{partner}.png"] = "game clear"
    names["clear_chara_cast.png"] = "cast"
    names["eventstill_bg.png"] = "epilogue backdrop"
    names["bonus_image_640.png"] = "bonus picture"
    for frame in (0, 1):
        names[f"bonus_chara_11_2_{frame}.png"] = "the little bird prop"
    return names


def main():
    args = arguments(__doc__)
    scripts = args.tables.parent / "scripts"
    names = wanted(args.tables, scripts)
    known = recipe_pictures(args.source)
    for name, use in sorted(names.items()):
        check(name in known, f"no recipe bakes {name} ({use})")
    if args.assets and (args.assets / "images").is_dir():
        found = pictures(args.assets)
        for name in sorted(names):
            if not (name.startswith("eventstill_") or name.startswith("clear_chara") or name.startswith("bonus_image")):
                continue
            picture = found.get(name)
            if not check(picture is not None, f"{name} is not baked in {args.assets}"):
                continue
            check((picture.width, picture.height) == SCREEN, f"{name}: {picture.width}x{picture.height}, not the screen")
    finish()


if __name__ == "__main__":
    main()
