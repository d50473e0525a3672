"""Effects: assets/effects/NAME.txt (a sox recipe) or NAME.abc (notes for the sound font) to effects/NAME.ogg.

A recipe is a list of lines, '#' starting a comment:
    layer EFFECTS...   one sound made from nothing by sox's effects (synth, fade, pad for a delay, ...);
                       all layers are mixed
    post EFFECTS...    effects applied to the mix (reverb, filters)
    level DB           the peak level of the result (default -3); the soft, often heard sounds go lower
An .abc effect may carry the same 'level' in a comment line: '% level -6'.
Every effect loses the inaudible end of its ring and ends in silence with a short fade.
"""
import re
import shlex
from pathlib import Path

from sound import render
from sound.jobs import bake_folder

DEFAULT_PEAK_DB = -3.0
END_FADE_SECONDS = 0.01


def parse(source):
    layers, post, level = [], [], DEFAULT_PEAK_DB
    for number, raw in enumerate(source.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        word, _, rest = line.partition(" ")
        if word == "layer" and rest:
            layers.append(shlex.split(rest))
        elif word == "post" and rest:
            post += shlex.split(rest)
        elif word == "level" and re.fullmatch(r"-?\d+(\.\d+)?", rest.strip()):
            level = float(rest)
        else:
            raise render.BakeError(f"{source}:{number}: expected 'layer', 'post' or 'level DB'")
    if not layers:
        raise render.BakeError(f"{source}: no layer")
    return layers, post, level


def make_recipe(source, scratch):
    layers, post, level = parse(source)
    parts = []
    for index, effects in enumerate(layers):
        part = scratch / f"layer{index}.wav"
        render.run(["sox", "-R", "-n", "-r", render.RATE, "-c", "1", "-b", "32", "-e", "float", part, *effects],
                   source)
        parts.append(part)
    mixed = scratch / "mixed.wav"
    if len(parts) == 1:
        parts[0].replace(mixed)
    else:
        render.run(["sox", "-m", *[item for part in parts for item in ("-v", "1", part)], mixed], source)
    processed = scratch / "processed.wav"
    render.run(["sox", "-R", mixed, "-b", "32", "-e", "float", processed, *post], source)
    shaped = scratch / "shaped.wav"
    render.end_cleanly(processed, shaped, END_FADE_SECONDS, source)
    return shaped, level


def make_font(source, scratch):
    midi = scratch / "effect.mid"
    song = render.abc_to_midi(source, midi)
    synthesized = scratch / "full.wav"
    render.synthesize(song, midi, synthesized, render.RING_SECONDS, source)
    rung = scratch / "rung.wav"
    render.cut_with_ring(synthesized, render.written_length(song), rung, source)
    shaped = scratch / "shaped.wav"
    render.end_cleanly(rung, shaped, render.FADE_SECONDS, source)
    found = re.search(r"^%\s*level\s+(-?\d+(?:\.\d+)?)\s*$", source.read_text(), re.MULTILINE)
    return shaped, float(found.group(1)) if found else DEFAULT_PEAK_DB


def make(source, ogg, scratch):
    shaped, level = (make_font if source.suffix == ".abc" else make_recipe)(source, scratch)
    leveled = scratch / "leveled.wav"
    render.peak_to(shaped, leveled, level, source)
    render.encode(leveled, ogg, source)


def bake(source: Path, output: Path, jobs: int) -> list[str]:
    folder = source / "effects"
    sources = list(folder.glob("*.txt")) + list(folder.glob("*.abc"))
    return bake_folder(sources, output / "effects", output / ".stamps" / "effects", jobs, make, Path(__file__))
