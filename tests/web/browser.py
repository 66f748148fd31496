"""A headless Chromium driven through its DevTools protocol over a pipe (--remote-debugging-pipe):
no WebSocket, no npm package, no browser download; Debian's /usr/bin/chromium.

    with Browser() as browser:
        page = browser.open("http://127.0.0.1:8000/")
        page.evaluate("document.title")
"""
import base64
import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


class BrowserError(Exception):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def call(self, method, **params):
        return self.browser.call(method, params, self.session)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise BrowserError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    # What the browser answers while the page is between two documents (a reload or a
    # navigation just begun): the expression is asked again once the new one is there.
    BETWEEN_DOCUMENTS = ("Inspected target navigated or closed",
                         "Cannot find context with specified id", "Execution context was destroyed")

    def wait_for(self, expression, timeout, poll=0.1):
        """Waits until the expression is truthy; returns its value. A page that is navigating
        (reloaded a moment ago) is waited for as the expression is."""
        end = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except BrowserError as e:
                if not any(text in str(e) for text in self.BETWEEN_DOCUMENTS) or \
                        time.monotonic() > end:
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > end:
                raise BrowserError("waited %.0f s for %s" % (timeout, expression))
            time.sleep(poll)

    def key(self, key, code, key_code, down=True):
        """A real key event, as the keyboard sends it (the page sees a trusted event)."""
        self.call("Input.dispatchKeyEvent", type="keyDown" if down else "keyUp", key=key,
                  code=code, windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


class Browser:
    def __init__(self, chromium=None, width=1000, height=760, extra_flags=()):
        self.chromium = chromium or find_chromium()
        if not self.chromium:
            raise BrowserError("no chromium found")
        self.profile = tempfile.mkdtemp(prefix="pakuso-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        # The browser reads commands on fd 3 and writes answers on fd 4.
        # (moved above 4 first, so that placing one does not overwrite the other)
        high_r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
        high_w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)

        def child_fds():
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        flags = [
            "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-default-apps", "--disable-extensions",
            "--disable-dev-shm-usage",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows", "--mute-audio",
            "--autoplay-policy=document-user-activation-required", "--remote-debugging-pipe",
            "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
        ] + list(extra_flags)
        self.process = subprocess.Popen([self.chromium] + flags, preexec_fn=child_fds,
                                        pass_fds=(3, 4), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for fd in {to_browser_r, from_browser_w, high_r, high_w}:
            os.close(fd)
        self.next_id = 0
        self.buffer = b""
        self.events = []

    # No answer in this long is a hung browser or page: the test fails instead of waiting forever.
    ANSWER_TIMEOUT = 120

    def call(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + self.ANSWER_TIMEOUT
        while True:
            answer = self.read_message(deadline, method)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise BrowserError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def read_message(self, deadline, method):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_browser], [], [], left)[0]:
                raise BrowserError("no answer to %s in %d s" % (method, self.ANSWER_TIMEOUT))
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def version(self):
        return self.call("Browser.getVersion")["product"]

    def open(self, url, width=1000, height=760, before=None, download=None, touch=False,
             context=None, keep_worker=False):
        """A new tab at url; before: a script run in the page before its own; download: bytes a
        second the tab may download (a slow link); touch: a phone's touch screen (the size in
        CSS pixels, three device pixels to one); context: a browser context of its own (its own
        storage, made by new_context); keep_worker: the page's service worker answers its
        requests (else they go to the network, as on a first visit)."""
        made = {"url": "about:blank"}
        if context:
            made["browserContextId"] = context
        target = self.call("Target.createTarget", made)["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})[
            "sessionId"]
        page = Page(self, session)
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=3 if touch else 1, mobile=touch)
        if touch:
            page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.call("Network.enable")
        page.call("Network.setBypassServiceWorker", bypass=not keep_worker)
        # Keys go to the focused page, as they would to the window in front.
        page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        page.call("Page.bringToFront")
        if before:
            page.call("Page.addScriptToEvaluateOnNewDocument", source=before)
        if download:  # and nothing from the cache of an earlier tab
            page.call("Network.setCacheDisabled", cacheDisabled=True)
            page.call("Network.emulateNetworkConditions", offline=False, latency=20,
                      downloadThroughput=download, uploadThroughput=download)
        page.navigate(url)
        return page

    def new_context(self):
        """A browser context of its own: storage, caches and service workers apart."""
        return self.call("Target.createBrowserContext")["browserContextId"]

    def close(self):
        try:
            self.call("Browser.close")
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
