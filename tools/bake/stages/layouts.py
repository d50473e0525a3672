"""Copies the text assets that need no baking: the layout files of assets/layouts/ and the particle files of
assets/particles/, each folder mirrored as it is (files gone from the source are removed)."""
import shutil

FOLDERS = ("layouts", "particles")


def bake(source, output, jobs):
    errors = []
    for folder in FOLDERS:
        origin, target = source / folder, output / folder
        if not origin.is_dir():
            continue
        target.mkdir(parents=True, exist_ok=True)
        wanted = {path.name for path in origin.iterdir() if path.is_file()}
        for stale in target.iterdir():
            if stale.name not in wanted:
                stale.unlink()
        for name in sorted(wanted):
            try:
                copied = target / name
                if not copied.exists() or copied.read_bytes() != (origin / name).read_bytes():
                    shutil.copyfile(origin / name, copied)
            except OSError as error:
                errors.append(f"{folder}/{name}: {error.strerror}")
    return errors
