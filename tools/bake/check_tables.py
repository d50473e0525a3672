#!/usr/bin/env python3
"""Checks the written tables in data/tables/ against the rules the game relies on.

Each table is a CSV file: three header rows (table name, width hints, column headers), then one
data row a line. A number column that follows a label column has an empty header and is found by
the label's header. The checks cover the recipes, the fairs, the towns, the chefs' lines and the
other cross-references whose breakage would crash a draw or leave a goal unreachable.

    tools/bake/check_tables.py [--tables DIR]

Prints one line per broken rule and exits non-zero when there is any.
"""
import argparse
import random
import struct
import sys
from collections import Counter, defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
RATE_OF_RANK = {1: 10, 2: 15, 3: 20, 4: 30, 5: 35, 6: 45, 7: 50, 8: 60, 9: 70}
ROW_COUNTS = {
    "story_list": 46, "main_character_list": 6, "character_list": 16, "basic_stuff_list": 18,
    "neo_stuff_list": 38, "job_list": 36, "food_list": 90, "fair_list": 100, "talk_list": 193,
    "shop_talk_list": 204, "visitor_list": 132, "visitor_talk_list": 456, "achievement_list": 100,
    "mission_list": 234, "prince_mission_list": 9, "equipment_list": 66, "equipment_set_list": 88,
    "equipment_talk_list": 630, "town_list": 25, "memorial_list": 12, "chef_profile_list": 6,
    "skill_message_list": 60, "skill_visitor_message_list": 180, "job_event_list": 885,
    "picnic_event_list": 756,
}
GROW_EXPONENT = {1: 1.25, 2: 1.5, 3: 2.0, 4: 2.5, 5: 3.0}
DISH_MAX = 6
STARTING_DISHES = {101, 202, 603}
DISH_101_PRICES_FROM_18 = [480, 550, 630, 720, 820, 920, 1040, 1170, 1310, 1460, 1630, 1810, 2000]
DISH_105_PRICES_FROM_12 = [470, 530, 600, 680, 760, 850, 940, 1040, 1140, 1250, 1370, 1490, 1620, 1750, 1890, 2030,
                           2180, 2330, 2500]

errors = []


def fail(message):
    errors.append(message)


class Table:
    """One CSV table: its header row and its data rows, with lookups by column header."""

    def __init__(self, path):
        self.path = path
        lines = path.read_text(encoding="utf-8").splitlines()
        self.name = lines[0].split(",")[0]
        self.headers = lines[2].split(",")
        self.rows = [line.split(",") for line in lines[3:]]
        self.first_line = 4
        if self.name != path.stem:
            fail(f"{path.name}: row 1 names '{self.name}'")
        for number, row in enumerate(self.rows, self.first_line):
            # achievement descriptions may hold commas, which add fields at the end
            short = len(row) < len(self.headers)
            if short or (len(row) != len(self.headers) and self.name != "achievement_list"):
                fail(f"{path.name}:{number}: {len(row)} fields, header has {len(self.headers)}")

    def index(self, header, occurrence=0):
        found = [i for i, h in enumerate(self.headers) if h == header]
        if len(found) <= occurrence:
            raise KeyError(f"{self.path.name}: no column '{header}'")
        return found[occurrence]

    def number_index(self, header):
        """The number column of a label column: the column after it when that has no header."""
        i = self.index(header)
        return i + 1 if i + 1 < len(self.headers) and self.headers[i + 1] == "" else i

    def text(self, row, header):
        return row[self.index(header)]

    def num(self, row, header):
        value = row[self.number_index(header)]
        return int(value) if value.isdigit() else 0

    def ids(self):
        return [self.num(row, "ID") for row in self.rows]


def load(directory):
    tables = {}
    for path in sorted(directory.glob("*.csv")):
        tables[path.stem] = Table(path)
    return tables


def check_format(tables):
    for name, table in tables.items():
        expected = ROW_COUNTS.get(name)
        if expected is not None and len(table.rows) != expected:
            fail(f"{name}: {len(table.rows)} rows, {expected} expected")
        for number, row in enumerate(table.rows, table.first_line):
            for field in row:
                if "<EOL>" in field:
                    fail(f"{name}:{number}: a field holds the row separator")
        # Outing-line ids count the lines of one group, so they repeat throughout the table.
        if "ID" in table.headers and name not in ("prince_mission_list", "picnic_event_list"):
            counts = Counter(table.ids())
            for value, count in counts.items():
                if count > 1:
                    fail(f"{name}: id {value} appears {count} times")


