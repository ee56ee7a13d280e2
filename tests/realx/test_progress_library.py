#!/usr/bin/python3
"""The progress window's and the printing libraries are loaded when first needed, not with the program:

  test_progress_library.py <build/app> <out folder> [case ...]

- progress_library: at the main window the program's memory map holds neither Qt Charts nor the progress
  library; F3 in the numeric keypad window opens the progress window, which loads both and draws the user's
  missed keys as bars in the chart's colour; Qt PrintSupport and the printing library come only with the
  progress window's Print picture, which opens the printer dialog.
- cut_library: with the progress library cut short (a copy broken off), a lesson finished in the numeric
  keypad window and F3: the error box names the file, the program goes on, and the lesson and the learner's
  next place are on disk already; closing the window adds nothing twice.
- damaged_library: the progress library damaged where the system's loader reads it, whole in length (one
  byte changed in its version needs, its last segment said to run past its end): F3 in the numeric keypad
  window shows the error box each time, and the program goes on."""
import struct
import sys

from realx import case
from realx.program import MODULES, close_dialog, open_dialog
from realx.xserver import stays, wait_until

MISSED_BARS = (0xE8, 0x65, 0x4A)        # the missed-keys chart's bars
MISSED_CHART = (24, 368, 849, 201)      # where that chart stands in the progress window
PRINT_PICTURE = (793, 64)               # the progress window's Print picture
SCORES = b"A-80,90,70\r\nS-20,30,25\r\nE-a,s,a,d,a\r\n"


def mapped(pid):
    """The files the process has mapped, by base name."""
    with open(f"/proc/{pid}/maps") as f:
        return {line.split()[-1].rsplit("/", 1)[-1] for line in f if "/" in line}


def charts_loaded(names):
    return sorted(n for n in names if n.startswith(("libQt6Charts", "libvvprogress", "libQt6PrintSupport", "libvvprint")))


def printing_loaded(names):
    return sorted(n for n in names if n.startswith(("libQt6PrintSupport", "libvvprint")))


def progress_library(args):
    module = MODULES["frmnumeric"]
    with case.Session(args, "progress_library") as (x, learner, program):
        with open(program.path("uscore", "Ann.bxt"), "wb") as f:
            f.write(SCORES)
        learner.start()
        pid = program.proc.pid
        assert not charts_loaded(mapped(pid)), f"at the main window: {charts_loaded(mapped(pid))} loaded"
        x.type("Ann")
        window = learner.open_module(module)
        assert not charts_loaded(mapped(pid)), f"at the module window: {charts_loaded(mapped(pid))} loaded"

        dialog = open_dialog(learner, window, "progress", lambda: x.key("F3"), "F3")
        loaded = charts_loaded(mapped(pid))
        assert any(n.startswith("libQt6Charts") for n in loaded) and "libvvprogress.so" in loaded, \
            f"with the progress window open: {loaded}"
        assert not printing_loaded(mapped(pid)), f"with the progress window open: {printing_loaded(mapped(pid))}"

        def bars():
            pic = learner.box_picture(dialog, MISSED_CHART)
            return sum(1 for p in pic.pixels() if p == MISSED_BARS) > 500
        wait_until(f"the missed-keys chart to show its bars {MISSED_BARS} in {MISSED_CHART}", bars, 30.0)
        learner.shot("progress", dialog)

        # Print: the printer dialog over the progress window, with the printing library; Escape cancels it.
        x.click(dialog.x + PRINT_PICTURE[0], dialog.y + PRINT_PICTURE[1])
        found = learner.wait_windows("the printer dialog to open",
                                     lambda ws: [w for w in ws if w.wid not in (window.wid, dialog.wid)], 60.0)
        printdialog = [w for w in found if w.wid not in (window.wid, dialog.wid)][0]
        learner.shot("printer-dialog", printdialog)
        loaded = printing_loaded(mapped(pid))
        assert any(n.startswith("libQt6PrintSupport") for n in loaded) and "libvvprint.so" in loaded, \
            f"with the printer dialog open: {loaded}"
        wait_until("the printer dialog to have the focus", lambda: x.focused() == printdialog.wid, 30.0)
        x.key("Escape")
        learner.wait_windows("the printer dialog to close", lambda ws: printdialog.wid not in [w.wid for w in ws], 60.0)
        wait_until("the progress window to have the focus again", lambda: x.focused() == dialog.wid, 30.0)
        close_dialog(learner, window, dialog, "progress", "F3")
        assert program.proc.poll() is None, "the program ended"
        print(f"ok progress window from {loaded}")


