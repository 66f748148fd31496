#!/usr/bin/env python3
"""The game in a real browser (Debian's headless Chromium): the page gives the desktop's
pictures byte for byte, real key presses start a game and move the character, and the sound
starts with the first key press.

    tests/web/web_test.py SITE HEADLESS DATA OUT
SITE: the built page (build-web/site); HEADLESS: pakuso-headless of a native build; DATA: the
data folder packed into the page; OUT: a folder for the pictures of a failure.
"""
import base64
import functools
import http.server
import io
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SITE = HEADLESS = DATA = OUT = None
SEED = "20261213"


def compare(a, b):
    """How many pixels differ, and the largest difference of a channel."""
    differ = worst = 0
    if a == b:
        return 0, 0
    for i in range(0, len(a), 3):
        if a[i:i + 3] != b[i:i + 3]:
            differ += 1
            worst = max(worst, max(abs(a[i + k] - b[i + k]) for k in range(3)))
    return differ, worst


def write_png_rgb(path, rgb, width=640, height=480):
    raw = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8,
                                                                  2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Site:
    """The page served on 127.0.0.1, with the input scripts beside it in scripts/."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="pakuso-site-")
        for name in os.listdir(SITE):
            os.symlink(os.path.join(SITE, name), os.path.join(self.root, name))
        os.mkdir(os.path.join(self.root, "scripts"))
        for path in SCRIPTS.values():
            shutil.copy(path, os.path.join(self.root, "scripts", os.path.basename(path)))
        handler = functools.partial(QuietHandler, directory=self.root)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.root, ignore_errors=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


SCRIPTS = {
    "title": os.path.join(ROOT, "tools/drawbench/title.txt"),
    "prologue": os.path.join(HERE, "prologue.txt"),
    "stage": os.path.join(ROOT, "tools/drawbench/stage.txt"),
    "storm": os.path.join(ROOT, "tools/drawbench/storm.txt"),
}
# name, the practice start and boss life (command line and page alike), the frames compared
SCENES = [
    ("title", [], [30]),
    ("prologue", [], [120, 200]),
    ("stage", ["--start", "1"], [150]),
    ("storm", ["--start-boss", "4", "--boss-life", "90"], [700, 861]),
    ("prologue", ["--language", "en"], [120, 200]),  # the English story and pictures
    ("prologue", ["--language", "fr"], [120, 200]),  # a translation's: laid out by width
]

SITE_SERVED = BROWSER = None


def setUpModule():
    global SITE_SERVED, BROWSER
    SITE_SERVED = Site()
    BROWSER = Browser()
    print("browser:", BROWSER.version(), file=sys.stderr)


def tearDownModule():
    BROWSER.close()
    SITE_SERVED.close()


def grab(page, frame):
    return base64.b64decode(page.evaluate("pakuso.captured(%d)" % frame))


class SamePictures(unittest.TestCase):
    def test_the_page_draws_the_headless_drivers_pictures(self):
        for name, start, frames in SCENES:
            with self.subTest(scene=name, start=start):
                shots = tempfile.mkdtemp(prefix="pakuso-shots-")
                last = max(frames)
                command = [HEADLESS, "--data", DATA, "--seed", SEED, "--input", SCRIPTS[name],
                           "--frames", str(last + 1)] + start
                for f in frames:  # the raw bytes, compared as they are
                    command += ["--shot", "%d:%s/%d.rgb" % (f, shots, f)]
                subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
                query = ["seed=" + SEED, "input=scripts/" + os.path.basename(SCRIPTS[name]),
                         "capture=" + ",".join(map(str, frames))]
                for i in range(0, len(start), 2):
                    option = start[i][2:]
                    query.append(("lang" if option == "language" else option) + "=" +
                                 start[i + 1])
                page = BROWSER.open(SITE_SERVED.url + "?" + "&".join(query))
                try:
                    page.wait_for("window.pakuso && pakuso.captured(%d)" % last,
                                  timeout=60 + last / 20)
                    for f in frames:
                        with open("%s/%d.rgb" % (shots, f), "rb") as raw:
                            desktop = raw.read()
                        browser = grab(page, f)
                        if desktop != browser:  # pictures to look at
                            os.makedirs(OUT, exist_ok=True)
                            write_png_rgb("%s/%s-%d-browser.png" % (OUT, name, f), browser)
                            write_png_rgb("%s/%s-%d-desktop.png" % (OUT, name, f), desktop)
                        differ, worst = compare(desktop, browser)
                        print("%s frame %d: %d pixels differ, by at most %d"
                              % (name, f, differ, worst), file=sys.stderr)
                        self.assertEqual(differ, 0, "%s frame %d: pixels differ (see %s)"
                                         % (name, f, OUT))
                finally:
                    page.call("Page.close")
                    shutil.rmtree(shots, ignore_errors=True)


class SameNumbers(unittest.TestCase):
    def test_the_page_computes_the_desktops_trigonometry_to_the_bit(self):
        desktop = subprocess.run([HEADLESS, "--numbers-digest"], check=True,
                                 capture_output=True, text=True).stdout.strip()
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED)
        try:
            page.wait_for("window.Module && Module.calledRun", timeout=60)
            self.assertEqual(page.evaluate("Module.UTF8ToString(Module._PakusoNumbersDigest())"),
                             desktop)
        finally:
            page.call("Page.close")


class CrashReport(unittest.TestCase):
    def test_a_fault_leaves_a_report_kept_offered_and_replayed_by_the_driver(self):
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED + "&start=1&input=scripts/stage.txt")
        try:
            page.wait_for("window.pakuso && pakuso.frames() >= 120", timeout=90)
            # A fault as WebAssembly throws it (a trap reaches the page as this error).
            page.evaluate("window.dispatchEvent(new ErrorEvent('error', {error: new "
                          "WebAssembly.RuntimeError('memory access out of bounds'), message: "
                          "'RuntimeError: memory access out of bounds'}))")
            page.wait_for("window.pakuso.crashReport", timeout=30)
            os.makedirs(OUT, exist_ok=True)
            page.screenshot(os.path.join(OUT, "crashed.png"))  # to look at
            report = page.evaluate("pakuso.crashReport")
            self.assertIn("memory access out of bounds", page.evaluate("pakuso.overlay()"))
            self.assertIn("github.com/pakuso/pakuso/issues", page.evaluate("pakuso.overlay()"))
            self.assertFalse(page.evaluate("document.getElementById('report').hidden"))
            self.assertEqual(page.evaluate("localStorage.getItem('pakuso.crash-report')"), report)
            crash = re.search(r"\n# crash RuntimeError frame (\d+)\n", report)
            self.assertIsNotNone(crash, report[-600:])
            self.assertIn("\n# platform web\n", report)
            frame = int(crash.group(1))
            # The same report, replayed by the desktop's driver, reaches that frame as the same
            # keys play there.
            work = tempfile.mkdtemp(prefix="pakuso-crash-")
            try:
                path = os.path.join(work, "report.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(report)
                state = dict(os.environ, XDG_STATE_HOME=work)
                subprocess.run([HEADLESS, "--data", DATA, "--replay", path, "--trace",
                                work + "/replay.jsonl"], check=True, env=state,
                               capture_output=True)
                subprocess.run([HEADLESS, "--data", DATA, "--seed", SEED, "--start", "1",
                                "--input", SCRIPTS["stage"], "--frames", str(frame + 1),
                                "--trace", work + "/same.jsonl"], check=True, env=state,
                               capture_output=True)
                # (The replay's first frame tells that the page's data was other: its music
                # comes after the start.)
                def frames_of(name):
                    with open(os.path.join(work, name)) as f:
                        lines = [json.loads(line) for line in f]
                    lines[0].pop("debug", None)
                    return lines
                replayed, same = frames_of("replay.jsonl"), frames_of("same.jsonl")
                self.assertEqual(len(replayed), frame + 1)
                self.assertTrue(replayed == same, "the replay's trace is the same game's")
            finally:
                shutil.rmtree(work, ignore_errors=True)
            # The next visit keeps it in the bar, and the page replays it as the driver does: its
            # picture of the crash frame is the driver's.
            with open(os.path.join(SITE_SERVED.root, "scripts", "crash-report.txt"), "w",
                      encoding="utf-8") as f:
                f.write(report)
            page.navigate(SITE_SERVED.url + "?input=scripts/crash-report.txt&capture=%d" % frame)
            page.wait_for("window.pakuso && !document.getElementById('last-report').hidden",
                          timeout=60)
            page.wait_for("window.pakuso && pakuso.captured(%d)" % frame, timeout=90)
            work = tempfile.mkdtemp(prefix="pakuso-crash-")
            try:
                path = os.path.join(work, "report.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(report)
                subprocess.run([HEADLESS, "--data", DATA, "--replay", path, "--shot",
                                "%d:%s/shot.rgb" % (frame, work)], check=True,
                               env=dict(os.environ, XDG_STATE_HOME=work), capture_output=True)
                # (Below the debug log's line at the top, which names each one's own file: the
                # report was played with other data, the page's music coming after the start.)
                below = 18 * 640 * 3
                with open(work + "/shot.rgb", "rb") as raw:
                    desktop, browser = raw.read(), grab(page, frame)
                self.assertEqual(compare(desktop[below:], browser[below:])[0], 0,
                                 "the page's replay draws the driver's crash frame")
            finally:
                shutil.rmtree(work, ignore_errors=True)
        finally:
            page.evaluate("localStorage.removeItem('pakuso.crash-report')")
            page.call("Page.close")


KEYS = {"z": ("z", "KeyZ", 90), "right": ("ArrowRight", "ArrowRight", 39),
        "ctrl": ("Control", "ControlLeft", 17), "down": ("ArrowDown", "ArrowDown", 40),
        "esc": ("Escape", "Escape", 27), "p": ("p", "KeyP", 80),
        "up": ("ArrowUp", "ArrowUp", 38), "f1": ("F1", "F1", 112), "d": ("d", "KeyD", 68)}


def start(page, name="z"):
    """The page waits for the player's first key: pressed, the game begins."""
    page.wait_for("window.pakuso && pakuso.waiting()", timeout=60)
    frames = page.evaluate("pakuso.frames()")
    assert frames == 0, "the game ran before the first key: %d frames" % frames
    press(page, name)


