#!/usr/bin/python3
"""Speed and memory as a learner meets them, on a real X server, side by side with a bare Qt window.

Run from a fresh build (bash scripts/build.sh), from the top of the source tree:

    /usr/bin/python3 bench/realx_bench.py [--runs 5] [--keys 200] [--build build] [--before <other build>]

It needs Xvfb, openbox and python3-xlib (the system python, not a virtual environment's), and pulseaudio for
the runs with sound (--no-sound leaves them out). It starts its own Xvfb (a free display picked with
-displayfd) with openbox as the window manager, and for each run starts, in turn (the order rotating from run
to run):

  the program, from a temporary copy of build/app with an empty user file, silent (PULSE_SERVER points
  nowhere, so there is no audio device):
    (a) time from exec to its first window mapped (the start-up window),
    (b) peak RSS (VmHWM) once the main window is open: a key sends the start-up window away, then a new user
        "Ann" is typed and 1.5 s allowed to settle,
    (c) Ctrl+P opens the practice window; the lessons are typed right, through XTEST, at 20 keys a second,
        each key held 40 ms; the CPU of the process over the measured keys (all its threads,
        /proc/<pid>/task/*/schedstat) gives the CPU per key, and VmHWM afterwards the peak RSS in the
        practice window. The window typed into is watched through the DAMAGE extension: the time from each
        key going down to the window's first damage, and the rectangles damaged until the next key;
  the same program with its key sounds on, played into a PulseAudio server of the benchmark's own with a
    null sink, whose CPU over the measured keys is read too;
  the floor, build/bench/vvfloor (one window holding one QTextEdit), measured the same way;
  TIPP10, another typing tutor, where /usr/bin/tipp10 is installed: its first lesson, typed the letters of
    that lesson in turn (it chooses its own words, so some keys are wrong for it);
  with --before, another build of the program, silent and with sound.
Then --starts more start-ups of each (interleaved, ended once the first window is mapped) join the full runs
for the first-window figure, and the CPU the process had used when its first window was mapped is printed
beside it: on a loaded machine wall time swings, CPU time much less.

Ten keys are typed before the measured ones, so that what is loaded on the first key is not counted.
Prints every run, then the medians, and the machine load (/proc/loadavg) before and after. It is a
benchmark, not a test: nothing fails on slow figures."""
import argparse, os, select, shutil, signal, statistics, struct, subprocess, sys, tempfile, time, zlib

from Xlib import X, XK, display as xdisplay, error as xerror
from Xlib.ext import damage, xtest

