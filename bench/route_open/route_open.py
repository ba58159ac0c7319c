#!/usr/bin/python3
"""How long the real Solvanti keeps its main window away when it opens the longest route its step counter
allows (32,767 lines) through the menu "Auto Route File" > "Open" and its file dialog, with the
accessibility bus off and on, beside the engine's own load of the same file (bench_route_file: the route
read into a step list by LoadItems, no window shown, no bus; it also writes the file used here).

    /usr/bin/python3 bench/route_open/route_open.py [--build build] [--program PATH] [--runs 5]
                                                   [--settings off,bus,reader]

Each run starts the program afresh on a private X server (no window manager) with a private program folder,
configuration folder and home, in one of three settings:
  off     no accessibility: no session bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON unset;
  bus     a private session bus on which the accessibility bus starts, and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
          with no client listening to events;
  reader  as bus, and a client that listens as a screen reader does (object:children-changed,
          object:state-changed and object:property-change, its main loop running).

What is measured ("window given back"): keys and clicks go in through the X server's test extension. A click
on the menu bar's "Auto Route File" and the key O open the file dialog, and the file name is typed (a
completer list that opens over it is closed with Escape). The clock starts when the Return that confirms the
dialog is sent. As soon as the dialog has left the screen, "Auto Route File" is clicked again: the program
can handle that click only when the open has finished and its event loop runs again, and then maps the
menu's popup window. The clock stops when that popup is mapped on the X server. So the figure is the open
itself, plus whatever the open left the program to do before it answers the pointer, plus the round trips
of two xdotool calls. Beside it: the program's processor time over that interval (all threads, from /proc)
and how much its resident memory grew. A route of one line opened the same way gives the floor of the method.

Needs Xvfb, xdotool, dbus-daemon, at-spi2-core and python3-pyatspi (the reader). Prints each run and the
min, median and max of each figure."""
import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from real_program import cpu_ns, start_x  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TITLE = "Velquin Intelligence - Solvanti"
DIALOG = "Velquin Solvanti - Open Auto Route Setup File"
ROUTE = "LongRoute.txt"
# Where the menu bar shows "Auto Route File", in the main window.
MENU_TITLE = (40, 8)
SETTINGS = ("off", "bus", "reader")

# A screen reader's listener: registers for the events a reader follows and runs its main loop until killed.
READER = r"""
import pyatspi, sys
def heard(event):
    pass
pyatspi.Registry.registerEventListener(heard, "object:children-changed", "object:state-changed",
                                       "object:property-change")
print("listening", flush=True)
pyatspi.Registry.start()
"""