def press(page, name, frames=6):
    """Holds a key for some frames, then lets it go for two (the game reads the keys once a
    frame: a release between two frames is not seen)."""
    key, code, vk = KEYS[name]
    start = page.evaluate("pakuso.frames()")
    page.key(key, code, vk, down=True)
    page.wait_for("pakuso.frames() >= %d" % (start + frames), timeout=10, poll=0.02)
    page.key(key, code, vk, down=False)
    page.wait_for("pakuso.frames() >= %d" % (start + frames + 2), timeout=10, poll=0.02)


class RealKeys(unittest.TestCase):
    def test_keys_start_a_game_and_move_the_character_and_the_sound_starts_with_them(self):
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED)
        try:
            page.wait_for("window.pakuso && pakuso.waiting()", timeout=60)
            # As a browser does, the page may not sound before the player does something.
            self.assertEqual(page.evaluate("pakuso.audio()"), "suspended")
            self.assertEqual(page.evaluate("pakuso.track()"), "")
            start(page)  # the game begins with the first key
            self.assertEqual(page.evaluate("pakuso.audio()"), "running")
            page.wait_for("pakuso.scene() == 2", timeout=10)  # the splash, seen
            press(page, "z")  # past the splash
            # The title's track starts with the title, after the key: from its start. The music
            # comes after the start, the title's first; once all of it is here the title's plays.
            page.wait_for("pakuso.track() == 'ttl'", timeout=10)
            page.wait_for("pakuso.lateLeft() == 0", timeout=30)
            fetched = page.evaluate("performance.getEntriesByType('resource')"
                                    ".map((e) => e.name).filter((n) => /\\/late\\//.test(n))")
            self.assertTrue(fetched and fetched[0].endswith("/late/bgm/ttl_0.ogg"), fetched)
            self.assertEqual(page.evaluate("pakuso.track()"), "ttl")
            page.wait_for("pakuso.scene() == 3", timeout=10)  # the title
            for _ in range(20):  # a new game (once the title takes keys): the prologue
                if page.evaluate("pakuso.scene()") in (7, 8):
                    break
                press(page, "z", frames=10)
            page.wait_for("pakuso.scene() == 8", timeout=10)
            # Through the story, a page at a time, to the first stage's play.
            for _ in range(80):
                if page.evaluate("pakuso.scene()") == 6:
                    break
                press(page, "z", frames=8)
            self.assertEqual(page.evaluate("pakuso.scene()"), 6, "playing the first stage")
            x0 = page.evaluate("pakuso.playerX()")
            before = base64.b64decode(page.evaluate("pakuso.grab()"))
            press(page, "right", frames=60)
            x1 = page.evaluate("pakuso.playerX()")
            after = base64.b64decode(page.evaluate("pakuso.grab()"))
            self.assertGreater(x1, x0 + 40, "the character walked right")
            self.assertNotEqual(before, after, "and the picture shows it")
            os.makedirs(OUT, exist_ok=True)
            page.screenshot(os.path.join(OUT, "keys-stage.png"))
        finally:
            page.call("Page.close")


