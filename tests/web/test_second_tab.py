"""A second tab of the game in the same browser says the game is already open, and the first plays on."""

import game_page
from browser_test import BrowserTestCase

MESSAGE = "const m = document.getElementById('message'); return m.hidden ? null : m.textContent"


class SecondTabTest(BrowserTestCase):
    def test_a_second_tab_says_the_game_is_already_open(self):
        with game_page.served() as server:
            browser = self.open_browser()
            browser.navigate(server.url("/"))
            first = browser.current_tab()
            self.assertIsNotNone(browser.wait_for_line(game_page.HOME_WINDOW, game_page.BOOT_LIMIT_SECONDS),
                                 game_page.recent_lines(browser))

            browser.new_tab()
            browser.navigate(server.url("/"))
            refused = browser.wait_for_line("already open in another tab", game_page.BOOT_LIMIT_SECONDS)
            self.assertIsNotNone(refused, game_page.recent_lines(browser))
            self.measured("second tab", refused["text"])
            self.assertIn("already open in another tab", browser.execute(MESSAGE) or "")
            self.assertIsNone(browser.wait_for_line(game_page.LEVEL_LOADED, 0), "the second tab loaded a level")

            browser.switch_to(first)
            self.assertIsNone(browser.execute(MESSAGE))
            home = browser.wait_for_line(game_page.HOME_WINDOW, 0)
            game_page.start_race(browser, home)
