#!/usr/bin/python3
"""Where the keyboard goes after the pointer has been at work, and a window that does not fit the screen:

  test_focus.py <build/app> <out folder> [case ...]

- scroll_bar_drag: in the tests window, with a lesson long enough for a scroll bar, the lesson box's scroll
  bar dragged down and clicked: the keys typed next still reach the typing box;
- small_screen: on a screen lower than the main window, and on one lower and narrower (after the start-up
  window's notice that the screen is too small), the main window opens centred across the screen's free
  area where it fits and never left of it nor above it, so that its title strip's start is on the screen,
  and dragging that strip moves it;
- dvorak_after_f2: in the practice window F2, the Dvorak keyboard chosen in the options window, "OK": the
  keyboard picture lights the Dvorak lesson's first key green where the Dvorak table puts it, and F2 is not
  taken for a key typed in the practice window afterwards (no pressed "q", code 113, over it)."""
import sys

from realx import case
from realx.program import MAIN_SIZE, MODULES, PRESSED_KEY, open_dialog
from realx.xserver import stays, wait_until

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
    # Lower than the main window; and lower and narrower, where the start-up window first says that the
    # screen is too small.
    for width, height in ((1024, 560), (800, 560)):
        with case.Session(args, f"small-screen-{width}x{height}", screen=(width, height)) as (x, learner, program):
            if width < 1000:
                program.start(x)
                learner.answer_alert()
                main = learner.only_window(MAIN_SIZE, "the main window", timeout=90.0)
            else:
                main = learner.start()
            ax, ay, aw, ah = x.workarea()
            learner.shot("main")
            assert main.size == MAIN_SIZE
            # Centred across the free area where it fits, never left of it nor above it.
            want = (ax + max(0, (aw - main.width) // 2), ay + max(0, (ah - main.height) // 2))
            assert (main.x, main.y) == want, \
                f"on {width}x{height} the main window's top left corner is at {main.x},{main.y}, not at " \
                f"{want[0]},{want[1]} (the free area {aw}x{ah}+{ax}+{ay})"
            # The title strip drags the window.
            sx, sy = main.x + 300, main.y + 12
            x.drag(sx, sy, sx + 40, sy + 30)
            moved = wait_until("the main window to move by its strip", lambda: (
                lambda w: w if (w.x, w.y) != (main.x, main.y) else None)(learner.main_window()), 10.0)
            assert (moved.x - main.x, moved.y - main.y) == (40, 30), \
                f"dragged by 40,30 the window moved from {main.x},{main.y} to {moved.x},{moved.y}"


# The practice window's keyboard picture (Dvorak, UK) in the window, and two of its 38 x 38 keys: "A", and
# "Q" on the bottom row, each seen at a point of its face clear of its legend.
KEYBOARD = (156, 372)
A_KEY, Q_KEY = (70, 80), (140, 120)
FACE = (4, 30)
NEXT_KEY = (47, 185, 64)      # green: the key to type next
# In the options window: the "Keyboard" tab, the "Dvorak layout" choice and "OK".
KEYBOARD_TAB, DVORAK, OK = (152, 61), (396, 188), (432, 332)


def dvorak_after_f2(args):
    module = MODULES["frmtype"]
    with case.Session(args, "dvorak-after-f2") as (x, learner, program):
        # The Dvorak drill's lessons, as a learner's own copy might hold them: its home row first.
        with open(program.path("texts", "dvorak.bxt"), "wb") as f:
            f.write(b"aoeu htns, aoeu htns.\r\n" * 12 + b"a;q oej\r\n")
        learner.start()
        x.type("Ann")
        window = learner.open_module(module, answer_stage=True)
        learner.paper_shown(window, module.typing_box, "the typing box to show")
        options = open_dialog(learner, window, "options", lambda: x.key("F2"), "F2")
        for what, (cx, cy) in (("Keyboard", KEYBOARD_TAB), ("Dvorak layout", DVORAK), ("OK", OK)):
            x.click(options.x + cx, options.y + cy, pause=0.3)
        wait_until("the options window to close", lambda: learner.window(options.wid) is None, 30.0)
        wait_until("the practice window to have the focus again", lambda: x.focused() == window.wid, 30.0)

        def face(key):
            return x.grab(window.x + KEYBOARD[0] + key[0] + FACE[0], window.y + KEYBOARD[1] + key[1] + FACE[1],
                          1, 1).pixel(0, 0)

        def right():
            return face(A_KEY) == NEXT_KEY and face(Q_KEY) != PRESSED_KEY

        try:
            wait_until('the Dvorak lesson\'s first key "a" lit green', right, 10.0)
            stays('"a" lit green, no pressed "q"', right, 1.0)
        except AssertionError as e:
            learner.shot("keyboard-wrong", window)
            raise AssertionError(f"{e}: the A key's face is {face(A_KEY)} (green is {NEXT_KEY}), the Q key's "
                                 f"{face(Q_KEY)} (a pressed key is {PRESSED_KEY})") from None
        learner.shot("dvorak", window)
        assert program.users()[0]["keyboardcourse"] == "1", program.read("user.bxt")


if __name__ == "__main__":
    sys.exit(case.main([("scroll_bar_drag", scroll_bar_drag), ("small_screen", small_screen),
                        ("dvorak_after_f2", dvorak_after_f2)]))
