#!/usr/bin/python3
"""Draws the program's icon, a red chip on a green circuit board, at any
size, and writes it as a Windows .ico or as one PNG image.

usage: make_icon.py OUTPUT.ico
       make_icon.py OUTPUT.png SIZE

The .ico holds 16, 24, 32 and 48 pixel bitmaps (32-bit, with alpha) and a
256 pixel PNG, as Windows expects for its large icon views.
"""
import struct
import sys
import zlib

BOARD = (0x1F, 0x5C, 0x3A, 0xFF)    # green circuit board
TRACE = (0x3E, 0x8E, 0x5E, 0xFF)
PIN = (0xE8, 0xC0, 0x4A, 0xFF)      # gold contacts
BODY = (0xC8, 0x1E, 0x28, 0xFF)     # the red chip
BODY_EDGE = (0x7A, 0x0E, 0x16, 0xFF)
MARK = (0xFF, 0xE6, 0xE6, 0xFF)     # the notch mark on the chip
CLEAR = (0, 0, 0, 0)

ICO_BITMAP_SIZES = (16, 24, 32, 48)
ICO_PNG_SIZE = 256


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


def render(size):
    """The image as rows of RGBA bytes, top row first."""
    # Supersampling smooths the edges; large sizes need less of it.
    samples = 4 if size <= 64 else 2
    rows = []
    for row in range(size):
        line = bytearray()
        for col in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = pixel((col + (sx + 0.5) / samples) / size, (row + (sy + 0.5) / samples) / size)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            rgb = [acc[i] / acc[3] if acc[3] else 0 for i in range(3)]
            line += bytes((round(rgb[0]), round(rgb[1]), round(rgb[2]), round(acc[3] / (samples * samples))))
        rows.append(bytes(line))
    return rows


def png(size):
    """A PNG file: 8-bit RGBA, no filtering, one IDAT chunk."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + row for row in render(size))
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def ico_bitmap(size):
    """One .ico bitmap image: BITMAPINFOHEADER, BGRA rows bottom-up, AND mask."""
    rows = []
    for row in reversed(render(size)):
        line = bytearray(row)
        line[0::4], line[2::4] = row[2::4], row[0::4]
        rows.append(bytes(line))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    mask_row = ((size + 31) // 32) * 4
    return header + b''.join(rows) + bytes(mask_row * size)


def ico():
    images = [(s, ico_bitmap(s)) for s in ICO_BITMAP_SIZES] + [(ICO_PNG_SIZE, png(ICO_PNG_SIZE))]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        side = size % 256  # 0 stands for 256
        out += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, data in images)


def main():
    args = sys.argv[1:]
    if len(args) == 1 and args[0].endswith('.ico'):
        data = ico()
    elif len(args) == 2 and args[0].endswith('.png') and args[1].isdigit():
        data = png(int(args[1]))
    else:
        sys.exit(__doc__.split('\n\n')[1])
    with open(args[0], 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
