"""Bakes every picture family (assets/art/*/recipe.txt) into loose pictures and atlases.

Loose pictures go to images/, named with their density ("ui_panel@2x.png"), and one drawn at more than
one pixel a design unit has a twin at one ("ui_panel.png", each pixel the mean of a square of the dense
one) for windows no larger than the design, where the dense one would only cost memory; each atlas becomes
atlases/NAME.atlas with its page atlases/NAME.png. A picture is drawn again only when its
expanded source, its parameters or the drawing code changed; drawn pictures are kept in
.cache/pictures/ so that an atlas with one changed frame redraws only that frame.
"""
import hashlib
import io
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

from art import recipe
from art.svgsource import SourceError
from stages import _packing

PACKING_VERSION = hashlib.sha256(Path(_packing.__file__).read_bytes()).hexdigest()


def bake(source, output, jobs):
    errors = []
    version = recipe.code_version()
    state = recipe.State(output, "pictures")
    cache = output / ".cache" / "pictures"
    sections = []
    for path in recipe.families(source):
        try:
            sections += recipe.read(path)
        except SourceError as error:
            errors.append(relative(error, source))
    sections, merge_errors = merged(sections, source)
    errors += merge_errors
    prepared = {}
    with ThreadPoolExecutor(max(1, jobs)) as pool:
        entries = [e for s in sections for e in s.entries]
        for entry, result in zip(entries, pool.map(lambda e: attempt(lambda: recipe.Prepared(e, version)), entries)):
            if isinstance(result, SourceError):
                errors.append(relative(result, source))
            else:
                prepared[id(entry)] = result

        work = plan(sections, prepared, state, output)
        wanted = [item for _, items, _ in work for item in items]
        drawn = dict(zip((id(i) for i in wanted), pool.map(lambda i: attempt(lambda: cached(i, cache)), wanted)))

    for section, items, target in work:
        pictures = [drawn[id(i)] for i in items]
        failed = [p for p in pictures if isinstance(p, SourceError)]
        if failed:
            errors += [relative(p, source) for p in failed]
            continue
        if section.kind == "images":
            dense, *twin = target
            recipe.write(output / dense, pictures[0])
            state.record(dense, items[0].key)
            if twin:
                recipe.write(output / twin[0], recipe.png_bytes(reduced(pictures[0], section.density)))
                state.record(twin[0], items[0].key)
            continue
        target, key = target
        try:
            write_atlas(section, items, pictures, output)
        except ValueError as error:
            errors.append(f"{relative_path(section.recipe, source)}:{section.line}: atlas {section.name}: {error}")
            continue
        state.record(target, key)
        state.record(f"atlases/{section.name}.png", key)
    state.save(output, complete=not errors)
    if not errors:
        keep = {f"{item.key}.png" for item in prepared.values()}
        for path in cache.glob("*.png"):
            if path.name not in keep:
                path.unlink()
    return errors


def plan(sections, prepared, state, output):
    """The (section, prepared entries, target) that must be drawn; records what is already fresh.
    A loose picture whose source failed is skipped alone; an atlas with a failed frame is not packed."""
    work = []
    for section in sections:
        members = [prepared.get(id(e)) for e in section.entries]
        if section.kind == "images":
            for item in filter(None, members):
                targets = [f"images/{recipe.density_name(item.entry.name, section.density)}"]
                if section.density > 1:
                    targets.append(f"images/{item.entry.name}")
                if all(state.fresh(target, item.key, output) for target in targets):
                    for target in targets:
                        state.record(target, item.key)
                else:
                    work.append((section, [item], targets))
            continue
        if None in members:
            continue
        text = PACKING_VERSION + section.filter + str(section.density) + "".join(m.key for m in members)
        key = hashlib.sha256(text.encode()).hexdigest()
        target = f"atlases/{section.name}.atlas"
        if state.fresh(target, key, output) and state.fresh(f"atlases/{section.name}.png", key, output):
            state.record(target, key)
            state.record(f"atlases/{section.name}.png", key)
        else:
            work.append((section, members, (target, key)))
    return work


def merged(sections, source):
    """The sections with every atlas gathered into one, so that several families may fill one atlas.
    A name is baked once in the whole game: the code finds pictures and frames by name alone."""
    result, atlases, errors, places = [], {}, [], {}
    for section in sections:
        entries = []
        for entry in section.entries:
            where = f"{relative_path(entry.recipe, source)}:{entry.line}"
            if entry.name in places:
                errors.append(f"{where}: {entry.name} is already baked at {places[entry.name]}")
            else:
                places[entry.name] = where
                entries.append(entry)
        section.entries = entries
        if section.kind != "atlas":
            result.append(section)
            continue
        first = atlases.get(section.name)
        if first is None:
            atlases[section.name] = section
            result.append(section)
        elif (first.density, first.filter) != (section.density, section.filter):
            errors.append(
                f"{relative_path(section.recipe, source)}:{section.line}: atlas {section.name} is density "
                f"{first.density}, filter {first.filter} in {relative_path(first.recipe, source)}"
            )
        else:
            first.entries += section.entries
    return result, errors


def attempt(function):
    try:
        return function()
    except SourceError as error:
        return error


def cached(item, cache):
    """The PNG of a prepared entry, from the cache when it was drawn before. Only the PNG is kept until
    its atlas is packed, so that a bake of many full-screen frames holds them compressed."""
    path = cache / f"{item.key}.png"
    if path.is_file():
        return path.read_bytes()
    data = recipe.png_bytes(item.draw())
    recipe.write(path, data)
    return data


def reduced(data, density):
    """The picture of PNG data at one pixel a design unit: each pixel the mean of a density-wide square,
    weighed by alpha as the renderer blends, so that edges keep their colour."""
    image = Image.open(io.BytesIO(data)).convert("RGBA")
    size = (image.width // density, image.height // density)
    return image.convert("RGBa").reduce(density, box=(0, 0, size[0] * density, size[1] * density)).convert("RGBA")


def write_atlas(section, items, pictures, output):
    if not items:
        raise ValueError("has no pictures")
    frames = [
        _packing.trimmed(item.entry.name, Image.open(io.BytesIO(data)).convert("RGBA"))
        for item, data in zip(items, pictures)
    ]
    width, height, placed = _packing.pack(frames)
    page = _packing.page(width, height, placed, extrude=section.filter == "linear")
    recipe.write(output / "atlases" / f"{section.name}.png", recipe.png_bytes(page))
    text = _packing.description(f"{section.name}.png", section.density, section.filter, frames)
    recipe.write(output / "atlases" / f"{section.name}.atlas", text.encode())


def relative_path(path, source):
    try:
        return str(Path(path).relative_to(source.parent))
    except ValueError:
        return str(path)


def relative(error, source):
    """The error line with its file named from the project folder."""
    return str(error).replace(str(source.parent) + "/", "")
