#!/usr/bin/env python3
"""Lays the baked job acts and outings out on sheets, one per chef and one per outing partner, to look at
every frame before running the game.

    acts.py --assets build/assets --output build/sheets

Job sheets (jobs_chef_N.png): a row per job and act, its six frames as the home screen shows them (a solo
job's chef and partner frames laid on one another), with a dot at each speaker's bubble point: red the
chef's, blue the partner's, green the third speaker's. Outing sheets (outings_partner_N.png): a row per
animation, every third frame, scenery under and over the pair as the outing plays them.
"""
import argparse
import sys
from pathlib import Path
from xml.etree import ElementTree

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "bake"))
from art import jobs, outings  # noqa: E402

JOB_ZOOM = 3
OUTING_ZOOM = 0.25
OUTING_STEP = 3
GAP = 6
GROUND = (214, 236, 200, 255)
POINT_COLOURS = ((232, 64, 64, 255), (64, 96, 232, 255), (40, 170, 70, 255))


class Atlases:
    """Every frame of the baked atlases, cut out and put back at its untrimmed size."""

    def __init__(self, assets):
        self.frames = {}
        for path in (assets / "atlases").glob("*.atlas"):
            root = ElementTree.parse(path).getroot()
            self.frames.update({f.get("name"): (path.with_suffix(".png"), f) for f in root.iter("frame")})
        self.pages = {}

    def get(self, name):
        if name not in self.frames:
            return None
        page_path, frame = self.frames[name]
        if page_path not in self.pages:
            self.pages[page_path] = Image.open(page_path).convert("RGBA")
        x, y, w, h = (int(frame.get(k)) for k in ("x", "y", "width", "height"))
        picture = Image.new("RGBA", (int(frame.get("sourceWidth")), int(frame.get("sourceHeight"))), (0, 0, 0, 0))
        picture.alpha_composite(self.pages[page_path].crop((x, y, x + w, y + h)),
                                (int(frame.get("offsetX")), int(frame.get("offsetY"))))
        return picture


def job_sheet(atlases, chef):
    rows = [(job, act) for job in jobs.JOBS for act in jobs.ACTS]
    cell_w, cell_h = jobs.WIDTH * JOB_ZOOM, jobs.HEIGHT * JOB_ZOOM
    sheet = Image.new("RGBA", (GAP + jobs.FRAMES * (cell_w + GAP), GAP + len(rows) * (cell_h + GAP)), (255,) * 4)
    pen = ImageDraw.Draw(sheet)
    for r, (job, act) in enumerate(rows):
        figures = (chef, jobs.PARTNERS[chef]) if job in jobs.SOLO_JOBS else (chef,)
        for i in range(jobs.FRAMES):
            cell = Image.new("RGBA", (jobs.WIDTH, jobs.HEIGHT), GROUND)
            for figure in figures:
                picture = atlases.get(jobs.act_name(chef, job, figure, act, i))
                if picture is None:
                    ImageDraw.Draw(cell).line((0, 0, jobs.WIDTH, jobs.HEIGHT), fill=(255, 0, 0, 255))
                else:
                    cell.alpha_composite(picture)
            cell = cell.resize((cell_w, cell_h), Image.Resampling.NEAREST)
            left, top = GAP + i * (cell_w + GAP), GAP + r * (cell_h + GAP)
            sheet.alpha_composite(cell, (left, top))
            for slot, (x, y) in enumerate(jobs.SPEECH[(chef, job)][act - 1]):
                if (x, y) != (0, 0):
                    cx, cy = left + x * JOB_ZOOM, top + (jobs.HEIGHT - y) * JOB_ZOOM
                    pen.ellipse((cx - 4, cy - 4, cx + 4, cy + 4), outline=POINT_COLOURS[slot], width=2)
            pen.text((left + 2, top + 2), f"job {job} act {act} #{i}", fill=(0, 0, 0, 255))
    return sheet


def outing_sheet(atlases, number):
    width, height = round(outings.SCREEN_WIDTH * OUTING_ZOOM), round(outings.SCREEN_HEIGHT * OUTING_ZOOM)
    rows = []
    for animation in outings.ANIMATIONS:
        names = []
        while atlases.get(outings.frame_name(number, animation, len(names))):
            names.append(outings.frame_name(number, animation, len(names)))
        rows.append(names)
    columns = max(1, max((len(r) + OUTING_STEP - 1) // OUTING_STEP for r in rows))
    sheet = Image.new("RGBA", (GAP + columns * (width + GAP), GAP + len(rows) * (height + GAP)), (255,) * 4)
    pen = ImageDraw.Draw(sheet)
    for r, names in enumerate(rows):
        for c, index in enumerate(range(0, len(names), OUTING_STEP)):
            cell = Image.new("RGBA", (outings.SCREEN_WIDTH, outings.SCREEN_HEIGHT), GROUND)
            for name in (outings.scenery_name(number, "bottom", index % outings.SCENERY_FRAMES), names[index],
                         outings.scenery_name(number, "top", index % outings.SCENERY_FRAMES)):
                hidden = name.startswith(f"chara{number}_picnicbg_bottom") and outings.back_hidden(
                    number, r + 1, index + 1)
                picture = atlases.get(name)
                if picture is not None and not hidden:
                    cell.alpha_composite(picture)
            left, top = GAP + c * (width + GAP), GAP + r * (height + GAP)
            sheet.alpha_composite(cell.resize((width, height), Image.Resampling.BOX), (left, top))
            pen.text((left + 2, top + 2), f"anim {r + 1} frame {index + 1}", fill=(0, 0, 0, 255))
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=Path, required=True)
    parser.add_argument("--output", type=Path, required=True)
    arguments = parser.parse_args()
    arguments.output.mkdir(parents=True, exist_ok=True)
    atlases = Atlases(arguments.assets)
    for chef in jobs.PARTNERS:
        job_sheet(atlases, chef).save(arguments.output / f"jobs_chef_{chef}.png")
    for number in outings.PARTNERS:
        outing_sheet(atlases, number).save(arguments.output / f"outings_partner_{number}.png")


if __name__ == "__main__":
    main()
