"""Incremental, parallel baking of one sound folder: one source file gives one Ogg file."""
import shutil
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from sound.render import BakeError, fingerprint

RENDERER = [Path(__file__).parent / name for name in ("render.py", "midi.py", "jobs.py")]


def bake_folder(sources, output, stamps, jobs, make, recipe):
    """Bakes each source with make(source, ogg, scratch) unless its stamp says that nothing changed.

    recipe is the stage's own file, part of every stamp; Ogg files without a source are removed.
    Answers the error lines.
    """
    output.mkdir(parents=True, exist_ok=True)
    stamps.mkdir(parents=True, exist_ok=True)
    wanted = {source.stem + ".ogg" for source in sources}
    for stale in output.glob("*.ogg"):
        if stale.name not in wanted:
            stale.unlink()

    def one(source):
        ogg = output / (source.stem + ".ogg")
        stamp = stamps / (source.stem + ".hash")
        key = fingerprint(source, recipe, *RENDERER)
        if ogg.exists() and stamp.exists() and stamp.read_text() == key:
            return None
        stamp.unlink(missing_ok=True)
        scratch = Path(tempfile.mkdtemp(prefix="bake-sound-"))
        try:
            make(source, ogg, scratch)
        except BakeError as error:
            ogg.unlink(missing_ok=True)
            return str(error)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
        stamp.write_text(key)
        return None

    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        return [line for line in pool.map(one, sorted(sources)) if line]
