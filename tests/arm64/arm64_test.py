#!/usr/bin/env python3
"""The arm64 programs under qemu-aarch64, against the build machine's Linux ones.

    arm64_test.py CHECK ARM64_BUILD LINUX_BUILD

CHECK is one of:
  numbers  the digest of the trigonometry (--numbers-digest) is the build machine's
  golden   every golden picture, drawn by the arm64 driver (the Linux build's golden tests with
           PAKUSO_TEST_HEADLESS), byte for byte
  game     the whole game played by the autopilot: the same trace, frame by frame, as on the
           build machine
Prints what it found; exits 1 on a failure.
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile

QEMU = ["qemu-aarch64-static"]  # the multiarch loader and C library, as the build links


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("numbers", "golden", "game"):
        raise SystemExit(__doc__)
    check, arm64, linux = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    arm_driver = QEMU + [os.path.join(arm64, "pakuso-headless")]
    linux_driver = [os.path.join(linux, "pakuso-headless")]
    data = os.path.join(linux, "dat")
    work = tempfile.mkdtemp(prefix="pakuso-arm64-")
    try:
        if check == "numbers":
            got = [subprocess.run(d + ["--numbers-digest"], capture_output=True, text=True,
                                  check=True).stdout.strip() for d in (arm_driver, linux_driver)]
            print("arm64 %s, build machine %s" % tuple(got))
            return got[0] == got[1] and len(got[0]) == 16
        if check == "golden":
            wrapper = os.path.join(work, "pakuso-headless")
            with open(wrapper, "w") as f:
                f.write("#!/bin/sh\nexec %s \"$@\"\n" % " ".join("'%s'" % a for a in arm_driver))
            os.chmod(wrapper, os.stat(wrapper).st_mode | stat.S_IXUSR)
            r = subprocess.run([os.path.join(linux, "tests", "pakuso_e2e_tests"),
                                "--gtest_filter=Frames/Golden.*", "--gtest_brief=1"],
                               cwd=os.path.join(linux, "tests"),
                               env=dict(os.environ, PAKUSO_TEST_HEADLESS=wrapper))
            return r.returncode == 0
        # The whole game: about 33,000 frames on the demo data.
        traces = []
        for name, driver in (("arm64", arm_driver), ("linux", linux_driver)):
            trace = os.path.join(work, name + ".jsonl")
            r = subprocess.run(driver + ["--data", data, "--autopilot", "--frames", "150000",
                                         "--seed", "5", "--trace", trace],
                               capture_output=True, text=True)
            print("%s: status %d, %s" % (name, r.returncode, r.stderr.strip()[-200:]))
            with open(trace, "rb") as f:
                traces.append(f.read().split(b"\n"))
        first = next((i for i, (a, b) in enumerate(zip(*traces)) if a != b), None)
        print("frames: %d and %d; first other frame: %s" % (len(traces[0]), len(traces[1]), first))
        return traces[0] == traces[1] and len(traces[0]) > 30000
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    ok = main()
    print("ok" if ok else "FAIL")
    sys.exit(0 if ok else 1)
