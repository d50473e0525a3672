#!/usr/bin/env python3
"""Compiles the master-data tables and event scripts into one C++ source.

Each source file holds one row a line: three header rows (the table name, the editor's width hints,
the column headers), then the data rows. The compiled text of a file joins its rows with "<EOL>" and
ends with "<EOL>", and is looked up at run time by the file's name without ".csv".

A data row must have as many fields as the header row; only the last column of "achievement_list"
may hold commas, so its rows may have more. A wrong row stops the build with its file and line.
"""
import argparse
import sys
from pathlib import Path

ROW_SEPARATOR = "<EOL>"
HEADER_ROWS = 3
COLUMN_HEADER_ROW = 2
# Tables whose last text column may contain the field separator.
JOINED_LAST_COLUMN = {"achievement_list"}


def read_rows(path):
    """The rows of one file, or a list of error lines."""
    try:
        text = path.read_text(encoding="utf-8")
    except UnicodeDecodeError as error:
        return None, [f"{path}: not UTF-8 ({error.reason} at byte {error.start})"]
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) < HEADER_ROWS:
        return None, [f"{path}:{len(lines) + 1}: needs {HEADER_ROWS} header rows"]
    errors = []
    name = lines[0].split(",")[0]
    if name != path.stem:
        errors.append(f"{path}:1: table name '{name}' differs from the file name '{path.stem}'")
    width = len(lines[COLUMN_HEADER_ROW].split(","))
    joined = path.stem in JOINED_LAST_COLUMN
    for number, line in enumerate(lines, start=1):
        if ROW_SEPARATOR in line:
            errors.append(f"{path}:{number}: contains the row separator {ROW_SEPARATOR}")
        if "\r" in line:
            errors.append(f"{path}:{number}: contains a carriage return")
        if number <= HEADER_ROWS:
            continue
        fields = len(line.split(","))
        if fields != width and not (joined and fields > width):
            errors.append(f"{path}:{number}: {fields} fields, the header row has {width}")
    return lines, errors


def literal(text):
    """A C++ string literal of the text; UTF-8 passes through unchanged."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def compile_sources(folders):
    entries = {}
    errors = []
    for folder in folders:
        for path in sorted(Path(folder).glob("*.csv")):
            lines, found = read_rows(path)
            errors += found
            if path.stem in entries:
                errors.append(f"{path}: a second text named '{path.stem}'")
            if lines is not None:
                entries[path.stem] = lines
    return entries, errors


def render(entries):
    out = [
        "// Generated from data/tables and data/scripts by tools/bake/tables.py; edit those files.",
        '#include "data/MasterText.h"',
        "",
        "#include <array>",
        "#include <utility>",
        "",
        "namespace {",
        "",
    ]
    for index, lines in enumerate(entries.values()):
        out.append(f"constexpr char kText{index}[] =")
        out += [f"    {literal(line + ROW_SEPARATOR)}" for line in lines]
        out.append("    ;")
    out.append("")
    out.append(f"constexpr std::array<std::pair<std::string_view, std::string_view>, {len(entries)}> kTexts{{{{")
    for index, name in enumerate(entries):
        out.append(f"    {{{literal(name)}, {{kText{index}, sizeof(kText{index}) - 1}}}},")
    out += [
        "}};",
        "",
        "}  // namespace",
        "",
        "std::string_view masterText(std::string_view name) {",
        "    for (const auto& [entry, text] : kTexts) {",
        "        if (entry == name) return text;",
        "    }",
        "    return {};",
        "}",
        "",
    ]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("folders", nargs="+", type=Path)
    arguments = parser.parse_args()
    entries, errors = compile_sources(arguments.folders)
    for line in errors:
        print(line, file=sys.stderr)
    if errors:
        return 1
    text = render(entries)
    if not arguments.output.exists() or arguments.output.read_text(encoding="utf-8") != text:
        arguments.output.parent.mkdir(parents=True, exist_ok=True)
        arguments.output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
