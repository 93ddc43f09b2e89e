#!/usr/bin/python3
"""Writes symbol_reference.txt: the pixels of small square and circle point symbols as Pillow's
ImageDraw rasterizes them, an independent check of the canvas' rectangle and ellipse rules.

A symbol of size S around (C, C) covers the box C-S .. C+S in both directions (the canvas call takes
the exclusive far corner C+S+1; Pillow's box is inclusive). The outline is drawn in the pen colour,
the inside in the brush colour.

Squares start at size 1: for the degenerate one-pixel box Pillow draws two pixels.

Line format (blank-separated): shape size kind x,y x,y ...
  shape: square | circle;  kind: outline | inside
Needs python3-pil (Debian). Run from any folder; the output lands beside this script.
"""

import os

from PIL import Image, ImageDraw

CENTRE = 12
SIZES = {"square": range(1, 9), "circle": range(0, 9)}
PEN, BRUSH, PAPER = (255, 0, 0), (255, 255, 0), (255, 255, 255)


def pixels(shape, size):
    image = Image.new("RGB", (2 * CENTRE + 1, 2 * CENTRE + 1), PAPER)
    draw = ImageDraw.Draw(image)
    box = [CENTRE - size, CENTRE - size, CENTRE + size, CENTRE + size]
    if shape == "square":
        draw.rectangle(box, fill=BRUSH, outline=PEN, width=1)
    else:
        draw.ellipse(box, fill=BRUSH, outline=PEN, width=1)
    found = {"outline": [], "inside": []}
    for y in range(image.height):
        for x in range(image.width):
            colour = image.getpixel((x, y))
            if colour == PEN:
                found["outline"].append((x, y))
            elif colour == BRUSH:
                found["inside"].append((x, y))
    return found


def main():
    lines = []
    for shape in ("square", "circle"):
        for size in SIZES[shape]:
            for kind, points in pixels(shape, size).items():
                coords = " ".join(f"{x},{y}" for x, y in points)
                lines.append(f"{shape} {size} {kind} {coords}".rstrip())
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "symbol_reference.txt")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
