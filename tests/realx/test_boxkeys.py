#!/usr/bin/python3
"""A message box answered by Return on its focused button, under a real window manager, by real keys:

  test_boxkeys.py <build/app> <out folder> [case ...]

A lesson typed wrong to its end brings the box "Your Acurcy is less than ..." with "OK" focused, in the
basic lessons and in the numeric keypad window, where Enter is the key the learner is taught. Return closes
the box at once; its release, which lands in the typing box below, does nothing there: the same lesson
stays (the user file keeps the place when the window closes), and the key typed next shows in the typing
box."""
import sys

from realx import case
from realx.program import ALERT_SIZE, MODULES
from realx.xserver import stays, wait_until


def failed_lesson_closed_by_return(x, learner, program, module, wrong, place):
    learner.start()
    x.type("Ann")
    window = learner.open_module(module)
    if module.name == "frmbasic":
        for _ in range(6):
            x.key("Next", pause=0.3)
    learner.paper_shown(window, module.typing_box, f"the {module.what} window's typing box")
    empty = learner.steady_picture(window, module.typing_box, f"the {module.what} window's empty typing box")
    learner.type_into_box(window, module, wrong * len(module.lesson))
    found = learner.wait_windows("the box of the failed lesson", lambda ws: [w for w in ws if w.size == ALERT_SIZE])
    box = [w for w in found if w.size == ALERT_SIZE][0]
    wait_until("the box to have the focus", lambda: x.focused() == box.wid, 30.0)
    learner.shot("failed-lesson-box", box)
    # Held down until the window below has the focus again, as a learner's finger is: the release then
    # reaches the typing box.
    x.hold("Return")
    try:
        learner.wait_windows("the box to close on Return", lambda ws: all(w.size != ALERT_SIZE for w in ws), 10.0)
        wait_until(f"the {module.what} window to have the focus again", lambda: x.focused() == window.wid, 30.0)
    except AssertionError:
        learner.shot("box-still-open")
        raise
    finally:
        x.let_go("Return")
    # The lesson again from its start: the typing box empty, and no second box.
    wait_until("the typing box to be empty again",
               lambda: learner.changed(window, module.typing_box, empty, 4) is None, 30.0)
    stays("no other box after Return", lambda: [w.wid for w in learner.windows()] == [window.wid], 1.0)
    learner.typing_box_changes(window, module, lambda: x.type(module.lesson[0]),
                               "the key typed after the box to show in the typing box")
    learner.shot("after-the-box", window)
    learner.close_module(window, module, "F11")
    got = program.users()[0][module.place_field]
    assert got == place, f"{module.place_field} {got!r} after the box, not {place!r}: the release moved the lesson"


def basic_lessons(args):
    with case.Session(args, "basic-return") as (x, learner, program):
        failed_lesson_closed_by_return(x, learner, program, MODULES["frmbasic"], "x", "6")


def numeric_window(args):
    with case.Session(args, "numeric-return") as (x, learner, program):
        failed_lesson_closed_by_return(x, learner, program, MODULES["frmnumeric"], "7", "0")


if __name__ == "__main__":
    sys.exit(case.main([("basic_lessons", basic_lessons), ("numeric_window", numeric_window)]))
