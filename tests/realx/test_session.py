#!/usr/bin/python3
"""The program started from the desktop session the learner has:

  test_session.py <build/app> <out folder> [case ...]

- wayland: in a Wayland session (XDG_SESSION_TYPE "wayland", WAYLAND_DISPLAY set) with X at hand (XWayland's
  DISPLAY) and no platform chosen (QT_QPA_PLATFORM unset), the program opens its windows through X, and says
  nothing on the terminal about a platform plugin it could not find."""
import os
import sys

from realx import case
from realx.program import MAIN_SIZE, SPLASH_SIZE


def wayland(args):
    with case.Session(args, "wayland") as (x, learner, program):
        session = x.env()
        session.pop("QT_QPA_PLATFORM", None)
        session.update(XDG_SESSION_TYPE="wayland", WAYLAND_DISPLAY="wayland-0")
        x.env = lambda: session
        program.start(x)
        learner.only_window(SPLASH_SIZE, "the start-up window", timeout=90.0)
        learner.only_window(MAIN_SIZE, "the main window", timeout=90.0)
        with open(os.path.join(args.out, "wayland-program.log"), "rb") as f:
            said = f.read().decode("utf-8", "replace")
        assert "platform plugin" not in said, f"the program said on the terminal:\n{said}"
        print("ok  windows through X, nothing said about a platform plugin")


if __name__ == "__main__":
    sys.exit(case.main([("wayland", wayland)]))
