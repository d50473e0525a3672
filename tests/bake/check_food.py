#!/usr/bin/python3
"""Checks that every dish, base dish and ingredient picture the game can ask for is baked, at its size,
and that each dish's recipe line draws the base and ingredients its table row names.

    check_food.py --source assets --tables data/tables [--assets build/assets]

The names come from the master data: "food_ID.png" (and the failed dish, 0) as a loose picture about
400 wide, "food_mini_ID.png" at most 160 wide, "basic_stuff_ID.png" and "stuff_NO.png" (by the
ingredient's No., not its id) as pixel frames of about 32 x 32 in a nearest-filtered atlas; an optional
overlay "food_effect_ID_0.png" has the size of its dish. They are
looked up in a fresh bake of the food family and, when it has been baked with the food, in build/assets.
"""
import re
from pathlib import Path

from bakecheck import arguments, check, check_bakes, pictures, table
from art import recipe  # on the path through bakecheck

FAMILY = Path("art") / "food"
FAILED_DISH = 0
LARGE_WIDTH = (360, 440)
MINI_WIDTH = (100, 160)
PIXEL_SIZE = (24, 40)

# The drawing parts that stand for each base dish and ingredient of the tables.
BASES = {
    "coppe": "コッペパン", "steamed-bun": "蒸しパン", "biscuit": "ビスケットパン",
    "mille-feuille": "ミルフィーユ", "parfait": "パフェ", "whole-cake": "ホールケーキ",
    "stuffed": "肉詰め", "stew": "肉煮込み", "roll": "肉巻き",
    "ajillo": "アヒージョ", "tataki": "たたき", "foil": "ホイル焼き",
    "grilled-rice-ball": "焼きおにぎり", "chimaki": "ちまき", "egg-rice": "卵かけごはん",
    "manju": "まんじゅう", "castella": "カステラ", "nerikiri": "練り菓子",
}
INGREDIENTS = {
    "daikon": "大根", "potato": "じゃがいも", "milk": "ミルク", "egg": "たまご", "caramel": "キャラメル",
    "cotton-candy": "わたあめ", "apple": "リンゴ", "honey": "はちみつ", "yogurt": "ヨーグルト",
    "cheese": "チーズ", "blackberry": "ブラックベリー", "lemon": "レモン", "bamboo-shoot": "たけのこ",
    "mushroom": "きのこ", "almond": "アーモンド", "mustard": "マスタード", "sausage": "ウィンナー",
    "trotter": "豚足", "paprika": "パプリカ", "asparagus": "アスパラガス", "orange": "オレンジ",
    "pineapple": "パイナップル", "octopus": "たこ", "eel": "うなぎ", "sesame": "ゴマ", "ume": "梅干し",
    "pickles": "お新香", "shiso": "大葉", "matcha": "抹茶", "noodles": "麺", "corn": "とうもろこし",
    "lotus": "れんこん", "garlic": "にんにく", "chilli": "唐辛子", "tuna": "ツナ", "shirasu": "しらす",
    "sprout-bean": "ふたば豆", "pumpkin": "王都かぼちゃ",
}
NO_INGREDIENT = "none"

def number_after(header, row, label):
    """The number column that follows a label column."""
    return int(row[header.index(label) + 1])


class Tables:
    def __init__(self, folder):
        header, rows = table(folder / "basic_stuff_list.csv")
        self.bases = {int(r[header.index("ID")]): r[header.index("名前")] for r in rows}
        header, rows = table(folder / "neo_stuff_list.csv")
        self.ingredient_names = {int(r[header.index("ID")]): r[header.index("名前")] for r in rows}
        self.ingredient_numbers = {int(r[header.index("ID")]): int(r[header.index("No")]) for r in rows}
        header, rows = table(folder / "food_list.csv")
        self.dishes = {}
        for row in rows:
            stuffs = [number_after(header, row, label) for label in ("食材1", "食材2")]
            self.dishes[int(row[header.index("ID")])] = (
                self.bases[number_after(header, row, "ベース")],
                sorted(self.ingredient_names[i] for i in stuffs if i),
            )

    def wanted(self):
        """(name, kind) of every food picture the game asks for; kind is large, mini or pixel."""
        names = [(f"food_{FAILED_DISH}.png", "large")]
        names += [(f"food_{i}.png", "large") for i in self.dishes]
        names += [(f"food_mini_{i}.png", "mini") for i in self.dishes]
        names += [(f"basic_stuff_{i}.png", "pixel") for i in self.bases]
        names += [(f"stuff_{n}.png", "pixel") for n in self.ingredient_numbers.values()]
        return names


