"""Recipes: the file in each picture family's folder that says what to bake from its sources.

    # assets/art/ui/recipe.txt
    atlas uiAtlas density=2              the pictures below go into the atlas uiAtlas
    ui_button_green.png   button.svg   colour=leaf
    images density=2                     the pictures below are loose files in images/
    ui_panel.png          panel.svg

A section line gives density= (1 to 4: pixels per design unit) and filter= (linear or nearest).
"with key=value ..." gives parameters to every picture line after it, up to the next "with" or
section line; a picture line's own parameters win.
A picture line is the logical file name, its source (.svg or .pix) and parameters. An SVG source
reads its parameters as ${name}; a pixel source takes parts=, palettes= and mirror=yes.
"generate MODULE SOURCE.pix key=value ..." adds the pictures that the drawing module art/MODULE.py
lists (its pictures(parameters) gives names and parameters, its draw(source, parameters, density)
draws one at its baked size): acted scenes of many frames, drawn from the pixel source's figures.
"""
import hashlib
import importlib
import io
import json
import shlex
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

from PIL import Image

from . import pixels, svgsource
from .svgsource import SourceError

DENSITIES = (1, 2, 3, 4)
FILTERS = ("linear", "nearest")
RECIPE = "recipe.txt"
ART = Path(__file__).resolve().parent


@dataclass
class Section:
    kind: str  # "atlas" or "images"
    name: str
    density: int = 1
    filter: str = "linear"
    line: int = 0
    recipe: Path = None
    entries: list = field(default_factory=list)


@dataclass
class Entry:
    name: str
    source: Path
    parameters: dict
    section: Section
    recipe: Path
    line: int

    @property
    def where(self):
        return f"{self.recipe}:{self.line}"


def code_version():
    """A digest of the drawing code itself, so that a change to it bakes everything again."""
    digest = hashlib.sha256()
    for path in sorted(ART.glob("*.py")):
        digest.update(path.read_bytes())
    return digest.hexdigest()


def read(recipe):
    """The sections of one recipe file, with their pictures."""
    sections = []
    names = {}
    defaults = []
    for number, raw in enumerate(recipe.read_text(encoding="utf-8").split("\n"), 1):
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        try:
            words = shlex.split(text)
        except ValueError as error:
            raise SourceError(recipe, number, error) from None
        if words[0] in ("atlas", "images"):
            sections.append(section_of(words, recipe, number))
            defaults = []
            continue
        if words[0] == "with":
            parameters_of(words[1:], recipe, number)
            defaults = words[1:]
            continue
        if not sections:
            raise SourceError(recipe, number, "a picture line needs an 'atlas NAME' or 'images' line above it")
        cut = 3 if words[0] in ("walk", "generate") else 2
        words = words[:cut] + defaults + words[cut:]
        if words[0] == "walk":
            lines = walk_lines(words, recipe, number)
        elif words[0] == "generate":
            lines = generated_lines(words, recipe, number)
        else:
            lines = [words]
        for words in lines:
            add_entry(sections[-1], words, recipe, number, names)
    return sections


def walk_lines(words, recipe, number):
    """The twelve picture lines of "walk STEM SOURCE body= hair= hat= palettes=...": a figure walking
    in four directions, three frames each (pixels.walk_frames)."""
    if len(words) < 3:
        raise SourceError(recipe, number, "expected: walk STEM SOURCE.pix body=.. hair=.. hat=.. palettes=..")
    options = parameters_of(words[3:], recipe, number)
    lines = []
    for name, parts, mirrored in pixels.walk_frames(
        words[1], options.pop("body", ""), options.pop("hair", ""), options.pop("hat", ""), options.pop("lower", 0)
    ):
        extra = [f"{k}={v}" for k, v in options.items()]
        lines.append([name, words[2], f"parts={' '.join(parts)}", f"mirror={'yes' if mirrored else 'no'}", *extra])
    return lines


def generator(name, recipe, number):
    try:
        return importlib.import_module(f"{__package__}.{name}")
    except ModuleNotFoundError:
        raise SourceError(recipe, number, f"no drawing module art/{name}.py") from None


def generated_lines(words, recipe, number):
    """The picture lines of "generate MODULE SOURCE key=value ...": one for each picture the module lists."""
    if len(words) < 3:
        raise SourceError(recipe, number, "expected: generate MODULE SOURCE.pix [key=value ...]")
    module = generator(words[1], recipe, number)
    options = parameters_of(words[3:], recipe, number)
    return [
        [name, words[2], f"generator={words[1]}", *(f"{k}={v}" for k, v in parameters.items())]
        for name, parameters in module.pictures(options)
    ]


def add_entry(section, words, recipe, number, names):
    """Adds the picture line words to section, refusing a name that the recipe already bakes."""
    if len(words) < 2:
        raise SourceError(recipe, number, "expected: NAME.png SOURCE [key=value ...]")
    name, source = words[0], recipe.parent / words[1]
    if not name.endswith(".png"):
        raise SourceError(recipe, number, f"picture names end in .png: {name}")
    if name in names:
        raise SourceError(recipe, number, f"{name} is already baked on line {names[name]}")
    names[name] = number
    if source.suffix not in (".svg", ".pix"):
        raise SourceError(recipe, number, f"unknown kind of source {words[1]} (use .svg or .pix)")
    if not source.is_file():
        raise SourceError(recipe, number, f"source {words[1]} not found")
    section.entries.append(Entry(name, source, parameters_of(words[2:], recipe, number), section, recipe, number))


