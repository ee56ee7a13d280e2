#!/usr/bin/python3
"""The program started from the desktop session the learner has:

  test_session.py <build/app> <out folder> [case ...]

- wayland: in a Wayland session (XDG_SESSION_TYPE "wayland", WAYLAND_DISPLAY set) with X at hand (XWayland's
  DISPLAY) and no platform chosen (QT_QPA_PLATFORM unset), the program opens its windows through X, and says
  nothing on the terminal about a platform plugin it could not find;
- wm_kept_waiting: the window manager stopped from the program's start until the start-up window's three
  seconds are over, as a busy machine can keep it waiting: the start-up window is still the first window
  the program puts on the screen, and the main window follows it."""
import os
import sys

from realx import case


def wayland(args):
    with case.Session(args, "wayland") as (x, learner, program):
        session = x.env()
        session.pop("QT_QPA_PLATFORM", None)
        session.update(XDG_SESSION_TYPE="wayland", WAYLAND_DISPLAY="wayland-0")
        x.env = lambda: session
        learner.start(splash=True)
        with open(os.path.join(args.out, "wayland-program.log"), "rb") as f:
            said = f.read().decode("utf-8", "replace")
        assert "platform plugin" not in said, f"the program said on the terminal:\n{said}"
        print("ok  windows through X, nothing said about a platform plugin")


def wm_kept_waiting(args):
    with case.Session(args, "wm-kept-waiting") as (x, learner, program):
        x.pause_window_manager(4.0)
        learner.start(splash=True)
        print(f"ok  the start-up window first ({learner.splash}), then the main window")


if __name__ == "__main__":
    sys.exit(case.main([("wayland", wayland), ("wm_kept_waiting", wm_kept_waiting)]))
