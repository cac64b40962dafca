"""The page around the game, on a stand-in for the game's module: the options taken from the query
string, the loading bar, the version, the messages and the portrait canvas."""

import pathlib
import shutil
import tempfile

from browser_test import REPO, BrowserTestCase, project_version
from loopback_server import LoopbackServer

# Records what the page handed it, as the game's module would read it.
STAND_IN_MODULE = "window.standIn = {arguments: Module.arguments.slice()};\n"


def page_folder(with_module=True):
    """The page's files as the build lays them out, the module a stand-in (or missing)."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="vq-page-"))
    source = REPO / "app" / "web"
    (folder / "index.html").write_text((source / "shell.html").read_text().replace("@PROJECT_VERSION@", project_version()))
    for name in ("page.css", "page.js"):
        shutil.copy(source / name, folder / name)
    if with_module:
        (folder / "vorpelquist.js").write_text(STAND_IN_MODULE)
    return folder


class PageTest(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = page_folder()
        cls.server = LoopbackServer(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, browser, query=""):
        browser.navigate(self.server.url("/" + query))
        return browser.execute("return window.standIn || null")

    def warnings(self, browser):
        return [line for line in browser.console_lines() if line.startswith("vorpelquist: ignoring")]

    def test_the_query_string_becomes_the_games_options_by_a_whitelist(self):
        cases = [
            ("", [], 0),
            ("?seed=7&autoplay=1", ["--seed=7", "--autoplay"], 0),
            ("?autoplay=&levels=3&autoplay-mode=idle&build-type=Debug&frames=600&exit-on=GameSceneLoaded",
             ["--autoplay", "--levels=3", "--autoplay-mode=idle", "--build-type=Debug", "--frames=600",
              "--exit-on=GameSceneLoaded"], 0),
            ("?autoplay=0&seed=1&dump-saves=1", ["--seed=1", "--dump-saves"], 0),
            # What a page has no business choosing, and what is not an option at all.
            ("?data-dir=/etc&resources=/&report=r.json&screenshot=a.png&headless=1&seed=2",
             ["--seed=2"], 5),
            # A value stays one argument joined to its option: never another option, never run.
            ("?seed=--data-dir&levels=window.hit%3D1", ["--seed=--data-dir", "--levels=window.hit=1"], 0),
            ("?remote-config=http%3A%2F%2F127.0.0.1%3A9%2Fconfig%3Fa%3D1%26b%3D2",
             ["--remote-config=http://127.0.0.1:9/config?a=1&b=2"], 0),
            ("?seed=1&seed=2", ["--seed=1"], 1),
            ("?frames=&autoplay=yes", [], 2),
            ("?seed=" + "9" * 5000, [], 1),
            ("?%3Cimg%20src%3Dx%3E=1", [], 1),
        ]
        browser = self.open_browser()
        for query, expected, warned in cases:
            with self.subTest(query=query[:80]):
                stand_in = self.open(browser, query)
                self.assertIsNotNone(stand_in, "the module was not loaded")
                self.assertEqual(stand_in["arguments"], expected)
                self.assertEqual(len(self.warnings(browser)), warned, self.warnings(browser))
                self.assertIsNone(browser.execute("return window.hit === undefined ? null : window.hit"))
        self.assertEqual(browser.console_errors(), [])

    def test_the_loading_bar_follows_the_download_and_goes_once_the_game_runs(self):
        browser = self.open_browser()
        self.open(browser)
        state = """
          const fill = document.getElementById('bar-fill').getBoundingClientRect().width;
          const bar = document.getElementById('bar').getBoundingClientRect().width;
          return {share: fill / bar, loading: !document.getElementById('loading').hidden,
                  status: document.getElementById('status').textContent};"""
        self.assertTrue(browser.execute(state)["loading"])
        for status, share, shown in [("Downloading data... (25/100)", 0.25, "Downloading data…"),
                                     ("Downloading data... (1500000/2000000)", 0.75, "Downloading data…"),
                                     ("Downloading data... (7/0)", 0.75, "Downloading data…"),
                                     ("Running...", 1.0, "Running…")]:
            with self.subTest(status=status):
                # The bar eases to its width; its target is what counts.
                browser.execute("document.getElementById('bar-fill').style.transition = 'none';"
                                "Module.setStatus(arguments[0])", status)
                now = browser.execute(state)
                self.assertAlmostEqual(now["share"], share, delta=0.01)
                self.assertEqual(now["status"], shown)
                self.assertTrue(now["loading"])
        browser.execute("Module.setStatus('')")
        self.assertFalse(browser.execute(state)["loading"])
        self.assertTrue(browser.execute("return document.getElementById('message').hidden"))

    def test_the_page_shows_the_games_version(self):
        browser = self.open_browser()
        self.open(browser)
        self.assertEqual(browser.execute("return document.getElementById('version').textContent"), project_version())
        self.assertEqual(browser.execute("return document.title"), "Vorpelquist")

    def test_the_canvas_is_a_full_height_portrait_column(self):
        # (viewport width, height) -> the canvas's CSS box: all of a phone, a 9:16 column on a wide screen.
        for metrics, box in [((540, 960), (0, 0, 540, 960)), ((390, 844), (0, 0, 390, 844)),
                             ((1280, 720), ((1280 - 405) / 2, 0, 405, 720))]:
            with self.subTest(viewport=metrics):
                browser = self.open_browser(metrics={"width": metrics[0], "height": metrics[1], "pixelRatio": 1,
                                                     "touch": metrics[0] < metrics[1]})
                self.open(browser)
                rect = browser.execute("const r = Module.canvas.getBoundingClientRect();"
                                       "return [r.left, r.top, r.width, r.height]")
                for got, want in zip(rect, box):
                    self.assertAlmostEqual(got, want, delta=0.5)
                self.close_browser(browser)

    def test_messages_replace_the_game_when_it_cannot_run(self):
        browser = self.open_browser()
        message = "const m = document.getElementById('message'); return m.hidden ? null : m.textContent"
        for trigger, expected in [
                ("Module.print('[error] The game is already open in another tab')", "already open in another tab"),
                ("Module.print('[error] The game is already open in another tab'); Module.onExit(1)",
                 "already open in another tab"),
                ("Module.onAbort('out of memory')", "The game stopped: out of memory"),
                ("Module.printErr('--levels: needs --autoplay'); Module.printErr('Run with --help for more information.');"
                 "Module.printErr('[info] a log line'); Module.printErr(''); Module.onExit(1)",
                 "The game stopped: --levels: needs --autoplay."),
                ("Module.printErr('[info] Register saves:'); Module.printErr('LevelSave save registered');"
                 "Module.printErr('vorpelquist: a race never ended; see the errors above'); Module.onExit(1)",
                 "The game stopped: vorpelquist: a race never ended; see the errors above."),
                ("Module.printErr('[info] Register saves:'); Module.printErr('LevelSave save registered');"
                 "Module.onExit(3)", "The game stopped (status 3)"),
                ("Module.onGameQuit(0); Module.onExit(0)", "The game has ended"),
                ("vorpelquistPage.showMessage('<b>plain</b> text')", "<b>plain</b> text")]:
            with self.subTest(trigger=trigger):
                self.open(browser)
                self.assertIsNone(browser.execute(message))
                browser.execute(trigger)
                self.assertIn(expected, browser.execute(message))
                self.assertTrue(browser.execute("return document.getElementById('loading').hidden"))
        self.assertIsNone(browser.execute("return document.querySelector('#message b')"))

    def test_the_games_stderr_reaches_the_console_at_its_levels(self):
        browser = self.open_browser()
        self.open(browser)
        lines = [("[info] Register saves:", "log"), ("LevelSave save registered", "log"),
                 ("[error] Remote config loading error", "warn"), ("details of it", "warn"),
                 ("[debug] a detail", "log"), ("vorpelquist: a race never ended", "error"),
                 ("[warning] after it", "warn")]
        start = len(browser.console_lines())
        for text, _ in lines:
            browser.execute("Module.printErr(arguments[0])", text)
        recorded = browser.execute("return window.__vqConsole.lines.slice(arguments[0]).map(l => [l.text, l.level])", start)
        self.assertEqual(recorded, [list(line) for line in lines])
        self.assertEqual([e for e in browser.console_errors() if "a race never ended" not in e], [])

    def test_without_webgl2_the_page_says_so_and_loads_no_game(self):
        browser = self.open_browser(extra_flags=["--disable-webgl2"])
        asked_before = len(self.server.requested("/vorpelquist.js"))
        self.assertIsNone(self.open(browser))
        self.assertEqual(len(self.server.requested("/vorpelquist.js")), asked_before, "the module was downloaded")
        self.assertIn("needs WebGL 2", browser.execute("return document.getElementById('message').textContent"))
        self.assertFalse(browser.execute("return document.getElementById('message').hidden"))
        self.assertTrue(browser.execute("return typeof Module === 'undefined'"))


class MissingModuleTest(BrowserTestCase):
    def test_a_module_that_cannot_be_downloaded_is_a_message(self):
        folder = page_folder(with_module=False)
        self.addCleanup(shutil.rmtree, folder, True)
        with LoopbackServer(folder) as server:
            browser = self.open_browser()
            browser.navigate(server.url("/"))
            self.assertIn("could not be downloaded",
                          browser.execute("return document.getElementById('message').textContent"))
