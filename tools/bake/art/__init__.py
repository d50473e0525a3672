"""The baker's shared drawing helpers: palette, drawing words, SVG and pixel sources, recipes."""
