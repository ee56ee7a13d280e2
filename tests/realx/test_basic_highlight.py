#!/usr/bin/python3
"""The basic lessons' next-character highlight, seen as pixels on a practice page the first time it shows,
before the options window has ever been opened:

  test_basic_highlight.py <build/app> <out folder>

- the window opened at its first page and turned (Page Down) to the first practice page;
- the window opened again straight at that practice page (the place the user file keeps), the focus in its
  typing box: the first character typed at once shows there.
Either way the next character of the practice line stands on a block of the selection colour, one
character wide, its left edge where the typing box's caret stands."""
import sys

from realx import case
from realx.program import MODULES
from realx.xserver import wait_until


SELECTION = (48, 140, 198)   # the boxes' selection colour, which highlights the next character


def near(colour, other, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, other))


def selection_box(picture, margin=4):
    """The box (left, top, right, bottom) around the pixels of the selection colour inside a box's picture
    (its border left out), and how many they are; None when there are none."""
    xs, ys = [], []
    for y in range(margin, picture.height - margin):
        for x in range(margin, picture.width - margin):
            if near(picture.pixel(x, y), SELECTION):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys), len(xs)) if xs else None


def caret(picture, tall, margin=4):
    """A typing box's caret: the column (x, top, bottom) of the longest run of dark pixels (a letter it
    crosses may lighten a pixel or two), when it is at least `tall` rows; None while the caret blinks off.
    Typed letters are shorter than a line."""
    best = None
    for x in range(margin, picture.width - margin):
        top = last = None
        for y in range(margin, picture.height - margin):
            r, g, b = picture.pixel(x, y)
            if max(r, g, b) >= 110:
                continue
            if last is None or y - last > 3:
                top = y
            last = y
            if last - top + 1 >= tall and (best is None or last - top > best[2] - best[1]):
                best = (x, top, last)
    return best


def highlight_fault(learner, window, module):
    """Where the lesson box's highlight is wrong; None when a block of the selection colour, one character
    wide, stands where the typing box's caret stands: the same left edge on the same line (the two boxes
    are alike and hold the same text up to the caret, and the practice line is one line in either)."""
    cell = selection_box(learner.box_picture(window, module.lesson_box))
    if cell is None:
        return "no block of the selection colour in the lesson box"
    left, top, right, bottom, count = cell
    height = bottom - top + 1
    if count < 40 or right - left + 1 > height:
        return f"the selection colour covers {count} pixels in {cell[:4]}: not one character's cell"
    at = caret(learner.box_picture(window, module.typing_box), int(height * 0.75))
    if at is None:
        return "no caret in the typing box"
    x, ctop, cbottom = at
    on_caret_line = ctop <= bottom and cbottom >= top
    if abs(left - x) <= 2 and on_caret_line:
        return None
    return f"the highlight covers {cell[:4]}, the typing box's caret stands at x {x}, rows {ctop}-{cbottom}"


def wait_highlight_on_caret(learner, window, module, when, timeout=10.0):
    """Waits until the lesson box highlights the next character where the typing box's caret stands."""
    faults = []

    def probe():
        faults.append(highlight_fault(learner, window, module))
        return faults[-1] is None

    try:
        wait_until(f"{when}: the next character highlighted in the lesson box", probe, timeout)
    except AssertionError as e:
        raise AssertionError(f"{e}: {faults[-1]}") from None


def check_highlight(learner, window, module, when):
    learner.paper_shown(window, module.lesson_box, f"{when}: the practice line to show")
    try:
        wait_highlight_on_caret(learner, window, module, when)
    finally:
        learner.shot("highlight", window)


def run(args):
    module = MODULES["frmbasic"]
    faults = []
    with case.Session(args, "basic-highlight") as (x, learner, program):
        learner.start()
        x.type("Ann")
        window = learner.open_module(module)
        for _ in range(6):
            x.key("Next", pause=0.3)
        try:
            check_highlight(learner, window, module, "turned to the first practice page")
        except AssertionError as e:
            faults.append(str(e))
        learner.close_module(window, module, "F11")
        assert program.users()[0]["userlesson"] == "6", program.read("user.bxt")
        window = learner.open_module(module)
        learner.typing_box_changes(window, module, lambda: x.type(module.lesson[0]),
                                   "the first character to show in the typing box")
        try:
            check_highlight(learner, window, module, "opened at a practice page, its first character typed")
        except AssertionError as e:
            faults.append(str(e))
    assert not faults, "\n".join(faults)


if __name__ == "__main__":
    sys.exit(case.main([("basic_highlight", run)]))
