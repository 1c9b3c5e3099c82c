#!/usr/bin/python3
"""Draws the program's icon, a red chip on a dark circuit board, and writes
it as a Windows .ico with 16, 32 and 48 pixel images (32-bit, with alpha).

usage: make_icon.py OUTPUT.ico
"""
import struct
import sys

BOARD = (0x1F, 0x5C, 0x3A, 0xFF)    # green circuit board
TRACE = (0x3E, 0x8E, 0x5E, 0xFF)
PIN = (0xE8, 0xC0, 0x4A, 0xFF)      # gold contacts
BODY = (0xC8, 0x1E, 0x28, 0xFF)     # the red chip
BODY_EDGE = (0x7A, 0x0E, 0x16, 0xFF)
MARK = (0xFF, 0xE6, 0xE6, 0xFF)     # the notch mark on the chip
CLEAR = (0, 0, 0, 0)


def pixel(x, y):
    """The colour at (x, y) of the unit square, y downwards."""
    # Rounded board.
    r = 0.12
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return CLEAR
    # The chip body with a darker rim and a notch mark.
    if 0.28 <= x <= 0.72 and 0.28 <= y <= 0.72:
        if x < 0.32 or x > 0.68 or y < 0.32 or y > 0.68:
            return BODY_EDGE
        if (x - 0.40) ** 2 + (y - 0.40) ** 2 < 0.045 ** 2:
            return MARK
        return BODY
    # Pins on all four sides, three each.
    for centre in (0.38, 0.5, 0.62):
        near = abs(x - centre) < 0.035 or abs(y - centre) < 0.035
        if near and (0.14 <= x <= 0.86 and 0.14 <= y <= 0.86):
            along_x = abs(x - centre) < 0.035 and (y < 0.28 or y > 0.72)
            along_y = abs(y - centre) < 0.035 and (x < 0.28 or x > 0.72)
            if along_x or along_y:
                return PIN
    # Traces from the corners.
    if abs(x - y) < 0.03 or abs(x + y - 1) < 0.03:
        return TRACE
    return BOARD


def image(size):
    """One icon image: BITMAPINFOHEADER, BGRA rows bottom-up, AND mask."""
    samples = 4  # 4 x 4 supersampling smooths the edges at small sizes
    rows = []
    for row in range(size - 1, -1, -1):
        line = bytearray()
        for col in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = pixel((col + (sx + 0.5) / samples) / size, (row + (sy + 0.5) / samples) / size)
                    for i in range(4):
                        acc[i] += c[i] * c[3] if i < 3 else c[3]
            alpha = acc[3] / (samples * samples)
            rgb = [acc[i] / acc[3] if acc[3] else 0 for i in range(3)]
            line += bytes((round(rgb[2]), round(rgb[1]), round(rgb[0]), round(alpha)))
        rows.append(bytes(line))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    mask_row = ((size + 31) // 32) * 4
    return header + b''.join(rows) + bytes(mask_row * size)


def main():
    sizes = (16, 32, 48)
    images = [image(s) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], 'wb') as f:
        f.write(out + b''.join(images))


if __name__ == '__main__':
    main()
