#!/usr/bin/python3
"""The help window is a window of its own under a real window manager: no modal window of the program
blocks it.

  test_help.py <build/app> <out folder> [case ...]

- over_modal: in the numeric keypad window F3 opens the progress window and its Help picture the help:
  the help window comes above the progress window with the focus, and its page scrolls under the wheel and
  under a click in its scroll bar, where it covers the progress window; the progress window then closes by
  its own picture. With the help still open, F2 opens the options window: the help window still takes the
  focus at a click and its page scrolls under the wheel.
- small_screen: on an 800 x 600 screen, smaller than the help window's type asks for, F1 in the main window:
  the help window stands inside the screen's free area with its window manager's frame, its title bar (by
  which it is moved and closed) on the screen."""
import sys

from realx import case
from realx.program import DIALOGS, MAIN_SIZE, MODULES, close_dialog, open_dialog
from realx.xserver import wait_until

HELP_TITLE = "Quelt's Vedevu Varoz Help"
HELP_PICTURE = (729, 64)              # the progress window's Help picture
# Parts of the help window's page pane (the window type puts the window at 60,40, 940 x 680): where it
# stands over the progress window (190,212, 900 x 600), and its top, above the module window.
PAGE = (300, 250, 500, 200)
PAGE_TOP = (300, 60, 600, 100)
SCROLL_TRACK = (932, 600)             # the page's scroll bar, below its handle
TOOLBAR = (700, 15)                   # the help window's button bar, right of its buttons


def help_window(learner):
    found = learner.wait_windows("the help window", lambda ws: [w for w in ws if w.title == HELP_TITLE], 60.0)
    return [w for w in found if w.title == HELP_TITLE][0]


def page_moves(learner, win, rect, action, what):
    """Runs `action` and waits until the picture of `rect` of the page pane changes."""
    before = learner.steady_picture(win, rect, "the help page")
    action()
    try:
        wait_until(f"the help page at {rect} to move after {what}", lambda: learner.changed(win, rect, before, 20), 30.0)
    except AssertionError:
        learner.shot("help-unmoved")
        raise


def over_modal(args):
    module = MODULES["frmnumeric"]
    with case.Session(args, "help") as (x, learner, program):
        learner.start()
        x.type("Ann")
        window = learner.open_module(module)
        progress = open_dialog(learner, window, "progress", lambda: x.key("F3"), "F3")
        x.click(progress.x + HELP_PICTURE[0], progress.y + HELP_PICTURE[1])
        helpw = help_window(learner)

        def above():
            order = x.stacking()
            return helpw.wid in order and progress.wid in order and order.index(helpw.wid) > order.index(progress.wid)
        wait_until(f"the help window above the progress window (stack, bottom first: {x.stacking()})", above, 30.0)
        wait_until("the help window to have the focus", lambda: x.focused() == helpw.wid, 30.0)
        cx, cy = helpw.x + PAGE[0] + PAGE[2] // 2, helpw.y + PAGE[1] + PAGE[3] // 2
        page_moves(learner, helpw, PAGE, lambda: x.wheel(cx, cy), "the wheel")
        page_moves(learner, helpw, PAGE, lambda: x.click(helpw.x + SCROLL_TRACK[0], helpw.y + SCROLL_TRACK[1]),
                   "a click in its scroll bar")
        learner.shot("help-over-progress")
        assert learner.window(progress.wid) is not None, "the progress window closed"

        # The progress window is still the learner's to close, and the help stays.
        x.click(progress.x + DIALOGS["progress"].close_at[0], progress.y + DIALOGS["progress"].close_at[1])
        learner.wait_windows("the progress window to close", lambda ws: progress.wid not in [w.wid for w in ws], 60.0)
        assert learner.window(helpw.wid) is not None, "the help window closed with the progress window"

        # A modal window opened while the help is up does not block it either.
        x.click(window.x + window.width - 40, window.y + window.height - 40)
        wait_until("the numeric keypad window to have the focus", lambda: x.focused() == window.wid, 30.0)
        x.key("F2")
        options = learner.wait_windows("the options window", lambda ws: [w for w in ws if DIALOGS["options"].matches(w)], 60.0)
        options = [w for w in options if DIALOGS["options"].matches(w)][0]
        wait_until("the options window to have the focus", lambda: x.focused() == options.wid, 30.0)
        x.click(helpw.x + TOOLBAR[0], helpw.y + TOOLBAR[1])
        wait_until("the help window to take the focus from the options window", lambda: x.focused() == helpw.wid, 30.0)
        cx, cy = helpw.x + PAGE_TOP[0] + PAGE_TOP[2] // 2, helpw.y + PAGE_TOP[1] + PAGE_TOP[3] // 2
        page_moves(learner, helpw, PAGE_TOP, lambda: x.wheel(cx, cy, down=False), "the wheel, the options window open")
        learner.shot("help-with-options")
        assert learner.window(options.wid) is not None, "the options window closed"


def small_screen(args):
    with case.Session(args, "help-small-screen", screen=(800, 600)) as (x, learner, program):
        program.start(x)
        learner.answer_alert()                      # the start-up window's word on the screen's size
        main = learner.only_window(MAIN_SIZE, "the main window", timeout=90.0)
        wait_until("the main window to have the focus", lambda: x.focused() == main.wid, 30.0)
        x.key("F1")
        helpw = help_window(learner)

        def framed():
            w = learner.window(helpw.wid)
            left, right, top, bottom = x.frame_extents(helpw.wid)
            return w and top and (w.x - left, w.y - top, w.width + left + right, w.height + top + bottom)

        ax, ay, aw, ah = x.workarea()
        try:
            # Once the window manager has framed it, and the frame has come to rest inside the free area.
            wait_until(f"the help window's frame inside the free area {aw}x{ah}+{ax}+{ay}", lambda: (
                lambda f: f and ax <= f[0] and ay <= f[1] and f[0] + f[2] <= ax + aw and f[1] + f[3] <= ay + ah)(framed()),
                10.0)
        except AssertionError as e:
            learner.shot("help-off-screen")
            raise AssertionError(f"{e}: the frame (x, y, width, height) is {framed()}, the window {learner.window(helpw.wid)}") from None
        learner.shot("help-small-screen")


if __name__ == "__main__":
    sys.exit(case.main([("over_modal", over_modal), ("small_screen", small_screen)]))
