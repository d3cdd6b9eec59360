#!/usr/bin/env python3
"""Screenshots of the running program in every study mode at three window sizes.

Run it inside the test environment (an X server with a window manager):

    tools/with-test-env.sh tools/window-screenshots.py [--bin build/bin] [--out shots]
        [--modes 1,2,12] [--sizes small,large,max]

For each size and mode it starts the program from a private copy of its folder
whose settings file holds the mode, the window state and the normal window
rectangle, waits for the window to settle, takes a picture of the whole screen
and ends the program again (by its process id). Mode 12, the mini bar, is
entered by a click on its label "迷你模式" once the program runs, at two
sentences of the lesson (--mini-sentences; the bar takes a second row only
for a sentence wider than the screen).

--set ITEM=VALUE writes one more settings item for every start (42=1 gives the
scored word dictation with its progress panel), --tag names those pictures.

The sizes are in twips at 96 DPI: small 12255 x 9115 (the first size at
start-up), large 17220 x 12095 (the default size at a lesson load) and the
maximised window. After the pictures it writes, per picture, the window's
geometry and whether it is kept on top (xprop) to shots/windows.txt.

With --chrome it checks the window's own chrome instead: a drag of the title
strip moves the window, a drag of the corner grip resizes it, both survive an
exit and a new start, maximise then restore gives the same rectangle, and the
mini bar opens at (90, 90) twips on top, reads on (the null sink's monitor
recorded) and its close button, and then "退出" of its menu, give the window
back; then the bar's word tip shows by the pointer above the bar, opens the
word menu and is parked out of sight by a left click.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

TWIPS_PER_PIXEL = 15
SIZES = {
    "small": ("0", 12255, 9115),
    "large": ("0", 17220, 12095),
    "max": ("1", 17220, 12095),
}
MODES = list(range(1, 14))
# Settings items (1-based) of the settings file.
ITEM_SENTENCE, ITEM_MODE, ITEM_WINDOWS_MODE, ITEM_TM19 = 2, 3, 6, 129
# The three dictations share one tab; item 33 (WriteMode) picks the variant.
ITEM_WRITE_MODE = 33
WRITE_MODES = {4: "2", 7: "1", 11: "5"}


def write_settings(path, mode, windows_mode, width, height, screen, sentence=1, extra=None):
    with open(path, "rb") as f:
        text = f.read().decode("latin1")
    head_end = text.index("\\fs18 ") + len("\\fs18 ")
    head, body = text[:head_end], text[head_end:]
    fields = body.split("/")
    left = (screen[0] * TWIPS_PER_PIXEL - width) // 2
    top = 300
    values = {ITEM_SENTENCE: str(sentence), ITEM_MODE: str(mode), ITEM_WINDOWS_MODE: windows_mode,
              ITEM_TM19: str(left), ITEM_TM19 + 1: str(top),
              ITEM_TM19 + 2: str(width), ITEM_TM19 + 3: str(height)}
    if mode in WRITE_MODES:
        values[ITEM_WRITE_MODE] = WRITE_MODES[mode]
    values.update(extra or {})
    for item, value in values.items():
        fields[item - 1] = value
    with open(path, "wb") as f:
        f.write((head + "/".join(fields)).encode("latin1"))


def private_folder(bin_dir):
    """A copy of the program folder: the program and its settings copied, the
    rest linked, so that runs never change the build's own settings."""
    root = tempfile.mkdtemp(prefix="es-shots-")
    for name in os.listdir(bin_dir):
        src = os.path.join(bin_dir, name)
        dst = os.path.join(root, name)
        if name == "SETTING":
            shutil.copytree(src, dst)
        elif name == "englishstudy":
            shutil.copy2(src, dst)
        else:
            os.symlink(os.path.abspath(src), dst)
    return root


def stop(proc):
    """Ends a started program, killing it when it does not end in 10 s."""
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def main_window():
    out = run(["xdotool", "search", "--onlyvisible", "--name", "English Study"]).stdout.split()
    return out[-1] if out else None


def wait_window(wait):
    """The main window once it shows (at most 180 s: the first start in a
    fresh test environment builds the media framework's plug-in cache, which
    takes a minute on a busy machine), then `wait` seconds more for the lesson
    to load and the window to settle."""
    deadline = time.time() + 180
    while time.time() < deadline and main_window() is None:
        time.sleep(0.5)
    time.sleep(wait)
    return main_window()


def geometry(win):
    out = run(["xdotool", "getwindowgeometry", "--shell", win]).stdout
    g = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(g.get("X", 0)), int(g.get("Y", 0)), int(g.get("WIDTH", 0)), int(g.get("HEIGHT", 0))


def on_top(win):
    out = run(["xprop", "-id", win, "_NET_WM_STATE"]).stdout
    return "_NET_WM_STATE_ABOVE" in out


def click(win, x, y):
    wx, wy, _, _ = geometry(win)
    run(["xdotool", "mousemove", str(wx + x), str(wy + y), "click", "1"])


