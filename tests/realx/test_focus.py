#!/usr/bin/python3
"""Where the keyboard goes after the pointer has been at work, and a window that does not fit the screen:

  test_focus.py <build/app> <out folder> [case ...]

- scroll_bar_drag: in the tests window, with a lesson long enough for a scroll bar, the lesson box's scroll
  bar dragged down and clicked: the keys typed next still reach the typing box;
- small_screen: on a screen lower than the main window, the main window opens with its title strip on the
  screen, and dragging that strip moves it."""
import sys

from realx import case
from realx.program import MAIN_SIZE, MODULES
from realx.xserver import wait_until

WORDS = "the quick brown fox jumps over the lazy dog and then some "


def scroll_bar_drag(args):
    module = MODULES["frmadvanced"]
    with case.Session(args, "scroll-bar-drag") as (x, learner, program):
        # Every test's texts: one long lesson a line, so that the lesson box scrolls.
        lesson = (WORDS * 60).strip()
        for n in range(1, 5):
            with open(program.path("texts", f"test{n}.bxt"), "wb") as f:
                f.write((lesson + "\r\n").encode("cp1252") * 3)
        learner.start()
        x.type("Ann")
        window = learner.open_module(module, answer_stage=True)
        learner.paper_shown(window, module.lesson_box, "the lesson box to show")
        lx, ly, lw, lh = module.lesson_box
        before = learner.steady_picture(window, module.lesson_box, "the lesson box")
        # The scroll bar stands at the box's right edge, inside its border; its handle at the top.
        bar_x = window.x + lx + lw - 16
        x.drag(bar_x, window.y + ly + 24, bar_x, window.y + ly + 120)
        wait_until("the lesson box to scroll", lambda: learner.changed(window, module.lesson_box, before, 40), 10.0)
        x.click(bar_x, window.y + ly + lh - 40)
        learner.shot("scrolled", window)
        learner.typing_box_changes(window, module, lambda: x.type(lesson[:4]),
                                   "the keys typed after the drag to show in the typing box")


def small_screen(args):
    with case.Session(args, "small-screen", screen=(1024, 560)) as (x, learner, program):
        main = learner.start()
        ax, ay, aw, ah = x.workarea()
        learner.shot("main")
        assert main.size == MAIN_SIZE
        assert main.y >= ay, f"the main window's top at {main.y}, above the screen's free area from {ay}"
        # The title strip drags the window.
        sx, sy = main.x + 300, main.y + 12
        x.drag(sx, sy, sx + 40, sy + 30)
        moved = wait_until("the main window to move by its strip",
                           lambda: (lambda w: w if (w.x, w.y) != (main.x, main.y) else None)(learner.main_window()), 10.0)
        assert (moved.x - main.x, moved.y - main.y) == (40, 30), \
            f"dragged by 40,30 the window moved from {main.x},{main.y} to {moved.x},{moved.y}"


if __name__ == "__main__":
    sys.exit(case.main([("scroll_bar_drag", scroll_bar_drag), ("small_screen", small_screen)]))