def parameters_of(words, recipe, number):
    parameters = {}
    for word in words:
        if "=" not in word:
            raise SourceError(recipe, number, f"expected key=value, got {word!r}")
        key, value = word.split("=", 1)
        parameters[key] = value
    return parameters


def section_of(words, recipe, number):
    kind = words[0]
    if kind == "atlas":
        if len(words) < 2 or "=" in words[1]:
            raise SourceError(recipe, number, "expected: atlas NAME [density=N] [filter=linear|nearest]")
        name, rest = words[1], words[2:]
    else:
        name, rest = "", words[1:]
    options = parameters_of(rest, recipe, number)
    section = Section(kind, name, line=number, recipe=recipe)
    for key, value in options.items():
        if key == "density" and value.isdigit() and int(value) in DENSITIES:
            section.density = int(value)
        elif key == "filter" and value in FILTERS:
            section.filter = value
        else:
            raise SourceError(recipe, number, f"unknown option {key}={value} (density=1..4, filter=linear|nearest)")
    return section


def families(source):
    """Every recipe below source/art, in a stable order."""
    return sorted((source / "art").rglob(RECIPE))


class Prepared:
    """An entry read and ready to draw: its change key is known before any drawing is done."""

    def __init__(self, entry, version):
        self.entry = entry
        digest = hashlib.sha256(version.encode())
        digest.update(json.dumps([entry.name, entry.section.density, sorted(entry.parameters.items())]).encode())
        try:
            if entry.source.suffix == ".svg":
                self.svg = svgsource.expand(entry.source, entry.parameters)
                digest.update(self.svg.encode())
            else:
                self.pixels = pixels.read(entry.source)
                digest.update(entry.source.read_bytes())
                if "generator" in entry.parameters:
                    # A drawing module also reads the recipe beside its source (the cast's looks).
                    digest.update((entry.source.parent / RECIPE).read_bytes())
        except SourceError as error:
            raise SourceError(f"{error} (baking {entry.name}, {entry.where})", 0, "") from None
        self.key = digest.hexdigest()

    def draw(self):
        """The picture at its baked density, as RGBA."""
        entry = self.entry
        density = entry.section.density
        if entry.source.suffix == ".svg":
            try:
                return render_svg(self.svg, density, entry.source)
            except SourceError as error:
                raise SourceError(f"{error} (baking {entry.name}, {entry.where})", 0, "") from None
        options = entry.parameters
        if "generator" in options:
            try:
                return generator(options["generator"], entry.recipe, entry.line).draw(self.pixels, options, density)
            except SourceError as error:
                raise SourceError(f"{error} (baking {entry.name}, {entry.where})", 0, "") from None
        image = pixels.draw(
            self.pixels,
            options.get("parts", "").split(),
            options.get("palettes", "").split(),
            outline=options.get("outline", "yes") == "yes",
            mirror=options.get("mirror", "no") == "yes",
            where=entry.where,
        )
        if density > 1:
            image = image.resize((image.width * density, image.height * density), Image.Resampling.NEAREST)
        return image


def render_svg(text, density, path):
    try:
        result = subprocess.run(
            ["rsvg-convert", f"--zoom={density}", "--format=png"],
            input=text.encode(),
            capture_output=True,
        )
    except FileNotFoundError:
        raise SourceError(path, 0, "rsvg-convert is not installed (Debian package librsvg2-bin)") from None
    if result.returncode != 0:
        message = result.stderr.decode(errors="replace").strip().splitlines()
        raise SourceError(path, 0, f"librsvg: {message[-1] if message else 'failed'}")
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")


def png_bytes(image):
    """The PNG of image, the same bytes on every run (no time stamps, fixed compression)."""
    buffer = io.BytesIO()
    image.save(buffer, "PNG", optimize=False, compress_level=6)
    return buffer.getvalue()


def density_name(name, density):
    """The file name of a picture baked at density: wagon.png at 2 is wagon@2x.png."""
    return name if density == 1 else f"{name[:-4]}@{density}x.png"


class State:
    """The change keys of what a stage wrote last time, kept under output/.state/."""

    def __init__(self, output, stage):
        self.path = output / ".state" / f"{stage}.json"
        try:
            self.keys = json.loads(self.path.read_text())
        except (OSError, ValueError):
            self.keys = {}
        self.written = {}

    def fresh(self, target, key, output):
        return self.keys.get(target) == key and (output / target).is_file()

    def record(self, target, key):
        self.written[target] = key

    def save(self, output, complete):
        """Stores the keys. After a complete run, removes the files this stage wrote before and no
        longer makes; after a failed one, keeps the earlier keys of what it could not bake."""
        if complete:
            for target in set(self.keys) - set(self.written):
                (output / target).unlink(missing_ok=True)
            keys = self.written
        else:
            keys = dict(self.keys, **self.written)
        self.path.parent.mkdir(parents=True, exist_ok=True)
        self.path.write_text(json.dumps(keys, indent=0, sort_keys=True))


def write(path, data):
    """Writes data to path through a temporary file, so that an interrupted bake leaves no half file."""
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".part")
    temporary.write_bytes(data)
    temporary.replace(path)
