#!/usr/bin/env python3
"""Checks a screenshot of the game's window (xwd's format) against its title picture (PNG): the
picture above the prompt must match pixel for pixel, and the prompt must be drawn over it (which
shows the bundled font was found). Standard library only: the test's host needs no imaging tools.

    title_shot.py SHOT.xwd TITLE.png
"""
import struct
import sys
import zlib

PICTURE_ROWS = 420                      # the prompt's text starts at y = 435
PROMPT = (130, 435, 560, 452)           # x0, y0, x1, y1 of the prompt, as tests/e2e measures it
PROMPT_MIN_PIXELS = 300


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s is not a PNG" % path)
    at, idat, palette = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace:
        sys.exit("%s: only 8-bit, non-interlaced pictures are read here" % path)
    raw, stride = zlib.decompress(idat), width * channels
    rows, prior = [], bytearray(stride)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = prior[i], prior[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        prior = row
    pixels = []
    for row in rows:
        for x in range(width):
            s = row[x * channels:(x + 1) * channels]
            pixels.append(palette[s[0]] if colour == 3 else (s[0],) * 3 if colour in (0, 4) else tuple(s[:3]))
    return width, height, pixels


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    for order in (">", "<"):
        head = struct.unpack(order + "25I", data[:100])
        if head[1] == 7:
            break
    else:
        sys.exit("%s is not an xwd picture" % path)
    (header_size, _, pixmap_format, _, width, height, _, byte_order, _, _, _, bits_per_pixel,
     bytes_per_line, _, red_mask, green_mask, blue_mask, _, _, ncolours) = head[:20]
    if pixmap_format != 2 or bits_per_pixel != 32:
        sys.exit("%s: only 32-bit true-colour pictures are read here" % path)
    at = header_size + 12 * ncolours
    word = "<I" if byte_order == 0 else ">I"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    pixels = []
    for y in range(height):
        line = data[at + y * bytes_per_line:at + y * bytes_per_line + 4 * width]
        for (value,) in struct.iter_unpack(word, line):
            pixels.append((channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)))
    return width, height, pixels


def main():
    shot_w, shot_h, shot = read_xwd(sys.argv[1])
    title_w, title_h, title = read_png(sys.argv[2])
    if (shot_w, shot_h) != (title_w, title_h):
        print("the window is %d x %d, the title picture %d x %d" % (shot_w, shot_h, title_w, title_h))
        return 1
    differing, largest = 0, 0
    for i in range(PICTURE_ROWS * title_w):
        d = max(abs(a - b) for a, b in zip(shot[i], title[i]))
        differing += d > 0
        largest = max(largest, d)
    x0, y0, x1, y1 = PROMPT
    prompt = sum(1 for y in range(y0, y1) for x in range(x0, x1)
                 if sum(abs(a - b) for a, b in zip(shot[y * title_w + x], title[y * title_w + x])) > 120)
    print("title picture, rows 0-%d: %d of %d pixels differ (largest channel difference %d); "
          "the prompt changes %d pixels" % (PICTURE_ROWS - 1, differing, PICTURE_ROWS * title_w, largest, prompt))
    return 0 if differing == 0 and prompt >= PROMPT_MIN_PIXELS else 1


if __name__ == "__main__":
    sys.exit(main())
