#!/usr/bin/python3
"""Every window looks the same after what the learner opens over it, under a real window manager:

  test_pictures.py <build/app> <out folder> [case ...]

- main, practice, tests, games: the window's picture, the pointer away from it; then one step at a time:
  each window it opens (by a key, by its own picture and by an item of a popup menu) closed again as the
  learner closes it, a module window opened and closed (main window), and "_" with a restore as a taskbar
  does; after each step its picture again. It must equal the first but for the caret (the masks below, by
  name), and the window holds no X window inside it before or after (no control of the program is a native
  window: one that is comes back black or stale after the window has been put away);
- options_placed: the options window, opened over the practice window again and again, is made by the X
  server where it shows, centred on the screen's free area, not at the screen's corner to be moved later."""
import os
import sys

from realx import case
from realx.program import MODULES, close_dialog, open_dialog
from realx.xserver import wait_until

AWAY = (4, 4)            # a point of the screen outside every window: the pointer there hovers nothing
MINIMISE = (835, 16)     # the title strip's "_" button of a 900 x 600 window
STRIP = (300, 16)        # the title strip, where a right click pops the Title menu

# What may differ between two pictures of a window, by name: the caret blinks; a right click on the lesson
# box puts the focus, and a caret, there; the options window's close loads the keyboard picture again, bare.
MAIN_MASKS = {"the user box's text, its caret and selection": (62, 80, 280, 22)}
PRACTICE_MASKS = {"the typing box's caret, at the box's start": (160, 200, 14, 50),
                  "the next key lit on the keyboard picture": (346, 452, 38, 38)}
TESTS_MASKS = {"the typing box's caret, at the box's start": (160, 320, 14, 50),
               "the lesson box's caret, at the box's start": (160, 50, 14, 50)}
GAMES_MASKS = {"the typing box's caret, at the box's start": (228, 532, 14, 40)}


def dialog_step(kind, action):
    """A step that opens a window of `kind` over the window and closes it by its own button."""
    def run(x, learner, window, what):
        dialog = open_dialog(learner, window, kind, action, what)
        close_dialog(learner, window, dialog, kind, what)
    return run


def menu_action(x, at, downs):
    """A right click at `at` (in the window), then the popup menu's item `downs` steps down, chosen by Return."""
    def act(window):
        x.click(window.x + at[0], window.y + at[1], button=3)
        wait_until("the popup menu to open", x.popups, 10.0)
        for _ in range(downs):
            x.key("Down")
        x.key("Return")
    return act


def minimise_restore(x, learner, window, what):
    x.click(window.x + MINIMISE[0], window.y + MINIMISE[1])
    wait_until("the window to be minimised",
               lambda: x.wm_state(window.wid) == "Iconic" and learner.window(window.wid) is None, 30.0)
    x.activate(window.wid)
    wait_until("the window to be back, normal and active",
               lambda: x.wm_state(window.wid) == "Normal" and learner.window(window.wid) and x.focused() == window.wid,
               30.0)


def no_native_controls(x, window, what, kind):
    inside = x.children(window.wid)
    assert not inside, (f"{what}: the {kind} window holds {len(inside)} X windows of its own: its controls were "
                        f"made native windows")


def looks_as_before(x, learner, window, before, masks, what, kind):
    """The window's picture equals `before` but for `masks`, once it has been drawn (within 10 s)."""
    x.move(*AWAY)
    ignore = list(masks.values())

    def same():
        now = x.grab_window(learner.window(window.wid) or window)
        return now.differs(before, ignore) is None

    try:
        wait_until(f"the {kind} window to look as before", same, 10.0)
    except AssertionError:
        now = x.grab_window(learner.window(window.wid) or window)
        path = learner.shot(f"{kind}-after", learner.window(window.wid) or window)
        before_path = os.path.join(learner.out_dir, f"{learner.program.label}-{kind}-before.png")
        before.save_png(before_path)
        raise AssertionError(f"after {what}: the {kind} window differs from its picture before in "
                             f"{now.differs(before, ignore)} (x, y, width, height; left out: {', '.join(masks)}); "
                             f"before: {before_path}, after: {path}") from None
    no_native_controls(x, window, what, kind)


def pictures_after_steps(x, learner, window, kind, masks, steps):
    x.move(*AWAY)
    before = learner.steady_picture(window, (0, 0, window.width, window.height), f"the {kind} window")
    learner.shot(f"{kind}-before", window)
    no_native_controls(x, window, "before any step", kind)
    for what, step in steps:
        step(x, learner, window, what)
        looks_as_before(x, learner, window, before, masks, what, kind)
        print(f"ok {kind}: {what}")


