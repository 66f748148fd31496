#!/usr/bin/env python3
"""The page's copy for the device: SITE/sw.js (the service worker, from
src/front/web/service-worker.js) with the build's version and the files it keeps, and
SITE/manifest.webmanifest (what a phone installs). The version is a digest of the files kept, so
a build that changes any of them is a new worker. Run after everything else is in SITE.

Usage: offline.py SITE WORKER_SOURCE"""
import hashlib
import json
import os
import sys

# Not kept: the program uncompressed (kept only where a browser fetches it), the licences, the
# zip of the site and the worker itself.
LEFT_OUT = {"pakuso.wasm", "sw.js"}


def kept_files(site):
    files = []
    for folder, dirs, names in os.walk(site):
        dirs[:] = sorted(d for d in dirs if d != "licences")
        for name in sorted(names):
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path not in LEFT_OUT and not name.startswith("."):
                files.append(path)
    return files


def main():
    site, source = sys.argv[1:3]
    manifest = {
        "name": "Pakuso",
        "short_name": "Pakuso",
        "description": "A side-scrolling action game",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "any",
        "background_color": "#000000",
        "theme_color": "#000000",
        "icons": [{"src": "icons/pakuso-%d.png" % size, "sizes": "%dx%d" % (size, size),
                   "type": "image/png", "purpose": "any"} for size in (192, 512)],
    }
    with open(os.path.join(site, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    files = kept_files(site)
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(source) as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files, indent=0))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
