#!/usr/bin/python3
"""Two copies of the program on one program folder, under a real window manager:

  test_onecopy.py <build/app> <out folder> [case ...]

- two_copies: two starts at once (a double click): one copy shows its start-up and main windows, the other
  ends within seconds with status 0, no window of its own ever shown; in the running copy "alpha" opens the
  kids window, which is then minimised; a third start ends the same way, writes nothing, and brings that
  window back, normal, on top and active; "beta" made next in the running
  copy: the user file holds alpha and beta; after the exit question the lock file is gone;
- killed_copy: a copy killed (SIGKILL) leaves its lock file behind; the next start on the folder shows its
  start-up and main windows as usual and takes the lock over; its exit removes it."""
import os
import subprocess
import sys
import time

from realx import case
from realx.program import ALERT_SIZE, MAIN_SIZE, MODULES, NEW_USER
from realx.xserver import wait_until
from Xlib import Xatom

LOCK = ".QueltsVedevuVaroz.vvlock"
MINIMISE = (835, 16)   # the title strip's "_" button
KIDS = MODULES["frmbabyletters"]


def spawn(x, program, name):
    return x.spawn([program.path("QueltsVedevuVaroz")], cwd=program.folder,
                   log=os.path.join(program.out_dir, f"{program.label}-{name}.log"))


def owner(x, wid):
    """The process that made a window (_NET_WM_PID), or None."""
    try:
        prop = x.d.create_resource_object("window", wid).get_full_property(x.d.intern_atom("_NET_WM_PID"),
                                                                           Xatom.CARDINAL)
    except Exception:
        return None
    return prop.value[0] if prop and len(prop.value) else None


def windows_by_process(x, learner):
    """Process id -> the windows on the screen it made (managed windows and popups)."""
    found = {}
    for w in learner.windows() + x.popups():
        found.setdefault(owner(x, w.wid), []).append(w)
    return found


def later_start_ends(x, learner, starts, what, timeout=20.0):
    """Waits until all but one of `starts` (processes started on the folder) have ended, each with status 0
    and without a window of its own ever on the screen; returns the one left running and how long the others
    took."""
    began = time.monotonic()
    seen = {}
    while sum(p.poll() is None for p in starts) > 1:
        for pid, ws in windows_by_process(x, learner).items():
            seen.setdefault(pid, ws)
        if time.monotonic() - began > timeout:
            learner.shot("two-copies")
            raise AssertionError(f"{what}: no copy ended within {timeout:.0f} s; windows by process: {seen}")
        time.sleep(0.05)
    took = time.monotonic() - began
    ended = [p for p in starts if p.poll() is not None]
    running = [p for p in starts if p.poll() is None]
    for p in ended:
        assert p.returncode == 0, f"{what}: the second start ended with status {p.returncode}"
        assert p.pid not in seen, f"{what}: the second start showed windows of its own: {seen[p.pid]}"
    assert len(running) == 1, f"{what}: no copy left running"
    print(f"ok  {what}: the second start ended in {took:.1f} s, status 0, no window")
    return running[0]


def main_window_of(x, learner):
    main = learner.only_window(MAIN_SIZE, "the main window", timeout=90.0)
    learner.main = main.wid
    wait_until("the main window to have the focus", lambda: x.focused() == main.wid, 30.0)
    return main


def exit_program(x, learner, proc, program):
    """Ctrl+E, "OK": the program ends with status 0 and its lock file goes with it."""
    x.key("e", ctrl=True)
    learner.wait_windows("the exit question", lambda ws: any(w.size == ALERT_SIZE for w in ws))
    box = [w for w in learner.windows() if w.size == ALERT_SIZE][0]
    wait_until("the exit question to have the focus", lambda: x.focused() == box.wid, 30.0)
    x.key("space")
    try:
        status = proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        raise AssertionError("the program still runs a minute after the exit question was answered") from None
    assert status == 0, f"the program ended with status {status}"
    assert not os.path.exists(program.path(LOCK)), "the lock file is left after the program ended"


def new_user_in_kids_window(x, learner, name):
    x.key("F4")
    x.type(name)
    return learner.open_module(KIDS)


def two_copies(args):
    with case.Session(args, "two-copies") as (x, learner, program):
        first, second = spawn(x, program, "first"), spawn(x, program, "second")
        running = later_start_ends(x, learner, [first, second], "two starts at once")
        program.proc = running
        main_window_of(x, learner)
        with open(program.path(LOCK), "rb") as f:
            assert f.readline().strip() == str(running.pid).encode(), "the lock file is not the running copy's"

        kids = new_user_in_kids_window(x, learner, "alpha")
        x.click(kids.x + MINIMISE[0], kids.y + MINIMISE[1])
        wait_until("the kids window to be minimised",
                   lambda: x.wm_state(kids.wid) == "Iconic" and learner.window(kids.wid) is None, 30.0)
        learner.shot("kids-minimised")
        users = program.read("user.bxt")
        third = spawn(x, program, "third")
        later_start_ends(x, learner, [running, third], "a start while the kids window is minimised")
        assert program.read("user.bxt") == users, "the second start wrote the user file"

        def back():
            w = learner.window(kids.wid)
            return w if w and x.wm_state(kids.wid) == "Normal" and x.focused() == kids.wid else None

        try:
            kids = wait_until("the kids window back, normal and active", back, 30.0)
        except AssertionError as e:
            learner.shot("kids-not-back")
            raise AssertionError(f"{e}; WM_STATE {x.wm_state(kids.wid)}, active {x.focused():#x}, "
                                 f"windows {learner.windows()}") from None
        assert x.stacking()[-1] == kids.wid, f"the kids window is not on top: {x.stacking()}"
        learner.shot("kids-back", kids)

        learner.close_module(kids, KIDS, "F11")
        learner.close_module(new_user_in_kids_window(x, learner, "beta"), KIDS, "F11")
        got = [u["username"] for u in program.users()]
        assert got == ["alpha", "beta"], f"users in the file: {got}"
        assert program.read("user.bxt") == "".join(
            ",".join([n] + NEW_USER) + "\r\n" for n in ("alpha", "beta")).encode("cp1252")
        exit_program(x, learner, running, program)


def killed_copy(args):
    with case.Session(args, "killed-copy") as (x, learner, program):
        learner.start()
        killed = program.proc
        killed.kill()
        killed.wait(timeout=30)
        assert os.path.exists(program.path(LOCK)), "a killed copy left no lock file (was one taken?)"
        learner.start(splash=True)
        with open(program.path(LOCK), "rb") as f:
            assert f.readline().strip() == str(program.proc.pid).encode(), "the lock was not taken over"
        print("ok  the start after a kill shows its windows and holds the lock")
        exit_program(x, learner, program.proc, program)


if __name__ == "__main__":
    sys.exit(case.main([("two_copies", two_copies), ("killed_copy", killed_copy)]))
