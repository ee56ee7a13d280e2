#!/usr/bin/python3
"""Window titles and places as the taskbar and the learner see them under a real window manager:

  test_windows.py <build/app> <out folder> [case ...]

- windows: the start-up, main, About, practice and options windows, the message box, the input box and the
  help service's error box: the title the window manager shows (_NET_WM_NAME and WM_NAME) is exactly the
  window's own text, and the start-up, main, About, practice and options windows and the input box open
  centred on the screen's free area; a click on the About page's scroll bar leaves the focus on "OK";
- error_box: a damaged user file at start-up: the error box's titles are the program's name;
- main_restored: the main window minimised by its "_" button and brought back as a taskbar does (by
  activation, then by a plain map): each time a module window closes after that, the main window is back on
  the screen as a normal window (WM_STATE Normal) with the focus;
- main_back_normal: the two mends that bring the main window back normal, each seen on its own.
  "restored": the main window minimised by "_" and restored as a taskbar does, then the kids window opened
  and closed: the main window is back, normal and active. Qt keeps the minimised mark in its WM_HINTS, and
  the program's reset of that mark is what brings it back here.
  "minimised": the same with the reset left out (the test hook VV_TESTHOOK_KEEP_WM_HINTS), the kids window
  opened from the main window while it is still minimised (Ctrl+K sent to the window itself, as a desktop's
  shortcut tool sends it): the closing kids window shows the main window as a normal one, whatever state it
  was left in."""
import os
import sys

from realx import case
from realx.program import ALERT_SIZE, MAIN_SIZE, MODULES, SPLASH_SIZE, TITLE, close_dialog, open_dialog
from realx.xserver import wait_until

ABOUT_SIZE = (514, 375)
ABOUT_PAGE = (234, 54, 238, 165)      # the About page's text, its scroll bar left out
ABOUT_DOWN_ARROW = (485, 213)         # the page's scroll bar's down arrow
HELP_ERROR = "Sorry about that     ---  Quelt"
# Ann, a user who has not yet chosen whether to skip the basic lessons.
ANN = b"Ann,0,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1\r\n"