def price_table(base, maximum, curve):
    exponent = GROW_EXPONENT[curve]
    step = 20 if curve == 5 else 30
    prices = []
    for level in range(1, 31):
        rate = round(((level - 1) / 29) ** exponent, 4)
        # single-precision product truncated, as the game computes it
        rate32 = struct.unpack("f", struct.pack("f", rate))[0]
        product = struct.unpack("f", struct.pack("f", float(maximum - base) * rate32))[0]
        price = (int(product) + base) // 10 * 10
        if prices and price < prices[-1] + step:
            price = prices[-1] + step
        prices.append(price)
    return prices


class Dishes:
    def __init__(self, table):
        self.by_id = {}
        for row in table.rows:
            dish = {
                "id": table.num(row, "ID"), "no": table.num(row, "No."), "rarity": table.num(row, "レア度"),
                "name": table.text(row, "名前"), "category": table.num(row, "種類"),
                "targets": (table.num(row, "ターゲット1"), table.num(row, "ターゲット2")),
                "base": table.num(row, "ベース"),
                "stuffs": tuple(sorted((table.num(row, "食材1"), table.num(row, "食材2")), reverse=True)),
                "basePrice": table.num(row, "基本売値"), "maxPrice": table.num(row, "最大売値"),
                "curve": table.num(row, "成長パターン"), "popularity": table.num(row, "人気"),
                "hint": table.text(row, "ヒント"), "text": table.text(row, "テキスト"),
                "taste": table.text(row, "試食テキスト"), "taste2": table.text(row, "試食テキスト2"),
                "expression": table.num(row, "表情"),
            }
            self.by_id[dish["id"]] = dish
        self.order = [table.num(row, "ID") for row in table.rows]

    def all(self):
        return [self.by_id[i] for i in self.order]