HERE = os.path.dirname(os.path.abspath(__file__))
TICK = os.sysconf("SC_CLK_TCK")
WARMUP = 10
HOLD = 0.040      # a key is held this long, as a typist holds it
TIPP10 = "/usr/bin/tipp10"
# TIPP10's first lesson dictates words of these letters in an order of its own choosing (it weighs the
# learner's errors), so the keys typed into it are these in turn: some are wrong for its text, and it
# marks them and waits for the right one.
TIPP10TEXT = "asdf jkl "
TIPP10CONF = "[main]\ncheck_illustration=false\nlanguage_layout=us_qwerty_win\nlanguage_lesson=en_us_qwerty\n"
ROWS = [("first", "first window mapped after exec", "ms", "{:.1f}"),
        ("firstcpu", "CPU spent by then", "ms", "{:.1f}"),
        ("rssmain", "peak RSS, main window open", "MB", "{:.1f}"),
        ("rsspractice", "peak RSS, practice window (floor: after typing)", "MB", "{:.1f}"),
        ("perkey", "CPU per key, practice window, silent, keys held 40 ms", "ms", "{:.2f}")]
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
        self.d.damage_query_version()
        self.damagenotify = self.d.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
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

    def keys(self, name, shift=False, ctrl=False):
        """The key codes to hold for a key name or character: modifiers first."""
        if len(name) == 1:
            code, shifted = self.keycode(name)
            shift = shift or shifted
        else:
            code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        held = [self.d.keysym_to_keycode(k) for k, on in ((XK.XK_Shift_L, shift), (XK.XK_Control_L, ctrl)) if on]
        return held + [code]

    def down(self, codes):
        for c in codes:
            xtest.fake_input(self.d, X.KeyPress, c)
        self.d.flush()

    def up(self, codes):
        for c in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, c)
        self.d.flush()

    def press(self, name, shift=False, ctrl=False):
        codes = self.keys(name, shift, ctrl)
        self.down(codes)
        self.up(codes)

    def click(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.flush()

    def drain(self):
        while self.d.pending_events():
            self.d.next_event()

    def typekeys(self, text, rate=20.0, hold=0.0, window=None):
        """Types `text` at `rate` keys a second on a fixed clock, each key held `hold` seconds. With `window`,
        watches its damage: returns, per key, the time from the key going down to the first damage of the
        window (ms; None when the key damaged nothing) and the number of rectangles damaged until the next
        key."""
        step = 1.0 / rate
        watch = window.damage_create(damage.DamageReportRawRectangles) if window else None
        self.d.sync()
        self.drain()
        firsts, rects = [], []
        start = time.monotonic()

        def pump(until):
            """Reads events until `until`, counting damage against the latest key."""
            while True:
                while self.d.pending_events():
                    ev = self.d.next_event()
                    if watch and ev.type == self.damagenotify and rects:
                        if firsts[-1] is None:
                            firsts[-1] = (time.monotonic() - pressed) * 1000.0
                        rects[-1] += 1
                left = until - time.monotonic()
                if left <= 0:
                    return
                select.select([self.d.fileno()], [], [], left)

        for i, c in enumerate(text):
            pump(start + i * step)
            codes = self.keys(c)
            firsts.append(None)
            rects.append(0)
            pressed = time.monotonic()
            self.down(codes)
            if hold:
                pump(pressed + hold)
            self.up(codes)
        pump(time.monotonic() + step)
        if watch:
            self.d.damage_destroy(watch)
            self.d.sync()
        self.drain()
        return firsts, rects


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def launch(server, command, cwd=None, env=None, timeout=10.0):
    """Starts `command`; returns the process, the time from exec to its first window mapped (ms), the CPU it
    had spent by then (ms) and that window."""
    server.drain()
    t0 = time.monotonic()
    proc = subprocess.Popen(command, cwd=cwd, env=env or server.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped, window = server.waitmapped(proc.pid, timeout=timeout)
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


def measurekeys(server, pid, text, count, window, pulse=None):
    """Types the warm-up keys and then `count` keys held HOLD seconds each into `window`; returns the CPU per
    key of the process (and of the sound server), the time from each key to the window's first damage and
    the rectangles damaged per key."""
    server.typekeys(text[:WARMUP], hold=HOLD)
    time.sleep(0.5)
    before = runtime(pid)
    serverbefore = runtime(pulse.pid) if pulse else 0.0
    firsts, rects = server.typekeys(text[WARMUP:WARMUP + count], hold=HOLD, window=window)
    time.sleep(0.5)   # the last key painted and sounded
    r = dict(perkey=(runtime(pid) - before) / count * 1000.0, firsts=[f for f in firsts if f is not None],
             rects=statistics.mean(rects), undamaged=sum(1 for f in firsts if f is None))
    if pulse:
        r["serverperkey"] = (runtime(pulse.pid) - serverbefore) / count * 1000.0
    return r


def focused(server):
    """The window that has the keyboard focus (the window typed into)."""
    w = server.d.get_input_focus().focus
    if isinstance(w, int):
        raise RuntimeError("no window has the focus")
    return w


def runprogram(server, build, count, pulse=None):
    """The program from a fresh folder; silent, or with its key sounds going to `pulse`."""
    folder = tempfile.mkdtemp(prefix="vv-bench-")
    app = os.path.join(folder, "app")
    shutil.copytree(os.path.join(build, "app"), app, symlinks=True)
    open(os.path.join(app, "user.bxt"), "wb").close()
    shutil.rmtree(os.path.join(app, "uscore"), ignore_errors=True)
    env = dict(server.env, PULSE_SERVER=pulse.address) if pulse else server.env
    proc, first, firstcpu, splash = launch(server, [os.path.join(app, "QueltsVedevuVaroz")], cwd=app, env=env)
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
        r = measurekeys(server, proc.pid, keytext(app, count), count, focused(server), pulse)
        r.update(first=first, firstcpu=firstcpu, rssmain=rssmain, rsspractice=peakrss(proc.pid))
        shoot(server, "practice")
        if proc.poll() is not None:
            raise RuntimeError("the program ended")
        if SHOTS:
            server.press("F11")                     # back to the main window
            time.sleep(1.5)
            shoot(server, "main-again")
        return r
    finally:
        stop(proc)
        shutil.rmtree(folder, ignore_errors=True)


def runstart(server, command, cwd=None, env=None):
    """Start-up only."""
    proc, first, firstcpu, _ = launch(server, command, cwd, env)
    stop(proc)
    return dict(first=first, firstcpu=firstcpu)


def runfloor(server, build, count, text):
    proc, first, firstcpu, window = launch(server, [os.path.join(build, "bench", "vvfloor")])
    try:
        time.sleep(1.5)
        rssmain = peakrss(proc.pid)
        r = measurekeys(server, proc.pid, text, count, window)
        r.update(first=first, firstcpu=firstcpu, rssmain=rssmain, rsspractice=peakrss(proc.pid))
        return r
    finally:
        stop(proc)


def tipp10home(server):
    """A home for TIPP10 in which it has started once (its first start makes its database, slowly), to be
    copied for each run."""
    home = tempfile.mkdtemp(prefix="vv-bench-tipp10-")
    proc, _, _, _ = launch(server, [TIPP10], env=tipp10env(server, home), timeout=120)
    time.sleep(1.0)
    stop(proc)
    return home


def tipp10env(server, home):
    """TIPP10 with `home` as its home, with settings that open its main window at once."""
    conf = os.path.join(home, ".config", "TIPP10")
    os.makedirs(conf, exist_ok=True)
    with open(os.path.join(conf, "TIPP10.conf"), "w") as f:
        f.write(TIPP10CONF)
    return dict(server.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_DATA_HOME=os.path.join(home, ".local", "share"))


def runtipp10(server, count, template):
    """TIPP10: its first lesson started from its main window and typed into."""
    home = tempfile.mkdtemp(prefix="vv-bench-tipp10-")
    shutil.copytree(template, home, dirs_exist_ok=True)
    env = tipp10env(server, home)
    proc, first, firstcpu, _ = launch(server, [TIPP10], env=env)
    try:
        time.sleep(1.5)
        rssmain = peakrss(proc.pid)
        shoot(server, "tipp10-main")
        alt = server.keys("Alt_L") + server.keys("s")
        server.down(alt)                           # Alt+S: "Start Training"
        server.up(alt)
        time.sleep(2.0)
        server.press("space")                      # the lesson starts with the space bar
        time.sleep(0.5)
        shoot(server, "tipp10-practice")
        r = measurekeys(server, proc.pid, TIPP10TEXT * (1 + (WARMUP + count) // len(TIPP10TEXT)), count,
                        focused(server))
        r.update(first=first, firstcpu=firstcpu, rssmain=rssmain, rsspractice=peakrss(proc.pid))
        shoot(server, "tipp10-typed")
        return r
    finally:
        stop(proc)
        shutil.rmtree(home, ignore_errors=True)


class Pulse:
    """The machine's PulseAudio server, or when there is none one of our own with a null sink; `address` is
    what PULSE_SERVER is set to, `pid` the server's process."""

    def __init__(self):
        self.proc = None
        self.folder = tempfile.mkdtemp(prefix="vv-bench-pulse-")
        socket = os.path.join(self.folder, "native")
        self.address = "unix:" + socket
        env = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=self.folder)
        env.pop("DISPLAY", None)
        self.proc = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=false",
                                      "--disallow-exit", "--load=module-null-sink",
                                      f"--load=module-native-protocol-unix socket={socket} auth-anonymous=1"],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + 10
        while not os.path.exists(socket):
            if self.proc.poll() is not None or time.monotonic() > end:
                raise RuntimeError("PulseAudio did not start")
            time.sleep(0.1)
        self.pid = self.proc.pid

    def close(self):
        if self.proc:
            stop(self.proc)
        shutil.rmtree(self.folder, ignore_errors=True)


def median(values):
    return statistics.median(values) if values else float("nan")


def p95(values):
    return sorted(values)[int(0.95 * (len(values) - 1))] if values else float("nan")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--keys", type=int, default=200)
    ap.add_argument("--starts", type=int, default=10, help="further start-up-only runs of each, for the first figure")
    ap.add_argument("--build", default=os.path.join(os.path.dirname(HERE), "build"))
    ap.add_argument("--shots", help="a folder: screenshots of the start-up, main and practice windows of the first run")
    ap.add_argument("--no-sound", action="store_true", help="leave out the runs with the key sounds on")
    ap.add_argument("--no-tipp10", action="store_true", help="leave out TIPP10 even where it is installed")
    ap.add_argument("--before", help="another build (of an earlier version) run beside this one, silent and with sound")
    ap.add_argument("--only", help="run only these, comma-separated (program, floor, sound, tipp10, before, before-sound)")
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
    peers = ["program", "floor"]
    if not args.no_sound:
        if not shutil.which("pulseaudio"):
            sys.exit("pulseaudio is needed for the sound runs (apt-get install pulseaudio), or --no-sound")
        peers.append("sound")
    if not args.no_tipp10 and os.access(TIPP10, os.X_OK):
        peers.append("tipp10")
    if args.before:
        before = os.path.abspath(args.before)
        peers += ["before"] + (["before-sound"] if "sound" in peers else [])
    if args.only:
        peers = [p for p in peers if p in args.only.split(",")]

    loadbefore = loadavg()
    server = Server()
    pulse = Pulse() if "sound" in peers or "before-sound" in peers else None
    tipp10 = tipp10home(server) if "tipp10" in peers else None
    results = {who: [] for who in peers}
    try:
        for run in range(args.runs):
            order = peers[run % len(peers):] + peers[:run % len(peers)]
            for who in order:
                if who == "program":
                    r = runprogram(server, build, args.keys)
                elif who == "sound":
                    r = runprogram(server, build, args.keys, pulse)
                elif who == "floor":
                    r = runfloor(server, build, args.keys, text)
                elif who == "before":
                    r = runprogram(server, before, args.keys)
                elif who == "before-sound":
                    r = runprogram(server, before, args.keys, pulse)
                else:
                    r = runtipp10(server, args.keys, tipp10)
                results[who].append(r)
                print(f"run {run + 1} {who:7s} " + "  ".join(f"{k}={fmt.format(r[k])}" for k, _, _, fmt in ROWS if k in r)
                      + f"  latency={median(r['firsts']):.2f}/{p95(r['firsts']):.2f} ms rects={r['rects']:.1f}"
                      + (f" undamaged={r['undamaged']}" if r["undamaged"] else ""), flush=True)
        starters = [w for w in peers if w in ("program", "floor", "tipp10")]
        starts = {who: [] for who in starters}
        folder = tempfile.mkdtemp(prefix="vv-bench-")
        app = os.path.join(folder, "app")
        shutil.copytree(os.path.join(build, "app"), app, symlinks=True)
        open(os.path.join(app, "user.bxt"), "wb").close()
        try:
            for run in range(args.starts):
                for who in starters[run % len(starters):] + starters[:run % len(starters)]:
                    if who == "program":
                        r = runstart(server, [os.path.join(app, "QueltsVedevuVaroz")], cwd=app)
                    elif who == "floor":
                        r = runstart(server, [os.path.join(build, "bench", "vvfloor")])
                    else:
                        r = runstart(server, [TIPP10], env=tipp10env(server, tipp10))
                    starts[who].append(r)
                    time.sleep(0.2)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        for who in starts:
            print(f"start-up only, {who:7s}: " + " ".join(f"{r['first']:.0f}" for r in starts[who]) + " ms")
    finally:
        server.close()
        if pulse:
            pulse.close()
        if tipp10:
            shutil.rmtree(tipp10, ignore_errors=True)
    loadafter = loadavg()

    def med(who, key):
        rs = results.get(who, []) + (starts.get(who, []) if key in ("first", "firstcpu") else [])
        return median([r[key] for r in rs if key in r])

    def cell(who, key, unit, fmt):
        v = med(who, key)
        return "" if v != v else f"{fmt.format(v)} {unit}"

    print()
    print(f"{args.runs} interleaved runs (and {args.starts} more start-ups of each for the first two rows), "
          f"{args.keys} keys at 20 keys/s held {HOLD * 1000:.0f} ms after {WARMUP} warm-up keys; medians")
    print(f"machine load (1/5/15 min): before {loadbefore}, after {loadafter}; {os.cpu_count()} cores")
    names = {"program": "program", "floor": "bare QTextEdit window", "tipp10": "TIPP10", "before": "program before"}
    columns = [w for w in ("program", "floor", "tipp10", "before") if w in peers]
    print("| what | " + " | ".join(names[w] for w in columns) + " |")
    print("|---|" + "---|" * len(columns))
    lat = {who: [x for r in results.get(who, []) for x in r["firsts"]] for who in peers}

    def latency(who):
        return f"{median(lat[who]):.2f} / {p95(lat[who]):.2f} ms" if lat.get(who) else ""

    for key, label, unit, fmt in ROWS:
        print(f"| {label} | " + " | ".join(cell(w, key, unit, fmt) for w in columns) + " |")
    print("| key to first damage of the window, median / p95 | " + " | ".join(latency(w) for w in columns) + " |")
    print("| rectangles damaged per key | " + " | ".join(cell(w, "rects", "", "{:.1f}") for w in columns) + " |")
    withsound = {"program": "sound", "before": "before-sound"}

    def soundcell(who, key, unit, fmt, extra=False):
        s = withsound.get(who)
        if s not in peers:
            return ""
        text = cell(s, key, unit, fmt)
        if extra:
            text += f" (+{med(s, 'perkey') - med(who, 'perkey'):.2f} ms on the silent key)"
        return text

    if any(withsound.get(w) in peers for w in columns):
        print("| CPU per key, key sounds on (PulseAudio, null sink) | "
              + " | ".join(soundcell(w, "perkey", "ms", "{:.2f}", True) for w in columns) + " |")
        print("| the sound server's CPU per key | "
              + " | ".join(soundcell(w, "serverperkey", "ms", "{:.2f}") for w in columns) + " |")
        print("| key to first damage, key sounds on | "
              + " | ".join(latency(withsound[w]) if withsound.get(w) in peers else "" for w in columns) + " |")
        print("| peak RSS, practice window, key sounds on | "
              + " | ".join(soundcell(w, "rsspractice", "MB", "{:.1f}") for w in columns) + " |")


if __name__ == "__main__":
    main()
