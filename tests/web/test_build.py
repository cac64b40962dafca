"""The web build's page folder as it is served: the page, the module and its data, and what a phone
downloads, compressed as a web server would send it (gzip -9)."""

import gzip
import unittest

from browser_test import web_dir

DOWNLOADS = ("vorpelquist.wasm", "vorpelquist.js", "vorpelquist.data")


class BuildTest(unittest.TestCase):
    def test_the_folder_holds_the_page_and_the_game(self):
        folder = web_dir()
        missing = [name for name in ("index.html", "page.css", "page.js") + DOWNLOADS if not (folder / name).is_file()]
        self.assertEqual(missing, [], f"missing from {folder}: run scripts/dev web --build-only")
        page = (folder / "index.html").read_text()
        self.assertNotIn("@PROJECT_VERSION@", page)
        total = 0
        for name in DOWNLOADS:
            raw = (folder / name).read_bytes()
            packed = len(gzip.compress(raw, compresslevel=9))
            total += packed
            print(f"  measured: {name}: {len(raw):,} bytes, {packed:,} gzip -9", flush=True)
        print(f"  measured: download: {total:,} bytes gzip -9 ({total / 1e6:.2f} MB)", flush=True)
