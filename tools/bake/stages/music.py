"""Music: assets/music/NAME.abc to music/NAME.ogg.

A bgm_ piece is a loop: what rings on past its last bar is folded back into its start, so that it
repeats without a seam, and every loop is brought to one loudness. A jingle_ piece plays once and
keeps a short faded ring.
"""
from pathlib import Path

from sound import render
from sound.jobs import bake_folder


def make(source, ogg, scratch):
    midi = scratch / "piece.mid"
    song = render.abc_to_midi(source, midi)
    length = render.written_length(song)
    loop = source.stem.startswith("bgm_")
    synthesized = scratch / "full.wav"
    render.synthesize(song, midi, synthesized, render.LOOP_TAIL_SECONDS if loop else render.RING_SECONDS, source)
    shaped = scratch / "shaped.wav"
    if loop:
        render.fold_loop(synthesized, length, shaped, source)
    else:
        render.cut_with_ring(synthesized, length, shaped, source)
    leveled = scratch / "leveled.wav"
    render.level_to(shaped, leveled, render.LOOP_LOUDNESS_DB, source)
    render.encode(leveled, ogg, source)


def bake(source: Path, output: Path, jobs: int) -> list[str]:
    sources = list((source / "music").glob("*.abc"))
    return bake_folder(sources, output / "music", output / ".stamps" / "music", jobs, make, Path(__file__))
