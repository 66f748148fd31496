#!/usr/bin/env python3
"""The handheld build (tools/handheld/build.sh) against the build machine's Linux build.

    handheld_test.py CHECK HANDHELD_BUILD LINUX_BUILD LIBS

CHECK is one of:
  libc     the programs and SDL2 ask nothing of the C library past glibc 2.30, nothing of a C++
           library, and no library but the C library's, GCC's and SDL2 (from libs.aarch64)
  driver   the headless driver, under qemu-aarch64 on Debian 11's C library (the system root in
           LIBS): the digest of the numbers, a game's trace and pictures in four languages, byte
           for byte as on the build machine
  game     the game with no desktop: it refuses where there is no screen either, and starts full
           screen through SDL (its off-screen driver standing in for KMSDRM) and ends cleanly
  package  tools/handheld/package.sh: the port manager's layout, and the launch script run in a
           stand-in of the port manager, starting the game under qemu
Prints what it found; exits 1 on a failure.
"""
import json
import os
import re
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

CHECK, BUILD, LINUX, LIBS = (sys.argv[1:] + [""] * 4)[:4]
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OLDEST_GLIBC = (2, 30)
FAILED = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        FAILED.append(what)


def qemu(*args):
    return ["qemu-aarch64-static", "-L", os.path.join(LIBS, "sysroot")] + list(args)


def needs(path):
    """The C library versions, the C++ library versions and the libraries a program asks for."""
    symbols = subprocess.run(["aarch64-linux-gnu-objdump", "-T", path], capture_output=True,
                             text=True, check=True).stdout
    undefined = [line for line in symbols.splitlines() if "*UND*" in line]
    glibc = {tuple(int(n) for n in v.split(".")) for line in undefined
             for v in re.findall(r"\bGLIBC_([0-9.]+)\b", line)}
    cxx = {v for line in undefined for v in re.findall(r"\b(GLIBCXX_[0-9.]+|CXXABI_[0-9.]+)", line)}
    dynamic = subprocess.run(["aarch64-linux-gnu-readelf", "-d", path], capture_output=True,
                             text=True, check=True).stdout
    libraries = set(re.findall(r"\(NEEDED\).*\[(.*)\]", dynamic))
    runpath = re.findall(r"\((?:RUNPATH|RPATH)\).*\[(.*)\]", dynamic)
    return glibc, cxx, libraries, runpath


def check_libc():
    allowed = {"libc.so.6", "libm.so.6", "libpthread.so.0", "libdl.so.2", "librt.so.1",
               "libgcc_s.so.1", "ld-linux-aarch64.so.1", "libSDL2-2.0.so.0"}
    for name in ("pakuso", "pakuso-headless", "libs.aarch64/libSDL2-2.0.so.0"):
        glibc, cxx, libraries, runpath = needs(os.path.join(BUILD, name))
        newest = max(glibc)
        check(newest <= OLDEST_GLIBC, "%s asks for glibc %s at most (the firmwares' oldest: %s)"
              % (name, ".".join(map(str, newest)), ".".join(map(str, OLDEST_GLIBC))))
        check(not cxx, "%s asks nothing of a C++ library (%s)" % (name, sorted(cxx) or "none"))
        check(libraries <= allowed, "%s needs only %s" % (name, sorted(libraries)))
        if not name.startswith("libs"):
            check(runpath == ["$ORIGIN/libs.aarch64"], "%s finds SDL2 beside it (%s)"
                  % (name, runpath))
    # The check itself sees a program built against Debian 12's C library for what it is.
    glibc, cxx, _, _ = needs("/usr/aarch64-linux-gnu/lib/libstdc++.so.6")
    check(max(glibc) > OLDEST_GLIBC, "Debian 12's own C++ library is seen to ask for glibc %s"
          % ".".join(map(str, max(glibc))))