def check_dishes(tables):
    dishes = Dishes(tables["food_list"])
    base_table = tables["basic_stuff_list"]
    base_category = {base_table.num(r, "ID"): base_table.num(r, "種類") for r in base_table.rows}
    neo_table = tables["neo_stuff_list"]
    neo_rank = {neo_table.num(r, "ID"): neo_table.num(r, "必要ランク") for r in neo_table.rows}
    neo_town = {neo_table.num(r, "ID"): neo_table.num(r, "入手街") for r in neo_table.rows}
    for r in neo_table.rows:
        if not neo_table.text(r, "説明文"):
            fail(f"neo_stuff_list: ingredient {neo_table.num(r, 'ID')} has no description")
    for base_id in range(1, 19):
        if base_table.num(base_table.rows[base_id - 1], "ID") != base_id:
            fail("basic_stuff_list: bases must stand in id order")
    if [base_table.num(r, "ID") for r in base_table.rows if base_table.num(r, "種類") == 1][1] != 2:
        fail("basic_stuff_list: base 2 must be the second bread base")

    fixed = {101: (2, (37, 0)), 103: (3, (37, 2)), 105: (1, (27, 4)), 614: (18, (30, 18))}
    for dish_id, (base, stuffs) in fixed.items():
        dish = dishes.by_id.get(dish_id)
        if not dish or dish["base"] != base or dish["stuffs"] != stuffs:
            fail(f"food_list: dish {dish_id} must be base {base} with {stuffs}")
    if dishes.order[0] != 101:
        fail("food_list: dish 101 must be the first row")
    recipes = Counter((d["base"], d["stuffs"]) for d in dishes.all())
    for recipe, count in recipes.items():
        if count > 1:
            fail(f"food_list: recipe {recipe} is used {count} times")
    if (2, (37, 1)) in recipes:
        fail("food_list: base 2 with 37 and 1 must not be a dish")
    singles = [d["id"] for d in dishes.all() if d["stuffs"][1] == 0]
    if len(singles) != 14:
        fail(f"food_list: {len(singles)} dishes have one ingredient, 14 expected")
    use = Counter()
    base_use = Counter()
    per_category = Counter()
    for d in dishes.all():
        c, n = divmod(d["id"], 100)
        per_category[d["category"]] += 1
        if c != d["category"] or not 1 <= n <= 15 or d["no"] != (c - 1) * 15 + n:
            fail(f"food_list: dish {d['id']} has category {d['category']} and No. {d['no']}")
        if base_category.get(d["base"]) != d["category"]:
            fail(f"food_list: dish {d['id']} uses base {d['base']} of another category")
        base_use[d["base"]] += 1
        first, second = d["stuffs"]
        if first == second or first not in neo_rank or (second and second not in neo_rank):
            fail(f"food_list: dish {d['id']} has ingredients {d['stuffs']}")
        for s in d["stuffs"]:
            if s:
                use[s] += 1
        if set(d["stuffs"]) - {0} <= {37, 38} and d["id"] not in STARTING_DISHES:
            fail(f"food_list: dish {d['id']} can be made at the start")
        if d["targets"][0] == 6 or not any(d["targets"]) or d["targets"][0] == 0:
            fail(f"food_list: dish {d['id']} has targets {d['targets']}")
        if not 3 <= d["popularity"] <= 14:
            fail(f"food_list: dish {d['id']} has popularity {d['popularity']}")
        if not 1 <= d["rarity"] <= 5 or not 1 <= d["expression"] <= 4 or d["curve"] not in GROW_EXPONENT:
            fail(f"food_list: dish {d['id']} has rarity, expression or curve out of range")
        b, m = d["basePrice"], d["maxPrice"]
        if not (100 <= b <= 240 and 2000 <= m <= 4750 and b % 10 == 0 and m % 10 == 0):
            fail(f"food_list: dish {d['id']} prices {b} to {m}")
        elif price_table(b, m, d["curve"])[-1] != m:
            fail(f"food_list: dish {d['id']} does not end at its maximum price")
        for field in ("name", "hint", "text", "taste"):
            if not d[field]:
                fail(f"food_list: dish {d['id']} has no {field}")
        if len(d["name"]) > 10:
            fail(f"food_list: dish {d['id']} name '{d['name']}' is too long for a tile")
    for s in range(1, 39):
        if use[s] < 3:
            fail(f"food_list: ingredient {s} is in {use[s]} dishes, at least 3 needed")
    if {d["id"] for d in dishes.all() if 38 in d["stuffs"]} != {202, 401, 603}:
        fail("food_list: ingredient 38 must be in 202, 401 and 603 alone")
    for dish_id in (202, 603):
        d = dishes.by_id[dish_id]
        if 38 not in d["stuffs"] or set(d["stuffs"]) - {0} - {37, 38}:
            fail(f"food_list: dish {dish_id} must use 37 and 38 only and contain 38")
    for dish_id in STARTING_DISHES:
        if dishes.by_id[dish_id]["taste2"]:
            fail(f"food_list: starting dish {dish_id} must have no partner tasting text")
    for dish_id in (102, 103, 104):
        if set(dishes.by_id[dish_id]["stuffs"]) - {0, 1, 2, 37}:
            fail(f"food_list: tutorial reward {dish_id} must use ingredients 1, 2 and 37 only")
    for base, count in base_use.items():
        if count < 3:
            fail(f"food_list: base {base} is in {count} dishes, at least 3 needed")
    for c in range(1, 7):
        if per_category[c] != 15:
            fail(f"food_list: category {c} has {per_category[c]} dishes")
    if price_table(100, 2000, 5) != list(range(100, 421, 20)) + DISH_101_PRICES_FROM_18:
        fail("price curve: dish 101's example does not recompute")
    if price_table(130, 2500, 3) != list(range(130, 431, 30)) + DISH_105_PRICES_FROM_12:
        fail("price curve: dish 105's example does not recompute")
    for b in range(100, 241, 10):
        for m in range(2000, 4751, 10):
            for curve in GROW_EXPONENT:
                if price_table(b, m, curve)[-1] != m:
                    fail(f"price curve: base {b} maximum {m} curve {curve} misses the maximum")
    early = [dishes.by_id[i] for i in (101, 202, 603, 102, 103, 104, 204, 504)]
    for kind in range(1, 7):
        if sum(kind in d["targets"] for d in early) < 2:
            fail(f"food_list: visitor kind {kind} is a target of fewer than two early dishes")
    return dishes


def effective_percent(fair, bonus):
    rate = fair["rate"]
    return max(rate * 2, 50) if bonus else rate


