"""The PNG reader later tests check pixels with: every colour type, bit depth
and row filter a writer may choose, against pixels known beforehand, and the
ImageMagick road against the stdlib one."""

import random
import shutil
import struct
import tempfile
import unittest
import zlib
from pathlib import Path

from qvharness import _CONVERT, decode_png, load_png, pixel, skip_unless


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filtered(rows, bpp):
    """Each row with its own filter type (row number mod 5), so all five occur."""
    out, prev = bytearray(), bytes(len(rows[0]))
    for y, row in enumerate(rows):
        ftype = y % 5
        line = bytearray()
        for i, v in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][ftype]
            line.append((v - predictor) & 255)
        out += bytes([ftype]) + line
        prev = row
    return bytes(out)


def encode(width, height, ctype, depth, samples, palette=None, trns=None):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    rows = []
    for y in range(height):
        row = samples[y * width * channels:(y + 1) * width * channels]
        if depth == 16:
            # A low byte unlike the high one (but close enough that scaling
            # rounds to it): a reader taking the wrong byte shows.
            rows.append(b"".join(struct.pack(">H", v * 256 + (v ^ 0x3F)) for v in row))
        elif depth == 8:
            rows.append(bytes(row))
        else:
            bits = "".join(format(v, f"0{depth}b") for v in row)
            bits += "0" * (-len(bits) % 8)
            rows.append(bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)))
    bpp = max(1, channels * depth // 8)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, ctype, 0, 0, 0))
    if palette:
        data += chunk(b"PLTE", b"".join(bytes(p) for p in palette))
    if trns:
        data += chunk(b"tRNS", trns)
    raw = filtered(rows, bpp)
    # Two IDAT chunks: a reader must join them.
    packed = zlib.compress(raw)
    return data + chunk(b"IDAT", packed[:len(packed) // 2]) + chunk(b"IDAT", packed[len(packed) // 2:]) + \
        chunk(b"IEND", b"")


class PngTest(unittest.TestCase):
    W, H = 13, 11  # odd sizes: rows that do not fill their last byte

    def cases(self):
        rnd = random.Random(7)
        n = self.W * self.H
        rgb = [rnd.randrange(256) for _ in range(n * 3)]
        rgba = [rnd.randrange(256) for _ in range(n * 4)]
        grey = [rnd.randrange(256) for _ in range(n)]
        grey_alpha = [rnd.randrange(256) for _ in range(n * 2)]
        palette = [(rnd.randrange(256), rnd.randrange(256), rnd.randrange(256)) for _ in range(16)]
        index = [rnd.randrange(16) for _ in range(n)]
        trns = bytes([0, 128])
        two_bit = [rnd.randrange(4) for _ in range(n)]
        px = lambda i, s, k: tuple(s[i * k:(i + 1) * k])
        return [
            ("rgb 8", 2, 8, rgb, None, None, lambda i: px(i, rgb, 3) + (255,)),
            ("rgba 8", 6, 8, rgba, None, None, lambda i: px(i, rgba, 4)),
            ("rgb 16", 2, 16, rgb, None, None, lambda i: px(i, rgb, 3) + (255,)),
            ("rgba 16", 6, 16, rgba, None, None, lambda i: px(i, rgba, 4)),
            ("grey 8", 0, 8, grey, None, None, lambda i: (grey[i],) * 3 + (255,)),
            ("grey 2", 0, 2, two_bit, None, None, lambda i: (two_bit[i] * 85,) * 3 + (255,)),
            ("grey alpha 8", 4, 8, grey_alpha, None, None,
             lambda i: (grey_alpha[2 * i],) * 3 + (grey_alpha[2 * i + 1],)),
            ("palette 4 with tRNS", 3, 4, index, palette, trns,
             lambda i: palette[index[i]] + ((0, 128)[index[i]] if index[i] < 2 else 255,)),
        ]

    def test_every_pixel_of_every_kind(self):
        for name, ctype, depth, samples, palette, trns, expected in self.cases():
            with self.subTest(name):
                image = decode_png(encode(self.W, self.H, ctype, depth, samples, palette, trns))
                self.assertEqual((image.width, image.height), (self.W, self.H))
                got = [image.pixel(i % self.W, i // self.W) for i in range(self.W * self.H)]
                self.assertEqual(got, [expected(i) for i in range(self.W * self.H)])

    def test_helpers_and_bounds(self):
        rgb = list(range(self.W * self.H * 3))
        rgb = [v % 256 for v in rgb]
        image = decode_png(encode(self.W, self.H, 2, 8, rgb))
        crop = image.crop(2, 3, 4, 5)
        self.assertEqual((crop.width, crop.height), (4, 5))
        self.assertEqual(crop.pixel(0, 0), image.pixel(2, 3))
        self.assertEqual(crop.pixel(3, 4), image.pixel(5, 7))
        self.assertEqual(image.count(lambda p: p == image.pixel(0, 0)), 1)
        for x, y in [(-1, 0), (0, -1), (self.W, 0), (0, self.H)]:
            with self.subTest(x=x, y=y), self.assertRaises(IndexError):
                image.pixel(x, y)
        with self.assertRaises(IndexError):
            image.crop(10, 0, 4, 1)
        with self.assertRaises(ValueError):
            decode_png(b"GIF89a not a png")

    @skip_unless(Path(_CONVERT).exists(), "ImageMagick is not installed")
    def test_imagemagick_road_agrees(self):
        folder = Path(tempfile.mkdtemp())
        try:
            for name, ctype, depth, samples, palette, trns, _ in self.cases():
                if depth == 16:
                    continue  # scaled to 8 bits differently; screenshots are 8-bit
                with self.subTest(name):
                    path = folder / "case.png"
                    path.write_bytes(encode(self.W, self.H, ctype, depth, samples, palette, trns))
                    ours = load_png(path, decoder="python")
                    theirs = load_png(path, decoder="imagemagick")
                    self.assertEqual(ours.rgba, theirs.rgba)
                    self.assertEqual(pixel(path, 4, 6), ours.pixel(4, 6))
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main(verbosity=2)
