#!/usr/bin/python3
"""The title strip's buttons under a real window manager: they never take the keyboard focus, and a box
minimised by its own "_" never leaves a window blocked:

  test_titlebar.py <build/app> <out folder> [case ...]

- keys_after_restore: "_", then a restore as a taskbar does; the keys go where they went before. In the
  practice window the letters typed next show in the typing box and Space is typed there, not a second
  minimise; in the main window the letter typed next reaches the user box; in the tests window's input box
  (F5) the letters reach its text box and Return leaves the box open;
- opening_focus: a window opens with the focus on its first control, never on a title button: F2 in the
  practice window, then Return and Space: the options window stays open (not closed by its "X"); the basic
  lessons opened at their first page (no practice on it), then Space: the window stays on the screen (not
  minimised by its "_");
- minimised_box: the tests window's input box minimised on its own, its window left on the screen with the
  focus (as icewm does): a click on the tests window brings the box back, normal, on top and active; so
  does the tests window activated again from another program, as a taskbar does."""
import sys

from realx import case
from realx.program import MODULES, close_dialog, open_dialog
from realx.xserver import stays, wait_until

MINIMISE = (835, 16)          # the title strip's "_" of a 900 x 600 window
BOX_MINIMISE = (433, 11)      # the input box's "_"
USER_BOX = (62, 80, 280, 22)  # the main window's user box, its text
BOX_TEXT = (24, 123, 449, 30)  # the input box's text box


def module_window(learner, name):
    learner.start()
    learner.x.type("Ann")
    module = MODULES[name]
    window = learner.open_module(module, answer_stage=module.asks_stage)
    learner.paper_shown(window, module.typing_box, f"the {module.what} window's typing box")
    return module, window


def minimise_restore(x, learner, window, button, what):
    x.click(window.x + button[0], window.y + button[1])
    wait_until(f"the {what} to be minimised by its \"_\"", lambda: x.wm_state(window.wid) == "Iconic", 30.0)
    x.activate(window.wid)
    wait_until(f"the {what} to be back, normal and active",
               lambda: x.wm_state(window.wid) == "Normal" and learner.window(window.wid) and x.focused() == window.wid,
               30.0)


def shown_normal(x, learner, window):
    return x.wm_state(window.wid) == "Normal" and learner.window(window.wid) is not None


def typed_into(learner, window, rect, keys, what):
    """Types `keys` and waits until `rect` of `window` shows more than the caret's blink."""
    before = learner.steady_picture(window, rect, what)
    learner.x.type(keys)
    try:
        wait_until(f"{keys!r} to show in {what}", lambda: learner.changed(window, rect, before, 4), 10.0)
    except AssertionError:
        learner.shot("keys-lost", window)
        raise


def keys_after_restore(args):
    with case.Session(args, "keys-after-restore") as (x, learner, program):
        module, window = module_window(learner, "frmtype")
        learner.typing_box_changes(window, module, lambda: x.type("f"), "the first key to show in the typing box")
        minimise_restore(x, learner, window, MINIMISE, "practice window")
        learner.typing_box_changes(window, module, lambda: x.type("jkl"),
                                   "the keys typed after the restore to show in the typing box")
        x.type(" ")
        stays("the practice window shown after Space (typed, not a second minimise)",
              lambda: shown_normal(x, learner, window), 1.0)
        main = learner.close_module(window, module, "F11")

        x.click(main.x + 200, main.y + 90)               # the user box, "Ann" in it
        minimise_restore(x, learner, main, MINIMISE, "main window")
        typed_into(learner, main, USER_BOX, "n", "the user box, after the main window's restore")
        stays("the main window shown", lambda: shown_normal(x, learner, main), 1.0)

        tests_module = MODULES["frmadvanced"]
        tests = learner.open_module(tests_module, answer_stage=True)
        box = open_dialog(learner, tests, "input", lambda: x.key("F5"), "F5")
        x.type("ab")
        minimise_restore(x, learner, box, BOX_MINIMISE, "input box")
        typed_into(learner, box, BOX_TEXT, "cd", "the input box's text box, after its restore")
        x.key("Return")
        stays("the input box open and shown after Return in its text box",
              lambda: shown_normal(x, learner, box) and x.focused() == box.wid, 1.0)
        close_dialog(learner, tests, box, "input", "F5")


def opening_focus(args):
    with case.Session(args, "opening-focus") as (x, learner, program):
        module, window = module_window(learner, "frmtype")
        options = open_dialog(learner, window, "options", lambda: x.key("F2"), "F2")
        for key in ("Return", "space"):
            x.key(key)
            stays(f"the options window open after {key} at its opening",
                  lambda: learner.window(options.wid) is not None, 1.0)
        close_dialog(learner, window, options, "options", "F2")
        learner.close_module(window, module, "F11")
        basic = learner.open_module(MODULES["frmbasic"], answer_stage=True)   # back to the basic lessons
        x.key("space")
        stays("the basic lessons window on the screen after Space at its opening",
              lambda: shown_normal(x, learner, basic), 1.0)


def minimised_box(args):
    with case.Session(args, "minimised-box") as (x, learner, program):
        module, window = module_window(learner, "frmadvanced")
        box = open_dialog(learner, window, "input", lambda: x.key("F5"), "F5")
        x.type("ab")

        def back(how):
            def shown():
                order = x.stacking()
                return (shown_normal(x, learner, box) and x.focused() == box.wid and box.wid in order
                        and window.wid in order and order.index(box.wid) > order.index(window.wid))
            try:
                wait_until(f"the input box back, normal, above the tests window and active, after {how}", shown, 30.0)
            except AssertionError as e:
                learner.shot("box-not-back")
                raise AssertionError(f"{e}: the box is {x.wm_state(box.wid)}, the active window {x.focused():#x} "
                                     f"(the box {box.wid:#x}, the tests window {window.wid:#x}), the stack "
                                     f"from the bottom {[hex(w) for w in x.stacking()]}") from None

        others = []

        def from_another_program():
            others.append(x.another_program())
            x.activate(others[-1])
            wait_until("the other program to have the focus", lambda: x.focused() == others[-1], 30.0)
            x.activate(window.wid)

        for how, reach in (("a click on the tests window", lambda: x.click(window.x + 450, window.y + 150)),
                           ("the tests window activated from another program", from_another_program)):
            x.minimise_alone(box.wid, window.wid)
            wait_until("the box minimised, the tests window on the screen",
                       lambda: learner.window(box.wid) is None and shown_normal(x, learner, window), 30.0)
            stays("the box minimised until the learner reaches for the tests window",
                  lambda: learner.window(box.wid) is None, 1.0)
            learner.shot("box-minimised")
            reach()
            back(how)
        for other in others:
            x.close_window(other)
        typed_into(learner, box, BOX_TEXT, "cd", "the input box's text box, back")
        close_dialog(learner, window, box, "input", "F5")


if __name__ == "__main__":
    sys.exit(case.main([("keys_after_restore", keys_after_restore), ("opening_focus", opening_focus),
                        ("minimised_box", minimised_box)]))