def held(fairs, table, town_bonus):
    matched = [f for f in fairs if len(table) >= 3 and sum(d in f["dishes"] for d in table) >= f["count"]]
    if len(matched) > 3:
        matched.sort(key=lambda f: (-effective_percent(f, f["id"] in town_bonus), f["no"]))
    return [f["id"] for f in matched[:3]]


def check_fairs(tables, dishes):
    table = tables["fair_list"]
    fairs = []
    for row in table.rows:
        dish_columns = [i + 1 for i, h in enumerate(table.headers) if h.startswith("料理") and h[2:].isdigit()]
        ids = []
        for i in dish_columns:
            value = row[i] if i < len(row) else ""
            if not value.isdigit() or value == "0":
                break
            ids.append(int(value))
        fairs.append({"id": table.num(row, "ID"), "no": table.num(row, "No."), "name": table.text(row, "名前"),
                      "rank": table.num(row, "ランク"), "count": table.num(row, "料理数"),
                      "rate": table.num(row, "倍率"), "dishes": set(ids), "list": ids,
                      "description": table.text(row, "説明")})
    order = [f["id"] for f in fairs]
    if order != list(range(1, 94)) + [94, 96, 95, 98, 97, 99, 100]:
        fail("fair_list: rows are not in the expected order")
    numbers = Counter(f["no"] for f in fairs)
    if any(v > 1 for v in numbers.values()):
        fail("fair_list: fair numbers must be unique")
    swapped = {95: 96, 96: 95, 97: 98, 98: 97}
    for f in fairs:
        if f["no"] != swapped.get(f["id"], f["id"]):
            fail(f"fair_list: fair {f['id']} has No. {f['no']}")
        if RATE_OF_RANK.get(f["rank"]) != f["rate"]:
            fail(f"fair_list: fair {f['id']} rank {f['rank']} has rate {f['rate']}")
        if f["count"] not in (3, 4, 6) or not f["count"] <= len(f["dishes"]) <= 45:
            fail(f"fair_list: fair {f['id']} needs {f['count']} of {len(f['dishes'])} dishes")
        if len(f["list"]) != len(f["dishes"]):
            fail(f"fair_list: fair {f['id']} repeats a dish")
        missing = f["dishes"] - set(dishes.by_id)
        if missing:
            fail(f"fair_list: fair {f['id']} names unknown dishes {sorted(missing)}")
        if not f["description"]:
            fail(f"fair_list: fair {f['id']} has no description")
    by_id = {f["id"]: f for f in fairs}
    for c in range(1, 7):
        if by_id[c]["dishes"] != {d["id"] for d in dishes.all() if d["category"] == c}:
            fail(f"fair_list: fair {c} must hold the dishes of category {c}")
    neo = tables["neo_stuff_list"]
    for row in neo.rows:
        stuff, number = neo.num(row, "ID"), neo.num(row, "No")
        fair = by_id.get(number + 8)
        if fair and fair["dishes"] != {d["id"] for d in dishes.all() if stuff in d["stuffs"]}:
            fail(f"fair_list: fair {number + 8} must hold the dishes with ingredient {stuff}")
    for base in range(1, 19):
        if by_id[base + 46]["dishes"] != {d["id"] for d in dishes.all() if d["base"] == base}:
            fail(f"fair_list: fair {base + 46} must hold the dishes of base {base}")
    if by_id[46]["dishes"] != {202, 401, 603} or by_id[1]["rank"] != 2 or by_id[46]["rank"] != 4:
        fail("fair_list: fairs 1 and 46 differ from their given rows")
    if len(by_id[97]["dishes"]) != 29 or by_id[97]["count"] != 6 or by_id[97]["rank"] != 2:
        fail("fair_list: fair No. 98 differs from its given row")
    for fair_id, kind in {95: 2, 96: 1, 97: 4, 98: 3, 99: 5, 100: 6}.items():
        if by_id[fair_id]["dishes"] != {d["id"] for d in dishes.all() if kind in d["targets"]}:
            fail(f"fair_list: fair {fair_id} must hold the dishes for visitor kind {kind}")
    return fairs


