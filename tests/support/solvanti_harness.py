"""End-to-end harness for Solvanti: starts the real program under a private X server and session bus, with a
private program folder (SOLVANTI_PROGRAM_DIR) and a private configuration folder and home (XDG_CONFIG_HOME,
HOME), finds its windows by title through the accessibility interface and takes screenshots.

Environment (set by CTest): SOLVANTI_BUILT_PROGRAM_DIR, the built program folder; SOLVANTI_TESTABILITY_DIR,
the folder of libqttestability.so; SOLVANTI_E2E_OUTPUT, where screenshots go (a temporary folder otherwise)."""
import ctypes
import os
import re
import shutil
import stat
import subprocess
import tempfile

import atspi_driver as driver

WINDOW_ROLES = ("frame", "window", "filler", "dialog", "alert")
PROGRAMS = ("Solvanti", "Fernwick", "Vantor")


class Harness:
    def __init__(self):
        self.built = os.environ["SOLVANTI_BUILT_PROGRAM_DIR"]
        self.testability = os.environ.get("SOLVANTI_TESTABILITY_DIR")
        self.output = os.environ.get("SOLVANTI_E2E_OUTPUT") or tempfile.mkdtemp(prefix="solvanti-shots-")
        os.makedirs(self.output, exist_ok=True)
        self.root = tempfile.mkdtemp(prefix="solvanti-e2e-")
        self.program_dir = os.path.join(self.root, "program")
        self.config_dir = os.path.join(self.root, "config")
        self.home = os.path.join(self.root, "home")
        for folder in (self.config_dir, self.home):
            os.makedirs(folder)
        shutil.copytree(self.built, self.program_dir, ignore=self._skip_programs)
        self.apps = []
        self._registry_before = None
        try:
            self.session = driver.Session()
        except BaseException:
            shutil.rmtree(self.root, ignore_errors=True)
            raise

    def _skip_programs(self, folder, names):
        # The programs run from the build; the private folder holds what they read and write.
        return [n for n in names if n in PROGRAMS and os.path.isfile(os.path.join(folder, n))]

    def provide_program(self, name):
        """Puts the built program `name` into the private program folder (a link to the build), for a test
        in which Solvanti starts it from its own folder."""
        os.symlink(os.path.join(self.built, name), os.path.join(self.program_dir, name))

    def start(self, cwd=None, timeout=15.0):
        """Starts Solvanti and waits until it is on the accessibility bus with a window."""
        env = {"SOLVANTI_PROGRAM_DIR": self.program_dir, "XDG_CONFIG_HOME": self.config_dir, "HOME": self.home}
        app = driver.App([os.path.join(self.built, "Solvanti")], env=env, timeout=timeout,
                         expose_ids=bool(self.testability), testability_dir=self.testability,
                         cwd=cwd or self.root)
        self.apps.append(app)
        return app

    @staticmethod
    def top_levels(app):
        """(role, title) of each top-level window of app that is on screen now."""
        shown = []
        for w in app.windows():
            try:
                if w.getRoleName() in WINDOW_ROLES and w.getState().contains(driver.pyatspi.STATE_SHOWING):
                    shown.append((w.getRoleName(), w.name))
            except Exception:  # noqa: BLE001 - a window going away while we look
                pass
        return shown

    def window(self, app, title, roles=WINDOW_ROLES, timeout=10.0):
        """The top-level window of app with this title, once it is on screen."""
        def showing():
            for w in app.windows():
                if w.getRoleName() in roles and w.name == title and \
                        w.getState().contains(driver.pyatspi.STATE_SHOWING):
                    return w
            return None
        return driver.wait(showing, timeout, "window %r" % title)

    def screenshot(self, accessible, name):
        path = os.path.join(self.output, name)
        driver.screenshot(accessible, path)
        return path

    @staticmethod
    def close_window(title):
        """Asks the top-level window with this title to close, as a window manager's close button does
        (the X client message WM_DELETE_WINDOW); the X server of these tests runs no window manager."""
        found = subprocess.run(["xdotool", "search", "--name", "^%s$" % re.escape(title)], capture_output=True,
                               text=True).stdout.split()
        if not found:
            raise AssertionError("no X window titled %r" % title)
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(None)
        if not display:
            raise AssertionError("cannot open the X display")
        try:
            for window in found:
                # XClientMessageEvent, laid out in longs: type, serial, send_event, display, window,
                # message_type, format, then data.l[0..4].
                event = (ctypes.c_long * 24)()
                event[0] = 33  # ClientMessage
                event[2] = 1
                event[3] = display
                event[4] = int(window)
                event[5] = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
                event[6] = 32
                event[7] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
                x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)

    @staticmethod
    def wait_exit(app, timeout=10.0):
        """Waits for app's process to end; answers its exit code."""
        driver.wait(lambda: app.proc.poll() is not None, timeout, "pid %d to end" % app.proc.pid)
        return app.proc.returncode

    def use_registry(self, text):
        """Gives the programs started from now on a private registry holding text (SOLVANTI_REGISTRY, so
        the station and any other helper see it too), until close; answers its path."""
        path = os.path.join(self.root, "registry.txt")
        with open(path, "w") as f:
            f.write(text)
        if self._registry_before is None:
            self._registry_before = (os.environ.get("SOLVANTI_REGISTRY"),)
        os.environ["SOLVANTI_REGISTRY"] = path
        return path

    def close(self):
        for app in self.apps:
            app.close()
        if self._registry_before is not None:
            previous, = self._registry_before
            if previous is None:
                os.environ.pop("SOLVANTI_REGISTRY", None)
            else:
                os.environ["SOLVANTI_REGISTRY"] = previous
        self.session.close()
        shutil.rmtree(self.root, ignore_errors=True)
