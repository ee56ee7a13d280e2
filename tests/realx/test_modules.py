#!/usr/bin/python3
"""Every module window under a real window manager, by real keys and clicks, one case per window:

  test_modules.py <build/app> <out folder> <window>     (frmtype, frmadvanced, frmnumeric, frmbabyletters,
                                                         frmbasic, frmgame)

- Its keys F2, F3 (and F5, F6 in the tests window) open the real options, progress, input and file
  windows, each exactly once; closing one by its Cancel (Close, Escape) gives the module window back with
  the focus in its typing box and as it was before (the typing box holding what it held, no stray
  character, the lesson box unchanged, no key pressed on the keyboard picture): the next key typed shows
  there. The keys typed
  between the windows, typed again in a new lesson with no window in between, show the same; the lesson's
  place saved on closing is where it was. The games window has no such keys; its option pictures open the
  options and progress windows.
- One lesson typed to its end, then the window closed by each of its close paths in turn (F11, its close
  option picture, the title strip's X): the main window comes back, and the user file and the score file
  hold that lesson once.
- The practice window's keyboard lights the lesson's first key, with its letter, where the key table puts
  it."""
import sys

from realx import case
from realx.program import MODULES, NEXT_KEY, PRESSED_KEY, Module, close_dialog, open_dialog, rect_centre
from realx.xserver import wait_until


def box_shown(learner, window, module: Module):
    """Waits until the typing box is drawn and returns its picture (the empty box)."""
    learner.paper_shown(window, module.typing_box, f"the {module.what} window's typing box to show")
    return learner.steady_picture(window, module.typing_box, f"the {module.what} window's empty typing box")


def next_key_lit(learner, window, module: Module):
    """The keyboard picture lights the lesson's first key in the next key's green, there and nowhere else,
    with its letter printed on it (dark pixels inside it)."""
    def lit(picture):
        return [(x, y) for y in range(picture.height) for x in range(picture.width)
                if all(abs(a - b) <= 12 for a, b in zip(picture.pixel(x, y), NEXT_KEY))]

    wait_until(f"the {module.what} window's keyboard to light a key",
               lambda: lit(learner.box_picture(window, module.keyboard)), 30.0)
    keyboard = learner.steady_picture(window, module.keyboard, f"the {module.what} window's keyboard")
    green = lit(keyboard)
    kx, ky, kw, kh = module.first_key
    left, top = kx - module.keyboard[0], ky - module.keyboard[1]
    stray = [(x, y) for x, y in green if not (left <= x < left + kw and top <= y < top + kh)]
    key = keyboard.crop(left, top, kw, kh)
    letter = [c for c in key.pixels() if max(c) < 80]
    inside = len(green) - len(stray)
    if stray or inside < kw * kh // 2 or len(letter) < 5:
        learner.shot("next-key", window)
        raise AssertionError(f"the lesson's first key {module.lesson[0]!r} should be lit at {module.first_key} of the "
                             f"window: {inside} pixels of its green there and {len(stray)} elsewhere "
                             f"(first {stray[:1]} on the keyboard), {len(letter)} of its letter")


def to_practice_page(learner, window, module: Module):
    """The basic lessons open at their first page, which has no typing box; Page Down turns to the first
    practice page. Returns the pages turned."""
    for _ in range(6):
        learner.x.key("Next", pause=0.3)
    learner.paper_shown(window, module.typing_box, "the first practice page of the basic lessons")
    return 6


def score_lines(program, user, tag=b"A-"):
    try:
        data = program.read("uscore", user + ".bxt")
    except FileNotFoundError:
        return None
    return [l for l in data.split(b"\r\n") if l.startswith(tag)]


def as_before(learner, window, module: Module, boxes, what):
    """Waits until the typing box (the caret aside) and the lesson box look as they did in `boxes` before a
    window opened over them, and the keyboard picture shows no key pressed: the key that opened the window
    typed nothing, moved the lesson nowhere and reached no key picture."""
    def difference():
        for name, rect in (("typing box", module.typing_box), ("lesson box", module.lesson_box)):
            box = rect and learner.changed(window, rect, boxes[name], 4)
            if box:
                return f"the {name} changed at {box}"
        if module.keyboard:
            keyboard = learner.box_picture(window, module.keyboard)
            pressed = [(x, y) for y in range(keyboard.height) for x in range(keyboard.width)
                       if keyboard.pixel(x, y) == PRESSED_KEY]
            if pressed:
                return f"the keyboard picture shows a key pressed at {pressed[0]}"
        return None
    try:
        wait_until(f"after {what}: the {module.what} window's boxes as they were", lambda: difference() is None, 30.0)
    except AssertionError:
        learner.shot("changed", window)
        raise AssertionError(f"after {what} in the {module.what} window {difference()}") from None


