"""Progress survives the browser: the autopilot wins the first race in the page, the browser is closed
and started again on the same profile, and the page loads the next level."""

import shutil
import tempfile

import game_page
from browser_test import BrowserTestCase


class ProgressTest(BrowserTestCase):
    def level_loaded(self, browser):
        loaded = browser.wait_for_line(game_page.LEVEL_LOADED, game_page.BOOT_LIMIT_SECONDS)
        self.assertIsNotNone(loaded, f"no level was loaded:\n{game_page.recent_lines(browser)}")
        return loaded["text"]

    def test_a_race_won_in_the_page_is_still_won_after_the_browser_restarts(self):
        profile = tempfile.mkdtemp(prefix="vq-chromium-profile-")
        self.addCleanup(shutil.rmtree, profile, True)
        with game_page.served() as server:
            browser = self.open_browser(profile_dir=profile)
            browser.navigate(server.url("/?autoplay=1&levels=1&seed=1"))
            self.assertIn("Loading level 1 with id: t1", self.level_loaded(browser))
            race = browser.wait_for_line(game_page.RACE_ENDED, game_page.RACE_LIMIT_SECONDS)
            self.assertIsNotNone(race, f"the race did not end:\n{game_page.recent_lines(browser)}")
            self.measured("race", race["text"])
            self.assertRegex(race["text"], r"^race: level 1 \(t1\), won")
            # The run ends once the result is up; the save was written and handed to the browser's storage.
            done = browser.wait_for_line(game_page.AUTOPLAY_DONE, game_page.RACE_LIMIT_SECONDS, start=race["index"])
            self.assertIsNotNone(done, f"the run did not end:\n{game_page.recent_lines(browser)}")
            self.assertEqual(browser.console_errors(), [])
            self.close_browser(browser)

            browser = self.open_browser(profile_dir=profile)
            browser.navigate(server.url("/?seed=1"))
            loaded = self.level_loaded(browser)
            self.measured("after the restart", loaded)
            self.assertIn("Loading level 2 with id: t2", loaded)
            self.assertIsNotNone(browser.wait_for_line(game_page.HOME_WINDOW, game_page.BOOT_LIMIT_SECONDS))
            self.assertEqual(browser.console_errors(), [])
