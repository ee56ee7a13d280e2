#!/usr/bin/python3
"""The start-up and main windows under a real window manager, by real keys and pointer moves:

  test_main.py <build/app> <out folder> [case ...]

- start-up window, then the main window alone; F4 with the focus in the user box already only keeps the
  focus there (no list drops open), the name typed next makes a new user: the user file holds exactly that
  user with a new user's settings, and an empty score file is made for them;
- F4 while a tile holds the focus (the pointer came over its caption) puts the focus in the user box;
- a name shown in the user box, Tab to the tiles, F4, another name typed, Ctrl+P: the typed name replaces
  the shown one, and exactly that user is made;
- the name typed next replaces the one shown however the box came to show it with the focus in it: F4 after
  a refused name and its box answered by Space ("a,b", then "Cy"), a name picked from the list with and
  without F4 after it ("Bob", then "Carol"; "Ann", then "Dan"), the About window closed by Space ("Alice",
  then "Eve"); the shown name is drawn selected, and exactly the typed users are made, with their score
  files;
- a stage question answered by Return on its "OK", the module window closed by F11: the focus is where it
  was before the question (Ctrl+P typed in the user box: the box, drawn in its focus colour, and the name
  typed next makes a new user; a click on the Typing Practice tile: that tile, and Space opens the practice
  window again without a question);
- a name being typed when another program takes the focus ("Ann", a listed name so far), then the program's
  window again from the taskbar or by Alt+Tab: the name stays with its caret at its end, and the letters
  typed next go on after it ("Annabelle" is made); the current user's name, with the caret a click placed
  in it, comes back selected and the name typed next replaces it;
- back from a module window, at most one tile shows its highlighted look, and the pointer moving on to
  another tile leaves that one alone highlighted;
- the program ends through its own exit question (Ctrl+E, "OK"), with exit status 0: under the sanitizers
  this is where leaks and errors at exit are reported."""
import os
import subprocess
import sys
import time

from realx import case
from realx.program import ALERT_SIZE, MAIN_SIZE, MODULES, NEW_USER, TITLE, rect_centre
from realx.xserver import stays, wait_until


def tile(i):
    return (60 if i < 3 else 470, (146, 283, 420)[i % 3], 112, 112)


# The six tiles together.
TILES = (60, 146, 522, 386)


def caption(i):
    return ((60 if i < 3 else 470) + 128, (146, 283, 420)[i % 3] + 36, 250, 40)


def no_list_drops_open(x, learner, what):
    def closed():
        popups = x.popups()
        if popups:
            learner.shot("list-open")
            raise AssertionError(f"{what}: a list dropped open over the main window: {popups}")
        return True

    stays(f"{what}: no list open", closed, 1.0)


def f4_then_new_user(x, learner, program, where, name, module):
    """F4, then a new name typed and its module window opened by its Ctrl key: the focus in the user box, no
    list dropped open, the module window alone, the user file holding exactly that user with a new user's
    settings, and an empty score file made for them."""
    x.key("F4")
    box_has_focus(learner, "F4 with the focus " + where)
    no_list_drops_open(x, learner, "F4 with the focus " + where)
    x.type(name)
    learner.shot(module.name, learner.open_module(module))
    want = (",".join([name] + NEW_USER) + "\r\n").encode("cp1252")
    got = program.read("user.bxt")
    assert got == want, f"user file {got!r}, expected {want!r}"
    assert program.read("uscore", name + ".bxt") == b"", "the new user's score file is not an empty file"


def f4_in_box(args):
    with case.Session(args, "f4-in-box") as (x, learner, program):
        learner.start(splash=True)   # the start-up window, then the main window alone, with the focus
        main = learner.main_window()
        assert main.title == TITLE and main.size == MAIN_SIZE
        learner.shot("main", main)
        f4_then_new_user(x, learner, program, "in the user box", "Ann", MODULES["frmbabyletters"])


