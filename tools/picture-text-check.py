#!/usr/bin/env python3
"""Screenshots of the running text of the picture-text courses.

Run it inside the test environment (an X server with a window manager and a
PulseAudio null sink), after a build:

    tools/with-test-env.sh tools/picture-text-check.py [--bin build/bin] [--out DIR]

It makes the two test courses of tests/data/picture-text (a dialogue and a
prose lesson, under course names that take those layouts) with the content
generator, puts them into a private copy of the program folder as the
learner's own courses 1 and 2 (settings items TM6 and TM7), draws the
dialogue's numbered slot pictures Picture/1/1.gif to 3.gif, and starts the
program in the full text (mode 1) with the Chinese lines off on each lesson
in turn, at the large window size and maximised. The dialogue's screenshots
show the speakers' column, the paragraphs and the three pictures in order;
the prose's the indented paragraphs. A click on a word of each is recorded
from the null sink's monitor (the sentence must be heard).
"""

import argparse
import os
import shutil
import subprocess
import tempfile
import time

import importlib.util

spec = importlib.util.spec_from_file_location(
    "shots", os.path.join(os.path.dirname(os.path.abspath(__file__)), "window-screenshots.py"))
shots = importlib.util.module_from_spec(spec)
spec.loader.exec_module(shots)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "tests", "data", "picture-text")
# Settings items (1-based): the tree node, the full text's Chinese switch and
# the names of the learner's own courses 1 and 2.
ITEM_NODE, ITEM_ALL_CHINESE, ITEM_TM6, ITEM_TM7 = 1, 7, 116, 117
DIALOGUE, PROSE = "新概念第一册美音版", "新东方背诵美文30篇"
# The tree: the textbook (1 + 6 lessons), the notebook course (1 + 10), the
# group of the learner's own courses, then each own course and its 100
# lesson nodes.
OWN_GROUP = 1 + 6 + 1 + 10 + 1
NODES = {DIALOGUE: OWN_GROUP + 2, PROSE: OWN_GROUP + 1 + 101 + 1}
# A word to click, in pixels from the window's top left at the large size:
# "Excuse" of the dialogue's first line, and a word of the prose's first
# paragraph's second line.
WORD = {DIALOGUE: (350, 142), PROSE: (380, 182)}
PICTURE_COLOURS = ["#d9534f", "#5cb85c", "#428bca"]


def cache_value(build, name):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise SystemExit(f"{name} is not in {build}/CMakeCache.txt")


def materialise(folder, relative_dir):
    """Makes relative_dir under folder a real directory, turning each linked
    directory on its way into a directory of links to what it held, so that
    files written there never reach the build's own program folder."""
    path = folder
    for part in relative_dir.split(os.sep):
        path = os.path.join(path, part)
        if os.path.islink(path):
            target = os.path.realpath(path)
            os.unlink(path)
            os.mkdir(path)
            for name in os.listdir(target):
                os.symlink(os.path.join(target, name), os.path.join(path, name))
        elif not os.path.exists(path):
            os.mkdir(path)


def merge(generated, folder):
    """Copies every file the generator wrote into the private program folder."""
    for dirpath, _, files in os.walk(generated):
        relative = os.path.relpath(dirpath, generated)
        if relative != ".":
            materialise(folder, relative)
        for name in files:
            target = os.path.join(folder, relative, name)
            if os.path.lexists(target):
                os.unlink(target)
            shutil.copy2(os.path.join(dirpath, name), target)


def make_courses(build, folder):
    tool = os.path.join(build, "tools", "es_content")
    ecdict = cache_value(build, "ES_ECDICT")
    cache = cache_value(build, "ES_CONTENT_CACHE")
    generated = tempfile.mkdtemp(prefix="es-picture-text-")
    try:
        for source in ("dialogue.txt", "prose.txt"):
            subprocess.run([tool, "course", "--ecdict", ecdict, "--source",
                            os.path.join(SOURCES, source), "--program-dir", generated,
                            "--cache", cache], check=True)
        merge(generated, folder)
    finally:
        shutil.rmtree(generated, ignore_errors=True)
    # The dialogue's slot pictures, numbered in the order of its "{" marks.
    materialise(folder, os.path.join("Picture", "1"))
    for n, colour in enumerate(PICTURE_COLOURS, start=1):
        subprocess.run(["convert", "-size", "240x120", f"xc:{colour}", "-fill", "white",
                        "-pointsize", "36", "-gravity", "center", "-annotate", "0", f"Picture {n}",
                        os.path.join(folder, "Picture", "1", f"{n}.gif")], check=True)


def rtf_text(text):
    """Text for the settings file, an RTF document in code page 936."""
    return "".join(c if ord(c) < 128 else "".join(f"\\'{b:02x}" for b in c.encode("gbk"))
                   for c in text)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default="build/bin")
    p.add_argument("--out", default="build/test-artifacts/picture-text")
    p.add_argument("--wait", type=float, default=4)
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    build = os.path.dirname(os.path.abspath(a.bin))
    folder = shots.private_folder(a.bin)
    screen = tuple(int(v) for v in shots.run(["xdotool", "getdisplaygeometry"]).stdout.split())
    lines = []
    try:
        make_courses(build, folder)
        for course, tag in ((DIALOGUE, "dialogue"), (PROSE, "prose")):
            for size in ("large", "max"):
                windows_mode, width, height = shots.SIZES[size]
                extra = {ITEM_NODE: str(NODES[course]), ITEM_ALL_CHINESE: "0",
                         ITEM_TM6: rtf_text(DIALOGUE), ITEM_TM7: rtf_text(PROSE)}
                shots.write_settings(os.path.join(folder, "SETTING", "SetFile.dat"), 1,
                                     windows_mode, width, height, screen, 1, extra)
                proc = subprocess.Popen([os.path.join(folder, "englishstudy")],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    win = shots.wait_window(a.wait)
                    name = os.path.join(a.out, f"{tag}-{size}.png")
                    shots.run(["import", "-window", "root", name])
                    lines.append(f"{name}: window {shots.geometry(win) if win else None}")
                    if win and size == "large":
                        x, y, _, _ = shots.geometry(win)
                        wx, wy = WORD[course]
                        shots.run(["xdotool", "mousemove", str(x + wx), str(y + wy), "click", "1"])
                        peak = shots.record(2.5, os.path.join(a.out, f"{tag}-click.raw"))
                        clicked = os.path.join(a.out, f"{tag}-click.png")
                        shots.run(["import", "-window", "root", clicked])
                        lines.append(f"{clicked}: click, monitor peak {peak}")
                finally:
                    shots.stop(proc)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    with open(os.path.join(a.out, "picture-text.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
