"""A private X desktop for one test: Xvfb on a display of its own (chosen by Xvfb through -displayfd), the
openbox window manager on it, and what a test does there through the X protocol: the managed windows as the
window manager lists them, real key presses and pointer clicks through the XTEST extension, and pictures of
the screen."""
import ctypes
import os
import select
import shutil
import signal
import struct
import subprocess
import threading
import time
import zlib

from Xlib import X, XK, Xatom, Xutil, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event as xevent


def _die_with_parent():
    """In a child before it runs: it gets SIGTERM should the test itself die without ending it."""
    os.setsid()
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)   # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class XFailure(Exception):
    """The desktop itself could not be set up (no Xvfb, no window manager)."""


def wait_until(what, probe, timeout=30.0, interval=0.05):
    """Polls `probe` until it returns something true and returns that; after `timeout` seconds raises an
    AssertionError that says what was waited for and what `probe` last returned."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = probe()
        if last:
            return last
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout:.0f} s for {what}; last seen: {last!r}")
        time.sleep(interval)


def stays(what, probe, seconds):
    """Checks that `probe` stays true for `seconds` (a thing that must not happen, such as a second window,
    gets that long to show itself)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not probe():
            raise AssertionError(f"{what} did not hold")
        time.sleep(0.05)


class Window:
    """A window as the learner sees it: its place on the screen, its size and its title."""

    def __init__(self, wid, x, y, width, height, title, override=False, titles=None, seen=True):
        """`titles`: its _NET_WM_NAME and WM_NAME as read when it was seen, for a window that may be gone
        since; `seen`: it was on the screen (not only asked for by its program)."""
        self.wid, self.x, self.y, self.width, self.height = wid, x, y, width, height
        self.title, self.override, self.titles, self.seen = title, override, titles, seen

    @property
    def size(self):
        return (self.width, self.height)

    def __repr__(self):
        kind = ("popup " if self.override else "") + ("" if self.seen else "never seen ")
        return f"<{kind}window 0x{self.wid:x} {self.width}x{self.height}+{self.x}+{self.y} {self.title!r}>"


