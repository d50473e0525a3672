"""The baker's shared drawing code: palette, drawing words, SVG and pixel sources, recipes."""
