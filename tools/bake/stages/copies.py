"""Layouts and particle files are written by hand as they are used: the baker checks that each is well-formed
XML and copies it to build/assets/layouts/ and build/assets/particles/."""
import shutil
import xml.etree.ElementTree as ElementTree
from pathlib import Path

FOLDERS = ("layouts", "particles")


def bake(source: Path, output: Path, jobs: int) -> list:
    errors = []
    for folder in FOLDERS:
        target = output / folder
        target.mkdir(parents=True, exist_ok=True)
        wanted = set()
        for path in sorted((source / folder).glob("*.xml")):
            wanted.add(path.name)
            try:
                ElementTree.parse(path)
            except ElementTree.ParseError as error:
                line = error.position[0] if error.position else 1
                errors.append(f"{path}:{line}: not well-formed XML: {error}")
                continue
            destination = target / path.name
            if not destination.exists() or destination.read_bytes() != path.read_bytes():
                shutil.copyfile(path, destination)
        for stale in target.glob("*.xml"):
            if stale.name not in wanted:
                stale.unlink()
    return errors
