#!/usr/bin/python3
"""Takes the README's screenshots (docs/*.png) from the running program on a real X server, each window at its
natural size, by real key presses and clicks.

    tools/screenshots.py <build/app> <docs folder>

Runs the program from a copy of the program folder under Xvfb and openbox (the real-X test suite's desktop,
tests/realx/realx) with one user, "Ann", who has a score history, and visits the start-up, main and About
windows, each module window with a little typed, the options window's four pages (one picture, two by two)
and the progress window.
Needs /usr/bin/python3 with python3-xlib."""
import argparse, os, sys, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "realx"))
from realx.program import Learner, Program  # noqa: E402
from realx.xserver import Picture, XServer, wait_until  # noqa: E402

# Ann: at page 7 of the basic lessons (the first practice line), Invaders chosen as her game.
ANN = b"Ann,0,0,6,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,1,0,0,0,1\r\n"
SCORES = (b"A-72,80,85,78,90,93,88,95,97\r\nS-12,15,14,18,21,19,24,26,28\r\n"
          b"E-a,e,e,e,k,l,o,p,q,s,s,shift,shift, \r\n")
BOX = (500, 300)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("app")
    ap.add_argument("docs")
    args = ap.parse_args()
    docs = os.path.abspath(args.docs)

    def windows(test):
        return [w for w in learner.windows() if test(w)]

    def wait(what, test):
        """The newest window on the screen for which test(window) holds, once there is one."""
        return learner.wait_windows(what, lambda ws: any(test(w) for w in ws), 60.0) and windows(test)[-1]

    def gone(w):
        wait_until("a window to close", lambda: learner.window(w.wid) is None, 30.0)

    def save(w, name):
        x.grab_window(w).save_png(os.path.join(docs, name + ".png"))

    def answer():
        """Answers a stage question with "OK", when one is open."""
        time.sleep(1.0)
        for w in windows(lambda w: w.size == BOX):
            x.key("space")
            gone(w)

    def close(size, button, *keep):
        """Closes the windows of `size` but those in `keep` by their button at `button` (once more should the
        key that opened one open it again)."""
        for _ in range(3):
            found = windows(lambda o: o.size == size and o.wid not in [k.wid for k in keep])
            if not found:
                return
            x.click(found[-1].x + button[0], found[-1].y + button[1])
            gone(found[-1])
            time.sleep(1.0)

    def module(main, keyname, name, typed="", box=None, settle=1.0):
        x.key(keyname, ctrl=True)
        answer()
        w = wait(name, lambda w: w.size == (900, 600) and w.wid != main.wid)
        time.sleep(settle)
        print("open", name, flush=True)
        if box:
            x.click(w.x + box[0], w.y + box[1])
        if typed:
            x.type(typed)
            time.sleep(0.5)
        return w

    def back(w):
        x.key("F11")
        gone(w)
        time.sleep(0.5)

    def shots():
        splash = wait("start-up", lambda w: w.size == (450, 296))
        time.sleep(0.5)
        save(splash, "splash")
        main = wait("main", lambda w: w.size == (900, 600))
        gone(splash)
        time.sleep(0.8)
        save(main, "main")

        x.click(main.x + 796, main.y + 70)              # About
        about = wait("About", lambda w: w.size == (514, 375))
        time.sleep(0.8)
        save(about, "about")
        x.click(about.x + 256, about.y + 335)           # "OK"
        gone(about)

        x.click(main.x + 200, main.y + 90)              # the user box
        x.type("Ann")
        w = module(main, "l", "basic lessons", "a s d g")
        save(w, "basic")
        back(w)

        w = module(main, "p", "practice", "asdf jkl; asdx")
        save(w, "practice")
        x.key("F2")
        options = wait("options", lambda w: w.size == (515, 374))
        time.sleep(0.5)
        pages = []
        for i, left in enumerate((120, 1680, 3120, 4680)):
            x.click(options.x + left // 15 + 40, options.y + 61)   # the tab
            time.sleep(0.5)
            pages.append(x.grab_window(options))
        close((515, 374), (352, 332), main, w)          # "Cancel"
        width, height = options.size
        row = width * 4
        grid = bytearray(row * 2 * height * 2)
        for i, page in enumerate(pages):
            left, top = (i % 2) * row, (i // 2) * height
            for r in range(height):
                at = (top + r) * row * 2 + left
                grid[at:at + row] = page.data[r * row:(r + 1) * row]
        Picture(0, 0, width * 2, height * 2, bytes(grid)).save_png(os.path.join(docs, "options.png"))

        x.click(w.x + 448, w.y + 265)                   # the typing box, the focus back
        x.key("F3")
        progress = wait("progress", lambda p: p.size == (900, 600) and p.wid not in (main.wid, w.wid))
        time.sleep(1.5)
        save(progress, "progress")
        close((900, 600), (859, 58), main, w)           # Close
        x.click(w.x + 448, w.y + 265)
        back(w)

        for key, name, typed in (("t", "tests", "The early bird catches teh"), ("n", "numeric", ""), ("k", "kids", "")):
            w = module(main, key, name, typed)
            if name == "numeric":
                for k in ("Num_Lock", "KP_4", "KP_Add", "KP_5", "KP_Add", "KP_7"):
                    x.key(k)
            save(w, name)
            back(w)

        w = module(main, "g", "games")
        x.click(w.x + 75, w.y + 328)                    # Start
        time.sleep(4.0)
        x.click(w.x + 440, w.y + 550)                   # the typing box
        x.type("ca")
        time.sleep(0.3)
        save(w, "games")

    program = Program(args.app, "", "screenshots", known_lessons=False)
    program.out_dir = program.root                      # the program's output goes with its folder
    try:
        with open(program.path("user.bxt"), "wb") as f:
            f.write(ANN)
        with open(program.path("uscore", "Ann.bxt"), "wb") as f:
            f.write(SCORES)
        with XServer(program.root) as x:
            learner = Learner(x, program, program.root)
            program.start(x)
            shots()
    finally:
        program.cleanup()
    print("OK")


if __name__ == "__main__":
    main()
