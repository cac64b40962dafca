"""The game in headless Chromium: the page loads, the game boots to the home window, a tap on play
starts a race and the picture shows the road, the sky and the player's rider, with no console error."""

import time

import game_page
from browser_test import BrowserTestCase, project_version

# How long the race may take to come into view after play: the start camera's blend and the
# countdown (about 5 s of game time), stretched by a slow software renderer.
RACE_IN_VIEW_LIMIT_SECONDS = 90


def race_picture_shares(image):
    """What share of the picture's halves shows the road, the sky and the player's bike, and the
    bike's centre; sampled every other pixel."""
    width, height = image.width, image.height
    road = sky = bike = lower = upper = 0
    bike_x = bike_y = 0.0
    for y in range(0, height, 2):
        for x in range(0, width, 2):
            pixel = image.at(x, y)
            if y < height // 2:
                upper += 1
                sky += game_page.shows_sky(pixel)
            else:
                lower += 1
                road += game_page.shows(pixel, game_page.ROAD)
                if game_page.shows(pixel, game_page.PLAYER_BIKE, 24):
                    bike += 1
                    bike_x += x
                    bike_y += y
    return {"road": road / lower, "sky": sky / upper, "bike": bike / lower,
            "bike_centre": (bike_x / bike / width, bike_y / bike / height) if bike else None}


def shows_the_race(shares):
    # The chase camera behind the player on the first level: the road about 97 % of the lower half,
    # the sky about 10 % of the upper (trees and the HUD take the rest), the bike 1.1 % of the lower
    # half, in the middle across and 60 to 70 % down. The start camera's view, and its blend to the
    # chase camera, have the rider smaller and off to the side or higher up.
    if shares["bike"] < 0.006:
        return False
    across, down = shares["bike_centre"]
    return shares["road"] > 0.3 and shares["sky"] > 0.03 and abs(across - 0.5) < 0.1 and 0.55 < down < 0.85


class SmokeTest(BrowserTestCase):
    def test_a_tap_on_play_starts_a_race_that_shows_the_road_and_the_riders(self):
        with game_page.served() as server:
            browser = self.open_browser()
            browser.navigate(server.url("/?seed=1"))
            self.assertEqual(browser.execute("return document.getElementById('version').textContent"),
                             project_version())
            home = browser.wait_for_line(game_page.HOME_WINDOW, game_page.BOOT_LIMIT_SECONDS)
            self.assertIsNotNone(home, f"the game did not reach its home window:\n{game_page.recent_lines(browser)}")
            self.measured("page opened to the home window", f"{home['at'] / 1000:.1f} s")
            self.assertTrue(browser.execute("return document.getElementById('loading').hidden"),
                            "the loading bar is still up")
            self.assertTrue(browser.execute("return document.getElementById('message').hidden"),
                            browser.execute("return document.getElementById('message').textContent"))

            game_page.start_race(browser, home)
            tapped = time.monotonic()
            deadline = tapped + RACE_IN_VIEW_LIMIT_SECONDS
            while True:
                shares = race_picture_shares(browser.screenshot())
                if shows_the_race(shares) or time.monotonic() > deadline:
                    break
            self.measured("tap on play to the race in view", f"{time.monotonic() - tapped:.1f} s")
            self.measured("picture", {key: value if key == "bike_centre" else f"{value:.1%}"
                                      for key, value in shares.items()})
            self.assertTrue(shows_the_race(shares),
                            f"no race in view: {shares}\n{game_page.recent_lines(browser)}")
            self.assertEqual(browser.console_errors(), [])