class KeptSettings(unittest.TestCase):
    def test_the_settings_screen_keeps_its_keys_in_the_browser_across_a_reload(self):
        page = BROWSER.open(SITE_SERVED.url + "?start=0&seed=" + SEED)
        try:
            page.evaluate("localStorage.removeItem('pakuso.settings')")
            start(page)
            page.wait_for("pakuso.scene() == 6", timeout=20)  # the practice start: play
            press(page, "esc")
            page.wait_for("pakuso.scene() == 26", timeout=5)
            press(page, "f1")  # the settings over the pause
            for name in ("down", "down", "z", "d", "esc"):  # right's key: D
                press(page, name)
            stored = page.evaluate("localStorage.getItem('pakuso.settings') || ''")
            self.assertIn("\nright = d\n", "\n" + stored)
            self.assertEqual(page.evaluate("pakuso.scene()"), 26, "back in the pause menu")
            page.call("Page.reload")  # answered once the reload begins (an evaluated one may not be)
            start(page)
            page.wait_for("pakuso.scene() == 6", timeout=20)
            x0 = page.evaluate("pakuso.playerX()")
            press(page, "d", frames=60)
            self.assertGreater(page.evaluate("pakuso.playerX()"), x0 + 40, "D walks right")
        finally:
            page.evaluate("localStorage.removeItem('pakuso.settings')")
            page.call("Page.close")


