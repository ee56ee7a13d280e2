#!/usr/bin/python3
"""Window titles and places on a real X server with a window manager, as the taskbar and the learner see them.

    tests/core/xvfb_windows.py <build/app> [--display N]

Starts Xvfb (1280 x 1024) and openbox, runs the program from a copy of the program folder, and checks for the
start-up, main, About, practice and options windows, the message box, the input box, the error box and the
help service's error box: the title the window manager shows (_NET_WM_NAME, WM_NAME) is exactly the window's own
text, and the start-up, main, About, practice and options windows and the input box open centred on the
screen's free area.
tools/screenshots.py takes the README's pictures with the same helpers.
Needs /usr/bin/python3 with python3-xlib. Exits non-zero, saying why, on the first difference."""
import argparse, os, shutil, struct, subprocess, sys, tempfile, time, zlib

from Xlib import X, XK, display as xdisplay
from Xlib.ext import xtest

APP_TITLE = "Quelt's Vedevu Varoz"
SCREEN = (1280, 1024)
RECORD = b",0,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1\r\n"


def fail(why):
    sys.exit("FAIL: " + why)


def start_x(number):
    """Xvfb and openbox on display `number` (or the first free one); returns the processes and the name."""
    if number is None:
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                                pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        got = b""
        deadline = time.time() + 30
        while not got.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(r, 16)
            if not chunk:
                break
            got += chunk
        os.close(r)
        if not got.strip():
            xvfb.kill()
            fail("Xvfb did not start")
        name = ":" + got.decode().strip()
    else:
        name = ":%d" % number
        xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                                stderr=subprocess.DEVNULL)
    d = None
    deadline = time.time() + 30
    while d is None and time.time() < deadline:
        try:
            d = xdisplay.Display(name)
        except Exception:
            time.sleep(0.2)
    if d is None:
        xvfb.kill()
        fail("no X display " + name)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=name),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
    deadline = time.time() + 30
    while d.screen().root.get_full_property(check, X.AnyPropertyType) is None:
        if time.time() > deadline:
            fail("openbox did not start")
        time.sleep(0.2)
    return xvfb, wm, name, d


