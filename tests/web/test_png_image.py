"""The tests' PNG reader: against the browser's own decoder, and on rows written with each filter."""

import base64
import struct
import zlib

from browser_test import REPO, BrowserTestCase
from loopback_server import LoopbackServer
from png_image import PngImage

# The browser draws the file into a canvas and hands back every pixel, RGBA, rows top first.
BROWSER_PIXELS = """
const [url, done] = arguments;
const image = new Image();
image.onload = () => {
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const data = context.getImageData(0, 0, image.width, image.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 8192) text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
  done({width: image.width, height: image.height, pixels: btoa(text)});
};
image.onerror = () => done(null);
image.src = url;
"""


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def encode_rgb(image, filter_of_row):
    """`image` as an RGB PNG whose row y is written with filter filter_of_row(y)."""
    stride = image.width * 3
    rows = [bytes(b for x in range(image.width) for b in image.at(x, y)) for y in range(image.height)]
    raw = bytearray()
    previous = bytes(stride)
    for y, row in enumerate(rows):
        kind = filter_of_row(y)
        raw.append(kind)
        for i, value in enumerate(row):
            left = row[i - 3] if i >= 3 else 0
            up_left = previous[i - 3] if i >= 3 else 0
            predictor = [0, left, previous[i], (left + previous[i]) >> 1, paeth(left, previous[i], up_left)][kind]
            raw.append((value - predictor) & 0xFF)
        previous = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


class PngImageTest(BrowserTestCase):
    def test_decoding_matches_the_browsers_pixel_for_pixel(self):
        path = REPO / "docs" / "race.png"
        ours = PngImage.decode(path.read_bytes())
        with LoopbackServer(path.parent) as server:
            browser = self.open_browser()
            browser.navigate(server.url("/"))
            theirs = browser.execute_async(BROWSER_PIXELS, server.url("/race.png"))
        self.assertIsNotNone(theirs, "the browser could not read the picture")
        self.assertEqual((ours.width, ours.height), (theirs["width"], theirs["height"]))
        rgba = base64.b64decode(theirs["pixels"])
        mismatched = sum(1 for i in range(ours.width * ours.height)
                         if ours.pixels[i * ours.channels:i * ours.channels + 3] != rgba[i * 4:i * 4 + 3])
        self.assertEqual(mismatched, 0)

    def test_rgb_rows_of_each_filter_read_back_as_written(self):
        picture = PngImage.decode((REPO / "docs" / "race.png").read_bytes())
        crop = PngImage(60, 40, 4, bytearray(b for y in range(400, 440)
                                             for b in picture.pixels[(y * 540 + 240) * 4:(y * 540 + 300) * 4]))
        for kinds in [(0,), (1,), (2,), (3,), (4,), (0, 1, 2, 3, 4)]:
            with self.subTest(filters=kinds):
                read = PngImage.decode(encode_rgb(crop, lambda y: kinds[y % len(kinds)]))
                self.assertEqual((read.width, read.height, read.channels), (60, 40, 3))
                self.assertEqual([read.at(x, y) for y in range(40) for x in range(60)],
                                 [crop.at(x, y) for y in range(40) for x in range(60)])

    def test_malformed_files_are_refused(self):
        good = (REPO / "docs" / "race.png").read_bytes()
        for name, data in [("empty", b""), ("not a PNG", b"GIF89a" + good[6:]),
                           ("cut short", good[:len(good) // 2]), ("no header", good[:8])]:
            with self.subTest(name):
                with self.assertRaises((ValueError, zlib.error)):
                    PngImage.decode(data)