def module_window(learner, name):
    learner.start()
    learner.x.type("Ann")
    module = MODULES[name]
    window = learner.open_module(module, answer_stage=module.asks_stage)
    if module.typing_box:
        learner.paper_shown(window, module.typing_box, f"the {module.what} window's typing box")
    return module, window


def main(args):
    with case.Session(args, "main") as (x, learner, program):
        window = learner.start()
        x.type("Ann")
        kids = MODULES["frmbabyletters"]

        def kids_window(x, learner, window, what):
            learner.close_module(learner.open_module(kids), kids, "F11")

        pictures_after_steps(x, learner, window, "main", MAIN_MASKS, [
            ("F12 and About's OK", dialog_step("about", lambda: x.key("F12"))),
            ("F2 and the options window's Cancel", dialog_step("options", lambda: x.key("F2"))),
            ('the Title menu\'s "About..."', dialog_step("about", lambda: menu_action(x, STRIP, 2)(window))),
            ('the Main menu\'s "Options"', dialog_step("options", lambda: menu_action(x, (450, 575), 2)(window))),
            ("the kids window opened by Ctrl+K and closed by F11", kids_window),
            ('"_" and a restore', minimise_restore),
        ])


def practice(args):
    with case.Session(args, "practice") as (x, learner, program):
        module, window = module_window(learner, "frmtype")
        ox, oy, ow, oh = module.pictures(1)
        pictures_after_steps(x, learner, window, "practice", PRACTICE_MASKS, [
            ("F2 and the options window's Cancel", dialog_step("options", lambda: x.key("F2"))),
            ("a click on the Options picture and Cancel",
             dialog_step("options", lambda: x.click(window.x + ox + ow // 2, window.y + oy + oh // 2))),
            ("F3 and the progress window's Close picture", dialog_step("progress", lambda: x.key("F3"))),
            ('the Basic Options menu\'s "Progress"', dialog_step("progress", lambda: menu_action(x, (830, 390), 2)(window))),
            ('the Title menu\'s "About..."', dialog_step("about", lambda: menu_action(x, STRIP, 2)(window))),
            ('"_" and a restore', minimise_restore),
        ])


def tests(args):
    with case.Session(args, "tests") as (x, learner, program):
        module, window = module_window(learner, "frmadvanced")
        pictures_after_steps(x, learner, window, "tests", TESTS_MASKS, [
            ("F5 and the input box's Cancel", dialog_step("input", lambda: x.key("F5"))),
            ('the Insert menu\'s "Insert Text" and Cancel', dialog_step("input", lambda: menu_action(x, (450, 150), 3)(window))),
            ("F2 and the options window's Cancel", dialog_step("options", lambda: x.key("F2"))),
            ('"_" and a restore', minimise_restore),
        ])


def games(args):
    with case.Session(args, "games") as (x, learner, program):
        module, window = module_window(learner, "frmgame")

        def picture(i):
            px, py, pw, ph = module.pictures(i)
            return lambda: x.click(window.x + px + pw // 2, window.y + py + ph // 2)

        pictures_after_steps(x, learner, window, "games", GAMES_MASKS, [
            ("a click on the Options picture and Cancel", dialog_step("options", picture(module.opens["options"]))),
            ("a click on the Progress picture and its Close picture",
             dialog_step("progress", picture(module.opens["progress"]))),
            ('the Basic Options menu\'s "Options"', dialog_step("options", lambda: menu_action(x, (70, 240), 1)(window))),
            ('"_" and a restore', minimise_restore),
        ])


def options_placed(args):
    with case.Session(args, "options-placed") as (x, learner, program):
        module, window = module_window(learner, "frmtype")
        watch = x.watch_creations()
        try:
            for n in range(4):
                options = open_dialog(learner, window, "options", lambda: x.key("F2"), f"F2 ({n + 1})")
                made = watch.places().get(options.wid)
                ax, ay, aw, ah = x.workarea()
                centred = (ax + (aw - options.width) // 2, ay + (ah - options.height) // 2)
                assert (options.x, options.y) == centred, \
                    f"F2 ({n + 1}): the options window at {options.x},{options.y}, not centred at {centred}"
                assert made == centred, (f"F2 ({n + 1}): the options window's X window was made at {made}, and "
                                         f"moved to {centred} afterwards")
                close_dialog(learner, window, options, "options", f"F2 ({n + 1})")
        finally:
            watch.close()


if __name__ == "__main__":
    sys.exit(case.main([("main", main), ("practice", practice), ("tests", tests), ("games", games),
                        ("options_placed", options_placed)]))
