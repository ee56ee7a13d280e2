"""The built program on a private desktop, and what a learner does with it and sees of it.

A `Program` is a copy of the program folder in a temporary folder of its own (the lesson texts replaced by
short known ones, so that a test can type a whole lesson whichever the program shows), started on an
`XServer`. `Learner` drives it by keys and clicks and reads back what is on the screen and on disk."""
import os
import shutil
import tempfile
import time

from .xserver import XServer, stays, wait_until

TITLE = "Quelt's Vedevu Varoz"
PAPER = (255, 253, 244)   # the lesson and typing boxes' paper
NEXT_KEY = (47, 185, 64)  # the green of the next key on the keyboard picture
PRESSED_KEY = (204, 204, 255)  # the lavender face of the key pressed last on the keyboard picture
MAIN_SIZE = (900, 600)
SPLASH_SIZE = (450, 296)
ALERT_SIZE = (500, 300)

# The user file's fields, in file order, with a new user's values.
USER_FIELDS = ["username", "usermain", "usercourse", "userlesson", "focussound", "keysound", "fontname",
               "usercolour", "fontsize", "layoutregion", "keyboardcourse", "fingerpreview", "keypreview",
               "highlight", "moveonerror", "minaccuracy", "minspeed", "kidscourse", "kidslesson", "gamecourse",
               "gamelevel", "numericcourse", "numericlesson", "showpressedkey"]
NEW_USER = ["0", "0", "0", "1", "1", "Book Antiqua", "red", "14", "0", "0", "1", "1", "1", "1", "25", "10",
            "0", "0", "0", "0", "0", "0", "1"]

# The lessons every lesson file holds in a test's program folder: one text a line, the same on every line,
# so that the text in the lesson box is known at every position and in every drill.
LETTERS = "fjfj dkdk fjfj dkdk"
DIGITS = "45 65 45 65 45 65"
LESSON_FILES = {
    LETTERS: ["qwerty", "home", "lower", "upper", "number", "caps", "dvorak", "basic", "basic1", "basic2",
              "basic3", "test1", "test2", "test3", "test4"],
    DIGITS: ["numeric", "numeric1", "numeric2", "numeric3", "numeric4"],
    # The kids' drills name a picture by their item; the first drill (capitals) gets a word with a picture.
    "fish": ["capitals"], "4": ["numbers"], "f": ["small"], "red": ["colours"], "cat": ["words"],
    "fun fun fun fun": ["game"],
}


