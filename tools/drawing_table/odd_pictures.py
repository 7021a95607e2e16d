#!/usr/bin/env python3
"""Writes the drawing table's two pictures of odd size, which the game's own art lacks (its
pictures are all even): the centring rule rounds half a pixel there.

    odd_pictures.py GRAPHIC_FOLDER

Each is an RGB PNG with a red top row and left column, a blue bottom row and right column, a
magenta top-left corner (so that a mirror or a turn shows), yellow diagonals and pure green (0, 255, 0)
holes for the colour key.
"""
import os
import struct
import sys
import zlib

SIZES = [(13, 9), (15, 10)]


def colour(x, y, w, h):
    if x == 0 and y == 0:
        return (255, 0, 255)
    if x == 0 or y == 0:
        return (255, 0, 0)
    if x == w - 1 or y == h - 1:
        return (0, 0, 255)
    if (x * y) % 5 == 1:
        return (0, 255, 0)
    if (x + y) % 4 == 0:
        return (255, 255, 0)
    return (255, 255, 255)


def png(w, h):
    rows = b"".join(b"\0" + bytes(c for x in range(w) for c in colour(x, y, w, h)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for w, h in SIZES:
        with open(os.path.join(folder, f"table_{w}x{h}.png"), "wb") as f:
            f.write(png(w, h))


if __name__ == "__main__":
    main()
