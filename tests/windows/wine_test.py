#!/usr/bin/env python3
"""The Windows programs under Wine, against the Linux ones, each check in a fresh Wine prefix.

    wine_test.py CHECK WINDOWS_BUILD LINUX_BUILD

CHECK is one of:
  pictures   the headless driver draws the title, the prologue's story box, a stage and the
             final boss's storm (frames 700 and 861) byte for byte as on Linux
  trace      the whole game played by the autopilot gives Linux's trace, byte for byte
  paths      a data folder and a settings file under folders named in Japanese, with spaces
  longpaths  a data folder and a mod given in the "\\\\?\\" form, their language folders laid
  missing    a missing data folder: the message box (its caption) and exit status 1
  window     the game in a window under Xvfb: the title in the game's colours, keys answered,
             quitting from the title ends it with status 0 at once, no sound device told
  numbers    the digest of the trigonometry (--numbers-digest) is Linux's
  crash      a fault at a chosen frame leaves a report that replays there, on Linux and Windows
  zipmod     the example mod as a zip: an autopilot run on it gives Linux's trace, its unpacked
             folder is gone after the run; a hostile archive is refused as on Linux
  package    the zip and the installer: the files, their DLLs, a silent install that passes its
             data check, a silent uninstall that leaves nothing but the player's settings
Needs wine, Xvfb, xdotool and xwd (tools/setup.sh --windows). Prints what it found; exits 1 on
a failure.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

WINDOWS, LINUX = "", ""
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
failures = []


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def wine_binary():
    for name in ("wine", "wine64", "/usr/lib/wine/wine64"):
        path = shutil.which(name) or (name if os.path.exists(name) else None)
        if path:
            return path
    raise SystemExit("wine_test: no wine (tools/setup.sh --windows)")


class Wine:
    """A fresh Wine prefix of the check's own, and programs run in it."""

    def __init__(self, work, user=None):
        # Wine names the Windows user (C:\users\NAME) after the Unix one.
        self.user = user or os.environ.get("USER") or "root"
        self.env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", USER=self.user, LOGNAME=self.user)
        self.env.pop("DISPLAY", None)
        self.wine = wine_binary()
        # (It says it cannot find the 32-bit side a 64-bit-only Wine lacks: that is all right.)
        subprocess.run([self.wine, "wineboot", "--init"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        self.wait()
        if not os.path.isdir(self.folder("")):
            raise SystemExit("wine_test: wineboot made no prefix at " + self.env["WINEPREFIX"])

    def wait(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def run(self, args, env=None, timeout=300, **kw):
        return subprocess.run([self.wine] + args, env=dict(self.env, **(env or {})),
                              capture_output=True, timeout=timeout, **kw)

    def start(self, args, env=None, **kw):
        return subprocess.Popen([self.wine] + args, env=dict(self.env, **(env or {})),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)

    def leave_windows_unmanaged(self):
        """Xvfb has no window manager, which Wine would wait for (two seconds as a window
        closes) and lean on for the focus: its windows are left unmanaged, as they are shown
        without one."""
        self.run(["reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d",
                  "N", "/f"])
        self.wait()

    def folder(self, name):
        """A Windows folder of the prefix (APPDATA...) as a Linux path."""
        return os.path.join(self.env["WINEPREFIX"], "drive_c", "users", self.user, name)


# --- pictures and traces ------------------------------------------------------------------

PICTURES = [  # name, options, input script, frames shot
    ("title", ["--frames", "31"], "3-4 z\n", [30]),
    ("story", ["--frames", "181"], "3-4 z\n40-41 z\n", [180]),
    ("stage", ["--start", "1", "--frames", "151"], "0-150 right\n40-55 x\n", [150]),
    ("storm", ["--start-boss", "4", "--boss-life", "90", "--frames", "862"], None, [700, 861]),
]


def run_both(wine, work, name, args):
    """The Linux driver and the Windows one with the same options; their outputs' folders."""
    results, statuses = [], []
    for side in ("linux", "windows"):
        out = os.path.join(work, side)
        os.makedirs(out, exist_ok=True)
        full = [a.replace("@OUT@", out) for a in args]
        if side == "linux":
            r = subprocess.run([os.path.join(LINUX, "pakuso-headless")] + full,
                               capture_output=True, timeout=300)
        else:
            r = wine.run([os.path.join(WINDOWS, "pakuso-headless.exe")] + full)
        statuses.append((r.returncode, r.stderr.decode(errors="replace").strip()[-300:]))
        results.append(out)
    check(statuses[0][0] == statuses[1][0],
          "%s: both drivers end with the same status (%s)" % (name, statuses))
    return results


def check_pictures(wine, work):
    data = os.path.join(LINUX, "dat")
    storm_input = os.path.join(SOURCE, "tools", "drawbench", "storm.txt")
    for name, options, keys, frames in PICTURES:
        script = os.path.join(work, name + ".txt")
        if keys:
            with open(script, "w") as f:
                f.write(keys)
        else:
            script = storm_input
        shots = []
        for frame in frames:
            shots += ["--shot", "%d:@OUT@/%s_%d.rgb" % (frame, name, frame)]
        linux, windows = run_both(wine, work, name,
                                  ["--data", data, "--input", script] + options + shots)
        for frame in frames:
            a = open(os.path.join(linux, "%s_%d.rgb" % (name, frame)), "rb").read()
            b_path = os.path.join(windows, "%s_%d.rgb" % (name, frame))
            b = open(b_path, "rb").read() if os.path.exists(b_path) else b""
            differ = sum(1 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3])
            check(a == b and len(a) == 640 * 480 * 3,
                  "%s, frame %d: Windows draws Linux's picture byte for byte (%d pixels differ)"
                  % (name, frame, differ if len(a) == len(b) else -1))


def check_trace(wine, work):
    data = os.path.join(LINUX, "dat")
    linux, windows = run_both(wine, work, "trace",
                              ["--data", data, "--autopilot", "--frames", "150000", "--seed", "5",
                               "--trace", "@OUT@/trace.json"])
    a = open(os.path.join(linux, "trace.json"), "rb").read()
    b = open(os.path.join(windows, "trace.json"), "rb").read()
    first = next((i for i, (x, y) in enumerate(zip(a.split(b"\n"), b.split(b"\n"))) if x != y),
                 None)
    check(a == b and a.count(b"\n") > 30000,
          "the whole game played by the autopilot: the same trace, %d frames (first other line: %s)"
          % (a.count(b"\n"), first))


def check_numbers(wine, work):
    linux = subprocess.run([os.path.join(LINUX, "pakuso-headless"), "--numbers-digest"],
                           capture_output=True, text=True, timeout=60).stdout.strip()
    r = wine.run([os.path.join(WINDOWS, "pakuso-headless.exe"), "--numbers-digest"])
    windows = r.stdout.decode(errors="replace").strip()
    check(len(linux) == 16 and windows == linux,
          "the trigonometry's digest is Linux's to the bit (%s, %s)" % (windows, linux))


def check_crash(wine, work):
    """A fault at a chosen frame (the test build's driver) leaves a report in %LOCALAPPDATA%,
    which replays to that frame under Wine and on Linux with Linux's trace."""
    data = os.path.join(LINUX, "dat")
    crashes = wine.folder(os.path.join("AppData", "Local", "pakuso", "crashes"))
    for kind, name in (("segv", "EXCEPTION_ACCESS_VIOLATION"), ("abort", "SIGABRT")):
        shutil.rmtree(crashes, ignore_errors=True)
        r = wine.run([os.path.join(WINDOWS, "pakuso-headless-faulty.exe"), "--data", data,
                      "--autopilot", "--seed", "5", "--frames", "5000"],
                     env={"PAKUSO_FAULT": kind + ":700"})
        reports = sorted(f for f in os.listdir(crashes) if f.startswith("crash-")) \
            if os.path.isdir(crashes) else []
        check(r.returncode != 0 and len(reports) == 1,
              "%s: the fault ends the driver (status %d) and leaves one report (%s)"
              % (kind, r.returncode, reports))
        if len(reports) != 1:
            continue
        path = os.path.join(crashes, reports[0])
        text = open(path, encoding="utf-8", errors="replace").read()
        check("\n# crash %s frame 700\n" % name in text and "\n# frames 701\n" in text
              and "\n# platform windows x86_64\n" in text,
              "%s: the report names the fault, its frame and the platform" % kind)
        check(re.search(r"\n# backtrace\n(.*\n)*pakuso-headless-faulty\.exe\+0x[0-9a-f]+ ", text)
              is not None, "%s: its backtrace names the program's own frames" % kind)
        out = os.path.join(work, "crash-" + kind)
        os.makedirs(out, exist_ok=True)
        same = os.path.join(out, "same.jsonl")
        subprocess.run([os.path.join(LINUX, "pakuso-headless"), "--data", data, "--autopilot",
                        "--seed", "5", "--frames", "701", "--trace", same],
                       capture_output=True, timeout=300)
        linux = os.path.join(out, "linux.jsonl")
        subprocess.run([os.path.join(LINUX, "pakuso-headless"), "--data", data, "--replay", path,
                        "--trace", linux], capture_output=True, timeout=300)
        windows = os.path.join(out, "windows.jsonl")
        wine.run([os.path.join(WINDOWS, "pakuso-headless.exe"), "--data", data, "--replay", path,
                  "--trace", windows])
        expected = open(same, "rb").read()
        got = [open(p, "rb").read() if os.path.exists(p) else b"" for p in (linux, windows)]
        check(expected.count(b"\n") == 701 and got[0] == expected and got[1] == expected,
              "%s: replayed on Linux and under Wine to frame 700, the trace of the same game "
              "played there" % kind)


def check_zip_mod(wine, work):
    data = os.path.join(LINUX, "dat")
    example = os.path.join(SOURCE, "doc", "example-mod")
    pack = os.path.join(work, "example.zip")
    with zipfile.ZipFile(pack, "w", zipfile.ZIP_DEFLATED) as z:
        for top in ("csv", "mapdat", "blockmat"):
            for folder, _, files in os.walk(os.path.join(example, top)):
                for name in sorted(files):
                    path = os.path.join(folder, name)
                    z.write(path, os.path.relpath(path, example))
    linux, windows = run_both(wine, work, "zip mod",
                              ["--data", data, "--mod", pack, "--start", "0", "--autopilot",
                               "--frames", "2000", "--trace", "@OUT@/trace.json"])
    a = open(os.path.join(linux, "trace.json"), "rb").read()
    b_path = os.path.join(windows, "trace.json")
    b = open(b_path, "rb").read() if os.path.exists(b_path) else b""
    check(a == b and a.count(b"\n") == 2000,
          "an autopilot run on the example mod as a zip: Linux's trace, 2000 frames")
    temp = wine.folder(os.path.join("AppData", "Local", "Temp"))
    if not os.path.isdir(temp):
        temp = wine.folder("Temp")
    left = [n for n in os.listdir(temp) if n.startswith("pakuso-mod-")] if os.path.isdir(temp) \
        else []
    check(os.path.isdir(temp) and not left, "the unpacked folder is gone after the run (%s)" % left)
    hostile = os.path.join(work, "hostile.zip")
    with zipfile.ZipFile(hostile, "w") as z:
        z.writestr("csv/item0.csv", "x")
        z.writestr("../outside.txt", "x")
    r = wine.run([os.path.join(WINDOWS, "pakuso-headless.exe"), "--data", data, "--mod", hostile,
                  "--frames", "2"])
    said = r.stderr.decode(errors="replace")
    check(r.returncode == 0 and "\"../outside.txt\" is not a path inside it" in said and
          not os.path.exists(os.path.join(work, "outside.txt")),
          "a hostile archive is refused and named, the game playing on (%s)" % said.strip()[-200:])


# --- files and folders ----------------------------------------------------------------------

def check_paths(wine, work):
    japanese = os.path.join(work, "ゲーム データ 山田")
    shutil.copytree(os.path.join(LINUX, "dat"), os.path.join(japanese, "dat"))
    keys = os.path.join(work, "keys.txt")
    with open(keys, "w") as f:
        f.write("3-4 z\n")
    out = os.path.join(work, "出力 フォルダ")
    os.makedirs(out)
    r = wine.run([os.path.join(WINDOWS, "pakuso-headless.exe"), "--data", japanese, "--input",
                  keys, "--frames", "31", "--shot", "30:" + os.path.join(out, "タイトル.rgb")])
    check(r.returncode == 0, "the driver plays from a data folder named in Japanese (%s)"
          % r.stderr.decode(errors="replace").strip()[-300:])
    shot = os.path.join(out, "タイトル.rgb")
    subprocess.run([os.path.join(LINUX, "pakuso-headless"), "--data", os.path.join(LINUX, "dat"),
                    "--input", keys, "--frames", "31", "--shot", "30:" + shot + ".linux.rgb"],
                   capture_output=True, timeout=120)
    check(os.path.exists(shot) and open(shot, "rb").read() == open(shot + ".linux.rgb", "rb").read(),
          "... and its title, written under a Japanese name, is Linux's")
    # The settings of a user named in Japanese with a space: %APPDATA%\pakuso\settings.ini.
    appdata = wine.folder(os.path.join("AppData", "Roaming"))
    r = wine.run([os.path.join(WINDOWS, "pakuso.exe"), "--settings", "--data", japanese])
    settings = os.path.join(appdata, "pakuso", "settings.ini")
    check(os.path.exists(settings), "a first run makes %APPDATA%\\pakuso\\settings.ini of "
                                    "the user " + wine.user)
    with open(settings, "w", encoding="utf-8") as f:
        f.write("# 山田の設定\r\nmusic = 40\r\njump = c\r\n")
    r = wine.run([os.path.join(WINDOWS, "pakuso.exe"), "--settings", "--data", japanese])
    text = r.stdout.decode("utf-8", errors="replace")
    check(r.returncode == 0 and "music = 40" in text and "jump = c" in text,
          "that file, written by the player, is read (%s)" % " / ".join(text.splitlines()[1:6]))
    check(text.startswith("C:\\users\\%s\\AppData\\Roaming\\pakuso\\settings.ini" % wine.user),
          "... and named as it is, in Japanese (%s)" % text.splitlines()[:1])


def winpath(path):
    """A Linux path as Wine's Z: drive names it."""
    return "Z:" + path.replace("/", "\\")


def check_long_paths(wine, work):
    """A data folder and a mod named in Windows' "\\\\?\\" form: the game's folders are found in
    them and their language folders laid, as with plain paths."""
    data = os.path.join(LINUX, "dat")
    mod = os.path.join(work, "mod")
    os.makedirs(os.path.join(mod, "lang", "en", "img", "title"))
    # The mod's English title is the Japanese one: seen only where its language folder is laid.
    shutil.copy(os.path.join(data, "img", "title", "main.jpg"),
                os.path.join(mod, "lang", "en", "img", "title", "main.jpg"))
    keys = os.path.join(work, "keys.txt")
    with open(keys, "w") as f:
        f.write("3-4 z\n")
    shots = {}
    for name, mods in (("data", []), ("mod", [mod])):
        for side in ("linux", "windows"):
            shot = os.path.join(work, "%s-%s.rgb" % (name, side))
            if side == "linux":
                args = ["--data", data] + sum((["--mod", m] for m in mods), [])
                subprocess.run([os.path.join(LINUX, "pakuso-headless")] + args +
                               ["--language", "en", "--input", keys, "--frames", "31", "--shot",
                                "30:" + shot], capture_output=True, timeout=120)
            else:
                args = ["--data", "\\\\?\\" + winpath(data)]
                args += sum((["--mod", "\\\\?\\" + winpath(m)] for m in mods), [])
                r = wine.run([os.path.join(WINDOWS, "pakuso-headless.exe")] + args +
                             ["--language", "en", "--input", keys, "--frames", "31", "--shot",
                              "30:" + shot])
                check(r.returncode == 0, "the driver plays from \\\\?\\ paths (%s: %s)"
                      % (name, r.stderr.decode(errors="replace").strip()[-300:]))
            shots[name, side] = open(shot, "rb").read() if os.path.exists(shot) else b""
    for name in ("data", "mod"):
        check(shots[name, "linux"] and shots[name, "linux"] == shots[name, "windows"],
              "%s in the \\\\?\\ form: Windows draws Linux's English title" % name)
    check(shots["data", "linux"] != shots["mod", "linux"],
          "... and the mod's language folder is laid (its title is the one drawn)")


def check_missing(wine, work):
    r = wine.run([os.path.join(WINDOWS, "pakuso-headless.exe"), "--data",
                  os.path.join(work, "nowhere"), "--frames", "5", "--language", "en"])
    err = r.stderr.decode("utf-8", errors="replace")
    check(r.returncode == 1 and "No data folder was found at" in err,
          "the driver without its data: status 1 and why (%s)" % err.strip()[:200])
    check("--data DIR" in err and "pakuso-mkdat" not in err,
          "... telling the Windows player what to do (no data maker to run)")
    wine.leave_windows_unmanaged()
    with Display() as display:
        game = wine.start([os.path.join(WINDOWS, "pakuso.exe"), "--window", "--language", "en",
                           "--data", os.path.join(work, "nowhere")], env=display.env)
        box = display.wait_for_window("Pakuso: no data", 30)
        check(box is not None, "the game without its data shows a Windows message box, "
                               "\"Pakuso: no data\"")
        status = None
        # A box just made may not take keys yet: it is clicked and answered again until it goes.
        for _ in range(8 if box else 0):
            display.click_and_key(box, "Return")
            try:
                status = game.wait(timeout=2)
                break
            except subprocess.TimeoutExpired:
                pass
        if status is None:
            game.kill()
        err = game.stderr.read().decode("utf-8", errors="replace")
        check(status == 1, "... and ends with status 1 once it is closed (%s)" % status)
        check("No data folder was found at" in err, "... having said why on standard error")


# --- the window -------------------------------------------------------------------------------

class Display:
    """An Xvfb of its own."""

    def __enter__(self):
        # Xvfb picks a free display itself and writes its number (checks run side by side).
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                        "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise SystemExit("wine_test: Xvfb did not start")
        self.name = ":" + number
        self.env = {"DISPLAY": self.name}
        return self

    def __exit__(self, *_):
        self.server.kill()
        self.server.wait()

    def tool(self, args):
        return subprocess.run(args, env=dict(os.environ, DISPLAY=self.name),
                              capture_output=True, timeout=30)

    def wait_for_window(self, name, seconds):
        end = time.time() + seconds
        while time.time() < end:
            r = self.tool(["xdotool", "search", "--name", "^%s$" % name])
            if r.returncode == 0 and r.stdout.split():
                return r.stdout.split()[0].decode()
            time.sleep(0.05)
        return None

    def geometry(self, window):
        r = self.tool(["xdotool", "getwindowgeometry", "--shell", window])
        values = dict(line.split("=", 1) for line in r.stdout.decode().split() if "=" in line)
        return int(values.get("X", 0)), int(values.get("Y", 0)), int(values.get("WIDTH", 0)), \
            int(values.get("HEIGHT", 0))

    def click_and_key(self, window, key):
        x, y, w, h = self.geometry(window)
        self.tool(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"])
        time.sleep(0.3)
        self.key(key)

    def key(self, key):
        # Held for a few frames: the game reads its keys once a frame.
        self.tool(["xdotool", "keydown", key])
        time.sleep(0.1)
        self.tool(["xdotool", "keyup", key])
        time.sleep(0.2)

    def client(self, window):
        """The game's 640 × 480 inside the frame Wine draws around a window nothing manages:
        a border all round, a caption above."""
        x, y, w, h = self.geometry(window)
        border = max(0, (w - 640) // 2)
        return x + border, y + max(0, h - 480 - border), min(w, 640), min(h, 480)

    def shot(self, window):
        """The game's pixels in the window as rows of (r, g, b)."""
        raw = self.tool(["xwd", "-root", "-silent"]).stdout
        return crop(read_xwd(raw), *self.client(window))


def read_xwd(data):
    """An X window dump of a 24-bit screen as (width, height, rows of pixels)."""
    header = struct.unpack(">25I", data[:100])
    size, width, height = header[0], header[4], header[5]
    bits_per_pixel, line = header[11], header[12]
    colours = header[19]
    start = size + colours * 12
    rows = []
    step = bits_per_pixel // 8
    for yy in range(height):
        row = data[start + yy * line:start + yy * line + width * step]
        rows.append([(row[i + 2], row[i + 1], row[i]) for i in range(0, len(row), step)])
    return width, height, rows


def crop(picture, x, y, w, h):
    _, _, rows = picture
    return [r[x:x + w] for r in rows[y:y + h]]


def near_share(rows, reference, tolerance=24):
    """The share of pixels within tolerance of the reference's (petals fly over the title)."""
    near = total = 0
    for row, want in zip(rows, reference):
        for p, q in zip(row, want):
            total += 1
            near += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) <= tolerance
    return near / max(total, 1)


def linux_title():
    """The title as the Linux driver draws it once the splash is over, without a key."""
    out = tempfile.NamedTemporaryFile(suffix=".rgb", delete=False).name
    subprocess.run([os.path.join(LINUX, "pakuso-headless"), "--data", os.path.join(LINUX, "dat"),
                    "--language", "en", "--frames", "601", "--shot", "600:" + out],
                   capture_output=True, timeout=120)
    data = open(out, "rb").read()
    os.remove(out)
    return [[tuple(data[(yy * 640 + xx) * 3:(yy * 640 + xx) * 3 + 3]) for xx in range(640)]
            for yy in range(480)]


def check_window(wine, work):
    appdata = wine.folder(os.path.join("AppData", "Roaming"))
    title = linux_title()
    wine.leave_windows_unmanaged()
    log = os.path.join(WINDOWS, "txt.txt")
    if os.path.exists(log):
        os.remove(log)
    with Display() as display:
        started = time.time()
        game = wine.start([os.path.join(WINDOWS, "pakuso.exe"), "--language", "en",
                           "--data", os.path.join(LINUX, "dat")], env=display.env)
        # The screen-mode question, a Windows message box: Esc answers No, a window.
        question = display.wait_for_window("Screen mode", 60)
        check(question is not None, "the game asks the screen mode in a message box")
        if question:
            display.click_and_key(question, "Escape")
        window = display.wait_for_window("Pakuso", 60)
        check(window is not None, "the game opens its window, \"Pakuso\"")
        if not window:
            game.kill()
            return
        first_at = title_at = None
        share = 0
        while time.time() - started < 60:
            shot = display.shot(window)
            if first_at is None and any(p != (0, 0, 0) for row in shot[::16] for p in row[::16]):
                first_at = time.time() - started
            share = near_share(shot, title)
            if share >= 0.9:
                title_at = time.time() - started
                break
            time.sleep(0.1)
        check(title_at is not None, "the window shows the title in the game's colours (%d%% of "
                                    "its pixels near Linux's)" % round(share * 100))
        print("from starting pakuso.exe: the first picture after %.2f s, the title (after the "
              "splash's frames) after %.2f s" % (first_at or -1, title_at or -1), flush=True)
        x, y, w, h = display.geometry(window)
        check(w >= 640 and h >= 480 and w - 640 < 40 and h - 480 < 60,
              "the window holds the game's 640 × 480 (%d × %d with its frame)" % (w, h))
        menu = lambda: display.shot(window)[300:470]  # the menu's rows
        before = menu()
        display.click_and_key(window, "Down")
        display.key("Down")
        after = menu()
        check(before != after, "the keys sent move the title's cursor")
        display.tool(["xdotool", "keydown", "z"])
        pressed = time.time()
        try:
            status = game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            status = None
        ended = time.time() - pressed
        display.tool(["xdotool", "keyup", "z"])
        err = game.stderr.read().decode("utf-8", errors="replace")
        check(status == 0, "quitting from the title ends the game with status 0 (%s)" % status)
        # At once (0.1 s when the machine is idle); the fault this guards against waited for the
        # whole time the game had run (12 s and more here). A busy machine under Wine took 2 s.
        check(ended < 4.0, "... at once after the key (%.2f s)" % ended)
        check("pakuso: no sound" in err, "without a sound device the game says so and plays on")
        check(os.path.exists(os.path.join(appdata, "pakuso", "settings.ini")),
              "the settings file is in %APPDATA%\\pakuso")
    lines = open(log, "rb").read().split(b"\r\n") if os.path.exists(log) else []
    check(len(lines) > 100 and all(b":" in line for line in lines[:-1]) and lines[-1] == b"",
          "the frame log txt.txt beside pakuso.exe, a line a frame ending in CR LF as the C "
          "library writes text on Windows (%d lines)" % len(lines))


# --- the package ------------------------------------------------------------------------------

# What the programs may load besides what they carry: Windows itself.
WINDOWS_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
                "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll",
                "version.dll", "winmm.dll", "psapi.dll", "dinput8.dll", "shlwapi.dll",
                "comctl32.dll", "comdlg32.dll", "uuid.dll", "ws2_32.dll"}


def dlls_of(path):
    r = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True,
                       timeout=60)
    return {line.split(":", 1)[1].strip().lower() for line in r.stdout.decode().splitlines()
            if "DLL Name:" in line}


def check_package(wine, work):
    zip_path = os.path.join(WINDOWS, "pakuso-windows.zip")
    setup = os.path.join(WINDOWS, "pakuso-setup.exe")
    if not check(os.path.exists(zip_path) and os.path.exists(setup),
                 "the zip and the installer are built (tools/windows/build.sh)"):
        return
    size = os.path.getsize(zip_path)
    check(size < 40 << 20, "the zip is under 40 MB (%.1f MB; the installer %.1f MB)"
          % (size / 1048576, os.path.getsize(setup) / 1048576))
    unpacked = os.path.join(work, "unzipped")
    with zipfile.ZipFile(zip_path) as z:
        names = z.namelist()
        z.extractall(unpacked)
    top = os.path.join(unpacked, "pakuso")
    for name in ("pakuso/pakuso.exe", "pakuso/pakuso-headless.exe", "pakuso/fonts/ipag.ttf",
                 "pakuso/fonts/ipagp.ttf",
                 "pakuso/README.txt", "pakuso/licences/pakuso.txt",
                 "pakuso/licences/ipafont-gothic.txt", "pakuso/dat/img/title/main.jpg"):
        check(name in names, "the zip holds " + name)
    licences = [n for n in names if n.startswith("pakuso/licences/") and not n.endswith("/")]
    check(len(licences) > 10 and all(n.endswith(".txt") for n in licences),
          "every licence in the zip is a .txt file (%s)"
          % ", ".join(n for n in licences if not n.endswith(".txt")))
    with zipfile.ZipFile(zip_path) as z:
        readme = z.read("pakuso/README.txt").decode()
    check('"mods ="' in readme and '"mod ="' not in readme,
          "the zip's README names the setting mods =")
    for root, _, files in os.walk(top):
        for f in files:
            if f.lower().endswith((".exe", ".dll")):
                extra = dlls_of(os.path.join(root, f)) - WINDOWS_DLLS
                check(not extra, "%s needs no DLL but Windows' own (%s)" %
                      (f, ", ".join(sorted(extra)) or "none other"))
    r = wine.run([os.path.join(top, "pakuso.exe"), "--check-data"])
    check(r.returncode == 0, "the unzipped game finds its data beside it and it checks out (%s)"
          % r.stderr.decode(errors="replace").strip()[-200:])
    # The installer: for the current user, silently, into a folder of the test's.
    # (No space in it: the installer takes /D= to the end of its command line, unquoted, and Wine
    # would quote an argument with a space.)
    target = os.path.join(work, "インストール先")
    r = wine.run([setup, "/S", "/D=" + winpath(target)])
    wine.wait()
    check(r.returncode == 0 and os.path.exists(os.path.join(target, "pakuso.exe")),
          "the installer installs silently (status %d)" % r.returncode)
    r = wine.run([os.path.join(target, "pakuso.exe"), "--check-data"])
    check(r.returncode == 0, "the installed game passes its data check (%s)"
          % r.stderr.decode(errors="replace").strip()[-200:])
    start_menu = wine.folder(os.path.join("AppData", "Roaming", "Microsoft", "Windows",
                                          "Start Menu", "Programs"))
    links = [f for _, _, fs in os.walk(start_menu) for f in fs if f.lower().endswith(".lnk")]
    check(any("pakuso" in f.lower() for f in links), "a Start menu entry (%s)" % links)
    appdata = wine.folder(os.path.join("AppData", "Roaming", "pakuso"))
    os.makedirs(appdata, exist_ok=True)
    with open(os.path.join(appdata, "settings.ini"), "w") as f:
        f.write("music = 50\n")
    # The uninstaller runs from a copy of itself in the temporary folder, so that it can remove
    # itself: the prefix's processes are waited for.
    r = wine.run([os.path.join(target, "uninstall.exe"), "/S"])
    wine.wait()
    left = [os.path.join(d, f) for d, _, fs in os.walk(target) for f in fs]
    check(r.returncode == 0 and not left, "a silent uninstall leaves the folder empty (%s)" % left)
    links = [f for _, _, fs in os.walk(start_menu) for f in fs if "pakuso" in f.lower()]
    check(not links, "... and no Start menu entry (%s)" % links)
    check(os.path.exists(os.path.join(appdata, "settings.ini")),
          "... but keeps the player's settings")


CHECKS = {"pictures": check_pictures, "trace": check_trace, "paths": check_paths,
          "longpaths": check_long_paths, "missing": check_missing, "window": check_window, "zipmod": check_zip_mod,
          "numbers": check_numbers, "crash": check_crash,
          "package": check_package}


def main():
    global WINDOWS, LINUX
    if len(sys.argv) != 4 or sys.argv[1] not in CHECKS:
        raise SystemExit(__doc__)
    WINDOWS, LINUX = os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    work = tempfile.mkdtemp(prefix="pakuso-wine-")
    try:
        # A player whose user name is in Japanese, with a space, for the check of paths.
        user = "山田 太郎" if sys.argv[1] == "paths" else None
        CHECKS[sys.argv[1]](Wine(work, user), work)
    finally:
        subprocess.run(["wineserver", "-k"], env=dict(os.environ,
                       WINEPREFIX=os.path.join(work, "prefix")), capture_output=True)
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