def zip_bytes(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


def drop(page, name, data):
    """A file dropped onto the page from the desktop, as the browser hands it over."""
    page.evaluate("""(() => {
      const bytes = Uint8Array.from(atob('%s'), (c) => c.charCodeAt(0));
      const files = new DataTransfer();
      files.items.add(new File([bytes], %s));
      window.beforeReload = true;
      window.dispatchEvent(new DragEvent('drop', {dataTransfer: files, cancelable: true}));
    })()""" % (base64.b64encode(data).decode(), json.dumps(name)))


def kept_mods(page):
    """The mods the bar names, once the page is there again after a reload (or at once)."""
    return page.wait_for("!window.beforeReload && window.pakuso && pakuso.waiting() && "
                         "[...document.querySelectorAll('#mods .mod')].map((m) => "
                         "[m.dataset.name, m.classList.contains('refused'), m.title]).concat([0])",
                         timeout=60)[:-1]


FORGET_MODS = """new Promise((done) => { const r = indexedDB.deleteDatabase('pakuso');
                                      r.onsuccess = r.onerror = r.onblocked = () => done(1); })"""


class DroppedMods(unittest.TestCase):
    def test_a_zip_dropped_onto_the_page_is_kept_drawn_and_removed(self):
        with open(os.path.join(DATA, "img", "adv", "back1.jpg"), "rb") as f:
            title_mod = zip_bytes([("img/", b""), ("img/title/main.jpg", f.read())])
        hostile = zip_bytes([("csv/item0.csv", b"x"), ("../outside.txt", b"x")])
        work = tempfile.mkdtemp(prefix="pakuso-mods-")
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED)
        try:
            page.wait_for("window.pakuso && pakuso.waiting()", timeout=60)
            page.evaluate(FORGET_MODS, await_promise=True)
            drop(page, "notes.txt", b"not a mod")
            self.assertIn("zip", page.evaluate("document.getElementById('note').textContent"))
            page.evaluate("window.beforeReload = false")
            self.assertEqual(kept_mods(page), [])
            drop(page, "Title Mod.zip", title_mod)
            self.assertEqual(kept_mods(page), [["Title Mod.zip", False, ""]])
            drop(page, "hostile.zip", hostile)
            mods = kept_mods(page)
            self.assertEqual([m[:2] for m in mods], [["hostile.zip", True], ["Title Mod.zip", False]])
            self.assertIn('"../outside.txt" is not a path inside it', mods[0][2])
            # Each removed by its button, the game starting again without it.
            remove = ("window.beforeReload = true; document.querySelector("
                      "'#mods .mod[data-name=\"%s\"] button').click()")
            page.evaluate(remove % "hostile.zip")
            self.assertEqual(kept_mods(page), [["Title Mod.zip", False, ""]])
            # The game draws the kept mod as the desktop's does with the same archive.
            shots = {}
            for side, mods_given in (("plain", []), ("mod", ["Title Mod.zip"])):
                for name in mods_given:
                    with open(os.path.join(work, name), "wb") as f:
                        f.write(title_mod)
                command = [HEADLESS, "--data", DATA, "--seed", SEED, "--input",
                           SCRIPTS["title"], "--frames", "31",
                           "--shot", "30:%s/%s.rgb" % (work, side)]
                for name in mods_given:
                    command += ["--mod", os.path.join(work, name)]
                subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
                with open("%s/%s.rgb" % (work, side), "rb") as f:
                    shots[side] = f.read()
            self.assertNotEqual(shots["plain"], shots["mod"], "the mod changes the title")
            page.navigate(SITE_SERVED.url + "?seed=" + SEED + "&input=scripts/title.txt"
                          "&capture=30")
            page.wait_for("window.pakuso && pakuso.captured(30)", timeout=60)
            browser = grab(page, 30)
            if browser != shots["mod"]:
                os.makedirs(OUT, exist_ok=True)
                write_png_rgb(os.path.join(OUT, "mod-title-browser.png"), browser)
                write_png_rgb(os.path.join(OUT, "mod-title-desktop.png"), shots["mod"])
            self.assertEqual(compare(shots["mod"], browser), (0, 0), "see " + OUT)
            page.navigate(SITE_SERVED.url + "?seed=" + SEED)
            self.assertEqual(len(kept_mods(page)), 1)
            page.evaluate(remove % "Title Mod.zip")
            self.assertEqual(kept_mods(page), [])
            self.assertTrue(page.evaluate("document.getElementById('mods').hidden"))
        finally:
            page.evaluate(FORGET_MODS, await_promise=True)
            page.call("Page.close")
            shutil.rmtree(work, ignore_errors=True)


# --- touch screens ------------------------------------------------------------------------

def fingers(page, kind, points):
    """The fingers on the screen after a change (touchStart: one more; touchMove; touchEnd: one
    fewer): every finger still down, as (id, x, y) in CSS pixels."""
    page.call("Input.dispatchTouchEvent", type=kind,
              touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4}
                           for i, x, y in points])


def tap(page, x, y):
    fingers(page, "touchStart", [(0, x, y)])
    frames_pass(page, 3)
    fingers(page, "touchEnd", [])
    frames_pass(page, 3)


def on_picture(page, x, y):
    """A point of the 640 x 480 picture in the page's CSS pixels."""
    return page.evaluate("""(() => { const r = document.getElementById('canvas')
                            .getBoundingClientRect();
                            return [r.left + %f * r.width / 640, r.top + %f * r.height / 480]; })()"""
                         % (x + 0.5, y + 0.5))


