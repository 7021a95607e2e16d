#!/usr/bin/env python3
"""Times programs' starts by what reaches the screen: from exec to the program's window being on
the screen, and to the first picture in it (the window's pixels no longer all one colour). The
same measure for any X program, so the game can be set beside another one; the programs given are
started in turn, run after run, so that all of them see the same load.

    first_picture.py [--runs N] NAME=COMMAND [NAME=COMMAND ...]

COMMAND is split like a shell would (no expansions) and started as it is. Needs DISPLAY: an X
server with a black root window (Xvfb -br) and no window manager, so that a new top-level window is
a child of the root. Prints one line per run and a median per program, in milliseconds.
"""
import ctypes
import shlex
import signal
import statistics
import subprocess
import sys
import time

X = ctypes.CDLL("libX11.so.6")
ZPIXMAP = 2
IS_VIEWABLE = 2


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("window_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
X.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(WindowAttributes)]
X.XGetImage.restype = ctypes.POINTER(Image)
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
X.XFree.argtypes = [ctypes.c_void_p]
X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window may go away between two requests: its errors are expected, not fatal.
IGNORE_ERRORS = ERROR_HANDLER(lambda display, event: 0)
X.XSetErrorHandler(IGNORE_ERRORS)


def top_windows(display, root):
    root_return, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
    children = ctypes.POINTER(ctypes.c_ulong)()
    if not X.XQueryTree(display, root, ctypes.byref(root_return), ctypes.byref(parent), ctypes.byref(children),
                        ctypes.byref(count)):
        return []
    windows = [children[i] for i in range(count.value)]
    if children:
        X.XFree(children)
    return windows


def viewable_size(display, window):
    attributes = WindowAttributes()
    if not X.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return None
    if attributes.map_state != IS_VIEWABLE or attributes.width < 64 or attributes.height < 64:
        return None
    return attributes.width, attributes.height


def shows_a_picture(display, window, size):
    image = X.XGetImage(display, window, 0, 0, size[0], size[1], 0xFFFFFFFF, ZPIXMAP)
    if not image:
        return False
    try:
        i = image.contents
        if i.bits_per_pixel != 32:
            sys.exit("first_picture.py: needs a 24- or 32-bit display")
        pixels = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        return pixels != pixels[:4] * (len(pixels) // 4)  # rows have no padding at 32 bits a pixel
    finally:
        X.XFree(i.data)
        X.XFree(image)


def time_start(display, root, command):
    """(ms to the window, ms to the first picture) for one start of command."""
    before = set(top_windows(display, root))
    start = time.monotonic_ns()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = size = None
    shown = pictured = None
    try:
        deadline = start + 30 * 10**9
        while pictured is None:
            if time.monotonic_ns() > deadline or process.poll() is not None:
                return shown, None
            if window is None:
                for candidate in top_windows(display, root):
                    if candidate not in before:
                        size = viewable_size(display, candidate)
                        if size:
                            window, shown = candidate, time.monotonic_ns()
                            break
            if window is not None and shows_a_picture(display, window, size):
                pictured = time.monotonic_ns()
            time.sleep(0.001)
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        X.XSync(display, 0)
    return (shown - start) / 1e6, (pictured - start) / 1e6


def main():
    args = sys.argv[1:]
    runs = 5
    if len(args) >= 2 and args[0] == "--runs":
        runs, args = int(args[1]), args[2:]
    if not args or any("=" not in a for a in args):
        sys.exit(__doc__)
    programs = [(a.split("=", 1)[0], shlex.split(a.split("=", 1)[1])) for a in args]
    display = X.XOpenDisplay(None)
    if not display:
        sys.exit("first_picture.py: cannot open the display")
    root = X.XDefaultRootWindow(display)
    figures = {name: ([], []) for name, _ in programs}
    for run in range(runs):
        for name, command in programs:
            shown, pictured = time_start(display, root, command)
            print(f"run {run + 1} {name}: window {shown if shown is None else round(shown, 1)} ms, "
                  f"first picture {pictured if pictured is None else round(pictured, 1)} ms", flush=True)
            if shown is not None:
                figures[name][0].append(shown)
            if pictured is not None:
                figures[name][1].append(pictured)
    for name, (shown, pictured) in figures.items():
        if not pictured:
            print(f"{name}: no picture seen")
            continue
        print(f"{name}: median of {len(pictured)}: window {statistics.median(shown):.1f} ms, "
              f"first picture {statistics.median(pictured):.1f} ms")


if __name__ == "__main__":
    main()
