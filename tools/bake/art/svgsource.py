"""Reads an SVG picture source: fills in its parameters, resolves colour names, pulls in shared
parts and expands the drawing words (vocabulary.py) into plain SVG for librsvg.

    ${expression}        a recipe parameter or arithmetic on parameters: ${width - 24}
    fill="@honey.shade"  a palette colour and its derived shades (palette.py)
    <include href="../parts/icons.svg"/>   the children of another source's root as definitions
                                          (drawn where a <use> names them), once per picture
    <shaded .../> <pill .../> <label .../> ...  the words of vocabulary.py
"""
import ast
import operator
import re
import xml.etree.ElementTree as ElementTree
import xml.parsers.expat
from pathlib import Path

from . import palette, vocabulary


class SourceError(Exception):
    """A fault in a source, with the file and line it was found at."""

    def __init__(self, path, line, message):
        if not message:
            super().__init__(str(path))
        else:
            super().__init__(f"{path}:{line}: {message}" if line else f"{path}: {message}")


PARAMETER = re.compile(r"\$\{([^}]*)\}")
OPERATORS = {
    ast.Add: operator.add,
    ast.Sub: operator.sub,
    ast.Mult: operator.mul,
    ast.Div: operator.truediv,
    ast.FloorDiv: operator.floordiv,
    ast.Mod: operator.mod,
    ast.USub: operator.neg,
    ast.UAdd: operator.pos,
}
FUNCTIONS = {"min": min, "max": max, "round": round, "abs": abs}


def evaluate(expression, parameters):
    """The value of an arithmetic expression over the parameters; a plain parameter keeps its text."""
    expression = expression.strip()
    if expression in parameters:
        return parameters[expression]

    def value(node):
        if isinstance(node, ast.Expression):
            return value(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
            return node.value
        if isinstance(node, ast.Name):
            if node.id not in parameters:
                raise ValueError(f"unknown parameter {node.id}")
            return float(parameters[node.id])
        if isinstance(node, ast.BinOp) and type(node.op) in OPERATORS:
            return OPERATORS[type(node.op)](value(node.left), value(node.right))
        if isinstance(node, ast.UnaryOp) and type(node.op) in OPERATORS:
            return OPERATORS[type(node.op)](value(node.operand))
        if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id in FUNCTIONS:
            return FUNCTIONS[node.func.id](*(value(a) for a in node.args))
        raise ValueError(f"cannot compute {expression!r}")

    try:
        result = value(ast.parse(expression, mode="eval"))
    except SyntaxError:
        raise ValueError(f"cannot compute {expression!r}") from None
    return vocabulary.fmt(result) if isinstance(result, float) else str(result)


def substitute(text, parameters, path):
    lines = text.split("\n")
    for number, line in enumerate(lines, 1):
        try:
            lines[number - 1] = PARAMETER.sub(lambda m: evaluate(m.group(1), parameters), line)
        except (ValueError, ZeroDivisionError) as error:
            raise SourceError(path, number, error) from None
    return "\n".join(lines)


def parse(text, path):
    """An element tree of the text, and the line of each element (keyed by id)."""
    parser = xml.parsers.expat.ParserCreate()
    root, stack, lines = None, [], {}

    def start(tag, attributes):
        nonlocal root
        element = ElementTree.Element(tag, attributes)
        lines[id(element)] = parser.CurrentLineNumber
        if stack:
            stack[-1].append(element)
        else:
            root = element
        stack.append(element)

    def end(tag):
        stack.pop()

    def characters(data):
        current = stack[-1]
        if len(current):
            current[-1].tail = (current[-1].tail or "") + data
        else:
            current.text = (current.text or "") + data

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = characters
    try:
        parser.Parse(text, True)
    except xml.parsers.expat.ExpatError as error:
        raise SourceError(path, error.lineno, f"not well-formed XML: {xml.parsers.expat.ErrorString(error.code)}") from None
    return root, lines


def inner_svg(element):
    return (element.text or "") + "".join(ElementTree.tostring(child, encoding="unicode") for child in element)


class Reader:
    """Expands one picture source with the files it includes."""

    def __init__(self):
        self.ids = vocabulary.Ids()
        self.included = set()

    def read(self, path, parameters):
        path = Path(path)
        try:
            text = path.read_text(encoding="utf-8")
        except OSError as error:
            raise SourceError(path, 0, error.strerror) from None
        root, lines = parse(substitute(text, parameters, path), path)
        self.expand(root, path, lines, parameters)
        return root

    def expand(self, element, path, lines, parameters):
        """Resolves the colours of element and its children and replaces words by what they stand for."""
        line = lines.get(id(element), 0)
        try:
            for name, value in element.attrib.items():
                if "@" in value or "#" in value:
                    element.set(name, palette.resolve(value))
        except ValueError as error:
            raise SourceError(path, line, error) from None
        index = 0
        while index < len(element):
            child = element[index]
            replacement = self.replacement(child, path, lines, parameters)
            if replacement is None:
                index += 1
                continue
            tail = child.tail
            del element[index]
            for offset, new in enumerate(replacement):
                element.insert(index + offset, new)
            if replacement:
                replacement[-1].tail = (replacement[-1].tail or "") + (tail or "")
            index += len(replacement)

    def replacement(self, child, path, lines, parameters):
        """The elements that stand for child when it is a word or an include, else None."""
        line = lines.get(id(child), 0)
        if child.tag == "include":
            target = (path.parent / child.get("href", "")).resolve()
            if target in self.included:
                return []
            self.included.add(target)
            if not target.is_file():
                raise SourceError(path, line, f"included file {child.get('href')} not found")
            included = self.read(target, parameters)
            shared = ElementTree.Element("defs")
            shared.extend(list(included))
            return [shared]
        if child.tag not in vocabulary.WORDS:
            self.expand(child, path, lines, parameters)
            return None
        self.expand(child, path, lines, parameters)
        try:
            text = vocabulary.WORDS[child.tag](dict(child.attrib), inner_svg(child), self.ids)
        except (ValueError, KeyError) as error:
            raise SourceError(path, line, f"<{child.tag}>: {error}") from None
        wrapper, _ = parse(f"<g>{text}</g>", path)
        return list(wrapper)


def expand(path, parameters):
    """The SVG text, ready for librsvg, of the source at path."""
    reader = Reader()
    root = reader.read(path, parameters)
    if root.tag != "svg":
        raise SourceError(path, 1, "the root element must be <svg>")
    for needed in ("width", "height"):
        if needed not in root.attrib:
            raise SourceError(path, 1, f"<svg> needs a {needed} (the logical size of the picture)")
    root.set("xmlns", "http://www.w3.org/2000/svg")
    return ElementTree.tostring(root, encoding="unicode")
