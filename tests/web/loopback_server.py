"""A static file server on 127.0.0.1 for the page, with canned answers on chosen paths (stdlib only)."""

import functools
import http.server
import threading
import time

# How long a held answer waits for its release before the server gives up on it.
HOLD_LIMIT_SECONDS = 120


class CannedAnswer:
    """What a path answers: `body` (bytes) with `content_type`; with `hold`, only once released.
    Cross-origin readers (a page served by another port) may read it."""

    def __init__(self, body, content_type="application/json", hold=False):
        self.body = body
        self.content_type = content_type
        self.released = threading.Event()
        if not hold:
            self.released.set()

    def release(self):
        self.released.set()


class LoopbackServer:
    """Serves `folder` (None: nothing but the canned answers) and `answers` ({path: CannedAnswer})
    on a free port of 127.0.0.1. `requests` lists (path, seconds on time.monotonic()) as they came."""

    def __init__(self, folder=None, answers=None):
        self.answers = dict(answers or {})
        self.requests = []
        self.lock = threading.Lock()
        handler = functools.partial(_Handler, self, directory=str(folder) if folder else None)
        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.http.daemon_threads = True
        self.thread = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.thread.start()

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.http.server_address[1]}"

    def url(self, path="/"):
        return self.origin + path

    def requested(self, path):
        """The times `path` was asked for, in order."""
        with self.lock:
            return [at for asked, at in self.requests if asked == path]

    def close(self):
        for answer in self.answers.values():
            answer.release()
        self.http.shutdown()
        self.http.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def __init__(self, server_state, *args, directory=None, **kwargs):
        self.state = server_state
        self.has_folder = directory is not None
        super().__init__(*args, directory=directory, **kwargs)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        with self.state.lock:
            self.state.requests.append((path, time.monotonic()))
        answer = self.state.answers.get(path)
        if answer is not None:
            self._answer(answer)
        elif self.has_folder:
            super().do_GET()
        else:
            self.send_error(404)

    def do_OPTIONS(self):
        # A cross-origin request with headers of its own is asked about first.
        if self.path.split("?", 1)[0] not in self.state.answers:
            self.send_error(404)
            return
        self.send_response(204)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Methods", "GET")
        self.send_header("Access-Control-Allow-Headers", self.headers.get("Access-Control-Request-Headers", ""))
        self.end_headers()

    def _answer(self, answer):
        if not answer.released.wait(HOLD_LIMIT_SECONDS):
            self.send_error(504)
            return
        try:
            self.send_response(200)
            self.send_header("Content-Type", answer.content_type)
            self.send_header("Content-Length", str(len(answer.body)))
            self.send_header("Access-Control-Allow-Origin", "*")
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(answer.body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser gave up on it first

    def log_message(self, *args):
        pass  # the tests print what they measured, not every request
