#!/usr/bin/python3
"""Speed and memory as a learner meets them, on a real X server, side by side with a bare Qt window.

Run from a fresh build (bash scripts/build.sh), from the top of the source tree:

    /usr/bin/python3 bench/realx_bench.py [--runs 5] [--keys 200] [--build build]

It needs Xvfb, openbox and python3-xlib (the system python, not a virtual environment's). It starts its own
Xvfb (a free display picked with -displayfd) with openbox as the window manager, and for each run starts, in
turn (the order alternating from run to run):

  the program, from a temporary copy of build/app with an empty user file:
    (a) time from exec to its first window mapped (the start-up window),
    (b) peak RSS (VmHWM) once the main window is open: a key sends the start-up window away, then a new user
        "Ann" is typed and 1.5 s allowed to settle,
    (c) Ctrl+P opens the practice window; the lessons are typed right, through XTEST, at 20 keys a second;
        the CPU (utime + stime of the process, /proc/<pid>/stat) over the measured keys gives the CPU per key,
        and VmHWM afterwards the peak RSS in the practice window;
  the floor, build/bench/vvfloor (one window holding one QTextEdit), measured the same way: first window
  mapped, peak RSS once open, and the same keys typed into its text box.
Then --starts more start-ups of each (interleaved, ended once the first window is mapped) join the full runs
for the first-window figure, and the CPU the process had used when its first window was mapped (the sum
over its threads of /proc/<pid>/task/*/schedstat) is printed beside it: on a loaded machine wall time
swings, CPU time much less.

The program runs silent: PULSE_SERVER points nowhere, so there is no audio device and no sound is played.
Ten keys are typed before the measured ones, so that what is loaded on the first key is not counted.
Prints every run, then the medians with the ratio to the floor, and the machine load (/proc/loadavg) before
and after. It is a benchmark, not a test: nothing fails on slow figures."""
import argparse, os, select, shutil, signal, statistics, struct, subprocess, sys, tempfile, time, zlib

from Xlib import X, XK, display as xdisplay, error as xerror
from Xlib.ext import xtest

HERE = os.path.dirname(os.path.abspath(__file__))
TICK = os.sysconf("SC_CLK_TCK")
WARMUP = 10
SHOTS = None


def shoot(server, name):
    """A screenshot of the screen into the --shots folder, once per name."""
    global SHOTS
    if SHOTS:
        path = os.path.join(SHOTS, name + ".png")
        if not os.path.exists(path):
            g = server.root.get_geometry()
            raw = server.root.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data
            rows = b"".join(b"\0" + bytes(v for i in range(y * g.width * 4, (y + 1) * g.width * 4, 4)
                                             for v in (raw[i + 2], raw[i + 1], raw[i]))
                            for y in range(g.height))

            def chunk(kind, data):
                return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

            with open(path, "wb") as f:
                f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", g.width, g.height, 8, 2, 0, 0, 0))
                        + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def loadavg():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def cputime(pid):
    """utime + stime of the process, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def runtime(pid):
    """Time on a CPU of all the process's threads so far (/proc/<pid>/task/*/schedstat), in seconds: finer
    than the 10 ms ticks of utime + stime, for short spans."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e9


