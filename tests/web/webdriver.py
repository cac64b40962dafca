"""A small WebDriver client: headless Chromium driven through chromedriver's HTTP API (stdlib only)."""

import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.error
import urllib.request

from png_image import PngImage

# How long one WebDriver command may take before the test fails instead of hanging.
COMMAND_TIMEOUT_SECONDS = 120
# A phone held upright, at one pixel per CSS pixel so screenshots map straight onto the page.
PHONE_METRICS = {"width": 540, "height": 960, "pixelRatio": 1, "touch": True}


# Installed before a page's own scripts: keeps each console line and wakes whoever waits for one.
_CONSOLE_RECORDER = """
(() => {
  const lines = [];
  const waiters = new Set();
  window.__vqConsole = {lines, waiters};
  for (const level of ['log', 'info', 'warn', 'error']) {
    const original = console[level].bind(console);
    console[level] = (...args) => {
      original(...args);
      lines.push({level, text: args.map(String).join(' '), at: performance.now()});
      for (const waiter of [...waiters]) waiter();
    };
  }
})();
"""

# Resolves with the first matching line from `start` on, or with {"next"} once the time is up.
_WAIT_FOR_LINE = """
const [source, start, limitMs, done] = arguments;
const recorded = window.__vqConsole;
if (!recorded) { done(null); return; }
const pattern = new RegExp(source);
let next = start;
let timer;
const finish = (result) => { recorded.waiters.delete(check); clearTimeout(timer); done(result); };
function check() {
  for (; next < recorded.lines.length; ++next) {
    const line = recorded.lines[next];
    if (pattern.test(line.text)) { finish({index: next, level: line.level, text: line.text, at: line.at}); return true; }
  }
  return false;
}
if (check()) return;
recorded.waiters.add(check);
timer = setTimeout(() => finish({next}), limitMs);
"""


class BrowserUnavailable(Exception):
    """Chromium or chromedriver is missing or cannot start here: the tests are skipped, not failed."""


class WebDriverError(Exception):
    pass


def find_chromium():
    """$VQ_CHROMIUM, else chromium on PATH; None when neither is there."""
    named = os.environ.get("VQ_CHROMIUM")
    if named:
        return named if os.access(named, os.X_OK) else None
    return shutil.which("chromium") or shutil.which("chromium-browser")


def find_chromedriver():
    named = os.environ.get("VQ_CHROMEDRIVER")
    if named:
        return named if os.access(named, os.X_OK) else None
    return shutil.which("chromedriver")


def chromium_flags(profile_dir, extra=()):
    flags = [
        "--headless",
        "--use-angle=swiftshader",
        # Without it Chromium warns on every page that falls back to software WebGL, and newer
        # versions refuse it: our own page on loopback is trusted content.
        "--enable-unsafe-swiftshader",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
        "--disable-quic",
        f"--user-data-dir={profile_dir}",
    ]
    # Chromium's sandbox cannot start as root; anywhere else it stays on.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags + list(extra)


class Driver:
    """One chromedriver process on a free loopback port."""

    def __init__(self):
        binary = find_chromedriver()
        if binary is None:
            raise BrowserUnavailable("chromedriver is not installed (Debian: chromium-driver)")
        self.process = subprocess.Popen([binary, "--port=0"], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
        self.port = None
        said = []
        for line in self.process.stdout:
            found = re.search(r"started successfully on port (\d+)", line)
            if found:
                self.port = int(found.group(1))
                break
            said.append(line.strip())
        if self.port is None:
            self.process.wait()
            self.process.stdout.close()
            raise BrowserUnavailable(f"chromedriver did not start (status {self.process.returncode}): "
                                     + " / ".join(said[-3:]))
        # Keep reading its output so a chatty driver never blocks on a full pipe.
        self.reader = threading.Thread(target=self._drain, daemon=True)
        self.reader.start()

    def _drain(self):
        with self.process.stdout:
            for _ in self.process.stdout:
                pass

    def request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=COMMAND_TIMEOUT_SECONDS) as answer:
                return json.load(answer).get("value")
        except urllib.error.HTTPError as error:
            try:
                value = json.load(error).get("value", {})
            except ValueError:
                value = {}
            raise WebDriverError(f"{method} {path}: {value.get('error', error.code)}: "
                                 f"{str(value.get('message', ''))[:2000]}") from None

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.reader.join()


