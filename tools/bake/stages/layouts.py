"""Copies the layout files (assets/layouts/*.xml), the particle files (assets/particles/) and the help page
(assets/help/) as they are, after checking that each XML file is well-formed; a file that is not names itself and
its line."""
import shutil
import xml.etree.ElementTree as ElementTree

FOLDERS = ("layouts", "particles", "help")


def bake(source, output, jobs):
    errors = []
    for folder in FOLDERS:
        origin = source / folder
        if not origin.is_dir():
            continue
        target = output / folder
        target.mkdir(parents=True, exist_ok=True)
        for path in sorted(origin.iterdir()):
            if not path.is_file() or path.name.startswith("."):
                continue
            if path.suffix == ".xml":
                try:
                    ElementTree.parse(path)
                except ElementTree.ParseError as error:
                    line = error.position[0]
                    errors.append(f"assets/{folder}/{path.name}:{line}: not well-formed XML: {error}")
                    continue
            copy = target / path.name
            if copy.exists() and copy.read_bytes() == path.read_bytes():
                continue
            shutil.copyfile(path, copy)
    return errors
