#!/usr/bin/python3
"""A long text file in the tests window, typed by real keys:

  test_long_text.py <build/app> <out folder>

A 200,000-byte text file is opened through F6 and the real file dialog (its path typed into the dialog's
file name field). The lesson box shows the start of it; the learner types a few screenfuls of it, every key
right, which is far enough for the typing box to hold only a part of the text and to move that part on
several times. Throughout, the window stays up with its title, every stretch typed shows in the typing
box, and the typing box shows the lesson's lines as the lesson box beside it does, line for line and at the
same heights: looked at every few words while the typing box has no scroll bar yet (its lines wrap beside
the bar it does not have, no text where it will stand), and every few lines after. After it the typing box is full, its text down to the caret's line at the box's bottom, where it was
before the box began to hold a part of the text; more keys still show there; the lesson box highlights the
next character in the selection colour where the typing box's caret stands; F11 gives the main window back, the user file holding the one user."""
import os
import random
import sys
import time

from realx import case
from realx.program import MODULES, PAPER, open_dialog
from realx.xserver import wait_until

from test_basic_highlight import wait_highlight_on_caret

WORDS = ("the quick brown fox jumps over a lazy dog pack my box with five dozen liquor jugs sphinx of black "
         "quartz judge vow how vexingly daft zebras jump waltz nymph for quick jigs vex bud grumpy wizards make "
         "toxic brew evil queen and jack").split()
FILE_BYTES = 200_000
TYPED = 1500        # about the characters typed: past two screenfuls of the typing box, then its window moves on
STRETCH = 150       # characters typed between two looks at the screen
SHORT = 25          # the same while the typing box has no scroll bar yet: its every line is compared
RATE = 0.01         # seconds between two keys


def text_lines():
    """Lines of words drawn at random (always the same), about 55 characters each, CR LF after each,
    FILE_BYTES in all (the last line cut short). A line ends in a blank: the lesson puts a file's lines one
    after the other, with nothing between. The second line is of one-letter words: a box breaks it at its
    wrap width to within a letter, so that two boxes wrapping at widths a scroll bar apart break it apart."""
    pick = random.Random(1)
    lines, size = [], 0
    while size < FILE_BYTES:
        words = []
        while len(" ".join(words)) < 50:
            words.append(pick.choice(WORDS))
        line = "a i " * 40 if len(lines) == 1 else " ".join(words) + " "
        lines.append(line)
        size += len(line) + 2
    lines[-1] = lines[-1][:len(lines[-1]) - (size - FILE_BYTES)]
    return lines


def ink_rows(picture, margin=6):
    """The rows of a box's picture (its border left out) that hold text ink: dark pixels."""
    rows = []
    for y in range(margin, picture.height - margin):
        row = picture.crop(margin, y, picture.width - 2 * margin, 1)
        if sum(1 for r, g, b in row.pixels() if r < 110 and g < 110 and b < 110) >= 2:
            rows.append(y)
    return rows


def text_lines_shown(picture):
    """The lines of text in a box's picture, as (top, bottom) row ranges of ink."""
    bands = []
    for y in ink_rows(picture):
        if bands and y <= bands[-1][1] + 6:
            bands[-1][1] = y
        else:
            bands.append([y, y])
    return [tuple(b) for b in bands]


def highlight_box(picture, margin=6):
    """The box (left, top, right, bottom) around the highlight's pixels in the lesson box, or None."""
    xs, ys = [], []
    for y in range(margin, picture.height - margin):
        for x in range(margin, picture.width - 24):
            r, g, b = picture.pixel(x, y)
            if max(r, g, b) - min(r, g, b) > 80:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def stretch_end(lesson, start, length):
    """Where a stretch of about `length` keys from `start` ends: after a blank, the caret before a word's first
    character, where both boxes have broken their lines alike (a word typed in part still fits the line it
    will leave once it is whole)."""
    end = lesson.find(" ", start + length - 1)
    return len(lesson) if end < 0 else end + 1


# Where a box's vertical scroll bar stands, from its right edge: its columns inside the box's border.
BAR = (20, 6)