def check_driver(work):
    data = os.path.join(LINUX, "dat")
    handheld = qemu(os.path.join(BUILD, "pakuso-headless"))
    linux = [os.path.join(LINUX, "pakuso-headless")]
    digests = [subprocess.run(d + ["--numbers-digest"], capture_output=True, text=True,
                              check=True).stdout.strip() for d in (handheld, linux)]
    check(digests[0] == digests[1], "the numbers' digest: %s, the build machine's %s" % tuple(digests))
    runs = [["--autopilot", "--frames", "3000", "--seed", "5"]]
    for language in ("ja", "en", "ko", "zh_CN"):
        runs.append(["--language", language, "--frames", "400", "--input",
                     os.path.join(SOURCE, "tools", "screenshots", "stage.txt"), "--start", "0"])
    for n, run in enumerate(runs):
        outputs = []
        for name, driver in (("handheld", handheld), ("linux", linux)):
            trace = os.path.join(work, "%s-%d.jsonl" % (name, n))
            shots = [os.path.join(work, "%s-%d-%d.png" % (name, n, f)) for f in (60, 199, 399)]
            args = driver + ["--data", data] + run + ["--trace", trace]
            for f, shot in zip((60, 199, 399), shots):
                args += ["--shot", "%d:%s" % (f, shot)]
            r = subprocess.run(args, capture_output=True, text=True)
            if r.returncode != 0:
                print(r.stderr[-400:])
            outputs.append(b"".join(open(p, "rb").read() for p in [trace] + shots))
        check(outputs[0] == outputs[1], "%s: the trace and the pictures of frames 60, 199 and 399 "
              "as on the build machine" % " ".join(run[:2]))


def start_game(env, work, *args):
    log = os.path.join(work, "frames.txt")
    game = subprocess.Popen(qemu(os.path.join(BUILD, "pakuso"), "--data",
                                 os.path.join(LINUX, "dat"), "--frame-log", log) + list(args),
                            env=env, stderr=subprocess.PIPE, text=True)
    return game, log


def lines_of(path):
    try:
        with open(path) as f:
            return len(f.readlines())
    except OSError:
        return 0