def f4_from_tile(args):
    with case.Session(args, "f4-from-tile") as (x, learner, program):
        main = learner.start()
        # The pointer off the window, level with the numeric tile's caption, then straight on to it: on the
        # way it passes over nothing else that could take the focus.
        cx, cy = rect_centre(caption(5))
        x.move(main.x + main.width + 40, main.y + cy)
        start = learner.steady_picture(main, tile(5), "the numeric tile")
        x.glide(main.x + cx, main.y + cy)
        learner.wait_windows("the numeric tile to light under the pointer", lambda ws: learner.box_picture(
            main, tile(5)).differs(start))
        box_has_focus(learner, "the pointer over the numeric tile's caption", focused=False)
        f4_then_new_user(x, learner, program, "on a tile", "Bob", MODULES["frmnumeric"])


def f4_replaces_shown_name(args):
    with case.Session(args, "f4-replaces-name") as (x, learner, program):
        learner.start()
        x.type("Bea1")
        x.key("Tab")
        x.key("F4")
        x.type("Bea2")
        learner.shot("practice", learner.open_module(MODULES["frmtype"], answer_stage=True))
        names = [u["username"] for u in program.users()]
        assert names == ["Bea2"], f"users made: {names}; user file {program.read('user.bxt')!r}"
        assert os.listdir(program.path("uscore")) == ["Bea2.bxt"], f"score files: {os.listdir(program.path('uscore'))}"


USER_BOX = (60, 78, 300, 26)          # the user box in the main window
SELECTED = (48, 140, 198)              # the selection colour, here of the name in the user box
ABOUT_SIZE = (514, 375)


def name_selected(learner, what):
    """Waits until the user box shows its name selected (the selection colour in the box), and pictures the
    main window."""
    main = learner.main_window()

    def selected():
        picture = learner.box_picture(main, USER_BOX)
        return any(picture.pixel(px, py) == SELECTED
                   for py in range(4, picture.height - 4) for px in range(4, picture.width - 30))
    try:
        wait_until(f"{what}: the name in the user box to be drawn selected", selected, 30.0)
    finally:
        learner.shot("name-selected", main)


def made_users(program, names, what):
    """The user file holds exactly `names`, in order, and the score folder a file for each, nothing more."""
    got = [u["username"] for u in program.users()]
    assert got == names, f"{what}: users {got}, expected {names}; user file {program.read('user.bxt')!r}"
    files = sorted(os.listdir(program.path("uscore")))
    assert files == sorted(n + ".bxt" for n in names), f"{what}: score files {files}"


