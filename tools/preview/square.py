#!/usr/bin/env python3
"""Composes a town square from the baked pictures as the home screen lays it out, to look at the
joins and the depth before running the game.

    square.py --assets build/assets --set 1 --cate 1 --output /tmp/square.png [--rank 6] [--village]

Each column is the screen at one scroll position (from the left end to the right end of the
square); the first row is by day, the second by night (the tint over the far view and the
ground, the lit twins added on top). The far view moves by half the scroll, the tree by three
quarters and the ground by all of it; the tree stands on the foot of the screen.
"""
import argparse
from pathlib import Path

from PIL import Image, ImageChops

WIDTH, HEIGHT = 640, 1136
GROUND_HEIGHT = 540
NIGHT = (3, 0, 76, 153)
RATES = (0, -0.25, -0.5, -0.75, -1)
GAP = 12
WAGON_SCALE = 4
# Where the wagon's foot stands on the screen (from the top) in the middle of the square.
WAGON_FOOT = 880


def picture(assets, name, density=2):
    path = assets / "images" / (name if density == 1 else name.replace(".png", f"@{density}x.png"))
    if not path.is_file():
        return None
    image = Image.open(path).convert("RGBA")
    return image.resize((image.width // density, image.height // density), Image.Resampling.LANCZOS)


def tinted(image):
    layer = Image.new("RGBA", image.size, NIGHT)
    under = Image.new("RGBA", image.size, (0, 0, 0, 0))
    under.paste(layer, (0, 0), image)
    return Image.alpha_composite(image, Image.composite(layer, under, image.split()[3].point(lambda a: 255 if a else 0)))


def added(screen, light, x, y):
    """Draws light over screen with additive blending."""
    region = screen.crop((x, y, x + light.width, y + light.height)).convert("RGB")
    lit = Image.new("RGB", light.size)
    lit.paste(light.convert("RGB"), (0, 0), light)
    mixed = ImageChops.add(region, lit)
    screen.paste(mixed, (x, y))


def atlas_frame(assets, atlas, name):
    """A frame of an atlas at its full source size, or None."""
    import xml.etree.ElementTree as ElementTree
    path = assets / "atlases" / f"{atlas}.atlas"
    if not path.is_file():
        return None
    root = ElementTree.parse(path).getroot()
    page = Image.open(path.parent / root.get("image")).convert("RGBA")
    for frame in root.iter("frame"):
        if frame.get("name") == name:
            x, y, w, h = (int(frame.get(k)) for k in ("x", "y", "width", "height"))
            whole = Image.new("RGBA", (int(frame.get("sourceWidth")), int(frame.get("sourceHeight"))))
            whole.paste(page.crop((x, y, x + w, y + h)), (int(frame.get("offsetX")), int(frame.get("offsetY"))))
            return whole
    return None


def wagon(assets):
    """The wagon as the home screen draws it at the middle of the square (scale 4), or None."""
    back, front = atlas_frame(assets, "homeAtlas", "home_car_back.png"), atlas_frame(assets, "homeAtlas", "home_car_front_0.png")
    if back is None or front is None:
        return None
    back.alpha_composite(front)
    return back.resize((back.width * WAGON_SCALE, back.height * WAGON_SCALE), Image.Resampling.NEAREST)


def screen_at(assets, args, rate, night):
    screen = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 255))
    far_x = round(rate * 1280)
    for n in (1, 2, 3):
        far = picture(assets, f"home_view_{args.set}_{args.cate}_{n}.png")
        x = far_x + (n - 1) * WIDTH
        if far is None or x >= WIDTH or x + WIDTH <= 0:
            continue
        screen.alpha_composite(tinted(far) if night else far, (x, 0)) if 0 <= x else screen.alpha_composite(
            (tinted(far) if night else far).crop((-x, 0, WIDTH, HEIGHT)), (0, 0))
    if night:
        for n in (1, 2, 3):
            light = picture(assets, f"home_view_{args.set}_{args.cate}_{n}_light.png")
            x = far_x + (n - 1) * WIDTH
            if light is None or x >= WIDTH or x + WIDTH <= 0:
                continue
            if x < 0:
                light, x = light.crop((-x, 0, WIDTH, HEIGHT)), 0
            light = light.crop((0, 0, min(light.width, WIDTH - x), HEIGHT))
            added(screen, light, x, 0)
    ground_set = args.ground or args.set
    for n in range(1, 6):
        ground = picture(assets, f"home_bg_picnic_1_1_{n}.png" if args.picnic else f"home_bg_{ground_set}_1_{n}.png")
        x = round((n - 1) * WIDTH + rate * 2560)
        if ground is None or x >= WIDTH or x + WIDTH <= 0:
            continue
        if night:
            ground = tinted(ground)
        if x < 0:
            ground, x = ground.crop((-x, 0, WIDTH, GROUND_HEIGHT)), 0
        screen.alpha_composite(ground.crop((0, 0, min(ground.width, WIDTH - x), GROUND_HEIGHT)), (x, HEIGHT - GROUND_HEIGHT))
    if args.rank:
        tree = picture(assets, f"tree_home_{'sub' if args.village else 'main'}_{args.rank}.png")
        x = round(rate * 1920 + 1280 - tree.width / 2)
        layer = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
        if -tree.width < x < WIDTH:
            layer.paste(tree, (x, HEIGHT - tree.height), tree)
            screen.alpha_composite(layer)
    if args.wagon:
        cart = wagon(assets)
        x = round(rate * 2560 + 1280 + WIDTH / 2 - cart.width / 2)
        if cart is not None and -cart.width < x < WIDTH:
            layer = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
            layer.paste(cart, (x, WAGON_FOOT - cart.height), cart)
            screen.alpha_composite(layer)
    return screen


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=Path, required=True)
    parser.add_argument("--set", type=int, default=1)
    parser.add_argument("--cate", type=int, default=1)
    parser.add_argument("--ground", type=int, default=0, help="ground set when it is not the picture set")
    parser.add_argument("--rank", type=int, default=6, help="tree picture number; 0 for none")
    parser.add_argument("--village", action="store_true")
    parser.add_argument("--picnic", action="store_true", help="the outing ground in place of the square")
    parser.add_argument("--scale", type=float, default=0.5)
    parser.add_argument("--wagon", action="store_true", help="stand the wagon in the middle of the square")
    parser.add_argument("--output", type=Path, required=True)
    args = parser.parse_args()
    rows = []
    for night in (False, True):
        rows.append([screen_at(args.assets, args, rate, night) for rate in RATES])
    w, h = round(WIDTH * args.scale), round(HEIGHT * args.scale)
    sheet = Image.new("RGB", (len(RATES) * (w + GAP) + GAP, 2 * (h + GAP) + GAP), (243, 221, 176))
    for r, row in enumerate(rows):
        for c, screen in enumerate(row):
            sheet.paste(screen.convert("RGB").resize((w, h), Image.Resampling.LANCZOS), (GAP + c * (w + GAP), GAP + r * (h + GAP)))
    args.output.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(args.output)


if __name__ == "__main__":
    main()