def check_baked(assets, tables, where):
    found = pictures(assets)
    for name, kind in tables.wanted():
        if not check(name in found, f"{where}: {name} is not baked"):
            continue
        width, height, loose, filtering, _ = found[name]
        if kind == "large":
            check(loose, f"{where}: {name} must be a loose picture (it is loaded as a texture)")
            check(LARGE_WIDTH[0] <= width <= LARGE_WIDTH[1], f"{where}: {name} is {width:g} wide, not about 400")
        elif kind == "mini":
            check(MINI_WIDTH[0] <= width <= MINI_WIDTH[1], f"{where}: {name} is {width:g} wide, more than 160")
        else:
            check(not loose and filtering == "nearest", f"{where}: {name} must be a frame of a nearest-filtered atlas")
            check(
                all(PIXEL_SIZE[0] <= v <= PIXEL_SIZE[1] for v in (width, height)),
                f"{where}: {name} is {width:g} x {height:g}, not about 32 x 32",
            )
    # The optional overlays lie over their dish, centred on it, so they share its size.
    for name, (width, height, *_) in found.items():
        match = re.fullmatch(r"food_effect_(\d+)_0\.png", name)
        if match:
            dish = found.get(f"food_{match.group(1)}.png")
            check(dish is not None and dish[:2] == (width, height), f"{where}: {name} does not match the size of its dish")


def check_recipe(source, tables):
    """Each dish line draws its row's base and ingredients; its large and small lines agree; each pixel
    picture shows the base dish or ingredient its number stands for."""
    entries = {e.name: e for s in recipe.read(source / FAMILY / recipe.RECIPE) for e in s.entries}
    bases = {name: part for part, name in BASES.items()}
    ingredients = {name: part for part, name in INGREDIENTS.items()}
    check(sorted(bases) == sorted(tables.bases.values()), "every base dish of the table needs a part in BASES")
    check(sorted(ingredients) == sorted(tables.ingredient_names.values()), "every ingredient needs a part in INGREDIENTS")
    for dish, (base, stuffs) in tables.dishes.items():
        lines = [entries.get(f"food_{dish}.png"), entries.get(f"food_mini_{dish}.png")]
        if not check(None not in lines, f"food {dish}: a large and a small recipe line are needed"):
            continue
        for entry in lines:
            drawn = entry.parameters
            where = entry.where
            check(BASES.get(drawn.get("base")) == base, f"{where}: base {drawn.get('base')}, but the dish is made on {base}")
            shown = sorted(INGREDIENTS.get(drawn.get(k), "?") for k in ("first", "second") if drawn.get(k) != NO_INGREDIENT)
            check(shown == stuffs, f"{where}: shows {shown}, but the dish is made with {stuffs}")
        check(lines[0].parameters == lines[1].parameters, f"food {dish}: the large and small lines draw different parts")
    for number, name in tables.bases.items():
        entry = entries.get(f"basic_stuff_{number}.png")
        check(entry is not None and entry.parameters.get("parts") == bases[name], f"basic_stuff_{number}.png must show {name}")
    for identity, number in tables.ingredient_numbers.items():
        name = tables.ingredient_names[identity]
        entry = entries.get(f"stuff_{number}.png")
        check(entry is not None and entry.parameters.get("parts") == ingredients[name], f"stuff_{number}.png must show {name}")


def main():
    options = arguments(__doc__)
    tables = Tables(options.tables)
    check_recipe(options.source, tables)
    check_bakes(options, ["food"], "the food pictures", "foodAtlas", lambda folder, where: check_baked(folder, tables, where))


if __name__ == "__main__":
    main()
