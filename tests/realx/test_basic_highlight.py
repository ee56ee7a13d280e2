#!/usr/bin/python3
"""The basic lessons' next-character highlight, seen as pixels on a practice page the first time it shows,
before the options window has ever been opened:

  test_basic_highlight.py <build/app> <out folder>

- the window opened at its first page and turned (Page Down) to the first practice page;
- the window opened again straight at that practice page (the place the user file keeps), the focus in its
  typing box: the first character typed at once shows there.
Either way the next character of the practice line stands on a block of the highlight colour."""
import sys

from realx import case
from realx.program import MODULES
from realx.xserver import wait_until


def highlight_pixels(picture):
    """Pixels of a strong colour inside the lesson box (away from its blue border): the highlight; the
    paper and the black text have none."""
    inner = picture.crop(8, 6, picture.width - 16, picture.height - 12)
    return sum(1 for r, g, b in inner.pixels() if max(r, g, b) - min(r, g, b) > 80)


def check_highlight(learner, window, module, when):
    learner.paper_shown(window, module.lesson_box, f"{when}: the practice line to show")
    # The highlighted next character: a block of the highlight colour at the start of the line.
    first = (module.lesson_box[0], module.lesson_box[1], 64, module.lesson_box[3])
    try:
        wait_until(f"{when}: the next character highlighted in the lesson box",
                   lambda: highlight_pixels(learner.box_picture(window, first)) >= 120, 10.0)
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