def expect_window(x, what, w, title, size=None, centred=False):
    """`w`'s two titles are `title`; it has `size`; with `centred` it stands in the middle of the free area."""
    shown, legacy = w.titles or x.titles(w.wid)
    assert shown == title and legacy == title, \
        f"{what}: _NET_WM_NAME {shown!r}, WM_NAME {legacy!r}, expected {title!r}"
    if size:
        assert w.size == size, f"{what}: {w.width}x{w.height}, expected {size[0]}x{size[1]}"
    if centred:
        ax, ay, aw, ah = x.workarea()
        want = (ax + (aw - w.width) // 2, ay + (ah - w.height) // 2)
        assert (w.x, w.y) == want, \
            f"{what} at {w.x},{w.y}, expected {want[0]},{want[1]} (centred on {aw}x{ah}+{ax}+{ay})"
    print(f"ok {what:<18} {title!r} at {w.x},{w.y} {w.width}x{w.height}")


def wait_found(learner, what, test, timeout=60.0):
    """The newest window on the screen for which test(window) holds, once there is one."""
    found = learner.wait_windows(what, lambda ws: any(test(w) for w in ws), timeout)
    return [w for w in found if test(w)][-1]


def gone(learner, w, what):
    wait_until(f"the {what} to close", lambda: learner.window(w.wid) is None, 30.0)


def windows(args):
    with case.Session(args, "windows") as (x, learner, program):
        with open(program.path("user.bxt"), "wb") as f:
            f.write(ANN)
        open(program.path("uscore", "Ann.bxt"), "wb").close()
        main = learner.start(splash=True)
        expect_window(x, "start-up", learner.splash, TITLE, SPLASH_SIZE, centred=True)
        expect_window(x, "main", main, TITLE, MAIN_SIZE, centred=True)

        x.click(main.x + 796, main.y + 70)                       # About
        about = wait_found(learner, "the About window", lambda w: w.size == ABOUT_SIZE)
        expect_window(x, "About", about, "About Quelt's VedevuVaroz", ABOUT_SIZE, centred=True)
        # One click on the page's down arrow scrolls the page and leaves the focus on "OK": Space closes
        # the window.
        before = learner.steady_picture(about, ABOUT_PAGE, "the About page")
        learner.shot("about", about)
        x.click(about.x + ABOUT_DOWN_ARROW[0], about.y + ABOUT_DOWN_ARROW[1])
        wait_until("the About page to scroll on a click on its down arrow",
                   lambda: learner.changed(about, ABOUT_PAGE, before), 10.0)
        learner.shot("about-scrolled", about)
        x.key("space")
        gone(learner, about, "About window (Space after a click on the page's scroll bar)")
        wait_until("the main window to have the focus", lambda: x.focused() == main.wid, 30.0)
        x.key("F12")
        about = wait_found(learner, "the About window", lambda w: w.size == ABOUT_SIZE)
        x.click(about.x + 256, about.y + 335)                    # "OK"
        gone(learner, about, "About window")

        os.remove(program.path("help", "RodidiRuro.chm"))
        x.key("F1")
        sorry = wait_found(learner, "the help error box", lambda w: w.title.startswith("Sorry"))
        expect_window(x, "help error box", sorry, HELP_ERROR)
        x.key("Return")
        gone(learner, sorry, "help error box")

        wait_until("the main window to have the focus", lambda: x.focused() == main.wid, 30.0)
        x.click(main.x + 200, main.y + 90)                       # the user box
        x.type("Ann")
        x.key("p", ctrl=True)
        ask = wait_found(learner, "the message box", lambda w: w.size == ALERT_SIZE)
        expect_window(x, "message box", ask, TITLE, ALERT_SIZE)
        wait_until("the message box to have the focus", lambda: x.focused() == ask.wid, 30.0)
        x.key("space")                                           # "OK": skip the basic lessons
        practice = learner.only_window(MAIN_SIZE, "the practice window", not_id=main.wid, timeout=90.0)
        wait_until("the practice window to have the focus", lambda: x.focused() == practice.wid, 30.0)
        expect_window(x, "practice", practice, TITLE, MAIN_SIZE, centred=True)

        options = open_dialog(learner, practice, "options", lambda: x.key("F2"), "F2")
        expect_window(x, "options", options, TITLE, (515, 374), centred=True)
        close_dialog(learner, practice, options, "options", "F2")

        main = learner.close_module(practice, MODULES["frmtype"], "F11")
        x.key("t", ctrl=True)
        # A stage question may come first: "OK".
        first = wait_found(learner, "the tests window or a question",
                           lambda w: w.size == ALERT_SIZE or (w.size == MAIN_SIZE and w.wid != main.wid), 90.0)
        if first.size == ALERT_SIZE:
            wait_until("the question to have the focus", lambda: x.focused() == first.wid, 30.0)
            x.key("space")
        tests = learner.only_window(MAIN_SIZE, "the tests window", not_id=main.wid, timeout=90.0)
        wait_until("the tests window to have the focus", lambda: x.focused() == tests.wid, 30.0)
        box = open_dialog(learner, tests, "input", lambda: x.key("F5"), "F5")
        expect_window(x, "input box", box, TITLE, (498, 302), centred=True)


def error_box(args):
    with case.Session(args, "error-box") as (x, learner, program):
        with open(program.path("user.bxt"), "wb") as f:
            f.write(b"Ann,0,0\r\n")                              # a record cut short
        open(program.path("uscore", "Ann.bxt"), "wb").close()
        program.start(x)
        box = wait_found(learner, "the error box", lambda w: "Vedevu" in w.title and w.width < 450, 90.0)
        expect_window(x, "error box", box, "QueltsVedevuVaroz")


MINIMISE = (835, 16)   # the title strip's "_" button


def main_shown(x, learner, wid, what):
    """The main window on the screen as a normal window with the focus; returns it."""
    def shown():
        w = learner.window(wid)
        return w if w and x.wm_state(wid) == "Normal" and x.focused() == wid else None

    try:
        return wait_until(f"{what}: the main window shown, normal and active", shown, 30.0)
    except AssertionError as e:
        learner.shot("main-not-shown")
        raise AssertionError(f"{e}; its WM_STATE is {x.wm_state(wid)}, the windows on the screen {learner.windows()}, "
                             f"the active window {x.focused():#x}") from None


def main_restored(args):
    with case.Session(args, "main-restored") as (x, learner, program):
        main = learner.start()
        x.type("Ann")
        kids = MODULES["frmbabyletters"]
        for how, restore in (("activation", x.activate), ("a plain map", x.map)):
            x.click(main.x + MINIMISE[0], main.y + MINIMISE[1])
            wait_until("the main window to be minimised",
                       lambda: x.wm_state(main.wid) == "Iconic" and learner.window(main.wid) is None, 30.0)
            restore(main.wid)
            main = main_shown(x, learner, main.wid, f"restored by {how}")
            for n in (1, 2):
                module = learner.open_module(kids)
                x.key("F11")
                wait_until("the kids window to close", lambda: learner.window(module.wid) is None, 30.0)
                main = main_shown(x, learner, main.wid, f"restored by {how}, kids window closed ({n})")
        learner.shot("main-back", main)


def main_back_normal(args):
    for row, keep in (("restored", False), ("minimised", True)):
        with case.Session(args, f"main-back-{row}") as (x, learner, program):
            if keep:
                os.environ["VV_TESTHOOK_KEEP_WM_HINTS"] = "1"
            try:
                main = learner.start()
            finally:
                os.environ.pop("VV_TESTHOOK_KEEP_WM_HINTS", None)
            x.type("Ann")
            x.click(main.x + MINIMISE[0], main.y + MINIMISE[1])
            wait_until("the main window to be minimised",
                       lambda: x.wm_state(main.wid) == "Iconic" and learner.window(main.wid) is None, 30.0)
            if row == "restored":
                x.activate(main.wid)
                main = main_shown(x, learner, main.wid, "restored by activation")
                x.key("k", ctrl=True)
            else:
                x.send_key(main.wid, "k", ctrl=True)
            kids = learner.only_window(MAIN_SIZE, "the kids window", not_id=main.wid, timeout=90.0)
            wait_until("the kids window to have the focus", lambda: x.focused() == kids.wid, 30.0)
            x.key("F11")
            wait_until("the kids window to close", lambda: learner.window(kids.wid) is None, 30.0)
            main_shown(x, learner, main.wid, f"{row} when the kids window opened, the kids window closed")
            print(f"ok {row}: the main window back normal")


if __name__ == "__main__":
    sys.exit(case.main([("windows", windows), ("error_box", error_box), ("main_restored", main_restored),
                        ("main_back_normal", main_back_normal)]))