def middle_of(page, element):
    return page.evaluate("""(() => { const r = document.getElementById('%s')
                            .getBoundingClientRect();
                            return [r.left + r.width / 2, r.top + r.height / 2]; })()""" % element)


def rect_of(page, element):
    return page.evaluate("""(() => { const r = document.getElementById('%s')
                            .getBoundingClientRect();
                            return [r.left, r.top, r.right, r.bottom]; })()""" % element)


def overlaps(a, b):
    return a[0] < b[2] - 1 and b[0] < a[2] - 1 and a[1] < b[3] - 1 and b[1] < a[3] - 1


PHONE = (390, 844)
CONTROLS = ["dpad", "touch-jump", "touch-attack", "touch-mode", "touch-bomb", "touch-pause"]


def touch_start(page):
    """The page on a touch screen waits for the first touch: a tap begins the game."""
    page.wait_for("window.pakuso && pakuso.waiting()", timeout=60)
    assert page.evaluate("pakuso.touchShown()"), "the controls are shown on a touch screen"
    fingers(page, "touchStart", [(0, 10, 10)])
    fingers(page, "touchEnd", [])
    page.wait_for("pakuso.frames() > 0", timeout=10)


class TouchScreen(unittest.TestCase):
    def test_taps_go_through_the_title_and_the_story_into_play(self):
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED, *PHONE, touch=True)
        try:
            touch_start(page)
            page.wait_for("pakuso.scene() == 3", timeout=30)  # the title
            frames_pass(page, 30)
            tap(page, *on_picture(page, 100, 300))  # its first item: start
            page.wait_for("pakuso.scene() == 8", timeout=10)  # the prologue's story
            frames_pass(page, 40)
            box = on_picture(page, 320, 440)
            fingers(page, "touchStart", [(0, box[0], box[1])])  # held: fast-forwarded
            page.wait_for("pakuso.scene() == 6", timeout=60)  # through the stage's intro: play
            fingers(page, "touchEnd", [])
        finally:
            page.call("Page.close")

    def test_a_finger_holds_right_while_another_taps_jump(self):
        page = BROWSER.open(SITE_SERVED.url + "?start=0&seed=" + SEED, *PHONE, touch=True)
        try:
            touch_start(page)
            page.wait_for("pakuso.scene() == 6", timeout=20)
            frames_pass(page, 20)
            x0, y0 = page.evaluate("[pakuso.playerX(), pakuso.playerY()]")
            d = rect_of(page, "dpad")
            right = (d[2] - 8, (d[1] + d[3]) / 2)
            jump = middle_of(page, "touch-jump")
            fingers(page, "touchStart", [(1, *right)])
            frames_pass(page, 20)
            fingers(page, "touchStart", [(1, *right), (2, *jump)])
            lowest = y0
            for _ in range(12):
                frames_pass(page, 2)
                lowest = min(lowest, page.evaluate("pakuso.playerY()"))
            fingers(page, "touchEnd", [(1, *right)])
            frames_pass(page, 30)
            x1 = page.evaluate("pakuso.playerX()")
            fingers(page, "touchEnd", [])
            self.assertGreater(x1, x0 + 40, "held right walks right")
            self.assertLess(lowest, y0 - 20, "jump, with right still held, jumps")
        finally:
            page.call("Page.close")

    def test_pause_and_resume_by_touch_and_a_settings_row_changed(self):
        page = BROWSER.open(SITE_SERVED.url + "?start=0&seed=" + SEED, *PHONE, touch=True)
        try:
            page.evaluate("localStorage.removeItem('pakuso.settings')")
            touch_start(page)
            page.wait_for("pakuso.scene() == 6", timeout=20)
            tap(page, *middle_of(page, "touch-pause"))
            page.wait_for("pakuso.scene() == 26", timeout=5)
            tap(page, *on_picture(page, 320, 198))  # the pause menu's first entry: back to play
            page.wait_for("pakuso.scene() == 6", timeout=5)
            tap(page, *middle_of(page, "touch-pause"))
            page.wait_for("pakuso.scene() == 26", timeout=5)
            tap(page, *middle_of(page, "touch-pause"))  # the pause button resumes too
            page.wait_for("pakuso.scene() == 6", timeout=5)
        finally:
            page.call("Page.close")
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED, *PHONE, touch=True)
        try:
            touch_start(page)
            page.wait_for("pakuso.scene() == 3", timeout=30)
            frames_pass(page, 30)
            tap(page, *on_picture(page, 100, 370))  # the title's settings item
            frames_pass(page, 5)
            size = "getComputedStyle(document.getElementById('touch')).getPropertyValue('--size')"
            self.assertEqual(page.evaluate(size).strip(), "1")
            # The touch controls' size row, after the roles' rows and the page's other rows
            # (the loudness twice, the language, the frame counter): 76 + 9 * 19 + 12 + 4 * 19.
            row_y = 76 + 9 * 19 + 12 + 4 * 19 + 8
            tap(page, *on_picture(page, 480, row_y))  # right of its value: larger
            page.wait_for("%s.trim() == '1.1'" % size, timeout=5)
            leave_y = row_y + 2 * 19 + 12 + 19  # the opacity row, the defaults, then leaving
            tap(page, *on_picture(page, 200, leave_y))
            stored = page.wait_for("localStorage.getItem('pakuso.settings')", timeout=5)
            self.assertIn("\ntouch_size = 110\n", "\n" + stored)
        finally:
            page.evaluate("localStorage.removeItem('pakuso.settings')")
            page.call("Page.close")

    def test_the_controls_go_at_a_key_and_come_back_at_a_touch(self):
        page = BROWSER.open(SITE_SERVED.url + "?start=0&seed=" + SEED, *PHONE, touch=True)
        try:
            touch_start(page)
            press(page, "z")
            self.assertFalse(page.evaluate("pakuso.touchShown()"))
            self.assertTrue(page.evaluate("document.getElementById('touch').hidden"))
            tap(page, 200, 700)
            self.assertTrue(page.evaluate("pakuso.touchShown()"))
        finally:
            page.call("Page.close")

    def test_the_layouts_of_a_phone_and_a_tablet(self):
        for width, height in [(390, 844), (844, 390), (768, 1024)]:
            with self.subTest(size="%dx%d" % (width, height)):
                page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED, width, height, touch=True)
                try:
                    touch_start(page)
                    page.wait_for("pakuso.scene() == 3", timeout=30)
                    os.makedirs(OUT, exist_ok=True)
                    page.screenshot(os.path.join(OUT, "touch-%dx%d.png" % (width, height)))
                    picture = rect_of(page, "canvas")
                    self.assertGreaterEqual(picture[2] - picture[0], 0.5 * width, picture)
                    for control in CONTROLS:
                        where = rect_of(page, control)
                        self.assertFalse(overlaps(where, picture),
                                         "%s over the picture: %s, %s" % (control, where, picture))
                        self.assertTrue(0 <= where[0] and where[2] <= width and 0 <= where[1] and
                                        where[3] <= height, "%s on the screen: %s" % (control, where))
                    self.assertFalse(page.evaluate("pakuso.touchOver()"))
                finally:
                    page.call("Page.close")


