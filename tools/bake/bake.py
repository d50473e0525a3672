#!/usr/bin/env python3
"""Turns the text sources in assets/ into the pictures, atlases, fonts and sounds in build/assets/."""
import argparse
from pathlib import Path


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--jobs", type=int, default=8)
    arguments = parser.parse_args()
    arguments.output.mkdir(parents=True, exist_ok=True)


if __name__ == "__main__":
    main()