def peakrss(pid):
    """VmHWM, the peak resident set, in MB."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


class Server:
    """Xvfb on a free display, openbox on it, and one connection that watches windows and types."""

    def __init__(self):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([r], [], [], 10)
            chunk = os.read(r, 16) if ready else b""
            if not chunk:
                self.xvfb.kill()
                sys.exit("Xvfb did not start")
            number += chunk
        os.close(r)
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb", PULSE_SERVER="unix:/nonexistent",
                        XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="vv-bench-run-"))
        self.env.pop("WAYLAND_DISPLAY", None)
        self.openbox = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.d = xdisplay.Display(self.name)
        self.root = self.d.screen().root
        self.pidatom = self.d.intern_atom("_NET_WM_PID")
        time.sleep(0.5)   # openbox takes the screen
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()

    def close(self):
        self.d.close()
        for p in (self.openbox, self.xvfb):
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(self.env["XDG_RUNTIME_DIR"], ignore_errors=True)

    def _pid(self, window):
        try:
            prop = window.get_full_property(self.pidatom, X.AnyPropertyType)
        except xerror.XError:
            return None
        return prop.value[0] if prop and len(prop.value) else None

    def _viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def waitmapped(self, pid, timeout=10.0, ignore=()):
        """Waits for a top-level window of process `pid` (other than those in `ignore`) to be mapped; returns
        (monotonic time it was seen mapped, window)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.d.pending_events():
                select.select([self.d.fileno()], [], [], max(0.0, end - time.monotonic()))
            while self.d.pending_events():
                ev = self.d.next_event()
                now = time.monotonic()
                if ev.type == X.CreateNotify and ev.parent == self.root:
                    # Clients are reparented into frames: watch the client window itself.
                    ev.window.change_attributes(event_mask=X.StructureNotifyMask, onerror=xerror.CatchError())
                    self.d.sync()
                    if ev.window.id not in ignore and self._viewable(ev.window) and self._pid(ev.window) == pid:
                        return now, ev.window
                elif ev.type == X.MapNotify and ev.window.id not in ignore and self._pid(ev.window) == pid:
                    return now, ev.window
        raise TimeoutError("no window mapped")

    def geometry(self, window):
        g = window.get_geometry()
        t = window.translate_coords(self.root, 0, 0)
        return -t.x, -t.y, g.width, g.height

    def keycode(self, char):
        names = {" ": "space", "\n": "Return"}
        name = names.get(char, char)
        sym = XK.string_to_keysym(name)
        if not sym:
            sym = ord(char)
        codes = list(self.d.keysym_to_keycodes(sym))
        if not codes:
            raise ValueError(f"no key for {char!r}")
        code, index = min(codes, key=lambda c: c[1])
        return code, index % 2 == 1

    def press(self, name, shift=False, ctrl=False):
        if len(name) == 1:
            code, shifted = self.keycode(name)
            shift = shift or shifted
        else:
            code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        held = [self.d.keysym_to_keycode(k) for k, on in ((XK.XK_Shift_L, shift), (XK.XK_Control_L, ctrl)) if on]
        held.append(code)   # modifiers down first, up last
        for c in held:
            xtest.fake_input(self.d, X.KeyPress, c)
        for c in reversed(held):
            xtest.fake_input(self.d, X.KeyRelease, c)
        self.d.flush()

    def click(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.flush()

    def drain(self):
        while self.d.pending_events():
            self.d.next_event()

    def typekeys(self, text, rate=20.0):
        """Types `text` at `rate` keys a second, on a fixed clock."""
        step = 1.0 / rate
        start = time.monotonic()
        for i, c in enumerate(text):
            delay = start + i * step - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            self.press(c)
        self.drain()


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def launch(server, command, cwd=None):
    """Starts `command`; returns the process, the time from exec to its first window mapped (ms), the CPU it
    had spent by then (ms) and that window."""
    server.drain()
    t0 = time.monotonic()
    proc = subprocess.Popen(command, cwd=cwd, env=server.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped, window = server.waitmapped(proc.pid)
        return proc, (mapped - t0) * 1000.0, runtime(proc.pid) * 1000.0, window
    except BaseException:
        stop(proc)
        raise


def keytext(appdir, count):
    """The lessons' text, right keys only, enough for the warm-up and `count` measured keys. The lessons are
    typed in order, each followed by nothing: the program moves to the next lesson by itself."""
    with open(os.path.join(appdir, "texts", "qwerty.bxt"), encoding="cp1252") as f:
        lessons = [l.rstrip("\r\n") for l in f if l.strip()]
    text = ""
    for lesson in lessons:
        text += lesson
        if len(text) >= WARMUP + count:
            break
    return text


def measurekeys(server, pid, text, count):
    server.typekeys(text[:WARMUP])
    time.sleep(0.5)
    before = cputime(pid)
    started = time.monotonic()
    server.typekeys(text[WARMUP:WARMUP + count])
    time.sleep(0.5)   # the last key painted
    after = cputime(pid)
    return (after - before) / count * 1000.0, time.monotonic() - started


def runprogram(server, build, count):
    folder = tempfile.mkdtemp(prefix="vv-bench-")
    app = os.path.join(folder, "app")
    shutil.copytree(os.path.join(build, "app"), app, symlinks=True)
    open(os.path.join(app, "user.bxt"), "wb").close()
    shutil.rmtree(os.path.join(app, "uscore"), ignore_errors=True)
    proc, first, firstcpu, splash = launch(server, [os.path.join(app, "QueltsVedevuVaroz")], cwd=app)
    try:
        time.sleep(0.5)
        shoot(server, "startup")
        server.press("space")                        # the start-up window gives way to the main window
        _, main = server.waitmapped(proc.pid, ignore={splash.id})
        time.sleep(0.5)
        x, y, w, h = server.geometry(main)
        server.click(x + 380 - (1280 - w) // 2, y + 263 - (1024 - h) // 2)  # the user box
        time.sleep(0.3)
        server.typekeys("Ann", rate=10)
        time.sleep(1.5)
        rssmain = peakrss(proc.pid)
        shoot(server, "main")
        server.press("p", ctrl=True)                # Typing Practice
        time.sleep(1.0)
        server.press("space")                       # "not finished Basic Lessons ... skip?": OK
        time.sleep(1.5)
        perkey, _ = measurekeys(server, proc.pid, keytext(app, count), count)
        rsspractice = peakrss(proc.pid)
        shoot(server, "practice")
        if proc.poll() is not None:
            raise RuntimeError("the program ended")
        if SHOTS:
            server.press("F11")                     # back to the main window
            time.sleep(1.5)
            shoot(server, "main-again")
        return dict(first=first, firstcpu=firstcpu, rssmain=rssmain, rsspractice=rsspractice, perkey=perkey)
    finally:
        stop(proc)
        shutil.rmtree(folder, ignore_errors=True)


def runstart(server, command, cwd=None):
    """Start-up only."""
    proc, first, firstcpu, _ = launch(server, command, cwd)
    stop(proc)
    return dict(first=first, firstcpu=firstcpu)


def runfloor(server, build, count, text):
    proc, first, firstcpu, _ = launch(server, [os.path.join(build, "bench", "vvfloor")])
    try:
        time.sleep(1.5)
        rssmain = peakrss(proc.pid)
        perkey, _ = measurekeys(server, proc.pid, text, count)
        rsspractice = peakrss(proc.pid)
        return dict(first=first, firstcpu=firstcpu, rssmain=rssmain, rsspractice=rsspractice, perkey=perkey)
    finally:
        stop(proc)


ROWS = [("first", "first window mapped after exec", "ms", "{:.1f}"),
        ("firstcpu", "CPU spent by then", "ms", "{:.1f}"),
        ("rssmain", "peak RSS, main window open", "MB", "{:.1f}"),
        ("rsspractice", "peak RSS, practice window (floor: after typing)", "MB", "{:.1f}"),
        ("perkey", "CPU per key, practice window, silent", "ms", "{:.2f}")]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--keys", type=int, default=200)
    ap.add_argument("--starts", type=int, default=10, help="further start-up-only runs of each, for the first figure")
    ap.add_argument("--build", default=os.path.join(os.path.dirname(HERE), "build"))
    ap.add_argument("--shots", help="a folder: screenshots of the start-up, main and practice windows of the first run")
    args = ap.parse_args()
    global SHOTS
    SHOTS = args.shots
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    build = os.path.abspath(args.build)
    for f in (os.path.join(build, "app", "QueltsVedevuVaroz"), os.path.join(build, "bench", "vvfloor")):
        if not os.access(f, os.X_OK):
            sys.exit(f"missing {f}: build first")
    text = keytext(os.path.join(build, "app"), args.keys)
    if len(text) < WARMUP + args.keys:
        sys.exit("the lessons are shorter than the keys asked for")

    loadbefore = loadavg()
    server = Server()
    results = {"program": [], "floor": []}
    try:
        for run in range(args.runs):
            order = ["program", "floor"] if run % 2 == 0 else ["floor", "program"]
            for who in order:
                if who == "program":
                    r = runprogram(server, build, args.keys)
                else:
                    r = runfloor(server, build, args.keys, text)
                results[who].append(r)
                print(f"run {run + 1} {who:7s} " + "  ".join(f"{k}={fmt.format(r[k])}" for k, _, _, fmt in ROWS),
                      flush=True)
        starts = {"program": [], "floor": []}
        folder = tempfile.mkdtemp(prefix="vv-bench-")
        app = os.path.join(folder, "app")
        shutil.copytree(os.path.join(build, "app"), app, symlinks=True)
        open(os.path.join(app, "user.bxt"), "wb").close()
        try:
            for run in range(args.starts):
                for who in (["program", "floor"] if run % 2 == 0 else ["floor", "program"]):
                    if who == "program":
                        r = runstart(server, [os.path.join(app, "QueltsVedevuVaroz")], cwd=app)
                    else:
                        r = runstart(server, [os.path.join(build, "bench", "vvfloor")])
                    starts[who].append(r)
                    time.sleep(0.2)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        for who in starts:
            print(f"start-up only, {who:7s}: " + " ".join(f"{r['first']:.0f}" for r in starts[who]) + " ms")
    finally:
        server.close()
    loadafter = loadavg()

    print()
    print(f"{args.runs} interleaved runs (and {args.starts} more start-ups of each for the first two rows), "
          f"{args.keys} keys at 20 keys/s after {WARMUP} warm-up keys, silent (no audio device); medians")
    print(f"machine load (1/5/15 min): before {loadbefore}, after {loadafter}; {os.cpu_count()} cores")
    print(f"| what | program | bare QTextEdit window | ratio |")
    print(f"|---|---|---|---|")
    for key, label, unit, fmt in ROWS:
        both = {who: results[who] + (starts[who] if key in ("first", "firstcpu") else []) for who in results}
        if not both["program"] or not both["floor"]:
            continue
        p = statistics.median(r[key] for r in both["program"])
        f = statistics.median(r[key] for r in both["floor"])
        print(f"| {label} | {fmt.format(p)} {unit} | {fmt.format(f)} {unit} | {p / f:.2f}x |")


if __name__ == "__main__":
    main()