def drag(x0, y0, x1, y1):
    run(["xdotool", "mousemove", str(x0), str(y0), "mousedown", "1"])
    for i in range(1, 6):
        run(["xdotool", "mousemove", str(x0 + (x1 - x0) * i // 5), str(y0 + (y1 - y0) * i // 5)])
        time.sleep(0.1)
    run(["xdotool", "mouseup", "1"])
    time.sleep(0.5)


def check_chrome(folder, screen, wait, out):
    """Title drag, grip drag, exit and start again, maximise and restore."""
    settings = os.path.join(folder, "SETTING", "SetFile.dat")
    # The mini bar reads each sentence once (settings item 43).
    write_settings(settings, 2, "0", 12255, 9115, screen, extra={43: "1"})
    lines = []

    def start():
        proc = subprocess.Popen([os.path.join(folder, "englishstudy")],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return proc, wait_window(wait)

    proc, win = start()
    x, y, w, h = geometry(win)
    lines.append(f"started at {(x, y, w, h)}")
    drag(x + 200, y + 12, x + 200 - 150, y + 12 + 60)  # the title strip
    x, y, w, h = geometry(win)
    lines.append(f"after a title drag by (-150, 60): {(x, y, w, h)}")
    drag(x + w - 6, y + h - 6, x + w - 6 + 120, y + h - 6 + 90)  # the corner grip
    x, y, w, h = geometry(win)
    lines.append(f"after a grip drag by (120, 90): {(x, y, w, h)}")
    run(["import", "-window", "root", os.path.join(out, "chrome-after-drags.png")])
    click(win, w - 12, 12)  # the exit button
    try:
        proc.wait(timeout=15)
    except subprocess.TimeoutExpired:
        proc.terminate()
        proc.wait()
    proc, win = start()
    before = geometry(win)
    lines.append(f"next start: {before}")
    _, _, w, _ = before
    click(win, w - 37, 12)  # maximise
    time.sleep(1)
    lines.append(f"maximised: {geometry(win)}")
    _, _, w, _ = geometry(win)
    click(win, w - 37, 12)  # restore
    time.sleep(1)
    lines.append(f"restored: {geometry(win)} (same as before: {geometry(win) == before})")
    # The mini bar: in at (90, 90) twips on top, reading on; out by its
    # close button, and again by "退出" of its menu.
    restored = geometry(win)
    win = enter_mini_bar(win)
    lines.append(f"mini bar: {geometry(win)} on top {on_top(win)}")
    peak = record(3, os.path.join(out, "chrome-mini-bar.raw"))
    lines.append(f"mini bar reading: monitor peak {peak}")
    run(["import", "-window", "root", os.path.join(out, "chrome-mini-bar.png")])
    _, _, w, _ = geometry(win)
    click(win, w - (105 + 315) // TWIPS_PER_PIXEL + 10, 10)  # its close button
    time.sleep(1.5)
    win = main_window()
    lines.append(f"after the close button: {geometry(win)} on top {on_top(win)} "
                 f"(as before: {geometry(win) == restored})")
    win = enter_mini_bar(win)
    _, _, w, h = geometry(win)
    click(win, w - 30, h - 8)  # the bar's background: its menu
    time.sleep(1)
    run(["xdotool", "key", "Up", "Return"])  # "退出", the menu's last item
    time.sleep(1.5)
    win = main_window()
    lines.append(f"after 退出: {geometry(win)} on top {on_top(win)} "
                 f"(as before: {geometry(win) == restored})")
    run(["import", "-window", "root", os.path.join(out, "chrome-after-mini-exit.png")])
    proc.terminate()
    proc.wait()
    return lines


def enter_mini_bar(win):
    """Clicks "迷你模式" at the right end of the tab strip; the bar's window."""
    _, _, w, _ = geometry(win)
    click(win, w - (160 + 780) // TWIPS_PER_PIXEL + 20, (600 + 45 + 90) // TWIPS_PER_PIXEL)
    time.sleep(1.5)
    return main_window()


def record(seconds, path, act=None):
    """Records the null sink's monitor for `seconds`; the peak sample. With
    `act`, the recording starts just before it is called and runs `seconds`
    after it."""
    proc = subprocess.Popen(["parec", "-d", "es_null.monitor", "--format=s16le", "--rate=22050",
                             "--channels=1", path])
    if act is not None:
        time.sleep(0.5)
        act()
    time.sleep(seconds)
    proc.terminate()
    proc.wait()
    with open(path, "rb") as f:
        data = f.read()
    return max((abs(int.from_bytes(data[i:i + 2], "little", signed=True))
                for i in range(0, len(data) - 1, 2)), default=0)


TIP_COLOUR = bytes((255, 255, 225))


def tip_box(path):
    """The bounding box (x0, y0, x1, y1) of the word tip's colour in a
    screenshot, or None."""
    ppm = subprocess.run(["convert", path, "ppm:-"], capture_output=True).stdout
    parts = ppm.split(maxsplit=4)
    width, height, data = int(parts[1]), int(parts[2]), parts[4]
    box = None
    for y in range(height):
        row = data[y * width * 3:(y + 1) * width * 3]
        xs = [i // 3 for i in range(0, len(row) - 2, 3) if row[i:i + 3] == TIP_COLOUR]
        if xs:
            box = (xs[0], y, xs[-1], y) if box is None else (
                min(box[0], xs[0]), box[1], max(box[2], xs[-1]), y)
    return box


def check_mini_tip(folder, screen, wait, out):
    """The bar's word tip: a right click on a word shows it under the
    pointer and above the bar, a second one moves it, a click on it opens
    the word menu, a left click parks it out of sight. The bar does not read
    (its read count 0), so that no sentence change parks the tip meanwhile."""
    write_settings(os.path.join(folder, "SETTING", "SetFile.dat"), 2, "0", 12255, 9115, screen,
                   extra={43: "0"})
    proc = subprocess.Popen([os.path.join(folder, "englishstudy")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    lines = []
    try:
        win = enter_mini_bar(wait_window(wait))
        bx, by, _, _ = geometry(win)
        # "Unit" and "Our" of the first sentence's row.
        name = ""
        for n, dx in enumerate((20, 75), start=1):
            px, py = bx + dx, by + 36
            run(["xdotool", "mousemove", str(px), str(py), "click", "3"])
            time.sleep(0.8)
            name = os.path.join(out, f"chrome-mini-tip{n}.png")
            run(["import", "-window", "root", name])
            lines.append(f"right click at {(px, py)}: tip at {tip_box(name)}")
        box = tip_box(name)
        if box:
            run(["xdotool", "mousemove", str(box[2] - 4), str(box[1] + 12), "click", "1"])
            time.sleep(1)
            name = os.path.join(out, "chrome-mini-tip-menu.png")
            run(["import", "-window", "root", name])
            lines.append(f"click on the tip: {name}")
            run(["xdotool", "key", "Escape"])
            time.sleep(0.5)
        run(["xdotool", "mousemove", str(bx + 20), str(by + 36), "click", "1"])
        time.sleep(1)
        name = os.path.join(out, "chrome-mini-tip-parked.png")
        run(["import", "-window", "root", name])
        lines.append(f"left click: tip at {tip_box(name)} (the bar's menu open)")
        run(["xdotool", "key", "Escape"])
    finally:
        proc.terminate()
        proc.wait()
    return lines


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default="build/bin")
    p.add_argument("--out", default="shots")
    p.add_argument("--modes", default=",".join(map(str, MODES)))
    p.add_argument("--sizes", default=",".join(SIZES))
    p.add_argument("--wait", type=float, default=3.0)
    p.add_argument("--mini-sentences", default="1,5")
    p.add_argument("--chrome", action="store_true", help="check drags, grips and restore")
    p.add_argument("--set", action="append", default=[], metavar="ITEM=VALUE",
                   help="one more settings item for every start (e.g. 42=1, the scored test)")
    p.add_argument("--tag", default="", help="added to the screenshots' names")
    a = p.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("no DISPLAY: run it under tools/with-test-env.sh")
    os.makedirs(a.out, exist_ok=True)
    screen = tuple(int(v) for v in run(["xdotool", "getdisplaygeometry"]).stdout.split())
    folder = private_folder(a.bin)
    extra = {int(k): v for k, v in (item.split("=", 1) for item in a.set)}
    report = []
    try:
        if a.chrome:
            report = check_chrome(folder, screen, a.wait, a.out)
            report += check_mini_tip(folder, screen, a.wait, a.out)
            print("\n".join(report))
            return
        for size in a.sizes.split(","):
            windows_mode, width, height = SIZES[size]
            for mode in [int(m) for m in a.modes.split(",")]:
                shots = [("", 1)]
                if mode == 12:
                    shots = [(f"-sentence{n}", int(n)) for n in a.mini_sentences.split(",")]
                for suffix, sentence in shots:
                    # The bar is entered from sentence study.
                    start_mode = 2 if mode == 12 else mode
                    write_settings(os.path.join(folder, "SETTING", "SetFile.dat"), start_mode,
                                   windows_mode, width, height, screen, sentence, extra)
                    proc = subprocess.Popen([os.path.join(folder, "englishstudy")],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    try:
                        win = wait_window(a.wait)
                        if win and mode == 12:
                            wx, wy, ww, wh = geometry(win)
                            # "迷你模式" at the right end of the tab strip.
                            click(win, ww - 160 // TWIPS_PER_PIXEL - 780 // TWIPS_PER_PIXEL + 20,
                                  (600 + 45 + 90) // TWIPS_PER_PIXEL)
                            time.sleep(1.5)
                            win = main_window()
                        name = os.path.join(a.out, f"{size}-mode{mode:02d}{suffix}{a.tag}.png")
                        run(["import", "-window", "root", name])
                        if win:
                            report.append(f"{name}: window {geometry(win)} on top {on_top(win)}")
                        else:
                            report.append(f"{name}: no window")
                    finally:
                        stop(proc)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    with open(os.path.join(a.out, "windows.txt"), "w") as f:
        f.write("\n".join(report) + "\n")
    print("\n".join(report))


if __name__ == "__main__":
    main()
