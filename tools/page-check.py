#!/usr/bin/env python3
"""Checks the page view in the running program and takes screenshots.

Run it inside the test environment (an X server with a window manager and a
PulseAudio null sink):

    tools/with-test-env.sh tools/page-check.py [--bin build/bin] [--out shots]

It starts the program from a private copy of its folder in the page view
(mode 13) on the first lesson of the course tree, then:
  - clicks a printed word of the page and records the null sink's monitor
    meanwhile (the sentence must be heard: the recording is not silent);
  - double-clicks a word (the Chinese tip), then moves the pointer onto the
    tip, which hides it;
  - right-clicks the word and holds the button on it (the look-up pop-up,
    the word sounded), Ctrl-clicks it (the key-sentence mark) and
    Shift-clicks it (the sentence into notebook 1, whose file grows);
  - zooms by every path: the Down and Up keys, the wheel, the labels "-" and
    "+" and the page menu "点读窗口", a screenshot at each level, the level
    read back from the settings file that every step saves;
  - drags the page at 1.3 on this screen (the zoom labels follow);
  - ends the program and starts it again: the level survives.
Each step writes a screenshot to the output folder and a line to page.txt.
"""

import argparse
import os
import shutil
import subprocess
import time

import importlib.util

spec = importlib.util.spec_from_file_location(
    "shots", os.path.join(os.path.dirname(os.path.abspath(__file__)), "window-screenshots.py"))
shots = importlib.util.module_from_spec(spec)
spec.loader.exec_module(shots)

ITEM_TM29 = 139
TPP = shots.TWIPS_PER_PIXEL
# The page view's panel and the page's design size, in twips.
PANEL_LEFT, PANEL_TOP = 2760, 1035
# "library" of "Is this the library?" in the first lesson, at zoom 1, in
# pixels from the window's top left.
WORD = (828, 241)
PAGE_WIDTH = 14400
TIP_COLOUR = bytes((255, 255, 225))


def shot(out, name):
    path = os.path.join(out, name)
    shots.run(["import", "-window", "root", path])
    return path


def box_of_colour(path, colour):
    """The bounding box (x0, y0, x1, y1) of the pixels of `colour` in a
    screenshot, or None."""
    ppm = subprocess.run(["convert", path, "ppm:-"], capture_output=True).stdout
    parts = ppm.split(maxsplit=4)
    width, height, data = int(parts[1]), int(parts[2]), parts[4]
    row_bytes = width * 3
    box = None
    for y in range(height):
        row = data[y * row_bytes:(y + 1) * row_bytes]
        i = row.find(colour)
        while i != -1 and i % 3 != 0:
            i = row.find(colour, i + 1)
        if i == -1:
            continue
        j = row.rfind(colour)
        while j != -1 and j % 3 != 0:
            j = row.rfind(colour, 0, j)
        x0, x1 = i // 3, j // 3
        box = (x0, y, x1, y) if box is None else (min(box[0], x0), box[1], max(box[2], x1), y)
    return box


def settings_item(folder, item):
    with open(os.path.join(folder, "SETTING", "SetFile.dat"), "rb") as f:
        fields = f.read().decode("latin1").split("/")
    return fields[item - 1] if len(fields) >= item else ""


