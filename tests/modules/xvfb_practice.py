#!/usr/bin/env python3
"""The whole path a learner takes, by real key presses on an X server (run under Xvfb):
start-up window -> main window (a new user) -> Ctrl+P -> practice window -> a lesson typed -> F11 -> saved.

    tests/modules/xvfb_practice.py <build/app> <screenshot.png>

Copies the program folder to a temporary one, starts the program there on the X server of $DISPLAY,
types through the XTEST extension and checks the user file and the score file afterwards."""
import ctypes, os, shutil, subprocess, sys, tempfile, time

app_src, shot = sys.argv[1], sys.argv[2]
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")

NAMES = {" ": "space", ";": "semicolon", ",": "comma", ".": "period", "'": "apostrophe", "/": "slash", "-": "minus"}


def code(name):
    return x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))


def press(name, shift=False, ctrl=False, delay=0.06):
    mods = ([code("Shift_L")] if shift else []) + ([code("Control_L")] if ctrl else [])
    for m in mods:
        xtst.XTestFakeKeyEvent(display, m, True, 0)
    k = code(name)
    xtst.XTestFakeKeyEvent(display, k, True, 0)
    xtst.XTestFakeKeyEvent(display, k, False, 0)
    for m in reversed(mods):
        xtst.XTestFakeKeyEvent(display, m, False, 0)
    x11.XFlush(display)
    time.sleep(delay)


def click(x, y):
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    xtst.XTestFakeButtonEvent(display, 1, True, 0)
    xtst.XTestFakeButtonEvent(display, 1, False, 0)
    x11.XFlush(display)
    time.sleep(0.3)


def shoot(path):
    subprocess.run(["import", "-window", "root", path], check=False)


def type_text(text, delay=0.06):
    for c in text:
        press(NAMES.get(c, c.lower()), shift=c.isupper(), delay=delay)


folder = tempfile.mkdtemp(prefix="vv-e2e-")
app = os.path.join(folder, "app")
shutil.copytree(app_src, app)
open(os.path.join(app, "user.bxt"), "wb").close()
shutil.rmtree(os.path.join(app, "uscore"), ignore_errors=True)
proc = subprocess.Popen([os.path.join(app, "QueltsVedevuVaroz")], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
try:
    time.sleep(4.5)                 # the start-up window gives way to the main window after 3 s
    click(380, 263)                 # the user box of the main window (centred on the screen)
    type_text("Ann")
    press("p", ctrl=True)           # Typing Practice
    time.sleep(1.0)
    press("space")                  # "You have not finished Basic Lessons ... skip?": OK holds the focus
    time.sleep(1.5)
    lesson = open(os.path.join(app, "texts", "qwerty.bxt"), encoding="cp1252").readline().strip()
    type_text(lesson, delay=0.08)   # the first lesson, right keys only
    time.sleep(0.8)
    second = open(os.path.join(app, "texts", "qwerty.bxt"), encoding="cp1252").readlines()[1].strip()
    type_text(second[:9] + "x")     # part of the next one, with a wrong key at the end
    time.sleep(0.8)
    # The practice window: the top-level window of 900 x 600 that is mapped now.
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    wid = None
    for line in tree.splitlines():
        if "900x600+" in line and "Vedevu" in line:
            wid = line.split()[0]
            info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
            if "IsViewable" in info:
                break
    subprocess.run(["import", "-window", wid or "root", shot], check=False)
    press("F11")                    # back to the main window, saving
    time.sleep(1.5)
    user = open(os.path.join(app, "user.bxt"), "rb").read()
    score = open(os.path.join(app, "uscore", "Ann.bxt"), "rb").read()
    print("user.bxt:", user)
    print("Ann.bxt:", score)
    fields = user.split(b"\r\n")[0].split(b",")
    assert fields[0] == b"Ann" and fields[1] == b"1" and fields[3] == b"1", fields
    assert score.startswith(b"A-100\r\nS-"), score
    print("OK")
finally:
    proc.terminate()
    proc.wait(timeout=10)
    shutil.rmtree(folder, ignore_errors=True)