def changed_in_section(library, name):
    """`library` (ELF, 64 bits) with the byte in the middle of its section `name` changed."""
    shoff, = struct.unpack_from("<Q", library, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", library, 0x3A)

    def section(i):
        name_at, _, _, _, offset, size = struct.unpack_from("<IIQQQQ", library, shoff + i * shentsize)
        return name_at, offset, size
    names = section(shstrndx)[1]
    for i in range(shnum):
        name_at, offset, size = section(i)
        if library[names + name_at:].split(b"\0", 1)[0] == name.encode() and size:
            changed = bytearray(library)
            changed[offset + size // 2] ^= 0x41
            return bytes(changed)
    raise AssertionError(f"the library has no section {name}")


def segment_past_end(library, past):
    """`library` (ELF, 64 bits) whose last loaded segment says it runs `past` bytes beyond the file's end (its
    zero-filled part moved along with it, so that the loader writes into a page past the file's end)."""
    phoff, = struct.unpack_from("<Q", library, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", library, 0x36)
    loads = [phoff + i * phentsize for i in range(phnum) if struct.unpack_from("<I", library, phoff + i * phentsize)[0] == 1]
    last = max(loads, key=lambda at: struct.unpack_from("<Q", library, at + 8)[0])
    offset, = struct.unpack_from("<Q", library, last + 8)
    filesz, memsz = struct.unpack_from("<QQ", library, last + 32)
    longer = len(library) - offset + past
    changed = bytearray(library)
    struct.pack_into("<QQ", changed, last + 32, longer, memsz + longer - filesz)
    return bytes(changed)


# Each was the end of the program at F3: the loader reading a damaged table (SIGSEGV), or a page of the
# segment past the file's end (SIGBUS) when only the section table was checked.
DAMAGES = (
    ("a byte changed in .gnu.version_r", lambda library: changed_in_section(library, ".gnu.version_r")),
    ("the last segment past the end", lambda library: segment_past_end(library, 4096)),
)


def damaged_library(args):
    module = MODULES["frmnumeric"]
    with case.Session(args, "damaged_library") as (x, learner, program):
        library = program.path("libvvprogress.so")
        built = program.read("libvvprogress.so")
        learner.start()
        x.type("Ann")
        window = learner.open_module(module)
        for what, damage in DAMAGES:
            with open(library, "wb") as f:
                f.write(damage(built))

            def others(ws):
                assert program.proc.poll() is None, f"{what}: the program ended at F3 (status {program.proc.poll()})"
                return [w for w in ws if w.wid != window.wid]
            x.key("F3")
            box = others(learner.wait_windows(f"{what}: the error box", others, 60.0))[0]
            assert box.title == "QueltsVedevuVaroz", f"{what}: the error box is {box}"
            learner.shot("error-box", box)
            wait_until(f"{what}: the error box to have the focus", lambda: x.focused() == box.wid, 30.0)
            x.key("Return")
            learner.wait_windows(f"{what}: the error box to close", lambda ws: [w.wid for w in ws] == [window.wid], 60.0)
            stays(f"{what}: the program running", lambda: program.proc.poll() is None, 1.0)
            print(f"ok  {what}: the error box")
        learner.close_module(window, module, "F11")
        assert program.proc.poll() is None, "the program ended"


def cut_library(args):
    module = MODULES["frmnumeric"]
    with case.Session(args, "cut_library") as (x, learner, program):
        library = program.path("libvvprogress.so")
        with open(library, "r+b") as f:
            f.truncate(100000)
        learner.start()
        x.type("Ann")
        window = learner.open_module(module)
        learner.paper_shown(window, module.typing_box, "the typing box to show")
        empty = learner.steady_picture(window, module.typing_box, "the empty typing box")
        learner.type_into_box(window, module, module.lesson)
        x.key(module.finish_key)
        wait_until("the lesson to end (its typing box empty again)",
                   lambda: learner.changed(window, module.typing_box, empty, 4) is None, 60.0)
        place = program.users()[0][module.place_field]
        assert program.read("uscore", "Ann.bxt") == b"", "the lesson was saved before F3"

        def others(ws):
            assert program.proc.poll() is None, f"the program ended at F3 (status {program.proc.poll()})"
            return [w for w in ws if w.wid != window.wid]
        x.key("F3")
        box = others(learner.wait_windows("the error box", others, 60.0))[0]
        assert box.title == "QueltsVedevuVaroz", f"the error box is {box}"
        learner.shot("error-box", box)
        scores = program.read("uscore", "Ann.bxt")
        assert scores.startswith(b"A-100\r\nS-"), f"with the error box up the score file holds {scores!r}"
        assert program.users()[0][module.place_field] == str(int(place) + 1), \
            f"with the error box up the user file holds {program.read('user.bxt')!r}"
        wait_until("the error box to have the focus", lambda: x.focused() == box.wid, 30.0)
        x.key("Return")
        learner.wait_windows("the error box to close", lambda ws: [w.wid for w in ws] == [window.wid], 60.0)
        stays("the program running", lambda: program.proc.poll() is None, 1.0)

        learner.close_module(window, module, "F11")
        assert program.read("uscore", "Ann.bxt") == scores, f"after closing: {program.read('uscore', 'Ann.bxt')!r}"
        assert program.proc.poll() is None, "the program ended"
        print("ok  the error box, the lesson on disk before the library was touched")


if __name__ == "__main__":
    sys.exit(case.main([("progress_library", progress_library), ("cut_library", cut_library),
                        ("damaged_library", damaged_library)]))