def wait_zoom(folder, before, seconds=15):
    """The zoom the settings file holds once it differs from `before` (every
    zoom step saves the settings), or `before` after `seconds`."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        now = settings_item(folder, ITEM_TM29)
        if now != before:
            time.sleep(0.8)  # the window settles
            return now
        time.sleep(0.1)
    return before


def zoom_label(win, zoom, plus):
    """The screen point of the zoom label "-" (or "+"), placed at the page's
    right edge less 165 twips, 138 twips below its top."""
    x, y, _, _ = shots.geometry(win)
    right = PANEL_LEFT + zoom * PAGE_WIDTH - 165 - (260 if plus else 0)
    return x + int((right - 120) / TPP), y + int((PANEL_TOP + 138 + 120) / TPP)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bin", default="build/bin")
    p.add_argument("--out", default="build/test-artifacts/page")
    p.add_argument("--wait", type=float, default=4)
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    folder = shots.private_folder(a.bin)
    # The Shift click writes a notebook: the lessons are copied, not linked.
    book = os.path.join(folder, "Book")
    os.unlink(book)
    shutil.copytree(os.path.join(a.bin, "Book"), book)
    screen = (1600, 1000)
    shots.write_settings(os.path.join(folder, "SETTING", "SetFile.dat"), 13, "0", 17220, 12095,
                         screen)

    def start():
        return subprocess.Popen([os.path.join(folder, "englishstudy")],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    proc = start()
    lines = []
    try:
        win = shots.wait_window(a.wait)
        x, y, w, h = shots.geometry(win)
        lines.append(f"window {(x, y, w, h)}")
        shot(a.out, "page-start.png")
        px, py = x + WORD[0], y + WORD[1]
        shots.run(["xdotool", "mousemove", str(px), str(py)])
        time.sleep(0.5)
        shots.run(["xdotool", "click", "1"])
        peak = shots.record(2.5, os.path.join(a.out, "click.raw"))
        lines.append(f"click at {(px, py)}: peak {peak}")
        shot(a.out, "page-click.png")

        # The Chinese tip, and a move straight onto its margin.
        shots.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"])
        time.sleep(1.5)
        tip_shot = shot(a.out, "page-double-click.png")
        tip = box_of_colour(tip_shot, TIP_COLOUR)
        lines.append(f"double click: tip at {tip}")
        if tip:
            shots.run(["xdotool", "mousemove", str(tip[0] + 2), str(tip[1] + 1)])
            time.sleep(1)
            hidden = shot(a.out, "page-tip-after-move-over-it.png")
            lines.append(f"after a move onto the tip: tip at {box_of_colour(hidden, TIP_COLOUR)}")

        # The right click and the long press on the word (the look-up pop-up,
        # the word sounded), then Ctrl (the sentence's key mark) and Shift
        # (the sentence into the notebook) on its click.
        def escape():
            shots.run(["xdotool", "key", "Escape"])
            time.sleep(0.8)

        shots.run(["xdotool", "mousemove", str(px), str(py)])
        time.sleep(0.3)
        # The recording starts before the click: the word's sound is short and
        # may be over before a recording started afterwards is running.
        peak = shots.record(2.0, os.path.join(a.out, "right-click.raw"),
                            lambda: shots.run(["xdotool", "click", "3"]))
        lines.append(f"right click: peak {peak}")
        shot(a.out, "page-right-click.png")
        escape()
        # The word sounds while the button is held.
        shots.run(["xdotool", "mousemove", str(px), str(py), "mousedown", "1"])
        peak = shots.record(2.0, os.path.join(a.out, "long-press.raw"))
        shot(a.out, "page-long-press.png")
        shots.run(["xdotool", "mouseup", "1"])
        lines.append(f"long press: peak while held {peak}")
        # Released, the sentence is not played: the player waits, paused, at
        # the sentence's start.
        peak = shots.record(2.5, os.path.join(a.out, "long-press-released.raw"))
        lines.append(f"after the long press's release: peak {peak} (0: the player parked)")
        shot(a.out, "page-long-press-released.png")
        escape()
        lesson_file = os.path.join(folder, "Book", "Orvina小学英语四年级下册", "1.dat")
        before = os.path.getsize(lesson_file) if os.path.exists(lesson_file) else -1
        shots.run(["xdotool", "mousemove", str(px), str(py), "keydown", "ctrl", "click", "1",
                   "keyup", "ctrl"])
        time.sleep(1.5)
        shot(a.out, "page-ctrl-click.png")
        after = os.path.getsize(lesson_file) if os.path.exists(lesson_file) else -1
        lines.append(f"ctrl click: lesson file size {before} -> {after}")
        notebook = os.path.join(folder, "Book", "我的笔记本", "1.dat")
        before = os.path.getsize(notebook) if os.path.exists(notebook) else -1
        shots.run(["xdotool", "mousemove", str(px), str(py), "keydown", "shift", "click", "1",
                   "keyup", "shift"])
        time.sleep(2)
        shot(a.out, "page-shift-click.png")
        after = os.path.getsize(notebook) if os.path.exists(notebook) else -1
        lines.append(f"shift click: notebook 1 size {before} -> {after}")
        escape()

        # Zoom by every path; the level is read back from the settings file.
        zoom = settings_item(folder, ITEM_TM29)
        lines.append(f"zoom at start {zoom!r}")

        def step(how, name, act):
            nonlocal zoom, win
            before = zoom
            act()
            zoom = wait_zoom(folder, before, 6 if name.endswith("limit") else 15)
            win = shots.main_window()
            lines.append(f"{how}: {before} -> {zoom}, window {shots.geometry(win)}")
            shot(a.out, f"page-{name}.png")

        def key(k):
            def act():
                shots.run(["xdotool", "mousemove", str(px + 5), str(py + 5)])
                shots.run(["xdotool", "key", k])
            return act

        def wheel(button):
            def act():
                wx, wy, ww, wh = shots.geometry(shots.main_window())
                shots.run(["xdotool", "mousemove", str(wx + ww // 2), str(wy + wh // 2),
                           "click", button])
            return act

        def label(plus):
            def act():
                lx, ly = zoom_label(shots.main_window(), float(zoom or 1), plus)
                shots.run(["xdotool", "mousemove", str(lx), str(ly), "click", "1"])
            return act

        def menu(item):
            def act():
                wx, wy, ww, wh = shots.geometry(shots.main_window())
                shots.run(["xdotool", "mousemove", str(wx + ww // 2), str(wy + wh // 2 + 40),
                           "click", "3"])
                time.sleep(1)
                # "点读窗口": "放大页面" then "缩小页面". The keys pass over a
                # disabled item: at 1.3 "放大页面" is, at 0.85 "缩小页面".
                level = float(zoom or 1)
                presses = item + 1
                if item == 1 and level == 1.3:
                    presses = 1
                for _ in range(presses):
                    shots.run(["xdotool", "key", "Down"])
                shots.run(["xdotool", "key", "Return"])
            return act

        step("Down key", "zoom-key-down", key("Down"))
        step("Down key at 0.85", "zoom-key-down-limit", key("Down"))
        step("Up key", "zoom-key-up", key("Up"))
        step("wheel away", "zoom-wheel-up", wheel("4"))
        step("wheel towards", "zoom-wheel-down", wheel("5"))
        step("label +", "zoom-label-plus", label(True))
        step("label +", "zoom-label-plus2", label(True))
        step("label -", "zoom-label-minus", label(False))
        step("menu 放大页面", "zoom-menu-in", menu(0))
        step("menu 缩小页面", "zoom-menu-out", menu(1))
        step("menu 放大页面", "zoom-menu-in2", menu(0))
        step("Up key", "zoom-key-up-to-1.3", key("Up"))

        # A drag of the page at 1.3 on this screen; the labels follow.
        x, y, w, h = shots.geometry(win)
        shot(a.out, "page-before-drag.png")
        shots.drag(x + 600, y + 500, x + 400, y + 350)
        shot(a.out, "page-dragged.png")
        lines.append(f"dragged by (-200, -150) at zoom {zoom}")
    finally:
        proc.terminate()
        proc.wait()
    saved = settings_item(folder, ITEM_TM29)
    lines.append(f"after the exit TM29 = {saved!r}")
    proc = start()
    try:
        win = shots.wait_window(a.wait)
        lines.append(f"next start: window {shots.geometry(win)}, TM29 {saved!r}")
        shot(a.out, "page-next-start.png")
    finally:
        proc.terminate()
        proc.wait()
    with open(os.path.join(a.out, "page.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
