#!/usr/bin/env python3
"""Reads the PNG screenshots of the headless backend (palette images of 1 to 8 bits, 8-bit RGB or
RGBA; standard library only) and answers questions about their pixels in the 16 palette colours
of the program.

  pngcheck.py at FILE X Y COLOUR[,COLOUR...]   exit 1 unless pixel (X, Y) has one of the colours
  pngcheck.py colour FILE X Y                  prints the palette index of pixel (X, Y)
  pngcheck.py count FILE X1 Y1 X2 Y2 COLOUR    prints how many pixels of the rectangle have it
  pngcheck.py diff FILE1 FILE2 X1 Y1 X2 Y2     prints how many pixels of the rectangle differ
  pngcheck.py size FILE                        prints WIDTH HEIGHT
  pngcheck.py hash FILE [X1 Y1 X2 Y2]...       prints a SHA-256 of the pixels, the rectangles
                                               given left out (as if black)

Colours are palette indices 0..15 (the standard 16-colour palette); corners are inclusive.
"""
import hashlib
import struct
import sys
import zlib

PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
           (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
           (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]


class Image:
    def __init__(self, path):
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            raise SystemExit(f"{path}: cannot read the screenshot ({e.strerror})")
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise SystemExit(f"{path}: not a PNG file")
        pos, idat, header, plte = 8, [], None, None
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            pos += 12 + length
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"PLTE":
                plte = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
            elif kind == b"IDAT":
                idat.append(body)
            elif kind == b"IEND":
                break
        if header is None:
            raise SystemExit(f"{path}: no IHDR chunk")
        self.width, self.height, depth, ctype, _, _, interlace = header
        indexed = ctype == 3 and depth in (1, 2, 4, 8) and plte is not None
        if interlace != 0 or not (indexed or (depth == 8 and ctype in (2, 6))):
            raise SystemExit(f"{path}: only palette, 8-bit RGB and RGBA images without interlace are read")
        bpp = 1 if indexed else 3 if ctype == 2 else 4
        raw = zlib.decompress(b"".join(idat))
        stride = (self.width * depth + 7) // 8 if indexed else self.width * bpp
        rows, prev, at = [], bytearray(stride), 0
        for _ in range(self.height):
            kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
            at += 1 + stride
            for i in range(stride if kind != 0 else 0):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 2:
                    line[i] = (line[i] + b) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                    line[i] = (line[i] + pred) & 255
            rows.append(bytes(line))
            prev = line
        if indexed:   # unpacked through the palette, the leftmost pixel in the highest bits
            per, mask = 8 // depth, (1 << depth) - 1
            rows = [b"".join(bytes(plte[(row[x // per] >> (8 - depth * (x % per + 1))) & mask])
                             for x in range(self.width)) for row in rows]
            bpp = 3
        self.rows, self.bpp = rows, bpp

    def rgb(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise SystemExit(f"pixel ({x}, {y}) lies outside the {self.width}x{self.height} image")
        i = x * self.bpp
        return tuple(self.rows[y][i:i + 3])

    def colour(self, x, y):
        rgb = self.rgb(x, y)
        return PALETTE.index(rgb) if rgb in PALETTE else -1


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    cmd, args = argv[0], argv[1:]
    if cmd == "at":
        img = Image(args[0])
        x, y = int(args[1]), int(args[2])
        wanted = [int(c) for c in args[3].split(",")]
        got = img.colour(x, y)
        if got not in wanted:
            print(f"{args[0]}: pixel ({x}, {y}) has colour {got} {img.rgb(x, y)}, expected {wanted}",
                  file=sys.stderr)
            return 1
        return 0
    if cmd == "colour":
        print(Image(args[0]).colour(int(args[1]), int(args[2])))
        return 0
    if cmd == "count":
        img = Image(args[0])
        x1, y1, x2, y2, c = (int(a) for a in args[1:6])
        print(sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if img.colour(x, y) == c))
        return 0
    if cmd == "diff":
        a, b = Image(args[0]), Image(args[1])
        x1, y1, x2, y2 = (int(v) for v in args[2:6])
        print(sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if a.rgb(x, y) != b.rgb(x, y)))
        return 0
    if cmd == "hash":
        img = Image(args[0])
        masks = [tuple(int(v) for v in args[i:i + 4]) for i in range(1, len(args) - 3, 4)]
        h = hashlib.sha256(f"{img.width}x{img.height}".encode())
        for y in range(img.height):
            line = bytearray(b"".join(img.rows[y][i:i + 3] for i in range(0, img.width * img.bpp, img.bpp)))
            for x1, y1, x2, y2 in masks:
                if y1 <= y <= y2:
                    line[3 * x1:3 * (x2 + 1)] = bytes(3 * (x2 - x1 + 1))
            h.update(bytes(line))
        print(h.hexdigest())
        return 0
    if cmd == "size":
        img = Image(args[0])
        print(img.width, img.height)
        return 0
    raise SystemExit(f"unknown command {cmd}\n{__doc__}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