def find_holding_table(fair, fairs, bonus_by_town, rng, tries=4000):
    """A full table of dishes, and a base, at which the fair is among the three held; None if the search finds none."""
    pool = sorted(fair["dishes"])
    others = sorted({d for f in fairs for d in f["dishes"]} - fair["dishes"])
    for _ in range(tries):
        own = rng.randint(fair["count"], min(DISH_MAX, len(pool)))
        table = rng.sample(pool, own) + rng.sample(others, DISH_MAX - own)
        for town, bonus in bonus_by_town.items():
            if fair["id"] in held(fairs, table, bonus):
                return table, town
    return None


def check_towns(tables, dishes, fairs):
    table = tables["town_list"]
    towns = []
    fair_columns = [i for i, h in enumerate(table.headers) if h.startswith("有効フェア")]
    recipe_columns = [table.index(f"レシピ{k}") for k in range(1, 6)]
    rank_start = table.index("入手ランク1")
    for row in table.rows:
        recipes = [int(row[i]) for i in recipe_columns if row[i].isdigit() and row[i] != "0"]
        ranks = [int(row[rank_start + j]) for j in range(len(recipes))]
        towns.append({"id": table.num(row, "ID"), "category": table.num(row, "種類"),
                      "cateNo": table.num(row, "CateNo"), "kind": table.num(row, "拠点分類"),
                      "fairs": [int(row[i]) if row[i].isdigit() else 0 for i in fair_columns],
                      "hints": (table.text(row, "フェアヒント1"), table.text(row, "フェアヒント2")),
                      "recipes": recipes, "ranks": ranks})
    if towns[0]["id"] != 1 or [t["id"] for t in towns if t["category"] == 0] != [7]:
        fail("town_list: town 1 must be first and the world-tree square the only base of category 0")
    given = []
    for t in towns:
        given += t["recipes"]
        if t["kind"] == 2:
            for rank in (1, 2):
                if t["ranks"].count(rank) not in (2, 3):
                    fail(f"town_list: village {t['id']} gives {t['ranks'].count(rank)} recipes at rank {rank}")
        for r in t["recipes"]:
            if r not in dishes.by_id:
                fail(f"town_list: base {t['id']} gives unknown dish {r}")
        if not all(t["hints"]):
            fail(f"town_list: base {t['id']} lacks a fair hint")
        if len(t["fairs"]) != 6:
            fail(f"town_list: base {t['id']} has {len(t['fairs'])} effective-fair columns")
    if len(given) != 87 or len(set(given)) != 87 or set(dishes.by_id) - set(given) != STARTING_DISHES:
        fail("town_list: the villages must give the 87 non-starting dishes once each")
    for c in range(1, 7):
        numbers = sorted(t["cateNo"] for t in towns if t["category"] == c)
        if numbers != [1, 2, 3, 4]:
            fail(f"town_list: category {c} has CateNo {numbers}")
    bonus_by_town = {t["id"]: set(t["fairs"]) - {0} for t in towns}
    rng = random.Random(7)
    for fair in fairs:
        if find_holding_table(fair, fairs, bonus_by_town, rng) is None:
            fail(f"fair_list: fair {fair['id']} {fair['name']} is never among the three held")
    return towns


def check_characters(tables):
    characters = tables["character_list"]
    ids = characters.ids()
    if ids != list(range(1, 17)):
        fail("character_list: ids must run 1 to 16")
    story_ids = set(tables["story_list"].ids()) if "story_list" in tables else set()
    for row in characters.rows:
        key = characters.num(row, "キーストーリー")
        if key and key not in story_ids:
            fail(f"character_list: key story {key} is no story row")
    if characters.num(characters.rows[0], "キーストーリー") != 0:
        fail("character_list: character 1 must have key story 0")
    if tables["main_character_list"].ids() != list(range(1, 7)):
        fail("main_character_list: ids must run 1 to 6")


def check_shop_talk(tables):
    talk = tables["shop_talk_list"]
    lines = defaultdict(list)
    for row in talk.rows:
        lines[(talk.num(row, "キャラ"), talk.num(row, "種類"))].append(
            (talk.num(row, "最小値"), talk.num(row, "最大値"), talk.num(row, "表情"), talk.text(row, "メッセージ")))
    for chef in list(range(1, 7)) + list(range(11, 17)):
        for kind in (1, 2):
            for rank in range(7):
                if not any(lo <= rank <= hi for lo, hi, _, _ in lines[(chef, kind)]):
                    fail(f"shop_talk_list: chef {chef} kind {kind} has no line for rank {rank}")
        for kind in (3, 4):
            if not lines[(chef, kind)] or any(lo != 0 for lo, _, _, _ in lines[(chef, kind)]):
                fail(f"shop_talk_list: chef {chef} kind {kind} needs lines for range 0 to 0")
    for key, entries in lines.items():
        for _, _, expression, message in entries:
            if not 1 <= expression <= 7 or "<br>" in message or not message:
                fail(f"shop_talk_list: chef {key[0]} line '{message}'")