class Desktop:
    def __init__(self, d):
        self.d = d
        self.root = d.screen().root
        self.atom = lambda n: d.intern_atom(n)

    def clients(self):
        p = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        return [self.d.create_resource_object("window", w) for w in (p.value if p else [])]

    def title(self, w):
        p = w.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
        return p.value.decode("utf-8") if p else None

    def wmname(self, w):
        p = w.get_full_property(self.atom("WM_NAME"), X.AnyPropertyType)
        if not p:
            return None
        return p.value.decode("utf-8" if p.property_type == self.atom("UTF8_STRING") else "latin-1")

    def geometry(self, w):
        g = w.get_geometry()
        t = self.root.translate_coords(w, 0, 0)
        return (t.x, t.y, g.width, g.height)

    def viewable(self, w):
        try:
            return w.get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def wait(self, what, test, limit=40):
        """The newest viewable client window for which test(window, title, geometry) holds."""
        deadline = time.time() + limit
        while time.time() < deadline:
            for w in reversed(self.clients()):
                try:
                    if self.viewable(w) and test(w, self.title(w), self.geometry(w)):
                        return w
                except Exception:
                    pass
            time.sleep(0.2)
        fail("no " + what + " window; open: " + repr([(self.title(w), self.geometry(w)) for w in self.clients()]))

    def gone(self, w, limit=20):
        deadline = time.time() + limit
        while time.time() < deadline:
            if not self.viewable(w):
                return
            time.sleep(0.2)
        fail("a window stayed open")

    def key(self, name, ctrl=False):
        mods = [self.d.keysym_to_keycode(XK.string_to_keysym("Control_L"))] if ctrl else []
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        for m in mods:
            xtest.fake_input(self.d, X.KeyPress, m)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        for m in reversed(mods):
            xtest.fake_input(self.d, X.KeyRelease, m)
        self.d.sync()
        time.sleep(0.15)

    NAMES = {" ": "space", ";": "semicolon", ",": "comma", ".": "period", "'": "apostrophe", "/": "slash",
             "-": "minus"}

    def type(self, text):
        for c in text:
            shift = c.isupper()
            code = self.d.keysym_to_keycode(XK.string_to_keysym(self.NAMES.get(c, c.lower())))
            shiftcode = self.d.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
            if shift:
                xtest.fake_input(self.d, X.KeyPress, shiftcode)
            xtest.fake_input(self.d, X.KeyPress, code)
            xtest.fake_input(self.d, X.KeyRelease, code)
            if shift:
                xtest.fake_input(self.d, X.KeyRelease, shiftcode)
            self.d.sync()
            time.sleep(0.08)

    def click(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()
        time.sleep(0.3)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()
        time.sleep(0.3)

    def workarea(self):
        p = self.root.get_full_property(self.atom("_NET_WORKAREA"), X.AnyPropertyType)
        return tuple(p.value[:4]) if p else (0, 0) + SCREEN

    def rgb(self, w):
        """The window's pixels as it shows on the screen, red, green, blue, row by row."""
        x, y, width, height = self.geometry(w)
        raw = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data   # B, G, R, unused
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return rgb

    def save(self, w, path):
        width, height = self.geometry(w)[2:]
        write_png(path, width, height, self.rgb(w))


def write_png(path, width, height, rgb):
    rows = b"".join(b"\0" + bytes(rgb[r * width * 3:(r + 1) * width * 3]) for r in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def expect_window(desk, what, w, title, size=None, centred=False):
    shown, legacy = desk.title(w), desk.wmname(w)
    if shown != title or legacy != title:
        fail("%s: _NET_WM_NAME %r, WM_NAME %r, expected %r" % (what, shown, legacy, title))
    x, y, width, height = desk.geometry(w)
    if size and (width, height) != size:
        fail("%s: %dx%d, expected %dx%d" % (what, width, height) + size)
    if centred:
        ax, ay, aw, ah = desk.workarea()
        want = (ax + (aw - width) // 2, ay + (ah - height) // 2)
        if (x, y) != want:
            fail("%s at %d,%d, expected %d,%d (centred on %dx%d+%d+%d)" % ((what, x, y) + want + (aw, ah, ax, ay)))
    print("ok %-18s %r at %d,%d %dx%d" % (what, title, x, y, width, height))


def run(app_src, userfile, number, body):
    folder = tempfile.mkdtemp(prefix="vv-xwin-")
    app = os.path.join(folder, "app")
    shutil.copytree(app_src, app)
    with open(os.path.join(app, "user.bxt"), "wb") as f:
        f.write(userfile)
    shutil.rmtree(os.path.join(app, "uscore"), ignore_errors=True)
    os.makedirs(os.path.join(app, "uscore"))
    open(os.path.join(app, "uscore", "Ann.bxt"), "wb").close()
    xvfb, wm, name, d = start_x(number)
    proc = subprocess.Popen([os.path.join(app, "QueltsVedevuVaroz")],
                            env=dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb"))
    try:
        body(Desktop(d), app)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
        wm.terminate()
        xvfb.terminate()
        wm.wait(timeout=10)
        xvfb.wait(timeout=10)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("app")
    ap.add_argument("--display", type=int)
    args = ap.parse_args()

    def windows(desk, app):
        splash = desk.wait("start-up", lambda w, t, g: g[2:] == (450, 296))
        expect_window(desk, "start-up", splash, APP_TITLE, (450, 296), centred=True)
        main = desk.wait("main", lambda w, t, g: g[2:] == (900, 600))
        desk.gone(splash)
        time.sleep(0.5)
        expect_window(desk, "main", main, APP_TITLE, (900, 600), centred=True)

        x, y = desk.geometry(main)[:2]
        desk.click(x + 796, y + 70)                     # About
        about = desk.wait("About", lambda w, t, g: g[2:] == (514, 375))
        expect_window(desk, "About", about, "About Quelt's VedevuVaroz", (514, 375), centred=True)
        ax, ay = desk.geometry(about)[:2]
        desk.click(ax + 256, ay + 335)                  # "OK"
        desk.gone(about)

        os.remove(os.path.join(app, "help", "RodidiRuro.chm"))
        desk.key("F1")
        sorry = desk.wait("help error", lambda w, t, g: t is not None and t.startswith("Sorry"))
        expect_window(desk, "help error box", sorry, "Sorry about that     ---  Quelt")
        desk.key("Return")
        desk.gone(sorry)

        desk.click(x + 200, y + 90)                     # the user box
        desk.type("Ann")
        desk.key("p", ctrl=True)
        ask = desk.wait("message box", lambda w, t, g: g[2:] == (500, 300))
        expect_window(desk, "message box", ask, APP_TITLE, (500, 300))
        desk.key("space")                               # "OK": skip the basic lessons
        practice = desk.wait("practice", lambda w, t, g: g[2:] == (900, 600) and w.id != main.id)
        time.sleep(0.5)
        expect_window(desk, "practice", practice, APP_TITLE, (900, 600), centred=True)

        desk.key("F2")
        options = desk.wait("options", lambda w, t, g: g[2:] == (515, 374))
        time.sleep(0.3)
        expect_window(desk, "options", options, APP_TITLE, (515, 374), centred=True)
        for _ in range(3):                              # "Cancel" (once more should the key reopen it)
            x, y = desk.geometry(options)[:2]
            desk.click(x + 352, y + 332)
            desk.gone(options)
            time.sleep(1.0)
            options = next((w for w in desk.clients() if desk.viewable(w) and desk.geometry(w)[2:] == (515, 374)), None)
            if options is None:
                break

        x, y = desk.geometry(practice)[:2]
        desk.click(x + 448, y + 265)                    # the typing box: the focus back to the practice window
        desk.key("F11")                                 # back to the main window, then the tests window
        desk.gone(practice)
        time.sleep(0.5)
        desk.key("t", ctrl=True)
        time.sleep(1.0)
        for w in desk.clients():                        # a stage question: "OK"
            if desk.viewable(w) and desk.geometry(w)[2:] == (500, 300):
                desk.key("space")
        tests = desk.wait("tests", lambda w, t, g: g[2:] == (900, 600) and w.id not in (main.id, practice.id))
        time.sleep(0.5)
        desk.key("F5")
        box = desk.wait("input box", lambda w, t, g: w.id not in (main.id, tests.id))
        expect_window(desk, "input box", box, APP_TITLE, (498, 302), centred=True)

    def errorbox(desk, app):
        box = desk.wait("error box", lambda w, t, g: t is not None and "Vedevu" in t and g[2] < 450)
        expect_window(desk, "error box", box, "QueltsVedevuVaroz")

    run(args.app, b"Ann" + RECORD, args.display, windows)
    run(args.app, b"Ann,0,0\r\n", args.display, errorbox)
    print("OK")


if __name__ == "__main__":
    main()