class KeptOnTheDevice(unittest.TestCase):
    def test_a_second_visit_plays_offline_and_a_new_build_replaces_the_copy(self):
        context = BROWSER.new_context()
        url = SITE_SERVED.url + "?seed=" + SEED
        page = BROWSER.open(url, context=context, keep_worker=True)
        worker = os.path.join(SITE_SERVED.root, "sw.js")
        try:
            page.wait_for("window.pakuso && pakuso.copyChanged", timeout=120)  # kept whole
            self.assertIn("without a network", page.evaluate("document.getElementById('note')"
                                                             ".textContent"))
            page.call("Network.emulateNetworkConditions", offline=True, latency=0,
                      downloadThroughput=-1, uploadThroughput=-1)
            page.call("Page.reload")
            page.wait_for("window.pakuso && pakuso.waiting()", timeout=60)
            start(page)
            page.wait_for("pakuso.scene() == 3", timeout=30)  # the title, from the kept copy
            # A new build: its worker keeps its copy and puts it in place of the old one.
            page.call("Network.emulateNetworkConditions", offline=False, latency=0,
                      downloadThroughput=-1, uploadThroughput=-1)
            with open(worker) as f:
                text = f.read()
            old = text.split("const VERSION = '")[1].split("'")[0]
            os.remove(worker)  # (a link into the build)
            with open(worker, "w") as f:
                f.write(text.replace(old, "0123456789abcdef"))
            page.call("Page.reload")
            page.wait_for("window.pakuso && pakuso.copyChanged", timeout=120)
            self.assertIn("new version", page.evaluate("document.getElementById('note')"
                                                       ".textContent"))
            page.wait_for("pakuso.keptCopies = caches.keys().then((k) => pakuso.kept = k), "
                          "pakuso.kept && pakuso.kept.length == 1", timeout=10)
            self.assertEqual(page.evaluate("pakuso.kept"), ["pakuso-0123456789abcdef"])
        finally:
            if os.path.exists(worker) and not os.path.islink(worker):
                os.remove(worker)
                os.symlink(os.path.join(SITE, "sw.js"), worker)
            page.call("Page.close")
            BROWSER.call("Target.disposeBrowserContext", {"browserContextId": context})


# A game pad as the browser's Gamepad API shows one in the standard layout (button 0 the bottom
# face button, 15 the d-pad's right), put in place before the page's own scripts.
FAKE_PAD = """
(() => {
  const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true,
                mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0],
                buttons: Array.from({length: 17}, () => ({pressed: false, touched: false,
                                                          value: 0})) };
  navigator.getGamepads = () => [pad, null, null, null];
  window.testPad = (button, down) => {
    pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
    pad.timestamp += 1;
  };
  window.addEventListener('load', () => {
    const e = new Event('gamepadconnected');
    e.gamepad = pad;
    window.dispatchEvent(e);
  });
})();
"""


