"""Frames per second of the page in headless Chromium with software GL (SwiftShader), while the
autopilot races: the page's animation frames, which drive the game's frames, counted over 10 s."""

import game_page
from browser_test import BrowserTestCase

MEASURED_SECONDS = 10

# Counts requestAnimationFrame callbacks for `seconds`, then answers frames and milliseconds.
COUNT_FRAMES = """
const [seconds, done] = arguments;
let frames = 0;
let first = null;
function tick(now) {
  if (first === null) first = now;
  else ++frames;
  if (now - first >= seconds * 1000) done({frames, ms: now - first});
  else requestAnimationFrame(tick);
}
requestAnimationFrame(tick);
"""

RENDERER = """
const gl = document.createElement('canvas').getContext('webgl2');
const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : null;
"""


class FpsTest(BrowserTestCase):
    def test_frames_per_second_during_a_race(self):
        with game_page.served() as server:
            browser = self.open_browser()
            browser.navigate(server.url("/?autoplay=1&seed=1"))
            racing = browser.wait_for_line(game_page.GAME_WINDOW, game_page.BOOT_LIMIT_SECONDS)
            self.assertIsNotNone(racing, game_page.recent_lines(browser))
            counted = browser.execute_async(COUNT_FRAMES, MEASURED_SECONDS)
            fps = counted["frames"] / (counted["ms"] / 1000)
            self.measured("renderer", browser.execute(RENDERER))
            self.measured("canvas", browser.execute("return [Module.canvas.width, Module.canvas.height]"))
            self.measured("frames per second", f"{fps:.1f} ({counted['frames']} frames in {counted['ms'] / 1000:.1f} s)")
            self.assertGreater(counted["frames"], 0)
            self.assertEqual(browser.console_errors(), [])
