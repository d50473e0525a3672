"""What the picture checks share: their command line, the failures they collect, the master tables, the names
the recipes bake, what a bake holds, and a fresh bake of some families in a scratch folder. The baker's own
modules (`art`) can be imported once this module is."""
import argparse
import contextlib
import csv
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from collections import namedtuple
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
BAKER = ROOT / "tools" / "bake" / "bake.py"
sys.path.insert(0, str(BAKER.parent))
from art import recipe  # noqa: E402

# A baked picture: its logical size, whether it is a loose picture (else an atlas frame), its filter, and the
# atlas that holds it ("" for a loose picture).
Picture = namedtuple("Picture", "width height loose filter atlas")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def finish():
    """Reports the failures and ends the check."""
    for line in failures:
        print(line, file=sys.stderr)
    sys.exit(1 if failures else 0)


def arguments(description, tables=True):
    """--source (the asset sources), --tables (the master tables, unless `tables` is false) and the optional
    --assets (a full bake)."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", type=Path, required=True)
    if tables:
        parser.add_argument("--tables", type=Path, required=True)
    parser.add_argument("--assets", type=Path)
    return parser.parse_args()


def table(path):
    """The header and the data rows of a master table (its first two lines are not read)."""
    with path.open(encoding="utf-8", newline="") as file:
        rows = list(csv.reader(file))
    return rows[2], [row for row in rows[3:] if row and row[0].strip()]


def recipe_pictures(source):
    """{name: recipe section} of every picture that the recipes under source/art bake."""
    return {
        entry.name: section
        for path in recipe.families(source)
        for section in recipe.read(path)
        for entry in section.entries
    }


def pictures(assets):
    """{name: Picture} of every picture in a baked folder, loose or in an atlas."""
    found = {}
    for path in (assets / "images").glob("*.png"):
        match = re.fullmatch(r"(.*?)(?:@([1-4])x)?\.png", path.name)
        density = int(match.group(2) or 1)
        with Image.open(path) as image:
            found[f"{match.group(1)}.png"] = Picture(image.width / density, image.height / density, True, "linear", "")
    for path in (assets / "atlases").glob("*.atlas"):
        root = ElementTree.parse(path).getroot()
        density = int(root.get("density", "1"))
        for frame in root.iter("frame"):
            size = (int(frame.get("sourceWidth")) / density, int(frame.get("sourceHeight")) / density)
            found[frame.get("name")] = Picture(*size, False, root.get("filter", "linear"), path.stem)
    return found


class FramePictures:
    """The frames of a bake's atlases by name, each as a picture at its untrimmed size, clear where it was
    trimmed; every page is read once."""

    def __init__(self, assets):
        self.frames = {}
        self.pages = {}
        for path in (assets / "atlases").glob("*.atlas"):
            root = ElementTree.parse(path).getroot()
            for frame in root.iter("frame"):
                self.frames[frame.get("name")] = (path.parent / root.get("image"), frame)

    def __contains__(self, name):
        return name in self.frames

    def __iter__(self):
        return iter(self.frames)

    def __getitem__(self, name):
        page_path, frame = self.frames[name]
        if page_path not in self.pages:
            with Image.open(page_path) as page:
                self.pages[page_path] = page.convert("RGBA")
        x, y, width, height = (int(frame.get(key)) for key in ("x", "y", "width", "height"))
        picture = Image.new("RGBA", (int(frame.get("sourceWidth")), int(frame.get("sourceHeight"))), (0, 0, 0, 0))
        picture.alpha_composite(
            self.pages[page_path].crop((x, y, x + width, y + height)), (int(frame.get("offsetX")), int(frame.get("offsetY")))
        )
        return picture


def bake(source, output, stages=("pictures",), jobs=None):
    """Runs the baker on `source` into `output`; the finished process, with its output captured."""
    command = [sys.executable, str(BAKER), "--source", str(source), "--output", str(output)]
    if jobs:
        command += ["--jobs", str(jobs)]
    return subprocess.run([*command, *stages], capture_output=True, text=True)


@contextlib.contextmanager
def fresh_bake(source, families, what):
    """Bakes the pictures of `families` (folders under source/art) alone in a scratch folder; yields the output
    folder, or None (with a failure naming `what`) when the bake fails."""
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        for family in families:
            shutil.copytree(source / "art" / family, work / "source" / "art" / family)
        result = bake(work / "source", work / "out")
        yield work / "out" if check(result.returncode == 0, f"{what} do not bake: {result.stderr}") else None


def baked_with(assets, atlas):
    """The full bake, when it has been made with `atlas` in it; else None."""
    return assets if assets and (assets / "atlases" / f"{atlas}.atlas").is_file() else None


def check_bakes(options, families, what, atlas, check_baked):
    """Calls check_baked(folder, where) on a fresh bake of `families` and on the full bake when it has been made
    with `atlas` in it, then reports the failures and ends the check."""
    with fresh_bake(options.source, families, what) as fresh:
        if fresh:
            check_baked(fresh, "fresh bake")
    if full := baked_with(options.assets, atlas):
        check_baked(full, str(full))
    finish()