class Browser:
    """A headless Chromium session on its own profile folder (kept when given, so a reload test can
    start the browser again on the same profile)."""

    def __init__(self, profile_dir=None, extra_flags=(), metrics=PHONE_METRICS):
        chromium = find_chromium()
        if chromium is None:
            raise BrowserUnavailable("Chromium is not installed (Debian: chromium) and $VQ_CHROMIUM names none")
        self.own_profile = profile_dir is None
        self.profile_dir = profile_dir or tempfile.mkdtemp(prefix="vq-chromium-")
        self.console = []  # every browser log entry so far: {"level", "message", ...}
        options = {"binary": chromium, "args": chromium_flags(self.profile_dir, extra_flags)}
        if metrics:
            options["mobileEmulation"] = {"deviceMetrics": metrics}
        capabilities = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": options,
            "goog:loggingPrefs": {"browser": "ALL"},
        }}}
        # A start can fail once on a loaded machine (chromedriver or Chromium slow to open its port);
        # a second failure means it cannot start here.
        for attempt in range(2):
            try:
                self.driver = Driver()
            except BrowserUnavailable:
                if attempt == 1:
                    raise
                continue
            try:
                self.session = self.driver.request("POST", "/session", capabilities)["sessionId"]
                break
            except (WebDriverError, OSError) as error:
                self.driver.close()
                if attempt == 1:
                    raise BrowserUnavailable(f"Chromium did not start: {error}") from None
        try:
            self.command("POST", "/timeouts", {"script": COMMAND_TIMEOUT_SECONDS * 1000 - 5000})
            # Every page of the session keeps its console lines from its first script on.
            self.add_init_script(_CONSOLE_RECORDER)
        except BaseException:
            self.close()  # no browser is left running behind a failed start
            raise

    def command(self, method, path, body=None):
        return self.driver.request(method, f"/session/{self.session}{path}", body)

    def navigate(self, url):
        self.command("POST", "/url", {"url": url})

    def execute(self, script, *args):
        """Runs `script` as a function body in the page and returns what it returns."""
        return self.command("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args):
        """Runs `script` with a callback as its last argument (arguments[arguments.length - 1]);
        returns what the page passes to it."""
        return self.command("POST", "/execute/async", {"script": script, "args": list(args)})

    def tap(self, x, y, pointer="touch"):
        """A finger (or, with pointer="mouse", the left button) put down at viewport point (x, y)
        in CSS pixels and lifted a tenth of a second later."""
        self.command("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": pointer},
            "actions": [
                {"type": "pointerMove", "duration": 0, "x": round(x), "y": round(y), "origin": "viewport"},
                {"type": "pointerDown", "button": 0},
                {"type": "pause", "duration": 100},
                {"type": "pointerUp", "button": 0},
            ]}]})
        self.command("DELETE", "/actions")

    def new_tab(self):
        """Opens a blank tab in the same browser and profile, and makes it the current one."""
        handle = self.command("POST", "/window/new", {"type": "tab"})["handle"]
        self.switch_to(handle)
        self.add_init_script(_CONSOLE_RECORDER)  # a script to run first belongs to its own tab
        return handle

    def current_tab(self):
        return self.command("GET", "/window")

    def switch_to(self, handle):
        self.command("POST", "/window", {"handle": handle})

    def add_init_script(self, source):
        """Runs `source` in every document this session opens from now on, before the page's own scripts."""
        self.command("POST", "/goog/cdp/execute",
                     {"cmd": "Page.addScriptToEvaluateOnNewDocument", "params": {"source": source}})

    def wait_for_line(self, pattern, limit_seconds, start=0):
        """The first console line from index `start` on that matches the regular expression
        `pattern` (JavaScript syntax), as {"index", "level", "text", "at"} ("at": milliseconds since
        the page began); None if none comes within `limit_seconds`."""
        deadline = time.monotonic() + limit_seconds
        while True:
            left = max(0.0, deadline - time.monotonic())
            chunk = min(left, COMMAND_TIMEOUT_SECONDS / 2)  # one script call stays within its own limit
            found = self.execute_async(_WAIT_FOR_LINE, pattern, start, int(chunk * 1000))
            if found is None:
                raise WebDriverError("no console lines are recorded on this page (it was opened before the session)")
            if "index" in found:
                return found
            if chunk >= left:
                return None
            start = found["next"]

    def console_lines(self, start=0):
        """The console lines recorded on the current page from index `start`, as texts."""
        return self.execute("return (window.__vqConsole ? window.__vqConsole.lines : []).slice(arguments[0]).map(l => l.text)",
                            start)

    def screenshot(self):
        """The viewport as a PngImage."""
        return PngImage.decode(base64.b64decode(self.command("GET", "/screenshot")))

    def read_console(self):
        """The browser log entries that came since the last call (also kept in self.console)."""
        entries = self.command("POST", "/se/log", {"type": "browser"}) or []
        self.console.extend(entries)
        return entries

    def console_errors(self):
        self.read_console()
        return [entry["message"] for entry in self.console if entry.get("level") == "SEVERE"]

    def close(self):
        try:
            self.command("DELETE", "")
        except (WebDriverError, OSError):
            pass
        self.driver.close()
        if self.own_profile:
            shutil.rmtree(self.profile_dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