def check_visitors(tables):
    visitors = tables["visitor_list"]
    area_columns = [visitors.number_index(f"地域{k}") for k in range(1, 7)]
    cover = set()
    no_area = 0
    for number, row in enumerate(visitors.rows, 1):
        vid, figure, kind = visitors.num(row, "ID"), visitors.num(row, "キャラID"), visitors.num(row, "種類")
        areas = [int(row[i]) for i in area_columns if row[i].isdigit() and row[i] != "0"]
        if vid != number or figure != vid + 100:
            fail(f"visitor_list: row {number} has id {vid} and figure {figure}")
        if not areas:
            no_area += 1
            if kind != 5:
                fail(f"visitor_list: visitor {vid} has no area and is not an old man")
        for a in areas:
            cover.add((kind, a))
        if vid in (14, 15, 16) and kind not in (2, 4, 6):
            fail(f"visitor_list: visitor {vid} must look female")
    if no_area != 3:
        fail(f"visitor_list: {no_area} visitors have no area, 3 expected")
    first = visitors.rows[0]
    if visitors.num(first, "種類") != 1:
        fail("visitor_list: row 1 must be a boy")
    for kind in range(1, 7):
        for area in range(1, 7):
            if (kind, area) not in cover:
                fail(f"visitor_list: no visitor of kind {kind} in area {area}")
    lines = tables["visitor_talk_list"]
    for number, row in enumerate(lines.rows, lines.first_line):
        message = lines.text(row, "8文字まで")
        if not message or len(message) > 8 or "<br>" in message:
            fail(f"visitor_talk_list:{number}: line '{message}'")


def check_decorations(tables):
    sets = tables["equipment_set_list"]
    set_members = {}
    for row in sets.rows:
        members = []
        for k in range(1, 7):
            value = row[sets.index(f"飾りID{k}")]
            if not value.isdigit() or value == "0":
                break
            members.append(int(value))
        set_members[sets.num(row, "ID")] = members
    lines = tables["equipment_talk_list"]
    covered = Counter()
    for number, row in enumerate(lines.rows, lines.first_line):
        covered[lines.num(row, "セットID")] += 1
        kind = lines.num(row, "客層")
        message = lines.text(row, "セリフ")
        if not 1 <= kind <= 6 or not message or "<br>" in message or len(message) > 12:
            fail(f"equipment_talk_list:{number}: line '{message}' for kind {kind}")
    for set_id in set_members:
        if not covered[set_id]:
            fail(f"equipment_talk_list: set {set_id} has no line")
    speed = sum(tables["equipment_list"].num(r, "Speed") for r in tables["equipment_list"].rows)
    if speed > 3600:
        fail(f"equipment_list: the happiness speeds add up to {speed}")
    return set_members


def check_talks(tables, set_members):
    talks = tables["talk_list"]
    job_lines = tables.get("job_event_list")
    ids = talks.ids()
    decoration_sets = []
    for row in talks.rows:
        tid = talks.num(row, "ID")
        if tid != talks.num(row, "イベントNo"):
            fail(f"talk_list: talk {tid} plays event {talks.num(row, 'イベントNo')}")
        character = talks.num(row, "キャラID")
        if not 1 <= character <= 12:
            fail(f"talk_list: talk {tid} belongs to character {character}")
        for k in (1, 2):
            required = talks.num(row, f"前提会話{k}")
            if required and required not in ids:
                fail(f"talk_list: talk {tid} needs missing talk {required}")
        job = talks.num(row, "対応営業")
        if job:
            category = (job - 1) // 6 + 1
            if character not in (category, category + 6):
                fail(f"talk_list: job talk {tid} belongs to character {character}")
        if talks.num(row, "対応飾りセット"):
            decoration_sets.append(talks.num(row, "対応飾りセット"))
            if len(set_members.get(talks.num(row, "対応飾りセット"), [])) > 6:
                fail(f"talk_list: talk {tid} names a set of more than six")
        if not talks.text(row, "タイトル"):
            fail(f"talk_list: talk {tid} has no title")
    if sorted(decoration_sets) != list(range(52, 89)):
        fail("talk_list: the decoration talks must name sets 52 to 88 once each")
    for c in range(1, 7):
        for n in range(1, 7):
            job = (c - 1) * 6 + n
            first, second = 2000 + 100 * c + 2 * n - 1, 2000 + 100 * c + 2 * n
            if first not in ids or second not in ids:
                fail(f"talk_list: job {job} lacks talks {first} and {second}")


