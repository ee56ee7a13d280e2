#!/usr/bin/python3
"""Takes the README's screenshots (docs/*.png) from the running program on a real X server, each window at its
natural size, by real key presses and clicks.

    tools/screenshots.py <build/app> <docs folder> [--display N]

Runs the program from a copy of the program folder under Xvfb and openbox (see tests/core/xvfb_windows.py)
with one user, "Ann", who has a score history, and visits the start-up, main and About windows, each module
window with a little typed, the options window's four pages (one picture, two by two) and the progress window.
Needs /usr/bin/python3 with python3-xlib."""
import argparse, os, sys, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "core"))
import xvfb_windows as xw  # noqa: E402

# Ann: at page 7 of the basic lessons (the first practice line), Invaders chosen as her game.
ANN = b"Ann,0,0,6,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,1,0,0,0,1\r\n"
SCORES = (b"A-72,80,85,78,90,93,88,95,97\r\nS-12,15,14,18,21,19,24,26,28\r\n"
          b"E-a,e,e,e,k,l,o,p,q,s,s,shift,shift, \r\n")
BOX = (500, 300)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("app")
    ap.add_argument("docs")
    ap.add_argument("--display", type=int)
    args = ap.parse_args()
    docs = os.path.abspath(args.docs)

    def answer(desk):
        """Answers a stage question with "OK", when one is open."""
        time.sleep(1.0)
        for w in desk.clients():
            if desk.viewable(w) and desk.geometry(w)[2:] == BOX:
                desk.key("space")
                desk.gone(w)

    def close(desk, size, button, *keep):
        """Closes the windows of `size` but those in `keep` by their button at `button` (once more should the
        key that opened one open it again)."""
        for _ in range(3):
            found = [o for o in desk.clients() if desk.viewable(o) and desk.geometry(o)[2:] == size
                     and o.id not in [k.id for k in keep]]
            if not found:
                return
            x, y = desk.geometry(found[-1])[:2]
            desk.click(x + button[0], y + button[1])
            desk.gone(found[-1])
            time.sleep(1.0)

    def module(desk, main, keyname, name, typed="", box=None, settle=1.0):
        desk.key(keyname, ctrl=True)
        answer(desk)
        w = desk.wait(name, lambda w, t, g: g[2:] == (900, 600) and w.id != main.id)
        time.sleep(settle)
        print("open", name, flush=True)
        if box:
            desk.click(desk.geometry(w)[0] + box[0], desk.geometry(w)[1] + box[1])
        if typed:
            desk.type(typed)
            time.sleep(0.5)
        return w

    def back(desk, w):
        desk.key("F11")
        desk.gone(w)
        time.sleep(0.5)

    def shots(desk, app):
        with open(os.path.join(app, "uscore", "Ann.bxt"), "wb") as f:
            f.write(SCORES)
        splash = desk.wait("start-up", lambda w, t, g: g[2:] == (450, 296))
        time.sleep(0.5)
        desk.save(splash, os.path.join(docs, "splash.png"))
        main = desk.wait("main", lambda w, t, g: g[2:] == (900, 600))
        desk.gone(splash)
        time.sleep(0.8)
        desk.save(main, os.path.join(docs, "main.png"))

        x, y = desk.geometry(main)[:2]
        desk.click(x + 796, y + 70)                     # About
        about = desk.wait("About", lambda w, t, g: g[2:] == (514, 375))
        time.sleep(0.8)
        desk.save(about, os.path.join(docs, "about.png"))
        ax, ay = desk.geometry(about)[:2]
        desk.click(ax + 256, ay + 335)                  # "OK"
        desk.gone(about)

        desk.click(x + 200, y + 90)                     # the user box
        desk.type("Ann")
        w = module(desk, main, "l", "basic lessons", "a s d g", box=(524, 401))
        desk.save(w, os.path.join(docs, "basic.png"))
        back(desk, w)

        w = module(desk, main, "p", "practice", "asdf jkl; asdx")
        desk.save(w, os.path.join(docs, "practice.png"))
        desk.key("F2")
        options = desk.wait("options", lambda w, t, g: g[2:] == (515, 374))
        time.sleep(0.5)
        ox, oy = desk.geometry(options)[:2]
        pages = []
        for i, left in enumerate((120, 1680, 3120, 4680)):
            desk.click(ox + left // 15 + 40, oy + 61)   # the tab
            time.sleep(0.5)
            pages.append(desk.rgb(options))
        close(desk, (515, 374), (352, 332), main, w)     # "Cancel"
        width, height = 515, 374
        grid = bytearray(width * 2 * height * 2 * 3)
        for i, page in enumerate(pages):
            left, top = (i % 2) * width, (i // 2) * height
            for r in range(height):
                at = ((top + r) * width * 2 + left) * 3
                grid[at:at + width * 3] = page[r * width * 3:(r + 1) * width * 3]
        xw.write_png(os.path.join(docs, "options.png"), width * 2, height * 2, grid)

        desk.click(desk.geometry(w)[0] + 448, desk.geometry(w)[1] + 265)   # the typing box, the focus back
        desk.key("F3")
        progress = desk.wait("progress", lambda p, t, g: g[2:] == (900, 600) and p.id not in (main.id, w.id))
        time.sleep(1.5)
        desk.save(progress, os.path.join(docs, "progress.png"))
        close(desk, (900, 600), (859, 58), main, w)      # Close
        desk.click(desk.geometry(w)[0] + 448, desk.geometry(w)[1] + 265)
        back(desk, w)

        for key, name, typed in (("t", "tests", "The early bird catches teh"), ("n", "numeric", ""), ("k", "kids", "")):
            w = module(desk, main, key, name, typed)
            if name == "numeric":
                for k in ("Num_Lock", "KP_4", "KP_Add", "KP_5", "KP_Add", "KP_7"):
                    desk.key(k)
            desk.save(w, os.path.join(docs, name + ".png"))
            back(desk, w)

        w = module(desk, main, "g", "games")
        gx, gy = desk.geometry(w)[:2]
        desk.click(gx + 75, gy + 328)                   # Start
        time.sleep(4.0)
        desk.click(gx + 440, gy + 550)                  # the typing box
        desk.type("ca")
        time.sleep(0.3)
        desk.save(w, os.path.join(docs, "games.png"))

    xw.run(args.app, ANN, args.display, shots)
    print("OK")


if __name__ == "__main__":
    main()