def check_game(work):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env.update(XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_STATE_HOME=os.path.join(work, "state"), SDL_AUDIODRIVER="dummy")
    if not os.path.exists("/dev/dri"):
        r = subprocess.run(qemu(os.path.join(BUILD, "pakuso"), "--fullscreen", "--data",
                                os.path.join(LINUX, "dat")), env=env, capture_output=True,
                           text=True, timeout=120)
        check(r.returncode != 0 and "no display to open a window on" in r.stderr,
              "with no desktop and no graphics card the game says so and ends (%d: %s)"
              % (r.returncode, r.stderr.strip()[:120]))
    env["SDL_VIDEODRIVER"] = "offscreen"
    game, log = start_game(env, work, "--fullscreen")
    deadline = time.time() + 120
    while time.time() < deadline and game.poll() is None and lines_of(log) < 120:
        time.sleep(0.2)
    frames = lines_of(log)
    running = game.poll() is None
    game.send_signal(signal.SIGTERM)
    try:
        _, err = game.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        game.kill()
        _, err = game.communicate()
    check(running and frames >= 120, "the game runs full screen with no desktop (%d frames)" % frames)
    check(game.returncode == 0, "a TERM ends it cleanly (status %d)" % game.returncode)
    check("drawing with" in err, "it says how it draws (%s)" % err.strip()[-160:])


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def check_package(work):
    subprocess.run([os.path.join(SOURCE, "tools", "handheld", "package.sh"), BUILD], check=True)
    archive = os.path.join(BUILD, "pakuso-handheld.zip")
    with zipfile.ZipFile(archive) as z:
        names = set(z.namelist())
        modes = {i.filename: i.external_attr >> 16 for i in z.infolist()}
        z.extractall(os.path.join(work, "roms", "ports"))
    # (as unzip on the handheld restores them)
    for name, mode in modes.items():
        if mode & 0o777:
            os.chmod(os.path.join(work, "roms", "ports", name), mode & 0o777)
    for name in ("Pakuso.sh", "pakuso/port.json", "pakuso/screenshot.png", "pakuso/README.md",
                 "pakuso/gameinfo.xml", "pakuso/pakuso.aarch64",
                 "pakuso/libs.aarch64/libSDL2-2.0.so.0", "pakuso/fonts/ipag.ttf",
                 "pakuso/licences/pakuso.txt",
                 "pakuso/licences/libsdl2-copyright.txt", "pakuso/licences/gcc-runtime-copyright.txt"):
        check(name in names, "the package holds " + name)
    check(any(n.startswith("pakuso/dat/img/title/") for n in names), "the package holds the data")
    for name in ("Pakuso.sh", "pakuso/pakuso.aarch64"):
        check(bool(modes.get(name, 0) & stat.S_IXUSR), name + " may be run")
    port = os.path.join(work, "roms", "ports", "pakuso")
    with open(os.path.join(port, "port.json")) as f:
        info = json.load(f)
    check(info["name"] == "pakuso.zip" and info["items"] == ["Pakuso.sh", "pakuso/"]
          and info["attr"]["arch"] == ["aarch64"] and info["attr"]["rtr"] is True
          and all(k in info["attr"] for k in ("title", "porter", "desc", "inst", "genres",
                                               "image", "runtime", "reqs")),
          "port.json names the port's items, title, description and machines")
    check(png_size(os.path.join(port, "screenshot.png")) == (640, 480), "the screenshot is 640 × 480")

    # The launch script in a stand-in of the port manager: its control file says where the ports
    # are, the machine (a name of the test's, whose program runs the game under qemu) and the pads'
    # mapping, and notes what the script asks of its helpers.
    manager = os.path.join(work, "share", "PortMaster")
    os.makedirs(manager)
    events = os.path.join(work, "events.txt")
    mapping = "03000000de2800000112000001000000,Test Pad,a:b0,b:b1,platform:Linux,"
    with open(os.path.join(manager, "control.txt"), "w") as f:
        f.write('directory="%s"\nDEVICE_ARCH=test\nCFW_NAME=test\nESUDO=""\n'
                'GPTOKEYB="%s/gptokeyb"\n'
                'get_controls() { sdl_controllerconfig="%s"; }\n'
                'pm_platform_helper() { echo "helper $*" >> "%s"; }\n'
                'pm_finish() { echo finish >> "%s"; }\n'
                % (os.path.join(work, "roms").lstrip("/"), manager, mapping, events, events))
    with open(os.path.join(manager, "gptokeyb"), "w") as f:
        f.write('#!/bin/sh\necho "gptokeyb $*" >> "%s"\n' % events)
    stand_in = os.path.join(port, "pakuso.test")
    with open(stand_in, "w") as f:
        f.write('#!/bin/sh\n{ echo "game $*"; echo "pads $SDL_GAMECONTROLLERCONFIG";'
                ' echo "config $XDG_CONFIG_HOME"; echo "state $XDG_STATE_HOME"; } >> "%s"\n'
                'echo $$ > "%s/game.pid"\nexec %s ./pakuso.aarch64 "$@"\n'
                % (events, work, " ".join("'%s'" % a for a in qemu())))
    for program in (stand_in, os.path.join(manager, "gptokeyb")):
        os.chmod(program, 0o755)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(XDG_DATA_HOME=os.path.join(work, "share"), SDL_VIDEODRIVER="offscreen",
               SDL_AUDIODRIVER="dummy", HOME=work)
    script = subprocess.Popen(["bash", os.path.join(work, "roms", "ports", "Pakuso.sh")], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = os.path.join(port, "log.txt")
    deadline = time.time() + 120
    started = False
    while time.time() < deadline and script.poll() is None:
        with open(log, errors="replace") if os.path.exists(log) else open(os.devnull) as f:
            started = "drawing with" in f.read()
        if started:
            break
        time.sleep(0.2)
    if not started and os.path.exists(log):
        print(open(log, errors="replace").read()[-600:])
    check(started, "the launch script starts the game, its words in log.txt")
    try:
        with open(os.path.join(work, "game.pid")) as f:
            os.kill(int(f.read()), signal.SIGTERM)
    except (OSError, ValueError):
        pass
    try:
        script.wait(timeout=60)
    except subprocess.TimeoutExpired:
        script.kill()
    with open(events) as f:
        said = f.read().splitlines()
    print("\n".join("      " + line for line in said))
    check("game --fullscreen" in said, "the game is started full screen")
    check("pads " + mapping in said, "with the system's pad mapping")
    check("gptokeyb pakuso.test" in said, "the key-mapping helper only minds the exit hotkey")
    check("config %s/conf/config" % port in said and os.path.isdir(os.path.join(port, "conf", "state")),
          "the settings and the records stay in the port's folder")
    check(said[-1:] == ["finish"], "the port manager is told the game ended")


def main():
    if CHECK not in ("libc", "driver", "game", "package") or not LIBS:
        raise SystemExit(__doc__)
    work = tempfile.mkdtemp(prefix="pakuso-handheld-")
    try:
        {"libc": lambda: check_libc(), "driver": lambda: check_driver(work),
         "game": lambda: check_game(work), "package": lambda: check_package(work)}[CHECK]()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("ok" if not FAILED else "FAIL: %d" % len(FAILED))
    return not FAILED


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
