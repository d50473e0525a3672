#!/usr/bin/python3
"""Checks the world's pictures: every name that the town, map and stall code can ask for, derived
from the town table, is in a recipe; and, when the baked folder is there, the pictures have the
sizes the screens lay out and neighbouring far-view and ground pictures join without a seam.

    check_world.py --source assets --tables data/tables [--assets build/assets]
"""

from PIL import Image, ImageChops, ImageStat

from bakecheck import arguments, check, finish, recipe_pictures, table
from art import recipe  # on the path through bakecheck

SCREEN = (640, 1136)
GROUND = (640, 540)
TREE_HEIGHT = 1010
TABLE = (640, 400)
FAR_PARTS, GROUND_PARTS = 3, 5
MAIN_TREES, SUB_TREES = 6, 3
WAGON_FRAMES = 4
SPECIES = 18
WORLD_TREE_SET = 7
TOWN, VILLAGE = 1, 2
# A join is a seam when the step across it is far larger than the steps beside it. A straight edge
# of the drawing that fell exactly on a join would look the same, so the art keeps its edges off
# the joins (an edge there would also show the slightest misplacement on screen).
SEAM_FACTOR, SEAM_SLACK = 3.0, 6.0


def towns(tables):
    """(shop category, CateNo, classification) of every base in the town table."""
    _, rows = table(tables / "town_list.csv")
    return [(int(r[6]), int(r[7]), int(r[9])) for r in rows if r[0].isdigit()]


def wanted(bases):
    """The names the code asks for, by what asks for them."""
    names = {}
    for category, cate, kind in bases:
        picture_set = category or WORLD_TREE_SET
        ground_set = 1 if kind == VILLAGE and category == 2 else picture_set
        for n in range(1, FAR_PARTS + 1):
            names[f"home_view_{picture_set}_{cate}_{n}.png"] = "far view"
        for n in range(1, GROUND_PARTS + 1):
            names[f"home_bg_{ground_set}_1_{n}.png"] = "ground"
        names[f"home_board_{picture_set}_{'main' if kind == TOWN else 'sub'}.png"] = "town board"
        names[f"mapchip_{picture_set}_{cate}.png"] = "map chip"
        names[f"map_movebg_{picture_set}.png"] = "travel band"
    for n in range(1, GROUND_PARTS + 1):
        names[f"home_bg_picnic_1_1_{n}.png"] = "outing ground"
    for rank in range(1, MAIN_TREES + 1):
        names[f"tree_home_main_{rank}.png"] = names[f"tree_mapchip_main_{rank}.png"] = "town tree"
    for rank in range(1, SUB_TREES + 1):
        names[f"tree_home_sub_{rank}.png"] = names[f"tree_mapchip_sub_{rank}.png"] = "village tree"
    for frame in range(WAGON_FRAMES):
        names[f"home_car_front_{frame}.png"] = "wagon"
    names["home_car_back.png"] = "wagon"
    for name in ("shop_bg_night.png", "shop_bg_front_night.png", "map_movebg_frame.png", "map_move_car_0.png",
                 "car_0_shadow.png", "effect_smoke.png", "map_here.png", "map_arrow.png"):
        names[name] = "stall, map or travel"
    for slots in range(2, 7):
        names[f"shop_bg_{slots}.png"] = "stall table"
    for car in range(1, 7):
        for frame in (0, 1):
            names[f"car_{car}_{frame}.png"] = "travel cart"
    for species in range(1, SPECIES + 1):
        for frame in (0, 1):
            names[f"pomchi_{species}_3_{frame}.png"] = "map creature"
    return names


def loose(assets, name, section):
    path = assets / "images" / recipe.density_name(name, section.density)
    if not path.is_file():
        return None
    return Image.open(path), section.density


def column_step(a, b):
    """Mean step in colour between two columns of pixels."""
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def column(image, x):
    return image.crop((x, 0, x + 1, image.height))


def seam(left, right):
    """(step across the join, step just inside the left picture)."""
    across = column_step(column(left, left.width - 1), column(right, 0))
    inside = column_step(column(left, left.width - 2), column(left, left.width - 1))
    return across, inside


def main():
    args = arguments(__doc__)
    pictures = recipe_pictures(args.source)
    bases = towns(args.tables)
    check(len(bases) >= 7, f"the town table lists only {len(bases)} bases")
    for name, use in sorted(wanted(bases).items()):
        check(name in pictures, f"no recipe bakes {name} ({use})")
    if args.assets and (args.assets / "images").is_dir():
        sizes = {}
        for name, section in pictures.items():
            if section.kind != "images":
                continue
            if name.startswith("home_view_") or name in ("shop_bg.png", "shop_bg_night.png", "shop_bg_front.png", "shop_bg_front_night.png", "shop_bg_1.png"):
                sizes[name] = SCREEN
            elif name.startswith("home_bg_"):
                sizes[name] = GROUND
            elif name.startswith("tree_home_"):
                sizes[name] = (SCREEN[0], TREE_HEIGHT)
            elif name.startswith("shop_bg_") and name[8:9].isdigit() and 2 <= int(name[8]) <= 6:
                sizes[name] = TABLE
        for name, size in sorted(sizes.items()):
            found = loose(args.assets, name, pictures[name])
            if not check(found is not None, f"{name} is in a recipe but not baked in {args.assets}"):
                continue
            image, density = found
            check(image.size == (size[0] * density, size[1] * density), f"{name}: {image.size} at density {density}, expected {size} logical")
        # Neighbouring pictures of one view must join.
        strips = {}
        for name in sizes:
            stem, _, rest = name[:-4].rpartition("_")
            if name.endswith("_light.png") or not rest.isdigit() or not (name.startswith("home_view_") or name.startswith("home_bg_")):
                continue
            strips.setdefault(stem, []).append(int(rest))
        for stem, parts in sorted(strips.items()):
            for n in sorted(parts):
                if n + 1 not in parts:
                    continue
                left = loose(args.assets, f"{stem}_{n}.png", pictures[f"{stem}_{n}.png"])
                right = loose(args.assets, f"{stem}_{n + 1}.png", pictures[f"{stem}_{n + 1}.png"])
                if left is None or right is None:
                    continue
                across, inside = seam(left[0].convert("RGB"), right[0].convert("RGB"))
                check(across <= inside * SEAM_FACTOR + SEAM_SLACK, f"{stem}_{n} and _{n + 1} do not join: step {across:.1f} across, {inside:.1f} beside it")
    finish()


if __name__ == "__main__":
    main()
