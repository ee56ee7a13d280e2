#!/usr/bin/python3
"""A game played on the games window's real timers, under a real window manager:

  test_game.py <build/app> <out folder>

Start, the playfield comes alive (targets drawn and moving), the learner types the word a target carries
(every game word is "fun" in this program folder) until one is shot: the score shown changes. Then Stop
and the window's close option picture: the main window comes back."""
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
        score = learner.steady_picture(window, SCORE, "the score")
        click_picture(START)
        # The timers run: the field changes, and goes on changing.
        wait_until("the game to draw on the playfield", lambda: learner.changed(window, PLAYFIELD, field), 30.0)
        seen = learner.box_picture(window, PLAYFIELD)
        wait_until("the targets to move", lambda: learner.changed(window, PLAYFIELD, seen), 30.0)
        learner.shot("playing", window)
        started_score = learner.steady_picture(window, SCORE, "the score of the game begun")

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
        assert learner.changed(window, SCORE, score), "the score shows what it showed before the game"

        click_picture(STOP)
        learner.close_module(window, module, "picture")
        assert [u["username"] for u in program.users()] == ["Ann"], program.read("user.bxt")


if __name__ == "__main__":
    sys.exit(case.main([("game", run)]))