class X:
    """The few Xlib calls the measurement needs, through ctypes (no toolkit in between)."""

    class Attributes(ctypes.Structure):
        _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                    ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                    ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                    ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                    ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                    ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                    ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                    ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                    ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]

    def __init__(self, display):
        self.lib = ctypes.CDLL("libX11.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(X.Attributes)]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window that goes away between listing and asking is no error worth ending the run for.
        self._ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        lib.XSetErrorHandler(self._ignore)
        self.display = lib.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open display %s" % display)
        self.root = lib.XDefaultRootWindow(self.display)

    def mapped(self):
        """The top-level windows that are on screen now."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.lib.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return set()
        ids = [children[i] for i in range(count.value)]
        if children:
            self.lib.XFree(children)
        shown = set()
        attributes = X.Attributes()
        for window in ids:
            if self.lib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)) and \
                    attributes.map_state == 2:  # IsViewable
                shown.add(window)
        return shown

    def close(self):
        self.lib.XCloseDisplay(self.display)


def poll(condition, timeout, what, step=0.0005):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(step)
    raise RuntimeError("timed out after %.0f s waiting for %s" % (timeout, what))


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def xdotool(env, *args):
    return subprocess.run(["xdotool"] + list(args), env=env, capture_output=True, text=True).stdout.split()


def find_window(env, title, pid, timeout=30):
    return poll(lambda: (xdotool(env, "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                                 "^%s$" % title) or [None])[0], timeout, "the window %r" % title, step=0.05)


def open_menu(env, main):
    """A click on the menu bar's "Auto Route File". A click, not Alt+A: with the accessibility bus on, the
    program first hands every key to the bus and handles it when the bus answers, and a key that arrives
    while the window is being activated again can be lost; the pointer needs neither."""
    xdotool(env, "mousemove", "--window", str(main), str(MENU_TITLE[0]), str(MENU_TITLE[1]), "click", "1")


def one_run(program, setting, route, tmp):
    """One start of the program and one open of route; answers (ms until the menu opened, processor ms of the
    program over that time, MB its resident memory grew)."""
    xvfb, display = start_x(os.path.join(tmp, "xvfb.log"))
    bus = reader = app = xlib = None
    try:
        folder = os.path.join(tmp, "program")
        shutil.copytree(os.path.dirname(program), folder,
                        ignore=lambda d, names: [n for n in names if n in ("Solvanti", "Fernwick", "Vantor")])
        shutil.copy(route, os.path.join(folder, "RouteFiles", ROUTE))
        for sub in ("config", "home", "runtime"):
            os.makedirs(os.path.join(tmp, sub))
        os.chmod(os.path.join(tmp, "runtime"), 0o700)
        env = dict(os.environ, DISPLAY=display, SOLVANTI_PROGRAM_DIR=folder,
                   XDG_CONFIG_HOME=os.path.join(tmp, "config"), HOME=os.path.join(tmp, "home"),
                   XDG_RUNTIME_DIR=os.path.join(tmp, "runtime"), QT_QPA_PLATFORM="xcb")
        for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "DBUS_SESSION_BUS_ADDRESS", "QT_ACCESSIBILITY"):
            env.pop(name, None)
        if setting != "off":
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if setting == "reader":
            reader = subprocess.Popen(["/usr/bin/python3", "-c", READER], env=env, stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL, text=True)
            if reader.stdout.readline().strip() != "listening":
                raise RuntimeError("the listener did not start")
        app = subprocess.Popen([program], env=env, cwd=tmp, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        main = int(find_window(env, TITLE, app.pid))
        xlib = X(display)
        time.sleep(2)  # let the start-up settle (first paint, the bus's first questions)
        xdotool(env, "windowfocus", "--sync", str(main))
        shown = xlib.mapped()
        open_menu(env, main)
        poll(lambda: xlib.mapped() - shown, 10, "the menu")
        xdotool(env, "key", "o")
        dialog = int(find_window(env, DIALOG, app.pid, timeout=15))
        xdotool(env, "windowfocus", "--sync", str(dialog))
        time.sleep(0.3)
        xdotool(env, "type", "--delay", "30", ROUTE)
        time.sleep(1)
        # The name field's completer may have opened a list over the dialog: a Return only closes that.
        if xlib.mapped() - shown - {dialog}:
            xdotool(env, "key", "Escape")
            poll(lambda: not (xlib.mapped() - shown - {dialog}), 5, "the completer to close")
        if dialog not in xlib.mapped():
            raise RuntimeError("the file dialog closed before the open was confirmed")
        start_cpu, start_rss = cpu_ns(app.pid), rss_kb(app.pid)
        t0 = time.monotonic()
        xdotool(env, "key", "Return")
        poll(lambda: dialog not in xlib.mapped(), 120, "the dialog to close")
        open_menu(env, main)
        poll(lambda: xlib.mapped() - shown, 120, "the menu to open after the open")
        elapsed = time.monotonic() - t0
        cpu = (cpu_ns(app.pid) - start_cpu) / 1e6
        grown = (rss_kb(app.pid) - start_rss) / 1024.0
        return elapsed * 1000.0, cpu, grown
    finally:
        if xlib:
            xlib.close()
        for process in (app, reader, bus):
            if process:
                process.kill()
                process.wait()
        xvfb.terminate()
        xvfb.wait()


def engine_load(bench, route):
    """The engine's own load of the same route (LoadItems into a step list, no window shown, no bus); it
    also writes the route file. Answers its 'LoadItems:' line."""
    out = subprocess.run([bench, route], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                         capture_output=True, text=True, check=True).stdout
    return next(line for line in out.splitlines() if line.startswith("LoadItems:"))


def summary(values):
    return "min %8.1f  median %8.1f  max %8.1f" % (min(values), statistics.median(values), max(values))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--program", help="the Solvanti binary (default: BUILD/Solvanti/Solvanti)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settings", default=",".join(SETTINGS), help="any of off,bus,reader")
    args = parser.parse_args()
    program = os.path.abspath(args.program or os.path.join(args.build, "Solvanti", "Solvanti"))
    bench = os.path.join(args.build, "bench", "route_file", "bench_route_file")
    work = tempfile.mkdtemp(prefix="route-open-")
    try:
        route = os.path.join(work, ROUTE)
        print("engine (bench_route_file, 32,767 lines): " + engine_load(bench, route), flush=True)
        floor = os.path.join(work, "OneLine.txt")
        with open(floor, "wb") as f:
            f.write(b"#;one line\r\n")
        results = {}
        for setting in args.settings.split(","):
            for name, path in (("32,767 lines", route), ("1 line", floor)):
                figures = []
                for i in range(args.runs):
                    tmp = tempfile.mkdtemp(dir=work)
                    figures.append(one_run(program, setting, path, tmp))
                    shutil.rmtree(tmp, ignore_errors=True)
                    print("%-6s %-12s run %d: menu after %.1f ms, %.1f ms CPU, RSS +%.1f MB"
                          % ((setting, name, i + 1) + figures[-1]), flush=True)
                results[(setting, name)] = figures
        print("\nfrom the Return that opens the route to the menu on screen; %d runs each" % args.runs)
        for (setting, name), figures in results.items():
            print("%-6s %-12s ms   %s" % (setting, name, summary([f[0] for f in figures])))
            print("%-6s %-12s CPU  %s ms" % ("", "", summary([f[1] for f in figures])))
            print("%-6s %-12s RSS  %s MB" % ("", "", summary([f[2] for f in figures])))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