def pick_from_list(x, learner, index, count, what):
    """Opens the user box's list by its arrow and clicks item `index` of `count`."""
    main = learner.main_window()
    x.click(main.x + USER_BOX[0] + USER_BOX[2] - 9, main.y + USER_BOX[1] + USER_BOX[3] // 2)
    popup = wait_until(f"{what}: the user list to drop open", lambda: (x.popups() or [None])[0], 30.0)
    learner.shot("user-list")
    x.click(popup.x + popup.width // 2, popup.y + int((index + 0.5) * popup.height / count))
    wait_until(f"{what}: the user list to close", lambda: not x.popups(), 30.0)


def typed_name_replaces(args):
    with case.Session(args, "typed-name-replaces") as (x, learner, program):
        kids = MODULES["frmbabyletters"]
        with open(program.path("user.bxt"), "wb") as f:
            f.write("".join(",".join([n] + NEW_USER) + "\r\n" for n in ("Ann", "Bob")).encode("cp1252"))
        for n in ("Ann", "Bob"):
            open(program.path("uscore", n + ".bxt"), "wb").close()
        users = ["Ann", "Bob"]

        def new_user(name, what):
            x.type(name)
            learner.close_module(learner.open_module(kids), kids, "F11")
            users.append(name)
            made_users(program, users, what)

        # F4 after a refused name, whose box is answered by Space on its "OK".
        learner.start()
        x.key("F4")
        x.type("a,b")
        x.key("l", ctrl=True)
        learner.answer_alert()
        x.key("F4")
        name_selected(learner, "F4 after the refused name")
        new_user("Cy", "a,b refused, F4, Cy")

        # A name picked from the list with F4 after it, and one picked and typed over at once.
        pick_from_list(x, learner, 1, 3, "Bob picked")
        x.key("F4")
        new_user("Carol", "Bob picked, F4, Carol")
        pick_from_list(x, learner, 0, 4, "Ann picked")
        name_selected(learner, "Ann picked from the list")
        new_user("Dan", "Ann picked, Dan")

        # The About window closed by Space on its "OK": the main window is active again, its name selected.
        x.key("F4")
        x.type("Alice")
        x.key("F12")
        about = learner.wait_windows("the About window", lambda ws: [w for w in ws if w.size == ABOUT_SIZE])
        about = [w for w in about if w.size == ABOUT_SIZE][0]
        wait_until("the About window to have the focus", lambda: x.focused() == about.wid, 30.0)
        x.key("space")
        main = learner.only_window(MAIN_SIZE, "the main window after the About window")
        wait_until("the main window to have the focus again", lambda: x.focused() == main.wid, 30.0)
        name_selected(learner, "back from the About window")
        new_user("Eve", "Alice, About, Eve")


def caret_stopped(learner, main, still=1.5):
    """Waits until the user box has looked the same for `still` seconds: the caret, which blinks every half
    second while the window is active, has gone. Only then has the program taken in that another program
    holds the focus (Qt lets a window go on as the active one when the focus comes back within 400 ms,
    which on a busy machine can be the whole time the learner was away)."""
    last = [None, 0.0]

    def stopped():
        now = learner.box_picture(main, USER_BOX).data
        if now != last[0]:
            last[:] = [now, time.monotonic()]
        return time.monotonic() - last[1] >= still
    wait_until("the caret in the user box to stop blinking (the main window no longer active)", stopped, 60.0,
               interval=0.1)


def away_and_back(x, learner, how):
    """Another program's window shows and takes the focus; the learner comes back to the main window by `how`:
    "taskbar" (the main window activated as a taskbar does on a click on its entry) or "Alt+Tab" (through
    the window manager's own switching)."""
    main = learner.main_window()
    other = x.other_program("Another program")
    try:
        wait_until("the other program's window to show", lambda: learner.window(other.id), 30.0)
        x.activate(other.id)
        wait_until("the other program to have the focus", lambda: x.focused() == other.id, 30.0)
        caret_stopped(learner, main)
        learner.shot("other-program")
        if how == "taskbar":
            x.activate(main.wid)
        else:
            x.hold("Alt_L")
            x.key("Tab")
            x.let_go("Alt_L")
        wait_until(f"the main window to have the focus again ({how})", lambda: x.focused() == main.wid, 30.0)
    finally:
        other.destroy()
        x.d.sync()
    wait_until("the other program's window to go", lambda: learner.window(other.id) is None, 30.0)


def switch_keeps_typed_name(args):
    with case.Session(args, "switch-keeps-name") as (x, learner, program):
        kids = MODULES["frmbabyletters"]
        with open(program.path("user.bxt"), "wb") as f:
            f.write((",".join(["Ann"] + NEW_USER) + "\r\n").encode("cp1252"))
        open(program.path("uscore", "Ann.bxt"), "wb").close()
        learner.start()
        # A name being typed stays as it is, its caret at its end, whichever way the learner comes back; also
        # while what is typed so far is a listed name ("Ann", on the way to "Annabelle").
        x.type("Ann")
        away_and_back(x, learner, "taskbar")
        x.type("a")
        away_and_back(x, learner, "Alt+Tab")
        x.type("belle")
        learner.close_module(learner.open_module(kids), kids, "F11")
        made_users(program, ["Ann", "Annabelle"], "Ann, another program, a, Alt+Tab and back, belle")

        # The current user's name, the caret placed in it by a click: activated again, the box selects the
        # name, and the name typed next replaces it.
        main = learner.main_window()
        x.click(main.x + USER_BOX[0] + 200, main.y + USER_BOX[1] + USER_BOX[3] // 2)
        away_and_back(x, learner, "taskbar")
        name_selected(learner, "the current user's name after another program")
        x.type("Eve")
        learner.close_module(learner.open_module(kids), kids, "F11")
        made_users(program, ["Ann", "Annabelle", "Eve"], "Annabelle current, a click on it, another program, Eve")


FOCUS_COLOUR = (203, 108, 101)   # the user box's background while it holds the focus
WINDOW_COLOUR = (132, 132, 255)  # and while it does not: the window's
BOX_BACKGROUND = (200, 13)        # a point of the user box's background, right of a short name


def box_has_focus(learner, what, focused=True):
    """Waits until the user box is drawn in its focus colour (with `focused` false: in the window's colour,
    the focus elsewhere)."""
    main = learner.main_window()
    want, how = (FOCUS_COLOUR, "its focus colour") if focused else (WINDOW_COLOUR, "the window's colour")

    def drawn():
        return learner.box_picture(main, USER_BOX).pixel(*BOX_BACKGROUND) == want
    try:
        wait_until(f"{what}: the user box drawn in {how} {want} at {BOX_BACKGROUND}", drawn, 30.0)
    except AssertionError as e:
        learner.shot("box-focus-wrong", main)
        raise AssertionError(f"{e}; it shows {learner.box_picture(main, USER_BOX).pixel(*BOX_BACKGROUND)}") from None


def question_answered(x, learner, module, launch, what):
    """`launch` opens `module` behind its stage question, answered by Return on its "OK"; the module window
    alone with the focus, then F11: the main window again, with the focus."""
    launch()
    learner.answer_alert("Return")
    window = learner.only_window(MAIN_SIZE, f"the {module.what} window after {what}", not_id=learner.main, timeout=90.0)
    wait_until(f"the {module.what} window to have the focus", lambda: x.focused() == window.wid, 30.0)
    main = learner.close_module(window, module, "F11")
    wait_until("the main window to have the focus again", lambda: x.focused() == main.wid, 30.0)
    learner.steady_picture(main, TILES, "the tiles back from the " + module.what + " window")
    learner.shot("back", main)
    return main


def stage_question_keeps_focus(args):
    with case.Session(args, "stage-question-focus") as (x, learner, program):
        practice, kids = MODULES["frmtype"], MODULES["frmbabyletters"]
        main = learner.start()
        # Ctrl+P typed from the user box: the question answered, the practice window closed, and the focus is
        # in the user box again, where the name typed next goes.
        x.key("F4")
        x.type("anna")
        question_answered(x, learner, practice, lambda: x.key("p", ctrl=True), "Ctrl+P")
        box_has_focus(learner, "back from the practice window opened by Ctrl+P")
        x.type("Zoe")
        learner.close_module(learner.open_module(kids), kids, "F11")
        made_users(program, ["anna", "Zoe"], "anna, Ctrl+P, OK, F11, Zoe")

        # A click on the Typing Practice tile: after the question and the practice window, that tile holds the
        # focus, and Space opens the practice window again, now without a question.
        main = learner.main_window()
        cx, cy = rect_centre(tile(1))

        def click_tile():
            x.click(main.x + cx, main.y + cy)
            x.move(main.x + main.width + 40, main.y + 40)   # the pointer off the window: no tile lit by it
        main = question_answered(x, learner, practice, click_tile, "a click on the Typing Practice tile")
        x.key("space")
        opened = learner.wait_windows("Space to open a window", lambda ws: [w for w in ws if w.wid != main.wid], 90.0)
        opened = [w for w in opened if w.wid != main.wid][0]
        if opened.size == ALERT_SIZE:
            learner.shot("question", opened)
            raise AssertionError("Space back from the practice window asked a stage question: the focus was not "
                                 "on the Typing Practice tile")
        learner.only_window(MAIN_SIZE, "the practice window opened by Space", not_id=main.wid)
        stays("no question over the practice window", lambda: all(w.size != ALERT_SIZE for w in learner.windows()), 1.0)
        learner.close_module(opened, practice, "F11")
        stages = {u["username"]: u["usermain"] for u in program.users()}
        assert stages == {"anna": "1", "Zoe": "1"}, f"stages {stages}; user file {program.read('user.bxt')!r}"


def one_tile_lit(args):
    with case.Session(args, "one-tile-lit") as (x, learner, program):
        main = learner.start()
        x.move(main.x + main.width + 40, main.y + 40)
        normal = [learner.steady_picture(main, tile(i), f"tile {i}") for i in range(6)]

        def lit():
            # Where the window is now (the window manager may place it anew when it comes back); a tooltip
            # the pointer brings up over a tile is no look of the tile.
            now = learner.main_window()
            covered = [(p.x - now.x, p.y - now.y, p.width, p.height) for p in x.popups()]
            return [i for i in range(6) if learner.box_picture(now, tile(i)).differs(
                normal[i], [(cx - tile(i)[0], cy - tile(i)[1], cw, ch) for cx, cy, cw, ch in covered])]

        x.type("Ann")
        cx, cy = rect_centre(caption(1))
        x.glide(main.x + cx, main.y + cy)
        learner.wait_windows("the practice tile to light under the pointer", lambda ws: lit() == [1])
        practice = learner.open_module(MODULES["frmtype"], answer_stage=True)
        # The main window comes back over the practice window's pixels, which stay on the screen until it
        # has painted itself: its tiles count once the screen there has changed and then stays the same.
        stale = learner.steady_picture(practice, TILES, "the practice window")
        main = learner.close_module(practice, MODULES["frmtype"], "F11")
        wait_until("the main window to paint over the practice window",
                   lambda: learner.box_picture(main, TILES).differs(stale), 30.0)
        learner.steady_picture(main, TILES, "the tiles back from the practice window")

        def at_most_one():
            now = lit()
            if len(now) > 1:
                learner.shot("tiles-lit")
                raise AssertionError(f"back from the practice window, tiles {now} are lit at once")
            return True

        stays("back from the practice window: at most one tile lit", at_most_one, 1.5)
        main = learner.main_window()
        learner.shot("back", main)
        cx, cy = rect_centre(tile(4))
        x.glide(main.x + cx, main.y + cy)
        learner.wait_windows("the kids tile to light under the pointer", lambda ws: 4 in lit())
        stays("with the pointer on the kids tile: that tile alone lit", at_most_one, 1.0)
        learner.shot("kids-tile", main)


def exit_question(args):
    with case.Session(args, "exit-question") as (x, learner, program):
        learner.start()
        x.type("Eve")
        module = MODULES["frmbabyletters"]
        learner.close_module(learner.open_module(module), module, "F11")
        x.key("e", ctrl=True)
        # The question's "OK" has the focus; the screen is empty after it, so the box is answered here.
        learner.wait_windows("the exit question", lambda ws: any(w.size == ALERT_SIZE for w in ws))
        box = [w for w in learner.windows() if w.size == ALERT_SIZE][0]
        learner.shot("exit-question", box)
        wait_until("the exit question to have the focus", lambda: x.focused() == box.wid, 30.0)
        x.key("space")
        try:
            status = program.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            learner.shot("still-running")
            raise AssertionError("the program still runs a minute after the exit question was answered") from None
        if status != 0:
            log = os.path.join(program.out_dir, f"{program.label}-program.log")
            with open(log, "rb") as f:
                tail = f.read()[-6000:].decode("utf-8", "replace")
            raise AssertionError(f"the program ended with status {status}; its output ends:\n{tail}")


if __name__ == "__main__":
    sys.exit(case.main([("f4_in_box", f4_in_box), ("f4_from_tile", f4_from_tile),
                        ("f4_replaces_shown_name", f4_replaces_shown_name),
                        ("typed_name_replaces", typed_name_replaces),
                        ("switch_keeps_typed_name", switch_keeps_typed_name),
                        ("stage_question_keeps_focus", stage_question_keeps_focus), ("one_tile_lit", one_tile_lit),
                        ("exit_question", exit_question)]))
