"""The remote configuration in the page: fetched by the browser from a loopback service of another
origin, its values used; a service that does not answer is waited for 5 s, then the local texts run."""

import json

import game_page
from browser_test import REPO, BrowserTestCase
from loopback_server import CannedAnswer, LoopbackServer

CONFIG_PATH = "/remote-config"
FETCH_TIMED_OUT = r"Configs fetching timeout reached\."
FETCH_STARTED = r"Init config fetching command"


def swapped_tutorials_answer():
    """The service's answer: the local level order with its two tutorials swapped, so the first level
    loaded tells whose order the game took."""
    local = (REPO / "resources" / "Configs" / "levels_order.txt").read_text().replace("<NEWLINE>", "\n")
    order = json.loads(local)
    order["TutorialLevelsOrder"] = list(reversed(order["TutorialLevelsOrder"]))
    return json.dumps({"levels_order": json.dumps(order)}).encode()


class RemoteConfigTest(BrowserTestCase):
    def open_game(self, page_server, config_server):
        browser = self.open_browser()
        browser.navigate(page_server.url("/?remote-config=" + config_server.url(CONFIG_PATH)))
        return browser

    def test_the_page_fetches_the_remote_configuration_and_uses_it(self):
        answer = CannedAnswer(swapped_tutorials_answer())
        with game_page.served() as page, LoopbackServer(answers={CONFIG_PATH: answer}) as service:
            browser = self.open_game(page, service)
            loaded = browser.wait_for_line(game_page.LEVEL_LOADED, game_page.BOOT_LIMIT_SECONDS)
            self.assertIsNotNone(loaded, game_page.recent_lines(browser))
            self.measured("first level with the remote order", loaded["text"])
            self.assertIn("Loading level 1 with id: t2", loaded["text"])
            self.assertEqual(len(service.requested(CONFIG_PATH)), 1)
            self.assertIsNone(browser.wait_for_line(FETCH_TIMED_OUT, 0))
            self.assertEqual(browser.console_errors(), [])

    def test_a_service_that_does_not_answer_is_waited_for_five_seconds(self):
        held = CannedAnswer(swapped_tutorials_answer(), hold=True)
        with game_page.served() as page, LoopbackServer(answers={CONFIG_PATH: held}) as service:
            browser = self.open_game(page, service)
            started = browser.wait_for_line(FETCH_STARTED, game_page.BOOT_LIMIT_SECONDS)
            self.assertIsNotNone(started, game_page.recent_lines(browser))
            timed_out = browser.wait_for_line(FETCH_TIMED_OUT, 60, start=started["index"])
            self.assertIsNotNone(timed_out, game_page.recent_lines(browser))
            waited = (timed_out["at"] - started["at"]) / 1000
            self.measured("wait for the remote configuration", f"{waited:.2f} s")
            self.assertGreaterEqual(waited, 4.5)
            loaded = browser.wait_for_line(game_page.LEVEL_LOADED, 60, start=timed_out["index"])
            self.assertIsNotNone(loaded, game_page.recent_lines(browser))
            self.assertIn("Loading level 1 with id: t1", loaded["text"])
            self.assertEqual(len(service.requested(CONFIG_PATH)), 1)
            self.assertIsNotNone(browser.wait_for_line(game_page.HOME_WINDOW, 60, start=loaded["index"]))