def press_pad(page, button, frames=8):
    start = page.evaluate("pakuso.frames()")
    page.evaluate("testPad(%d, true)" % button)
    page.wait_for("pakuso.frames() >= %d" % (start + frames), timeout=10, poll=0.02)
    page.evaluate("testPad(%d, false)" % button)
    page.wait_for("pakuso.frames() >= %d" % (start + frames + 2), timeout=10, poll=0.02)


class RealPad(unittest.TestCase):
    def test_a_pad_in_the_standard_layout_plays_with_the_desktops_buttons(self):
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED, before=FAKE_PAD)
        try:
            page.wait_for("window.pakuso && pakuso.waiting()", timeout=60)
            for _ in range(30):  # A confirms: past the splash, a new game, the story's pages
                if page.evaluate("pakuso.scene()") == 6:
                    break
                press_pad(page, 0)
            self.assertEqual(page.evaluate("pakuso.scene()"), 6, "playing the first stage")
            x0 = page.evaluate("pakuso.playerX()")
            press_pad(page, 15, frames=60)  # the d-pad's right
            self.assertGreater(page.evaluate("pakuso.playerX()"), x0 + 40)
        finally:
            page.call("Page.close")


# Ways of looking away, each as the page meets it.
LOOK_AWAY = {
    "blur": "window.dispatchEvent(new Event('blur'))",
    "hidden tab": "Object.defineProperty(document, 'visibilityState', {get: () => 'hidden', "
                  "configurable: true}); document.dispatchEvent(new Event('visibilitychange'))",
    "full screen left": "document.dispatchEvent(new Event('fullscreenchange'))",
}


def frames_pass(page, n):
    at = page.evaluate("pakuso.frames()")
    page.wait_for("pakuso.frames() >= %d" % (at + n), timeout=10, poll=0.02)


