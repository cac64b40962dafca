"""The base of the browser tests: where the tree and the web build are, a browser that skips the test
when Chromium cannot start, and each test's wall time printed."""

import os
import pathlib
import re
import time
import unittest

from webdriver import Browser, BrowserUnavailable

REPO = pathlib.Path(__file__).resolve().parents[2]


def project_version():
    """The version in the top CMakeLists.txt's project(), which the build writes into the page."""
    found = re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)", (REPO / "CMakeLists.txt").read_text())
    if not found:
        raise AssertionError("CMakeLists.txt has no project version")
    return found.group(1)


def web_dir():
    """The web build's page folder: $VQ_WEB_DIR, else build-web/app/web of this tree."""
    return pathlib.Path(os.environ.get("VQ_WEB_DIR") or REPO / "build-web" / "app" / "web")


class BrowserTestCase(unittest.TestCase):
    def setUp(self):
        self.started = time.monotonic()
        self.browsers = []

    def tearDown(self):
        for browser in self.browsers:
            browser.close()
        print(f"  {self.id().split('.', 1)[1]}: {time.monotonic() - self.started:.1f} s wall", flush=True)

    def open_browser(self, **options):
        """A Browser (see webdriver.Browser) closed after the test; the test is skipped, with the
        reason printed, when Chromium cannot start here."""
        try:
            browser = Browser(**options)
        except BrowserUnavailable as reason:
            self.skipTest(str(reason))
        self.browsers.append(browser)
        return browser

    def close_browser(self, browser):
        self.browsers.remove(browser)
        browser.close()

    def measured(self, what, value):
        print(f"  measured: {what}: {value}", flush=True)
