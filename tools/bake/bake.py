#!/usr/bin/env python3
"""Turns the text sources in assets/ into the pictures, atlases, fonts and sounds in build/assets/.

Each module in stages/ bakes one family of sources: it has a function
    bake(source: Path, output: Path, jobs: int) -> list[str]
that writes its results below output, skips work whose inputs have not changed, and answers a
list of error lines, each naming the source file (and line, where there is one). The baker stops
with a non-zero exit when any stage reports an error.
"""
import argparse
import importlib.util
import sys
from pathlib import Path

STAGES = Path(__file__).resolve().parent / "stages"


def load(path):
    spec = importlib.util.spec_from_file_location(f"stages.{path.stem}", path)
    module = importlib.util.module_from_spec(spec)
    sys.path.insert(0, str(path.parent.parent))
    spec.loader.exec_module(module)
    return module


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("stages", nargs="*", help="only these stages (by module name)")
    arguments = parser.parse_args()
    arguments.output.mkdir(parents=True, exist_ok=True)
    errors = []
    for path in sorted(STAGES.glob("*.py")):
        if path.stem.startswith("_") or (arguments.stages and path.stem not in arguments.stages):
            continue
        errors += load(path).bake(arguments.source.resolve(), arguments.output.resolve(), arguments.jobs)
    for line in errors:
        print(line, file=sys.stderr)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
