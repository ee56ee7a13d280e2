#!/usr/bin/python3
"""A game played on the games window's real timers, under a real window manager:

  test_game.py <build/app> <out folder>

Start, the score shows 0 and the playfield comes alive (targets drawn and moving), the learner types the
word a target carries (every game word is "fun" in this program folder) until one is shot: the score shows
100. Then Stop and the window's close option picture: the main window comes back."""
import sys
import time

from realx import case
from realx.program import ALERT_SIZE, MODULES, rect_centre
from realx.xserver import wait_until

# The playfield above the typing panel, away from its left edge, where the tooltip of the Start picture
# under the pointer can reach.
PLAYFIELD = (200, 40, 547, 420)
SCORE = (776, 153, 105, 25)
START, STOP = 4, 6


def score_text(picture):
    """The score as it reads in its field: each glyph of the field's text (columns of strong ink between
    empty ones) read by its shape, from the rows of its middle half: "0" (a ring: two strokes there, one
    run across its top and bottom rows), "1" (one narrow stem there on a foot as wide as the glyph), "-" (a
    short dash) or "?" for any other."""
    inner = picture.crop(4, 3, picture.width - 8, picture.height - 7)   # inside the field's rounded border
    paper = inner.pixel(0, inner.height // 2)

    def ink(x, y):
        return sum(abs(a - b) for a, b in zip(inner.pixel(x, y), paper)) > 150

    columns = [any(ink(x, y) for y in range(inner.height)) for x in range(inner.width)]
    glyphs, x = [], 0
    while x < inner.width:
        if not columns[x]:
            x += 1
            continue
        left = x
        while x < inner.width and columns[x]:
            x += 1
        glyphs.append((left, x))
    text = ""
    for left, right in glyphs:
        runs = []   # per inked row: the runs of ink across the glyph, as (start, end)
        for y in range(inner.height):
            row, run = [], None
            for gx in range(left, right):
                if ink(gx, y) and run is None:
                    run = gx
                elif not ink(gx, y) and run is not None:
                    row.append((run, gx))
                    run = None
            if run is not None:
                row.append((run, right))
            if row:
                runs.append(row)
        middle = runs[len(runs) // 4:len(runs) - len(runs) // 4]
        if len(runs) <= 4:
            text += "-"
        elif middle and all(len(r) == 2 for r in middle) and len(runs[0]) == len(runs[-1]) == 1:
            text += "0"
        elif all(len(r) == 1 and r[0][1] - r[0][0] <= 3 for r in middle) and \
                runs[-1][0][1] - runs[-1][0][0] >= right - left - 1 >= 4:
            text += "1"
        else:
            text += "?"
    return text


def run(args):
    module = MODULES["frmgame"]
    with case.Session(args, "game") as (x, learner, program):
        learner.start()
        x.type("Ann")
        window = learner.open_module(module)
        learner.shot("games", window)

        def click_picture(i):
            px, py = rect_centre(module.pictures(i))
            x.click(window.x + px, window.y + py)

        field = learner.steady_picture(window, PLAYFIELD, "the playfield")
        click_picture(START)
        # The timers run: the field changes, and goes on changing.
        wait_until("the game to draw on the playfield", lambda: learner.changed(window, PLAYFIELD, field), 30.0)
        seen = learner.box_picture(window, PLAYFIELD)
        wait_until("the targets to move", lambda: learner.changed(window, PLAYFIELD, seen), 30.0)
        learner.shot("playing", window)
        started_score = learner.steady_picture(window, SCORE, "the score of the game begun")
        assert score_text(started_score) == "0", f"the game begun shows the score {score_text(started_score)!r}"

        # Shoot: the word typed; when no target could be hit yet, the box is emptied and the word typed again.
        # A target that got away ends the game with a question: "OK" plays on.
        deadline = time.monotonic() + 90.0
        hit = None
        while hit is None:
            assert time.monotonic() < deadline, "no target shot in 90 s of typing its word"
            if any(w.size == ALERT_SIZE for w in learner.windows()):
                learner.answer_alert()
                continue
            x.type("fun", pause=0.1)
            try:
                hit = wait_until("the score to change", lambda: learner.changed(window, SCORE, started_score), 1.5)
            except AssertionError:
                for _ in range(3):
                    x.key("BackSpace", pause=0.05)
        learner.shot("shot", window)
        shown = score_text(learner.steady_picture(window, SCORE, "the score after the shot"))
        assert shown == "100", f"one target shot and none got away: the score shows {shown!r}, not '100'"

        click_picture(STOP)
        learner.close_module(window, module, "picture")
        assert [u["username"] for u in program.users()] == ["Ann"], program.read("user.bxt")


if __name__ == "__main__":
    sys.exit(case.main([("game", run)]))