class ThePage(unittest.TestCase):
    """The page around the game as a web player meets it."""

    def test_every_pause_trigger_pauses_play_and_nothing_on_the_title(self):
        triggers = [("Esc", "esc"), ("P", "p")] + [(name, None) for name in LOOK_AWAY]
        for name, key in triggers:
            with self.subTest(trigger=name):
                page = BROWSER.open(SITE_SERVED.url + "?start=1&seed=" + SEED)
                try:
                    start(page)
                    page.wait_for("pakuso.scene() == 6", timeout=20)  # play
                    frames_pass(page, 10)
                    if key:
                        press(page, key)
                    else:
                        page.evaluate(LOOK_AWAY[name])
                    page.wait_for("pakuso.scene() == 26", timeout=5)  # the pause menu
                finally:
                    page.call("Page.close")
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED)
        try:
            start(page)
            page.wait_for("pakuso.scene() == 2", timeout=10)
            press(page, "z")
            page.wait_for("pakuso.scene() == 3", timeout=10)  # the title
            for name in LOOK_AWAY:
                page.evaluate(LOOK_AWAY[name])
                frames_pass(page, 5)
                self.assertEqual(page.evaluate("pakuso.scene()"), 3, name)
        finally:
            page.call("Page.close")

    def test_the_picture_fills_the_page_by_the_fit_rule(self):
        # The page's area (the window less the key line) holds the picture as a window does:
        # whole steps where twice the picture fits, else as large as the area keeping 4:3, drawn
        # sharp at the whole step above and smoothed by the browser. The key line is one line at
        # 1280 wide.
        for width, height in ((1280, 720), (1920, 1080), (800, 600)):
            with self.subTest(size="%dx%d" % (width, height)):
                page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED, width=width, height=height)
                try:
                    page.wait_for("window.pakuso && pakuso.waiting()", timeout=60)
                    got = page.evaluate("""JSON.stringify((() => {
                        const s = document.getElementById('stage').getBoundingClientRect();
                        const c = document.getElementById('canvas');
                        const r = c.getBoundingClientRect();
                        const help = document.getElementById('help');
                        const area = document.getElementById('stage');
                        return {sw: area.clientWidth, sh: area.clientHeight, stageH: s.height,
                                x: r.left - s.left, y: r.top - s.top,
                                w: r.width, h: r.height, cw: c.width, ch: c.height,
                                smooth: getComputedStyle(c).imageRendering === 'auto',
                                line: help.offsetHeight <
                                      1.5 * parseFloat(getComputedStyle(help).lineHeight)};
                    })())""")
                    got = json.loads(got)
                    sw, sh = int(got["sw"]), int(got["sh"])
                    most = min(sw / 640, sh / 480)
                    if int(most) >= 2:
                        w, h, smooth, canvas = 640 * int(most), 480 * int(most), False, 640
                    else:
                        w, h = (sh * 4 // 3, sh) if sw * 3 > sh * 4 else (sw, sw * 3 // 4)
                        smooth, canvas = True, 640 * min(4, math.ceil(most))
                    self.assertEqual((got["w"], got["h"]), (w, h), got)
                    # Centred (to the pixel: the area's height may hold a fraction of one).
                    self.assertLess(abs(got["x"] - (sw - w) / 2), 1, got)
                    self.assertLess(abs(got["y"] - (got["stageH"] - h) / 2), 1, got)
                    self.assertEqual(got["smooth"], smooth, got)
                    self.assertEqual(got["cw"], canvas, got)
                    if width >= 1280:
                        self.assertTrue(got["line"], "the key line is one line")
                finally:
                    page.call("Page.close")

    def test_quitting_offers_to_play_again(self):
        # From the pause menu in play (its last entry), and from the title (its last item).
        for where in ("pause", "title"):
            with self.subTest(where=where):
                query = "?start=1&seed=" if where == "pause" else "?seed="
                page = BROWSER.open(SITE_SERVED.url + query + SEED)
                try:
                    start(page)
                    if where == "pause":
                        page.wait_for("pakuso.scene() == 6", timeout=20)
                        press(page, "esc")
                        page.wait_for("pakuso.scene() == 26", timeout=5)
                        press(page, "down")
                        press(page, "down")
                    else:
                        page.wait_for("pakuso.scene() == 2", timeout=10)
                        press(page, "z")
                        page.wait_for("pakuso.scene() == 3", timeout=10)
                        frames_pass(page, 30)
                        press(page, "up")
                    key, code, vk = KEYS["z"]  # the game ends with it: no frame follows
                    page.key(key, code, vk, down=True)
                    page.wait_for("pakuso.ended !== null", timeout=10)
                    page.key(key, code, vk, down=False)
                    self.assertEqual(page.evaluate("pakuso.overlay()"), "The game has ended.")
                    self.assertFalse(page.evaluate("document.getElementById('again').hidden"))
                finally:
                    page.call("Page.close")

    def test_the_page_speaks_the_games_language(self):
        # The page's own words follow the game's language: ?lang=, else the browser's (English
        # here); a language's words come from its texts.po.
        cases = [("", "en", "Press a key, click", "jump", "Full screen"),
                 ("&lang=fr", "fr", "Appuyez sur une touche", "sauter", "Plein écran"),
                 ("&lang=zh_CN", "zh-CN", "按任意键", "跳跃", "全屏")]
        for query, lang, start_words, jump, full in cases:
            with self.subTest(lang=lang):
                page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED + query)
                try:
                    page.wait_for("window.pakuso && pakuso.waiting()", timeout=30)
                    self.assertIn(start_words, page.evaluate("pakuso.overlay()"))
                    self.assertIn(jump, page.evaluate("document.getElementById('help')"
                                                      ".textContent"))
                    self.assertEqual(page.evaluate("document.getElementById('full')"
                                                   ".textContent"), full)
                    self.assertEqual(page.evaluate("document.documentElement.lang"), lang)
                finally:
                    page.call("Page.close")

    def test_a_slow_download_keeps_its_bar_to_the_end(self):
        page = BROWSER.open(SITE_SERVED.url + "?seed=" + SEED, download=3_000_000)
        try:
            seen, hidden = set(), 0
            while not page.evaluate("window.pakuso && pakuso.waiting()"):
                text = page.evaluate("window.pakuso ? pakuso.overlay() : 'Loading…'")
                hidden += not text
                if text.startswith("Loading ") and " of " in text:
                    seen.add(text)
                time.sleep(0.1)
            self.assertEqual(hidden, 0, "the game's area showed nothing while loading")
            self.assertGreater(len(seen), 1, "the bar moved: %s" % sorted(seen)[:5])
        finally:
            page.call("Page.close")

    def test_a_failed_download_says_so(self):
        root = tempfile.mkdtemp(prefix="pakuso-broken-site-")
        for name in os.listdir(SITE):
            if name != "pakuso.data":
                os.symlink(os.path.join(SITE, name), os.path.join(root, name))
        handler = functools.partial(QuietHandler, directory=root)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        page = BROWSER.open("http://127.0.0.1:%d/" % server.server_address[1])
        try:
            text = page.wait_for("window.pakuso && pakuso.overlay().includes('could not be "
                                 "downloaded') && pakuso.overlay()", timeout=30)
            self.assertIn("reload the page", text)
        finally:
            page.call("Page.close")
            server.shutdown()
            server.server_close()
            shutil.rmtree(root, ignore_errors=True)

    def test_every_library_compiled_in_has_its_licence(self):
        with open(os.path.join(ROOT, "tools/web/build_libs.sh")) as f:
            text = f.read()
        start = text.index("\nsources=(") + len("\nsources=(")
        packages = text[start:text.index(")", start)].split()
        self.assertGreater(len(packages), 5)
        licences = os.listdir(os.path.join(SITE, "licences"))
        for package in packages:
            mine = [n for n in licences if n.startswith(package + "-")]
            self.assertIn(package + "-copyright.txt", mine, package)
            self.assertTrue(all(n.endswith(".txt") for n in mine), mine)
            self.assertGreater(len(mine), 1, "%s: its own licence text too" % package)
        self.assertTrue(os.path.isfile(os.path.join(SITE, "favicon.png")))


if __name__ == "__main__":
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    SITE, HEADLESS, DATA, OUT = (os.path.abspath(a) for a in sys.argv[1:5])
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)