class Picture:
    """Pixels of a part of the screen, as (r, g, b) by window-relative position."""

    def __init__(self, x, y, width, height, bgrx):
        self.x, self.y, self.width, self.height = x, y, width, height
        self.data = bgrx

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r, g, b)

    def crop(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            start = (row * self.width + x) * 4
            rows.append(self.data[start:start + width * 4])
        return Picture(self.x + x, self.y + y, width, height, b"".join(rows))

    def pixels(self):
        d = self.data
        for i in range(0, len(d), 4):
            yield (d[i + 2], d[i + 1], d[i])

    def differs(self, other, ignore=()):
        """The box (x, y, width, height) around the pixels that differ from `other` of the same size, or None.
        Pixels inside the `ignore` boxes (in this picture's own coordinates) do not count."""
        if self.data == other.data:
            return None
        xs, ys = [], []
        w = self.width
        a, b = self.data, other.data
        for row in range(self.height):
            s = row * w * 4
            if a[s:s + w * 4] == b[s:s + w * 4]:
                continue
            for col in range(w):
                i = s + col * 4
                if a[i:i + 3] != b[i:i + 3] and not any(
                        ix <= col < ix + iw and iy <= row < iy + ih for ix, iy, iw, ih in ignore):
                    xs.append(col)
                    ys.append(row)
        if not xs:
            return None
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def save_png(self, path):
        raw = bytearray()
        rgb = bytearray(self.width * self.height * 3)
        rgb[0::3] = self.data[2::4]
        rgb[1::3] = self.data[1::4]
        rgb[2::3] = self.data[0::4]
        stride = self.width * 3
        for row in range(self.height):
            raw.append(0)
            raw += rgb[row * stride:(row + 1) * stride]

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


class WindowWatch:
    """The windows put on the screen, in order, and where each window was made, from the moment the watch
    starts: X reports each step to a connection of its own that listens on the root (a window made, taken
    into the window manager's frame, the frame mapped, a window withdrawn by its program), so that a window
    on the screen for a moment only, while the test or the window manager waits its turn on a busy machine,
    is still seen. Use it as a context manager, started before the program."""

    def __init__(self, server):
        self.server = server
        self.d = xdisplay.Display(server.name)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.made = {}       # a window made on the root -> its place and size there, its titles
        self.made_at = {}    # every window made on the root, popups too -> where it was made
        self.client_of = {}  # a frame of the window manager -> the client in it
        self.shown = []      # the windows put on the screen, each a Window as it was then

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        if self.d is not None:
            self.d.close()
            self.d = None

    def _read_titles(self, wid):
        try:
            self.made[wid]["titles"] = self.server._titles(self.d.create_resource_object("window", wid))
        except xerror.XError:
            pass   # gone: what was read before stays

    def _put_on_screen(self, wid, seen):
        """`wid` counts as put on the screen: as it is now when the window manager shows it (`seen`), else as
        its program made and placed it."""
        if any(w.wid == wid for w in self.shown):
            return
        m = self.made[wid]
        geo = self.server._frame_geometry(self.d.create_resource_object("window", wid)) if seen else None
        if geo is None:
            geo = m["place"] + m["size"]
        titles = m["titles"]
        self.shown.append(Window(wid, *geo, titles[0] or titles[1] or "", titles=titles, seen=seen))

    def _event(self, ev):
        if ev.type == X.CreateNotify:
            wid = ev.window.id
            self.made_at[wid] = (ev.x, ev.y)
            if not ev.override:
                self.made[wid] = {"place": (ev.x, ev.y), "size": (ev.width, ev.height), "titles": (None, None)}
                # Its titles are read now and whenever they change while it is there.
                ev.window.change_attributes(event_mask=X.PropertyChangeMask, onerror=xerror.CatchError())
                self._read_titles(wid)
        elif ev.type == X.PropertyNotify and ev.window.id in self.made:
            if ev.atom in (self.server.NET_WM_NAME, Xatom.WM_NAME):
                self._read_titles(ev.window.id)
        elif ev.type == X.ConfigureNotify and ev.window.id in self.made:
            self.made[ev.window.id].update(place=(ev.x, ev.y), size=(ev.width, ev.height))
        elif ev.type == X.ReparentNotify and ev.window.id in self.made and ev.parent.id != self.root.id:
            self.client_of[ev.parent.id] = ev.window.id
        elif ev.type == X.MapNotify and ev.window.id in self.client_of:
            self._put_on_screen(self.client_of[ev.window.id], seen=True)
        elif ev.type == X.UnmapNotify and ev.send_event and ev.window.id in self.made:
            # Its program withdraws it (the notice every client sends): it asked for it to be shown, and the
            # window manager, kept waiting, may never have got to it.
            self._put_on_screen(ev.window.id, seen=False)

    def _take_in(self):
        """Takes in what X has reported up to now."""
        self.d.sync()
        while self.d.pending_events():
            self._event(self.d.next_event())

    def windows_shown(self):
        """The windows put on the screen since the watch started, in order, each as it was then; `seen` tells
        whether the window manager had shown it."""
        self._take_in()
        return list(self.shown)

    def places(self):
        """Window id -> (x, y) where it was made, for every window made since the watch started."""
        self._take_in()
        return dict(self.made_at)


class XServer:
    """Xvfb plus openbox, started on entry and ended (with everything started on it) on exit."""

    def __init__(self, workdir, width=1280, height=1024, startup_timeout=60.0):
        self.workdir = workdir
        self.size = (width, height)
        self.startup_timeout = startup_timeout
        self.procs = []
        self.name = None
        self.d = None
        self.wm = None
        self.resume = None   # the timer that lets a paused window manager go on

    # ---- lifetime

    def __enter__(self):
        try:
            self._start_xvfb()
            self.d = xdisplay.Display(self.name)
            self.root = self.d.screen().root
            self._atoms()
            self._start_wm()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def env(self):
        """The environment of a program shown on this desktop."""
        env = dict(os.environ)
        env.update(DISPLAY=self.name, QT_QPA_PLATFORM="xcb", HOME=self.workdir, XDG_RUNTIME_DIR=self._runtime())
        for k in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "XAUTHORITY", "SESSION_MANAGER"):
            env.pop(k, None)
        return env

    def spawn(self, argv, cwd=None, log=None):
        """Starts a program on this desktop; it is ended with the desktop."""
        out = open(log, "ab") if log else subprocess.DEVNULL
        p = subprocess.Popen(argv, cwd=cwd, env=self.env(), stdout=out, stderr=subprocess.STDOUT,
                             preexec_fn=_die_with_parent)
        self.procs.append(p)
        return p

    def close(self):
        if self.resume is not None:
            self.resume.cancel()
            self.resume.function()
        if self.d is not None:
            try:
                self.d.close()
            except Exception:
                pass
            self.d = None
        # The newest first: the program, then the window manager, then the server.
        for p in reversed(self.procs):
            end(p)
        self.procs = []

    def _runtime(self):
        path = os.path.join(self.workdir, "xdg-runtime")
        os.makedirs(path, mode=0o700, exist_ok=True)
        return path

    def _start_xvfb(self):
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            raise XFailure("Xvfb is not installed (scripts/setup.sh installs the xvfb package); "
                           "the real-X tests cannot run")
        r, w = os.pipe()
        log = os.path.join(self.workdir, "xvfb.log")
        try:
            p = subprocess.Popen([xvfb, "-displayfd", str(w), "-screen", "0", "%dx%dx24" % self.size,
                                  "-nolisten", "tcp", "-noreset", "+extension", "XTEST"],
                                 pass_fds=(w,), stdout=open(log, "ab"), stderr=subprocess.STDOUT,
                                 preexec_fn=_die_with_parent)
        finally:
            os.close(w)
        self.procs.append(p)
        got = b""
        deadline = time.monotonic() + self.startup_timeout
        try:
            while not got.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or p.poll() is not None:
                    break
                ready, _, _ = select.select([r], [], [], min(left, 0.5))
                if ready:
                    part = os.read(r, 64)
                    if not part:
                        break
                    got += part
        finally:
            os.close(r)
        if not got.strip().isdigit():
            tail = open(log, "rb").read()[-2000:].decode(errors="replace")
            raise XFailure(f"Xvfb could not start (exit status {p.poll()}); its output:\n{tail}")
        self.name = ":" + got.strip().decode()

    def _atoms(self):
        a = self.d.intern_atom
        self.NET_CLIENT_LIST = a("_NET_CLIENT_LIST")
        self.NET_WM_NAME = a("_NET_WM_NAME")
        self.NET_SUPPORTING_WM_CHECK = a("_NET_SUPPORTING_WM_CHECK")
        self.NET_ACTIVE_WINDOW = a("_NET_ACTIVE_WINDOW")
        self.UTF8_STRING = a("UTF8_STRING")

    def _start_wm(self):
        wm = shutil.which("openbox")
        if not wm:
            raise XFailure("openbox is not installed (scripts/setup.sh installs it); the real-X tests need a window manager")
        p = self.wm = self.spawn([wm, "--sm-disable"], cwd=self.workdir, log=os.path.join(self.workdir, "openbox.log"))

        def running():
            if p.poll() is not None:
                raise XFailure(f"openbox ended at once (exit status {p.returncode})")
            prop = self.root.get_full_property(self.NET_SUPPORTING_WM_CHECK, Xatom.WINDOW)
            return bool(prop and prop.value)

        try:
            wait_until("the window manager to start", running, self.startup_timeout)
            self._wm_at_work()
        except AssertionError as e:
            raise XFailure(str(e))

    def _wm_at_work(self):
        """Waits until the window manager has gone through its start-up and takes windows in: it names itself
        before it is done, and a window asked for in between may never be shown. A window of the test's own
        is shown (asked for again while it is not taken in) and taken away again."""
        probe = self.root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        wm_state = self.d.intern_atom("WM_STATE")

        def taken_in():
            if probe.get_full_property(wm_state, X.AnyPropertyType):
                return True
            probe.unmap()
            probe.map()
            self.d.sync()
            return False

        try:
            wait_until("the window manager to take a window in", taken_in, self.startup_timeout, interval=1.0)
        finally:
            probe.destroy()
            self.d.sync()
        wait_until("the window manager to let the window go",
                   lambda: probe.id not in self._clients(), self.startup_timeout)

    def pause_window_manager(self, seconds):
        """Stops the window manager for `seconds`, as a busy machine can keep it waiting its turn."""
        def go_on():
            try:
                os.killpg(self.wm.pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
        os.killpg(self.wm.pid, signal.SIGSTOP)
        self.resume = threading.Timer(seconds, go_on)
        self.resume.start()

    # ---- windows

    def _title(self, win):
        try:
            prop = win.get_full_property(self.NET_WM_NAME, self.UTF8_STRING)
            if prop and prop.value:
                v = prop.value
                return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
            name = win.get_wm_name()
            return name.decode("latin-1") if isinstance(name, bytes) else (name or "")
        except xerror.XError:
            return ""

    def _frame_geometry(self, win):
        """The client's place on the screen and size; None when it is gone or not viewable."""
        try:
            attrs = win.get_attributes()
            if attrs.map_state != X.IsViewable:
                return None
            g = win.get_geometry()
            t = win.translate_coords(self.root, 0, 0)
            return (-t.x, -t.y, g.width, g.height)
        except xerror.XError:
            return None

    def windows(self):
        """The windows on the screen: the window manager's clients that are viewable, in its order."""
        self.d.sync()
        found = []
        for wid in self._clients():
            win = self.d.create_resource_object("window", wid)
            geo = self._frame_geometry(win)
            if geo:
                found.append(Window(wid, *geo, self._title(win)))
        return found

    def watch(self):
        """A `WindowWatch` of this desktop, from now on."""
        return WindowWatch(self)

    def popups(self):
        """Windows shown outside the window manager (drop-down lists, menus, tooltips) that are viewable."""
        self.d.sync()
        found = []
        for win in self.root.query_tree().children:
            try:
                attrs = win.get_attributes()
            except xerror.XError:
                continue
            if attrs.override_redirect and attrs.map_state == X.IsViewable:
                geo = self._frame_geometry(win)
                if geo and geo[2] > 1 and geo[3] > 1:
                    found.append(Window(win.id, *geo, self._title(win), override=True))
        return found

    def titles(self, wid):
        """A window's two titles as the window manager reads them: _NET_WM_NAME and the older WM_NAME (None
        for one that is not set)."""
        return self._titles(self.d.create_resource_object("window", wid))

    def _titles(self, win):
        net = win.get_full_property(self.NET_WM_NAME, self.UTF8_STRING)
        legacy = win.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        legacy_text = None
        if legacy:
            utf8 = legacy.property_type == self.UTF8_STRING
            legacy_text = legacy.value.decode("utf-8" if utf8 else "latin-1")
        return (net.value.decode("utf-8") if net else None), legacy_text

    def wm_state(self, wid):
        """A client's ICCCM state as the window manager keeps it in WM_STATE: "Normal", "Iconic",
        "Withdrawn", or None when it has none."""
        win = self.d.create_resource_object("window", wid)
        prop = win.get_full_property(self.d.intern_atom("WM_STATE"), X.AnyPropertyType)
        if not prop or not len(prop.value):
            return None
        return {0: "Withdrawn", 1: "Normal", 3: "Iconic"}.get(prop.value[0], str(prop.value[0]))

    def activate(self, wid):
        """What a taskbar does on a click on a window's entry: asks the window manager to make it the
        active window (_NET_ACTIVE_WINDOW, from a pager), which brings back a minimised one."""
        win = self.d.create_resource_object("window", wid)
        ev = xevent.ClientMessage(window=win, client_type=self.NET_ACTIVE_WINDOW, data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()

    def minimise_alone(self, wid, owner):
        """What a window manager that minimises a box on its own does (icewm does): the box is taken off the
        screen, its window `owner` left there and given the focus, and the box marked minimised (WM_STATE
        Iconic). Openbox minimises a box only together with its window, so the box is taken from it and
        marked here, once openbox has handed the focus on."""
        win = self.d.create_resource_object("window", wid)
        win.unmap()
        self.d.sync()
        wait_until("the window manager to let go of the box and hand the focus to its window",
                   lambda: wid not in self._clients() and self.focused() == owner, 10.0)
        wm_state = self.d.intern_atom("WM_STATE")
        win.change_property(wm_state, wm_state, 32, [3, X.NONE])
        self.d.sync()

    def _clients(self):
        prop = self.root.get_full_property(self.NET_CLIENT_LIST, Xatom.WINDOW)
        return list(prop.value) if prop else []

    def another_program(self, title="another program"):
        """A window of another program on the desktop (made from this connection), shown and managed."""
        win = self.root.create_window(10, 10, 200, 100, 0, self.d.screen().root_depth,
                                      background_pixel=self.d.screen().white_pixel)
        win.set_wm_name(title)
        win.map()
        self.d.sync()
        wait_until("the other program's window to be on the screen", lambda: win.id in self._clients(), 10.0)
        return win.id

    def close_window(self, wid):
        """Ends a window made by `another_program`."""
        self.d.create_resource_object("window", wid).destroy()
        self.d.sync()
        wait_until("the other program's window to go", lambda: wid not in self._clients(), 10.0)

    def map(self, wid):
        """What a simpler taskbar does: maps the window, which asks the window manager to show it."""
        self.d.create_resource_object("window", wid).map()
        self.d.sync()

    def other_program(self, title, x=40, y=40, width=320, height=200):
        """A plain window of another program (this test's own X client), mapped, so that the window manager
        shows it and hands it the focus; returns it (`destroy()` when done)."""
        screen = self.d.screen()
        win = self.root.create_window(x, y, width, height, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                      background_pixel=screen.white_pixel)
        win.set_wm_name(title)
        win.set_wm_hints(flags=Xutil.InputHint, input=1)
        win.map()
        self.d.sync()
        return win

    def workarea(self):
        """The screen's free area (x, y, width, height), as the window manager keeps it."""
        prop = self.root.get_full_property(self.d.intern_atom("_NET_WORKAREA"), X.AnyPropertyType)
        return tuple(prop.value[:4]) if prop else (0, 0) + self.size

    def stacking(self):
        """The window manager's clients from the bottom of the stack to its top."""
        prop = self.root.get_full_property(self.d.intern_atom("_NET_CLIENT_LIST_STACKING"), Xatom.WINDOW)
        return list(prop.value) if prop else []

    def children(self, wid):
        """The X windows inside a client window: the controls that were made native windows of their own."""
        return self.d.create_resource_object("window", wid).query_tree().children

    def frame_extents(self, wid):
        """The window manager's frame around a client (left, right, top, bottom), _NET_FRAME_EXTENTS."""
        win = self.d.create_resource_object("window", wid)
        prop = win.get_full_property(self.d.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
        return tuple(prop.value[:4]) if prop and len(prop.value) >= 4 else (0, 0, 0, 0)

    def watch_creations(self):
        """Starts watching the windows made on the screen; `places()` tells where each was made."""
        return WindowWatch(self)

    def focused(self):
        """The window the window manager made active (0 for none)."""
        prop = self.root.get_full_property(self.NET_ACTIVE_WINDOW, Xatom.WINDOW)
        return prop.value[0] if prop and len(prop.value) else 0

    # ---- input

    def send_key(self, wid, name, ctrl=False):
        """A key press and release sent to a window itself (as a desktop's shortcut tools send one), which it
        gets whether or not it has the focus, minimised or not."""
        win = self.d.create_resource_object("window", wid)
        code, _ = self._keycode(XK.string_to_keysym(name))
        state = X.ControlMask if ctrl else 0
        for kind in (xevent.KeyPress, xevent.KeyRelease):
            ev = kind(time=X.CurrentTime, root=self.root, window=win, same_screen=1, child=X.NONE,
                      root_x=0, root_y=0, event_x=0, event_y=0, state=state, detail=code)
            win.send_event(ev, event_mask=X.KeyPressMask | X.KeyReleaseMask)
        self.d.sync()

    def _keycode(self, keysym):
        codes = self.d.keysym_to_keycodes(keysym)
        for code, index in codes:
            if index in (0, 1):
                return code, index == 1
        raise ValueError(f"no key makes keysym {keysym:#x}")

    def _tap(self, code, mods=()):
        for m in mods:
            xtest.fake_input(self.d, X.KeyPress, m)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        for m in reversed(mods):
            xtest.fake_input(self.d, X.KeyRelease, m)
        self.d.sync()

    def key(self, name, ctrl=False, shift=False, pause=0.08):
        """Presses and releases a key by its X name ("F2", "Escape", "Return", "a", "KP_4"), with modifiers."""
        keysym = XK.string_to_keysym(name)
        if not keysym:
            raise ValueError(f"unknown key {name!r}")
        code, needs_shift = self._keycode(keysym)
        if name.startswith("KP_"):
            needs_shift = False   # a keypad key's digit comes through Num Lock, not Shift
        mods = []
        if ctrl:
            mods.append(self._keycode(XK.XK_Control_L)[0])
        if shift or needs_shift:
            mods.append(self._keycode(XK.XK_Shift_L)[0])
        self._tap(code, mods)
        time.sleep(pause)

    def hold(self, name):
        """Presses a key by its X name and keeps it down until `let_go`: what happens between the two (a
        window closing on the press) is seen before the release comes."""
        code, _ = self._keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.d, X.KeyPress, code)
        self.d.sync()

    def let_go(self, name):
        code, _ = self._keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()

    def type(self, text, pause=0.08):
        """Types `text` key by key (ASCII), with Shift where the character needs it."""
        for ch in text:
            code, needs_shift = self._keycode(ord(ch))
            self._tap(code, [self._keycode(XK.XK_Shift_L)[0]] if needs_shift else [])
            time.sleep(pause)

    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()

    def glide(self, x, y, step=8, pause=0.01):
        """Moves the pointer to (x, y) the way a hand does, through the points between, so that every
        control on the way sees it come and go."""
        p = self.root.query_pointer()
        x0, y0 = p.root_x, p.root_y
        n = max(1, int(max(abs(x - x0), abs(y - y0)) / step))
        for i in range(1, n + 1):
            self.move(x0 + (x - x0) * i // n, y0 + (y - y0) * i // n)
            time.sleep(pause)

    def click(self, x, y, pause=0.1, button=1):
        """A left click (or of `button`: 3 the right one) at screen position (x, y), the pointer moving there
        first (and staying: moved on at once, it can take the click with it)."""
        self.move(x, y)
        time.sleep(0.05)
        xtest.fake_input(self.d, X.ButtonPress, button)
        xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.sync()
        time.sleep(pause)

    def wheel(self, x, y, clicks=3, down=True, pause=0.05):
        """Turns the mouse wheel over screen position (x, y), `clicks` notches down (or up)."""
        self.move(x, y)
        time.sleep(0.05)
        button = 5 if down else 4
        for _ in range(clicks):
            xtest.fake_input(self.d, X.ButtonPress, button)
            xtest.fake_input(self.d, X.ButtonRelease, button)
            self.d.sync()
            time.sleep(pause)

    def drag(self, x0, y0, x1, y1, step=4, pause=0.02):
        """A left-button drag from (x0, y0) to (x1, y1) on the screen, through the points between."""
        self.move(x0, y0)
        time.sleep(0.1)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        self.d.sync()
        time.sleep(0.1)
        n = max(1, int(max(abs(x1 - x0), abs(y1 - y0)) / step))
        for i in range(1, n + 1):
            self.move(x0 + (x1 - x0) * i // n, y0 + (y1 - y0) * i // n)
            time.sleep(pause)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()
        time.sleep(0.1)

    # ---- pictures

    def grab(self, x, y, width, height):
        img = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Picture(x, y, width, height, bytes(img.data))

    def grab_window(self, w):
        return self.grab(w.x, w.y, w.width, w.height)

    def screenshot(self, path):
        self.grab(0, 0, *self.size).save_png(path)


def end(p, grace=5.0):
    """Ends a process started in a session of its own, with everything it started."""
    if p.poll() is not None:
        return
    try:
        os.killpg(p.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        p.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        p.wait(timeout=grace)