def scroll_bar_shown(picture):
    """Whether a box's picture shows its vertical scroll bar: the column through its middle is not the paper
    that lies there without one."""
    x = picture.width - sum(BAR) // 2
    column = [picture.pixel(x, y) for y in range(12, picture.height - 12)]
    return sum(1 for c in column if c != PAPER) > len(column) // 2


def ink_beside(picture):
    """The first point of text ink in a box's picture where its scroll bar stands when it has one."""
    for y in range(6, picture.height - 6):
        for x in range(picture.width - BAR[0], picture.width - BAR[1]):
            r, g, b = picture.pixel(x, y)
            if r < 110 and g < 110 and b < 110:
                return (x, y)
    return None


def differing(a, b, left, top, right, bottom):
    """How many pixels differ between two pictures of a box size in the rows and columns given."""
    return sum(1 for y in range(top, bottom) for x in range(left, right) if a.pixel(x, y) != b.pixel(x, y))


def typing_matches_lesson(lesson, typing):
    """Where the typing box, every key typed right, differs from the lesson box beside it (both boxes are as
    wide and as high, and both keep the caret's line at their bottom): in the lines above the caret's, and
    in the caret's line up to the highlighted next character. None when they match; "" when the highlight
    starts a line of its own (the typing box's caret still ends the line before)."""
    h = highlight_box(lesson)
    if h is None:
        return "no highlight in the lesson box"
    left, top, right, bottom = h
    if left < 20:
        return ""
    # Both boxes' text area: inside the rounded border, left of the scroll bar, from the text's first column
    # on (the faint edge some letters throw one column further left is not drawn alike in the two).
    x0, x1, y0 = 10, lesson.width - 26, 4
    above = differing(lesson, typing, x0, y0, x1, top - 2)
    line = differing(lesson, typing, x0, top, left - 2, bottom + 1)
    if above or line:
        return f"{above} pixels differ above the caret's line, {line} in the caret's line before the caret"
    return None


