#!/usr/bin/env python3
"""The web page's benchmark in headless Chromium (a benchmark, not a test):

    tools/web/bench.py [SITE...]     (default: build-web/site and build-web-nosimd/site if built)

For each build: the final boss's storm (the draw bench's run: stage 4's boss at life 90, the
storm script) with each frame's drawing time kept by the page, reported for frames 700 to 861 as
median, 99th percentile and maximum; the time from opening the page (fresh browser, nothing
cached; the data downloaded from this machine) to its first frame and to the title; the same
page over a link of 10 Mbit/s (the browser's own throttling): the bytes the page downloads and the
time until it asks for a key, and until the music (which comes after the start) is all there;
the tab's peak memory (the renderer process's high-water resident size) and what of it is the
page's own.
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import web_test  # noqa: E402
from browser import Browser  # noqa: E402


def renderer_pids():
    """The browser's renderer processes (the pages' own)."""
    out = subprocess.run(["ps", "-e", "-o", "pid=,args="], capture_output=True, text=True).stdout
    for line in out.splitlines():
        pid, _, args = line.strip().partition(" ")
        if "--type=renderer" in args and "chromium" in args:
            yield pid


def renderer_memory_kib():
    """The renderer process of the largest VmHWM: its VmHWM, and of its resident memory now what
    is its own (anonymous memory, and memory shared with the GPU process: the canvas) and what is
    the browser's program, mapped from its files and shared by all its processes."""
    best = (0, 0, 0)
    for pid in renderer_pids():
        fields = {}
        try:
            with open("/proc/%s/status" % pid) as f:
                for line in f:
                    name, _, value = line.partition(":")
                    if name in ("VmHWM", "RssAnon", "RssShmem", "RssFile"):
                        fields[name] = int(value.split()[0])
        except (OSError, ValueError, IndexError):
            continue
        if fields.get("VmHWM", 0) > best[0]:
            best = (fields["VmHWM"], fields.get("RssAnon", 0) + fields.get("RssShmem", 0),
                    fields.get("RssFile", 0))
    return best


LINK_BYTES_A_SECOND = 10e6 / 8

# What the page downloads before it can start: the page and every file it loads (the program
# compressed where the build made it so).
PAGE_FILES = ("index.html", "favicon.png", "late-files.js", "pakuso-data.js", "pakuso.data",
              "pakuso.js")


def downloaded(site_dir):
    files = list(PAGE_FILES)
    packed = os.path.exists(os.path.join(site_dir, "pakuso.wasm.gz"))
    files.append("pakuso.wasm.gz" if packed else "pakuso.wasm")
    return sum(os.path.getsize(os.path.join(site_dir, f)) for f in files
               if os.path.exists(os.path.join(site_dir, f)))


def late_bytes(site_dir):
    """What the page brings after the start (its music)."""
    total = 0
    for folder, _, names in os.walk(os.path.join(site_dir, "late")):
        total += sum(os.path.getsize(os.path.join(folder, n)) for n in names)
    return total


def renderers_cpu_seconds():
    """The processor time the browser's renderer processes have used so far."""
    ticks = 0
    for pid in renderer_pids():
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rpartition(")")[2].split()
            ticks += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return ticks / os.sysconf("SC_CLK_TCK")


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, max(0, int(len(values) * p + 0.999999) - 1))]


def bench(site_dir):
    web_test.SITE = site_dir
    site = web_test.Site()
    try:
        with Browser() as browser:
            start = time.monotonic()
            page = browser.open(site.url + "?seed=20261213&input=scripts/title.txt")
            page.wait_for("window.pakuso && pakuso.frames() >= 1", timeout=60, poll=0.005)
            first = time.monotonic() - start
            page.wait_for("pakuso.scene() == 3", timeout=60, poll=0.005)
            title = time.monotonic() - start
            page.call("Page.close")
            start = time.monotonic()
            page = browser.open(site.url + "?seed=20261213", download=LINK_BYTES_A_SECOND)
            page.wait_for("window.pakuso && pakuso.waiting()", timeout=120, poll=0.02)
            asked = time.monotonic() - start
            late = page.evaluate("pakuso.lateLeft ? 1 : 0")
            if late:
                page.wait_for("pakuso.lateLeft() == 0", timeout=120, poll=0.02)
                late = time.monotonic() - start
            page.call("Page.close")
            query = "?seed=20261213&start-boss=4&boss-life=90&input=scripts/storm.txt&bench=1"
            page = browser.open(site.url + query)
            page.wait_for("window.pakuso && pakuso.frames() >= 300", timeout=120)
            cpu_start, frames_start = renderers_cpu_seconds(), page.evaluate("pakuso.frames()")
            page.wait_for("window.pakuso && pakuso.frames() >= 862", timeout=120)
            cpu = renderers_cpu_seconds() - cpu_start
            frames = page.evaluate("pakuso.frames()") - frames_start
            draws = page.evaluate("Array.from({length: 162}, (_, i) => pakuso.drawMicros(700 + i))")
            memory = renderer_memory_kib()
            version = browser.version()
    finally:
        site.close()
    print("%s (%s):" % (site_dir, version))
    print("  storm frames 700-861, drawing (us): median %d, p99 %d, max %d"
          % (statistics.median(draws), percentile(draws, 0.99), max(draws)))
    print("  the page's processor time (its renderer), stage 4's boss from frame 300: %.2f ms a "
          "frame, %.0f%% of one core at 60 frames a second" % (cpu * 1000 / frames,
                                                              cpu * 60 * 100 / frames))
    print("  page opened to first frame %.2f s, to the title %.2f s" % (first, title))
    print("  over 10 Mbit/s: %.1f MB downloaded, \"Press a key\" after %.1f s%s"
          % (downloaded(site_dir) / 1e6, asked,
             "; the music (%.1f MB) all there after %.1f s" % (late_bytes(site_dir) / 1e6, late)
             if late else ""))
    print("  peak memory of the tab (renderer, VmHWM): %d MiB; at the end its own %d MiB, the "
          "browser's program (shared by its processes) %d MiB"
          % (memory[0] // 1024, memory[1] // 1024, memory[2] // 1024))


def main():
    sites = sys.argv[1:] or [s for s in (os.path.join(ROOT, "build-web/site"),
                                         os.path.join(ROOT, "build-web-nosimd/site"))
                             if os.path.isdir(s)]
    for s in sites:
        bench(os.path.abspath(s))


main()
