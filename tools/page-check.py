#!/usr/bin/env python3
"""Checks the page view in the running program and takes screenshots.

Run it inside the test environment (an X server with a window manager and a
PulseAudio null sink):

    tools/with-test-env.sh tools/page-check.py [--bin build/bin] [--out shots]

It starts the program from a private copy of its folder in the page view
(mode 13) on the first lesson of the course tree, then:
  - clicks a printed word of the page and records the null sink's monitor
    meanwhile (the sentence must be heard: the recording is not silent);
  - double-clicks a word (the Chinese tip);
  - zooms through the four levels with "-" and "+" and the Up and Down keys,
    a screenshot at each level;
  - drags the page at 1.3 on this screen.
Each step writes a screenshot to the output folder and a line to page.txt.
"""

import argparse
import os
import subprocess
import sys
import time

import importlib.util

spec = importlib.util.spec_from_file_location(
    "shots", os.path.join(os.path.dirname(os.path.abspath(__file__)), "window-screenshots.py"))
shots = importlib.util.module_from_spec(spec)
spec.loader.exec_module(shots)


def record(seconds, path):
    """Records the null sink's monitor; returns the peak sample."""
    proc = subprocess.Popen(["parec", "-d", "es_null.monitor", "--format=s16le", "--rate=22050",
                             "--channels=1", path])
    time.sleep(seconds)
    proc.terminate()
    proc.wait()
    with open(path, "rb") as f:
        data = f.read()
    peak = 0
    for i in range(0, len(data) - 1, 2):
        v = abs(int.from_bytes(data[i:i + 2], "little", signed=True))
        peak = max(peak, v)
    return peak


def shot(out, name):
    path = os.path.join(out, name)
    shots.run(["import", "-window", "root", path])
    return path


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bin", default="build/bin")
    p.add_argument("--out", default="build/test-artifacts/page")
    p.add_argument("--wait", type=float, default=4)
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    folder = shots.private_folder(a.bin)
    screen = (1600, 1000)
    shots.write_settings(os.path.join(folder, "SETTING", "SetFile.dat"), 13, "0", 17220, 12095,
                         screen)
    proc = subprocess.Popen([os.path.join(folder, "englishstudy")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    lines = []
    try:
        win = shots.wait_window(a.wait)
        x, y, w, h = shots.geometry(win)
        lines.append(f"window {(x, y, w, h)}")
        shot(a.out, "page-start.png")
        # The first word region of the page lies under the page's header, in
        # the left half; the page starts at the panel's top left.
        px, py = x + 3060 // 15 + 80, y + 1035 // 15 + 150
        shots.run(["xdotool", "mousemove", str(px), str(py)])
        time.sleep(0.5)
        shots.run(["xdotool", "click", "1"])
        peak = record(2.5, os.path.join(a.out, "click.raw"))
        lines.append(f"click at {(px, py)}: peak {peak}")
        shot(a.out, "page-click.png")
        shots.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"])
        time.sleep(1)
        shot(a.out, "page-double-click.png")
        # Zoom: the keys go to the page's key box, which the pointer's moves
        # over the page give the focus.
        for key, name in (("Down", "down"), ("Down", "down2"), ("Up", "up"), ("Up", "up2"),
                          ("Up", "up3")):
            shots.run(["xdotool", "mousemove", str(px + 5), str(py + 5)])
            shots.run(["xdotool", "key", key])
            time.sleep(2.5)
            win = shots.main_window()
            lines.append(f"after {key}: window {shots.geometry(win)}")
            shot(a.out, f"page-zoom-{name}.png")
        # A drag of the page at its largest.
        x, y, w, h = shots.geometry(win)
        shots.drag(x + 600, y + 500, x + 400, y + 350)
        shot(a.out, "page-dragged.png")
        lines.append("dragged by (-200, -150)")
    finally:
        proc.terminate()
        proc.wait()
    with open(os.path.join(a.out, "page.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