def rect_centre(r):
    x, y, w, h = r
    return (x + w // 2, y + h // 2)


class Module:
    """A module window as the learner meets it: how it is opened, where its boxes and pictures stand, which
    keys open which windows, where it keeps the learner's place, and the text of its lessons."""

    def __init__(self, name, what, ctrl, lesson_box, typing_box, pictures, close_picture, lesson,
                 fkeys=(), opens=None, asks_stage=False, place_field=None, scores=True, finish_key=None,
                 keyboard=None, first_key=None):
        self.name, self.what, self.ctrl = name, what, ctrl
        self.lesson_box, self.typing_box = lesson_box, typing_box
        self.pictures = pictures              # option picture i -> its rectangle
        self.close_picture = close_picture    # index of the picture that goes back to the main window
        self.lesson = lesson
        self.fkeys = fkeys                    # (key, window kind) pairs
        self.opens = opens or {}              # window kind -> option picture that opens it (no key)
        self.asks_stage = asks_stage          # a new user is asked whether to skip the basic lessons
        self.place_field = place_field        # the user file field that holds the lesson position
        self.scores = scores                  # a finished lesson is kept in the score file
        self.finish_key = finish_key          # the key that goes on from a lesson's result to the next lesson
        self.keyboard = keyboard              # the keyboard picture, which lights the next key
        self.first_key = first_key            # where it lights the lesson's first key


def _grid(left, top, dx, dy):
    return lambda i: (left + (i % 2) * dx, top + (i // 2) * dy, 62, 70)


def _game_picture(i):
    x = [9, 9, 83, 83, 48, 88, 8]
    y = [520, 448, 520, 448, 304, 376, 376]
    return (x[i], y[i], 55, 64)


MODULES = {m.name: m for m in [
    Module("frmtype", "practice", "p", (156, 48, 584, 138), (156, 196, 584, 138), _grid(10, 244, 68, 76), 3,
           LETTERS, fkeys=(("F2", "options"), ("F3", "progress")), asks_stage=True, place_field="userlesson",
           # The UK keyboard from (22, 22) inside its frame at (134, 350); its F key at (190, 80) on it.
           keyboard=(156, 372, 588, 198), first_key=(346, 452, 38, 38)),
    Module("frmadvanced", "tests", "t", (156, 46, 596, 256), (156, 316, 596, 256), _grid(10, 252, 68, 78), 3,
           LETTERS, fkeys=(("F2", "options"), ("F3", "progress"), ("F5", "input"), ("F6", "file")),
           asks_stage=True, place_field="userlesson"),
    Module("frmnumeric", "numeric keypad", "n", (14, 46, 656, 118), (14, 174, 656, 118),
           _grid(532, 380, 70, 106), 3, DIGITS, fkeys=(("F2", "options"), ("F3", "progress")),
           place_field="numericlesson", finish_key="Return"),
    Module("frmbabyletters", "kids", "k", (236, 190, 428, 54), (236, 254, 428, 54), _grid(10, 252, 68, 76), 3,
           "fish", fkeys=(("F2", "options"), ("F3", "progress")), place_field="kidslesson"),
    # The basic lessons: the lesson and typing boxes of the practice pages (from the seventh page on).
    Module("frmbasic", "basic lessons", "l", (164, 320, 720, 50), (164, 376, 720, 50), _grid(10, 244, 68, 76), 3,
           LETTERS, fkeys=(("F2", "options"), ("F3", "progress")), place_field="userlesson", scores=False),
    Module("frmgame", "games", "g", None, (224, 528, 439, 48), _game_picture, 2, "fun",
           opens={"options": 3, "progress": 0}, scores=False),
]}

# The title strip's close button, the same in every window of the program's frame.
def close_button(width):
    return (width - 24 + 7, 9 + 7)


class Program:
    """A copy of the built program folder, started on a desktop."""

    def __init__(self, app_src, out_dir, label, known_lessons=True):
        """With `known_lessons` the lesson texts are replaced by those of LESSON_FILES; without, the program's
        own stay."""
        self.root = tempfile.mkdtemp(prefix=f"vv-realx-{label}-")
        self.folder = os.path.join(self.root, "app")
        shutil.copytree(app_src, self.folder, symlinks=True)
        self.out_dir = out_dir
        self.label = label
        self.proc = None
        with open(self.path("user.bxt"), "wb"):
            pass
        shutil.rmtree(self.path("uscore"), ignore_errors=True)
        os.makedirs(self.path("uscore"), exist_ok=True)
        for text, names in (LESSON_FILES.items() if known_lessons else ()):
            for n in names:
                with open(self.path("texts", n + ".bxt"), "wb") as f:
                    f.write((text + "\r\n").encode("cp1252") * 40)

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def start(self, x):
        self.proc = x.spawn([self.path("QueltsVedevuVaroz")], cwd=self.folder,
                            log=os.path.join(self.out_dir, f"{self.label}-program.log"))
        return self.proc

    def read(self, *parts):
        with open(self.path(*parts), "rb") as f:
            return f.read()

    def users(self):
        """The user file's records, each a dict of field -> value."""
        records = []
        for line in self.read("user.bxt").split(b"\r\n"):
            if line:
                records.append(dict(zip(USER_FIELDS, line.decode("cp1252").split(","))))
        return records

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Learner:
    """What a learner does (keys, clicks) and sees (windows, pixels, files) on one desktop."""

    def __init__(self, x: XServer, program: Program, out_dir):
        self.x = x
        self.program = program
        self.out_dir = out_dir
        self.main = None          # the main window's X id
        self.splash = None        # the start-up window as it was when shown, once `start` has seen it
        self.shots = 0

    # ---- seeing

    def shot(self, name, window=None):
        """A picture of a window (or the whole screen) into the test's output folder."""
        self.shots += 1
        path = os.path.join(self.out_dir, f"{self.program.label}-{self.shots:02d}-{name}.png")
        if window is None:
            self.x.screenshot(path)
        else:
            self.x.grab_window(window).save_png(path)
        return path

    def windows(self):
        return [w for w in self.x.windows() if w.width > 1 and w.height > 1]

    def wait_windows(self, what, check, timeout=60.0):
        """Waits until the windows on the screen pass `check` (a function of the list) and returns them."""
        return wait_until(what, lambda: (lambda ws: ws if check(ws) else None)(self.windows()) or None,
                          timeout)

    def only_window(self, size, what, not_id=None, timeout=60.0):
        """Waits until exactly one window is on the screen, of `size`, and returns it."""
        def check(ws):
            return len(ws) == 1 and ws[0].size == size and (not_id is None or ws[0].wid != not_id)
        try:
            return self.wait_windows(f"{what} alone on the screen ({size[0]}x{size[1]})", check, timeout)[0]
        except AssertionError as e:
            raise AssertionError(f"{e}\n  windows now: {self.windows()}") from None

    def window(self, wid):
        for w in self.windows():
            if w.wid == wid:
                return w
        return None

    def box_picture(self, window, rect):
        x, y, w, h = rect
        return self.x.grab(window.x + x, window.y + y, w, h)

    def paper_shown(self, window, rect, what, timeout=60.0):
        """Waits until the middle of a lesson or typing box shows the boxes' paper (the box is there and
        drawn)."""
        cx, cy = rect_centre(rect)
        wait_until(what, lambda: self.x.grab(window.x + cx, window.y + cy, 1, 1).pixel(0, 0) == PAPER, timeout)

    def tooltips_over(self, window, rect):
        """The screen's popups (tooltips) as boxes in the coordinates of `rect` of `window`: what they cover
        there is no look of the window's own."""
        return [(p.x - window.x - rect[0], p.y - window.y - rect[1], p.width, p.height) for p in self.x.popups()]

    def changed(self, window, rect, before, min_width=1):
        """The box around what differs in `rect` from `before`, popups left out, when it is at least
        `min_width` wide; else None."""
        d = self.box_picture(window, rect).differs(before, self.tooltips_over(window, rect))
        return d if d and d[2] >= min_width else None

    def steady_picture(self, window, rect, what, timeout=60.0):
        """The picture of a part of a window once it has been painted and stays the same for a moment (a
        window that has just come up may still be drawing)."""
        last = [None]

        def steady():
            time.sleep(0.3)
            now = self.box_picture(window, rect)
            same = last[0] is not None and now.data == last[0].data
            last[0] = now
            return now if same else None

        return wait_until(f"{what} to be drawn and stay so", steady, timeout)

    # ---- start-up and the main window

    def start(self, splash=False):
        """Starts the program and waits for its main window; with `splash`, the first window the program shows
        must be the start-up window (it stays three seconds), kept in `self.splash` as it was when it came on
        the screen, and the main window must follow it."""
        with self.x.watch() as watch:
            self.program.start(self.x)
            if splash:
                self.splash = self.first_shown(watch, SPLASH_SIZE, "the start-up window")
                self.shot("startup", self.splash)
            main = self.only_window(MAIN_SIZE, "the main window", timeout=90.0)
            if splash:
                later = [w.wid for w in watch.windows_shown()[1:]]
                assert main.wid in later, f"the main window {main} was not shown after the start-up window: " \
                                          f"shown were {watch.windows_shown()}"
        assert main.title == TITLE, f"main window title {main.title!r}"
        self.main = main.wid
        # The window manager hands it the focus; a key typed now goes to it.
        wait_until("the main window to have the focus", lambda: self.x.focused() == main.wid, 30.0)
        return main

    def first_shown(self, watch, size, what, timeout=90.0):
        """Waits until `watch` has seen a window put on the screen and returns the first, as it was then: it
        must be of `size`."""
        first = wait_until(f"{what} to be shown", lambda: watch.windows_shown()[:1], timeout)[0]
        assert first.size == size, f"the first window shown is {first}, not {what} ({size[0]}x{size[1]})"
        if not first.seen:
            print(f"note: the window manager, kept waiting, never showed {what} in its time: {first}")
        return first

    def main_window(self):
        return self.only_window(MAIN_SIZE, "the main window")

    def answer_alert(self, key="space"):
        """Waits for a message box over the current window and answers it with its focused button."""
        self.wait_windows("a message box", lambda ws: any(w.size == ALERT_SIZE for w in ws), 60.0)
        box = [w for w in self.windows() if w.size == ALERT_SIZE][0]
        self.shot("alert", box)
        wait_until("the message box to have the focus", lambda: self.x.focused() == box.wid, 30.0)
        self.x.key(key)
        self.wait_windows("the message box to close", lambda ws: all(w.size != ALERT_SIZE for w in ws), 60.0)

    def open_module(self, module: Module, answer_stage=False):
        """Ctrl+<letter> in the main window; the module window alone on the screen."""
        self.x.key(module.ctrl, ctrl=True)
        if answer_stage:
            self.answer_alert()
        w = self.only_window(MAIN_SIZE, f"the {module.what} window", not_id=self.main, timeout=90.0)
        wait_until(f"the {module.what} window to have the focus", lambda: self.x.focused() == w.wid, 30.0)
        return w

    # ---- the typing box

    def typing_box_changes(self, window, module: Module, action, what, timeout=30.0):
        """Runs `action` and waits until the typing box shows new text (more than the caret's blink)."""
        before = self.steady_picture(window, module.typing_box, f"the {module.what} window's typing box")
        action()

        try:
            # Wider than the caret, whose blinking is no change.
            return wait_until(what, lambda: self.changed(window, module.typing_box, before, 4), timeout)
        except AssertionError:
            self.shot("typing-box-unchanged", window)
            raise

    def type_into_box(self, window, module: Module, text):
        """Types `text`, checking that its first key lands in the typing box; the rest goes on after a second
        and a half, so that a whole lesson never counts as typed within the same second."""
        self.typing_box_changes(window, module, lambda: self.x.type(text[0]),
                                f"{text[0]!r} to show in the {module.what} window's typing box")
        time.sleep(1.5)
        self.x.type(text[1:], pause=0.1)

    def close_module(self, window, module: Module, how):
        """Closes a module window by `how` ("F11", "picture", "title X") and waits for the main window."""
        if how == "F11":
            self.x.key("F11")
        elif how == "picture":
            px, py = rect_centre(module.pictures(module.close_picture))
            self.x.click(window.x + px, window.y + py)
        elif how == "title X":
            bx, by = close_button(window.width)
            self.x.click(window.x + bx, window.y + by)
        else:
            raise ValueError(how)
        # The module window goes and the main window comes back: alone on the screen again.
        main = self.only_window(MAIN_SIZE, "the main window again after closing the " + module.what + " window",
                                not_id=window.wid)
        self.main = main.wid
        return main


class Dialog:
    """A window a module window opens over itself, how it is known on the screen and how the learner
    closes it without changing anything."""

    def __init__(self, kind, size=None, title_start=None, close_at=None, close_key=None, close_name=""):
        self.kind, self.size, self.title_start = kind, size, title_start
        self.close_at, self.close_key, self.close_name = close_at, close_key, close_name

    def matches(self, w):
        if self.size and w.size != self.size:
            return False
        return not self.title_start or w.title.startswith(self.title_start)


DIALOGS = {d.kind: d for d in [
    Dialog("options", size=(515, 374), close_at=(352, 332), close_name="Cancel"),
    Dialog("progress", size=(900, 600), close_at=(859, 63), close_name="its Close picture"),
    Dialog("input", size=(498, 302), close_at=(338, 266), close_name="Cancel"),
    Dialog("file", title_start="Open", close_key="Escape", close_name="Escape"),
    Dialog("about", size=(514, 375), close_at=(256, 335), close_name="OK"),
]}


def _others(learner, wid):
    return [w for w in learner.windows() if w.wid != wid]


def open_dialog(learner, window, kind, action, what):
    """Runs `action` over the module `window` and checks that exactly one window of `kind` opens over it
    (and no second one follows while it is up); returns it."""
    d = DIALOGS[kind]
    action()
    found = learner.wait_windows(f"{what} to open the {kind} window",
                                 lambda ws: [w for w in ws if w.wid != window.wid], 60.0)
    others = [w for w in found if w.wid != window.wid]
    assert len(others) == 1 and d.matches(others[0]), \
        f"{what}: expected one {kind} window over the module window, found {others}"
    dialog = others[0]
    wait_until(f"the {kind} window to have the focus", lambda: learner.x.focused() == dialog.wid, 30.0)
    stays(f"{what}: one {kind} window", lambda: [w.wid for w in _others(learner, window.wid)] == [dialog.wid], 0.5)
    return dialog


def close_dialog(learner, window, dialog, kind, what):
    """Closes the `kind` window by its own Cancel (or Close, or Escape) and checks that the module window is
    left alone on the screen, with the focus, and stays so: no second window comes after the first."""
    d = DIALOGS[kind]
    if d.close_key:
        learner.x.key(d.close_key)
    else:
        learner.x.click(dialog.x + d.close_at[0], dialog.y + d.close_at[1])
    learner.wait_windows(f"the {kind} window to close ({d.close_name})",
                         lambda ws: dialog.wid not in [w.wid for w in ws], 60.0)

    def alone():
        others = _others(learner, window.wid)
        if others:
            learner.shot(f"{kind}-after-close")
            raise AssertionError(f"after {what} and {d.close_name}: another window came over the module window: "
                                 f"{others} (a second {kind} window?)")
        return True

    wait_until("the module window to be shown", lambda: learner.window(window.wid) is not None, 60.0)
    stays("the module window alone", alone, 1.0)
    wait_until("the module window to have the focus again", lambda: learner.x.focused() == window.wid, 30.0)