def check_missions_and_achievements(tables):
    missions = tables["mission_list"]
    types = [missions.num(r, "条件") for r in missions.rows]
    expected = [1] * 30 + [2] * 48 + [3] * 30 + [4] * 60 + [5] * 66
    if types != expected:
        fail("mission_list: types do not run in blocks of 30, 48, 30, 60 and 66")
    if missions.ids() != list(range(1, 235)):
        fail("mission_list: ids must run 1 to 234")
    last = {}
    for r in missions.rows:
        key = (missions.num(r, "条件"), missions.num(r, "条件値１"))
        value = missions.num(r, "条件値２")
        if key in last and value <= last[key]:
            fail(f"mission_list: mission {missions.num(r, 'ID')} does not rise")
        last[key] = value
    achievements = tables["achievement_list"]
    displays = [achievements.num(r, "表示") for r in achievements.rows]
    kinds = [achievements.num(r, "条件") for r in achievements.rows]
    if kinds != sorted(kinds) or kinds[56] != 13 or kinds[0] != 1 or kinds[-1] != 25:
        fail("achievement_list: types must run in order with 57 the first of type 13")
    if [i + 1 for i, d in enumerate(displays) if d == 3] != [100]:
        fail("achievement_list: achievement 100 must be the only secret one")
    for r in achievements.rows:
        if achievements.num(r, "条件") in (6, 7, 9, 13) and achievements.num(r, "表示") != 2:
            fail(f"achievement_list: achievement {achievements.num(r, 'ID')} must show its progress")


def check_skill_texts(tables):
    messages = tables["skill_message_list"]
    bands = defaultdict(list)
    for row in messages.rows:
        bands[messages.num(row, "キャラID")].append(messages.num(row, "段階"))
        text = messages.text(row, "メッセージ")
        if text.count("<br>") != 1 or not 1 <= messages.num(row, "画像") <= 7:
            fail(f"skill_message_list: line '{text}' needs two lines and a picture")
    for chef in range(1, 13):
        if bands[chef] != [0, 1, 2, 3, 4]:
            fail(f"skill_message_list: chef {chef} has bands {bands[chef]}")
    cheers = tables["skill_visitor_message_list"]
    per_chef = Counter(cheers.num(row, "キャラID") for row in cheers.rows)
    if [per_chef[c] for c in range(1, 13)] != [15] * 12 or [cheers.num(r, "キャラID") for r in cheers.rows] != sorted(
        cheers.num(r, "キャラID") for r in cheers.rows
    ):
        fail("skill_visitor_message_list: each chef needs fifteen cheers in chef order")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tables", type=Path, default=ROOT / "data" / "tables")
    directory = parser.parse_args().tables
    tables = load(directory)
    check_format(tables)
    dishes = check_dishes(tables) if "food_list" in tables else None
    fairs = check_fairs(tables, dishes) if dishes and "fair_list" in tables else None
    if fairs and "town_list" in tables:
        check_towns(tables, dishes, fairs)
    if "character_list" in tables:
        check_characters(tables)
    if "shop_talk_list" in tables:
        check_shop_talk(tables)
    if "visitor_list" in tables and "visitor_talk_list" in tables:
        check_visitors(tables)
    set_members = check_decorations(tables) if "equipment_talk_list" in tables else {}
    if "talk_list" in tables:
        check_talks(tables, set_members)
    if "mission_list" in tables and "achievement_list" in tables:
        check_missions_and_achievements(tables)
    if "skill_message_list" in tables and "skill_visitor_message_list" in tables:
        check_skill_texts(tables)
    for line in errors:
        print(line)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
