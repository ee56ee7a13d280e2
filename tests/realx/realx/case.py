"""Running one real-X test: its arguments, its desktop and program folders, and what it leaves behind when
it fails (a picture of the screen, the program's output) so that the failure can be seen."""
import argparse
import os
import sys
import time
import traceback

from .program import Learner, Program
from .xserver import XFailure, XServer


def arguments(extra=None):
    p = argparse.ArgumentParser()
    p.add_argument("app", help="the built program folder (build/app)")
    p.add_argument("out", help="where pictures and logs of this test go")
    if extra:
        extra(p)
    return p.parse_args()


class Session:
    """One program run on one desktop: `with Session(args, "label") as (x, learner, program):`."""

    def __init__(self, args, label, screen=None):
        """`screen`: the desktop's size (width, height) when not the usual one."""
        self.args, self.label, self.screen = args, label, screen

    def __enter__(self):
        os.makedirs(self.args.out, exist_ok=True)
        self.program = Program(self.args.app, self.args.out, self.label)
        try:
            self.x = XServer(self.program.root, *(self.screen or ())).__enter__()
        except BaseException:
            self.program.cleanup()
            raise
        self.learner = Learner(self.x, self.program, self.args.out)
        return self.x, self.learner, self.program

    def __exit__(self, kind, value, tb):
        try:
            if kind is not None and self.x.d is not None:
                path = os.path.join(self.args.out, f"{self.label}-failure.png")
                try:
                    self.x.screenshot(path)
                    print(f"screen at the failure: {path}", file=sys.stderr)
                    print(f"windows at the failure: {self.learner.windows()}", file=sys.stderr)
                except Exception as e:
                    print(f"no picture of the failure: {e}", file=sys.stderr)
        finally:
            self.x.__exit__(None, None, None)
            self.program.cleanup()
        return False


def main(cases):
    """Runs `cases` (name -> function of the parsed arguments) in order; each runs even when one before it
    failed. The exit status is 1 when any failed."""
    started = time.monotonic()
    failed = []
    args = arguments(lambda p: p.add_argument("cases", nargs="*", help="only these cases"))
    # The pictures and logs of an earlier run go: what is left is this run's.
    if os.path.isdir(args.out):
        for f in os.listdir(args.out):
            if f.endswith((".png", ".log")):
                os.remove(os.path.join(args.out, f))
    unknown = set(args.cases) - {name for name, _ in cases}
    if unknown:
        print(f"FAIL: no such case: {', '.join(sorted(unknown))}")
        return 1
    for name, fn in cases:
        if args.cases and name not in args.cases:
            continue
        t = time.monotonic()
        try:
            fn(args)
            print(f"PASS {name} ({time.monotonic() - t:.1f} s)")
        except XFailure as e:
            print(f"FAIL {name}: the desktop could not be set up: {e}")
            failed.append(name)
        except Exception as e:
            print(f"FAIL {name} ({time.monotonic() - t:.1f} s): {e}")
            traceback.print_exc()
            failed.append(name)
        sys.stdout.flush()
    print(f"{len(failed)} failed; {time.monotonic() - started:.1f} s in all")
    return 1 if failed else 0