def same_as_typed_alone(learner, window, module: Module, text, picture):
    """Types `text` into an empty typing box and waits until the box looks as in `picture` (the caret aside)."""
    learner.type_into_box(window, module, text)
    try:
        wait_until(f"{text!r} typed alone to show as it did between the windows",
                   lambda: learner.changed(window, module.typing_box, picture, 4) is None, 30.0)
    except AssertionError:
        learner.shot("typed-alone", window)
        raise AssertionError(f"{text!r} typed with no window in between shows otherwise in the typing box than "
                             f"typed between the windows: at {learner.changed(window, module.typing_box, picture, 4)}") \
            from None


def check_dialogs(learner, window, module: Module, typed):
    """Each key (or picture) of the window that opens a window: one window, closed, the module window back
    with the focus in its typing box and as it was before (the key reached nothing but the window it
    opened), the next key typed showing in the typing box. Returns how much of the lesson has been typed,
    and the typing box's picture then."""
    steps = [(key, kind, (lambda k=key: learner.x.key(k))) for key, kind in module.fkeys]
    for kind, i in module.opens.items():
        def click(i=i):
            px, py = rect_centre(module.pictures(i))
            learner.x.click(window.x + px, window.y + py)
        steps.append((f"option picture {i}", kind, click))
    faults = []
    for what, kind, action in steps:
        boxes = {name: rect and learner.steady_picture(window, rect, f"the {module.what} window's {name}")
                 for name, rect in (("typing box", module.typing_box), ("lesson box", module.lesson_box))}
        dialog = open_dialog(learner, window, kind, action, what)
        learner.shot(f"{module.name}-{kind}")
        try:
            close_dialog(learner, window, dialog, kind, what)
        except AssertionError as e:
            # Noted, the extra windows closed the same way, and on to the next key.
            faults.append(str(e))
            for extra in [w for w in learner.windows() if w.wid != window.wid]:
                close_dialog(learner, window, extra, kind, what + " (the extra window)")
            continue
        as_before(learner, window, module, boxes, what)
        ch = module.lesson[typed]
        learner.typing_box_changes(window, module, lambda: learner.x.type(ch),
                                   f"after {what}: {ch!r} typed to show in the typing box")
        typed += 1
    assert not faults, "\n".join(faults)
    return typed, learner.steady_picture(window, module.typing_box, f"the {module.what} window's typing box")


def module_case(name):
    module = MODULES[name]

    def run(args):
        with case.Session(args, name) as (x, learner, program):
            learner.start()
            x.type("Ann")
            window = learner.open_module(module, answer_stage=module.asks_stage)
            turned = to_practice_page(learner, window, module) if module.name == "frmbasic" else 0
            box_shown(learner, window, module)
            learner.shot(module.name, window)
            if module.keyboard:
                next_key_lit(learner, window, module)

            # The windows it opens: the lesson's place where it was (a new user's, the pages turned on).
            field = module.place_field
            place = field and str(int(program.users()[0][field]) + turned)
            typed, typed_box = check_dialogs(learner, window, module, 0)
            learner.close_module(window, module, "F11" if module.fkeys else "title X")
            if field:
                now = program.users()[0][field]
                assert now == place, f"{field} {now!r} saved after the windows opened and closed, not {place!r}: " \
                                     f"{program.read('user.bxt')!r}"

            # A lesson to its end, then each close path.
            paths = ["F11", "picture", "title X"] if module.fkeys else ["picture", "title X"]
            for how in paths:
                before = program.users()
                assert [u["username"] for u in before] == ["Ann"], f"user file before: {before}"
                scores = score_lines(program, "Ann")
                window = learner.open_module(module)
                empty = box_shown(learner, window, module)
                if module.name != "frmgame":
                    if typed:
                        # The keys typed between the windows, typed with none: the same in the typing box.
                        same_as_typed_alone(learner, window, module, module.lesson[:typed], typed_box)
                        learner.x.type(module.lesson[typed:], pause=0.1)
                        typed = 0
                    else:
                        learner.type_into_box(window, module, module.lesson)
                    if module.finish_key:
                        learner.x.key(module.finish_key)
                    wait_until(f"the {module.what} lesson to end (its typing box empty again)",
                               lambda: learner.changed(window, module.typing_box, empty, 4) is None, 60.0)
                    learner.shot(f"{module.name}-lesson-typed", window)
                learner.close_module(window, module, how)
                after = program.users()
                assert len(after) == 1, f"after closing by {how}: user file {program.read('user.bxt')!r}"
                if module.place_field:
                    field = module.place_field
                    want = str(int(before[0][field]) + 1)
                    assert after[0][field] == want, \
                        f"closing by {how} saved {field} {after[0][field]!r}, not {want!r}: {program.read('user.bxt')!r}"
                changed = {k for k in after[0] if after[0][k] != before[0][k]}
                assert changed <= {module.place_field, "usermain"}, f"closing by {how} changed {changed}"
                if module.scores:
                    now = score_lines(program, "Ann")
                    assert now == (scores or []) + [b"A-100"], \
                        f"closing by {how}: score file accuracy lines {now}, expected one more A-100 after {scores}"
    return run


if __name__ == "__main__":
    sys.exit(case.main([(name, module_case(name)) for name in MODULES]))
