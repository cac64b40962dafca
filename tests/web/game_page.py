"""The real game in its page: the web build served on loopback, the game's console lines, where the
home window's play button is, and the colours a race is drawn in, read from the game's sources so
the tests follow a change of layout or look."""

import re
import time

from browser_test import REPO, web_dir
from loopback_server import LoopbackServer

# The game's console lines.
HOME_WINDOW = r"loading UI/HomeWindow"
GAME_WINDOW = r"loading UI/GameWindow"  # made once play has been tapped
LEVEL_LOADED = r"Loading level (\d+) with id: (\w+)"
RACE_ENDED = r"^race: level (\d+) \((\w+)\), (won|lost) in"
AUTOPLAY_DONE = r"^autoplay: \d+ races won"

# Downloading, compiling and starting the module in a software-rendered browser on a busy machine.
BOOT_LIMIT_SECONDS = 180
# A whole race and its result on the page's real clock: the shipped levels take 20 to 45 s.
RACE_LIMIT_SECONDS = 240


def served():
    """A LoopbackServer of the web build's page folder; fails the test when there is no build."""
    folder = web_dir()
    missing = [name for name in ("index.html", "vorpelquist.js", "vorpelquist.wasm", "vorpelquist.data")
               if not (folder / name).is_file()]
    if missing:
        raise AssertionError(f"no web build in {folder} (missing {', '.join(missing)}): run scripts/dev web --build-only")
    return LoopbackServer(folder)


def source_numbers(path, pattern):
    """The numbers of the first match of `pattern` (its groups) in the source file `path`."""
    found = re.search(pattern, (REPO / path).read_text())
    if not found:
        raise AssertionError(f"{path} no longer matches {pattern!r}: update tests/web/game_page.py")
    return [float(group) for group in found.groups()]


_NUMBER = r"([0-9.]+)f?"


def source_colour(path, prefix):
    """The colour {r, g, b} in 0..1 written right after `prefix` in `path`, as 0..255 floats."""
    return [channel * 255 for channel in source_numbers(path, re.escape(prefix) + r"\s*\{?" +
                                                        r",\s*".join([_NUMBER] * 3))]


ROAD = source_colour("content/materials.cpp", 'Make("Road", {')
PLAYER_BIKE = source_colour("content/materials.cpp", "bikes{Color{")
SKY_TOP = source_colour("engine/render/gl/scene_render_settings.h", "Color skyTopColor{")
SKY_HORIZON = source_colour("engine/render/gl/scene_render_settings.h", "Color skyHorizonColor{")


def shows(pixel, colour, tolerance=14):
    """Whether a lit pixel shows `colour`: the same hue at a brightness the light and fog may give
    it (a shade darker or brighter), each channel within `tolerance` (as the native screenshot test)."""
    scale = sum(pixel) / max(sum(colour), 1.0)
    if scale < 0.6 or scale > 1.8:
        return False
    return all(abs(p - min(c * scale, 255)) <= tolerance for p, c in zip(pixel, colour))


def shows_sky(pixel, tolerance=14):
    """Whether a pixel lies on the sky's gradient from its horizon colour up to its top colour."""
    direction = [t - h for t, h in zip(SKY_TOP, SKY_HORIZON)]
    along = sum((p - h) * d for p, h, d in zip(pixel, SKY_HORIZON, direction)) / sum(d * d for d in direction)
    along = min(1.0, max(0.0, along))
    return all(abs(p - (h + along * d)) <= tolerance for p, h, d in zip(pixel, SKY_HORIZON, direction))


def play_button_centre(canvas):
    """The home window's play button's centre in CSS pixels, for the canvas's box [left, top, width,
    height]: a thumb button centred across, its bottom edge kButtonBottomInset canvas units above
    the bottom of the safe area (the whole canvas here), on a canvas that matches its width to the
    reference's."""
    _, button_height = source_numbers("content/ui_parts.h", r"kThumbButtonSize\{" + _NUMBER + r",\s*" + _NUMBER)
    (bottom_inset,) = source_numbers("content/window_templates.cpp", r"kButtonBottomInset = " + _NUMBER)
    reference_width, _ = source_numbers("engine/ui/canvas.h", r"reference\{" + _NUMBER + r",\s*" + _NUMBER)
    left, top, width, height = canvas
    per_unit = width / reference_width
    return left + width / 2, top + height - (bottom_inset + button_height / 2) * per_unit


def canvas_box(browser):
    return browser.execute("const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")


def recent_lines(browser, count=40):
    """The last console lines, for a failure's message."""
    return "\n".join(browser.console_lines()[-count:])


def start_race(browser, home_line, limit_seconds=60):
    """Taps play on the home window until the game window is made (a tap while the window still
    fades in may find no button, as the autopilot allows); the game window's console line."""
    deadline = time.monotonic() + limit_seconds
    x, y = play_button_centre(canvas_box(browser))
    while time.monotonic() < deadline:
        browser.tap(x, y)
        opened = browser.wait_for_line(GAME_WINDOW, 2, start=home_line["index"])
        if opened:
            return opened
    raise AssertionError(f"no tap on play at ({x:.0f}, {y:.0f}) started a race:\n{recent_lines(browser)}")