def run(args):
    module = MODULES["frmadvanced"]
    with case.Session(args, "long-text") as (x, learner, program):
        lines = text_lines()
        path = program.path("long.txt")
        with open(path, "wb") as f:
            f.write("".join(l + "\r\n" for l in lines).encode("cp1252"))
        assert os.path.getsize(path) == FILE_BYTES
        lesson = "".join(lines)   # the lines of a text file follow one another in the lesson

        learner.start()
        x.type("Ann")
        window = learner.open_module(module, answer_stage=module.asks_stage)
        title = window.title
        learner.paper_shown(window, module.lesson_box, "the tests window's lesson box to show")
        sentence = learner.steady_picture(window, module.lesson_box, "the sentence test's lesson box")

        def alive(when):
            assert program.proc.poll() is None, f"{when}: the program ended (exit status {program.proc.returncode})"
            now = learner.window(window.wid)
            assert now is not None, f"{when}: the tests window is gone; windows: {learner.windows()}"
            assert now.title == title, f"{when}: the tests window's title is {now.title!r}, not {title!r}"

        # F6, the path typed into the file dialog's name field, Return.
        dialog = open_dialog(learner, window, "file", lambda: x.key("F6"), "F6")
        x.type(path, pause=0.03)
        learner.shot("file-dialog")
        x.key("Return")
        try:
            learner.wait_windows("the file dialog to close on Return", lambda ws: dialog.wid not in [w.wid for w in ws], 5.0)
        except AssertionError:
            x.key("Return")   # the first Return took the name field's completion
            learner.wait_windows("the file dialog to close", lambda ws: dialog.wid not in [w.wid for w in ws], 30.0)
        wait_until("the tests window to have the focus again", lambda: x.focused() == window.wid, 30.0)
        wait_until("the lesson box to show the file's text",
                   lambda: learner.changed(window, module.lesson_box, sentence, 40), 30.0)
        opened = learner.steady_picture(window, module.lesson_box, "the lesson box with the file's text")
        assert text_lines_shown(opened), "the lesson box shows no text after the file was opened"
        learner.shot("file-opened", window)
        alive("after opening the file")

        # The text typed a stretch at a time; every stretch shows in the typing box, which shows what the
        # lesson box shows.
        learner.typing_box_changes(window, module, lambda: x.type(lesson[0]), "the first key to show in the typing box")
        typed, full, faults = 1, None, []
        compared = {False: 0, True: 0}   # comparisons without and with the typing box's scroll bar
        bar = False
        started = time.monotonic()
        while typed < TYPED:
            before = learner.box_picture(window, module.typing_box)
            stretch = lesson[typed:stretch_end(lesson, typed, STRETCH if bar else SHORT)]
            x.type(stretch, pause=RATE)
            typed += len(stretch)
            alive(f"after {typed} keys")
            now = learner.steady_picture(window, module.typing_box, f"the typing box after {typed} keys", 15.0)
            assert now.differs(before), f"the typing box did not change while keys {typed - len(stretch) + 1}-{typed} were typed"
            shown = text_lines_shown(now)
            bar = scroll_bar_shown(now)
            if full is None and bar:
                # More than a screenful typed (the box shows its scroll bar), not yet far enough for the box
                # to hold a part of the text: how a full box looks.
                full = shown
                learner.shot(f"typed-{typed}", window)
            fault = typing_matches_lesson(learner.box_picture(window, module.lesson_box), now)
            if not bar and ink_beside(now):
                # Its lines wrap beside the scroll bar it does not have yet.
                fault = f"text at {ink_beside(now)}, where the scroll bar will stand"
            print(f"{typed} keys: lines of text at {shown}; scroll bar {bar}; beside the lesson box: {fault!r}",
                  file=sys.stderr)
            if fault:
                faults.append(f"after {typed} keys: {fault}")
                learner.shot(f"typed-{typed}-unlike-lesson", window)
            elif fault is None:
                compared[bar] += 1
        print(f"{typed} keys typed in {time.monotonic() - started:.1f} s", file=sys.stderr)
        assert not faults, "the typing box does not show the lesson's lines as the lesson box does:\n" + "\n".join(faults)
        # Both before the typing box shows its scroll bar (it wraps beside the bar it does not have yet) and
        # after (the lesson going on in it a screenful at a time).
        assert compared[False] >= 4 and compared[True] >= TYPED // STRETCH // 2, \
            f"the two boxes were compared after only {compared[False]} stretches while the typing box had no " \
            f"scroll bar and {compared[True]} while it had one"
        after = learner.steady_picture(window, module.typing_box, "the typing box after the typing")
        learner.shot(f"typed-{typed}", window)
        shown = text_lines_shown(after)
        assert shown, f"after {typed} keys the typing box is blank"
        assert full, "the typing box was never full"
        assert len(shown) == len(full), \
            f"after {typed} keys the typing box shows {len(shown)} lines of text {shown}; a full box shows {len(full)} {full}"
        assert abs(shown[-1][1] - full[-1][1]) <= 3, \
            f"after {typed} keys the last line of text ends at row {shown[-1][1]}; in a full box it ends at {full[-1][1]}"
        assert abs(shown[0][0] - full[0][0]) <= 3, \
            f"after {typed} keys the first line of text starts at row {shown[0][0]}; in a full box at {full[0][0]}"

        # More keys still reach the typing box.
        learner.typing_box_changes(window, module, lambda: x.type(lesson[typed:typed + 5], pause=0.1),
                                   f"keys {typed + 1}-{typed + 5} to show in the typing box")
        typed += 5
        alive(f"after {typed} keys")

        # The lesson box highlights the next character, where the typing box's caret stands.
        try:
            wait_highlight_on_caret(learner, window, module, f"after {typed} keys")
        finally:
            learner.shot(f"typed-{typed}", window)

        learner.close_module(window, module, "F11")
        users = program.users()
        assert [u["username"] for u in users] == ["Ann"], f"after F11: user file {program.read('user.bxt')!r}"


if __name__ == "__main__":
    sys.exit(case.main([("long_text", run)]))
