"""AT-SPI driver for the end-to-end tests: a private X server and session bus, the program under test, and
its windows and widgets through the accessibility interface (Debian 12, Qt 6.4).
Run with /usr/bin/python3 (pyatspi is Debian's python3-pyatspi). Needs: xvfb at-spi2-core
python3-pyatspi dbus (dbus-x11 optional) imagemagick (screenshots only).
Objects are found by role + accessible name (visible text, '&' stripped) and/or by `oid`:
Qt 6.4 does NOT export objectName over AT-SPI; start the app with expose_ids=True to load
libqttestability.so (QT_LOAD_TESTABILITY=1), which copies objectName into the description."""
import ctypes, os, shutil, signal, socket, subprocess, tempfile, time

pyatspi = None  # imported lazily, after DISPLAY / DBUS_SESSION_BUS_ADDRESS are set


def wait(fn, timeout=5.0, what="condition"):
    """Poll fn() until it returns a truthy value; AT-SPI objects may go stale, so swallow errors."""
    end, err = time.monotonic() + timeout, None
    while time.monotonic() < end:
        try:
            r = fn()
            if r:
                return r
        except Exception as e:  # noqa: BLE001 - stale/defunct objects while the UI changes
            err = e
        time.sleep(0.03)
    raise AssertionError("timed out after %.1fs waiting for %s (last error: %r)" % (timeout, what, err))


class Session:
    """Private Xvfb + private session bus. Order matters: X first, then dbus-daemon with DISPLAY
    set, so the auto-activated at-spi-bus-launcher/at-spi2-registryd can inject mouse/keys (XTest)."""
    def __init__(self, screen="1280x1024x24"):
        global pyatspi
        ctypes.CDLL(None).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER: bus launcher/registryd stay ours
        self.tmp = tempfile.mkdtemp(prefix="e2e-")
        os.chmod(self.tmp, 0o700)
        r, w = os.pipe()
        self.xvfb_log = open(os.path.join(self.tmp, "xvfb.log"), "w")
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
                                     pass_fds=[w], stderr=self.xvfb_log)
        os.close(w)
        buf = b""
        while not buf.endswith(b"\n"):  # Xvfb writes "N" then "\n"; closing early kills it (EPIPE)
            chunk = os.read(r, 16)
            if not chunk: raise RuntimeError("Xvfb failed to start")
            buf += chunk
        os.close(r); disp = buf.decode().strip()
        wait(lambda: _x_ready(disp), 10, "Xvfb :%s to accept a client" % disp)  # it reports N before it is ready
        os.environ.update(DISPLAY=":" + disp, XDG_RUNTIME_DIR=self.tmp)
        self.log = open(os.path.join(self.tmp, "dbus.log"), "w")  # bus + at-spi daemons' stderr
        self.dbus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                     stdout=subprocess.PIPE, stderr=self.log, text=True)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.dbus.stdout.readline().strip()
        import pyatspi as _p
        pyatspi = _p

    def close(self):
        for p in (self.dbus, self.xvfb):  # bus launcher + registryd exit when the session bus goes
            p.terminate(); p.wait(5)
        self.dbus.stdout.close(); self.log.close(); self.xvfb_log.close()
        end = time.monotonic() + 3  # reap re-parented at-spi daemons; TERM stragglers by pid after 3 s
        while True:
            left = [pid for pid, comm in _children() if comm.startswith(("at-spi", "dbus-daemon"))]
            for pid in left:
                try: os.waitpid(pid, os.WNOHANG)
                except ChildProcessError: pass
            if not left:
                return shutil.rmtree(self.tmp, ignore_errors=True)
            if time.monotonic() > end:
                for pid in left: os.kill(pid, signal.SIGTERM)
                end += 3
            time.sleep(0.05)


def _x_ready(disp):
    """True once the X server completes a connection handshake (byte 0 of the reply == 1)."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as c:
        c.settimeout(2)
        c.connect("\0/tmp/.X11-unix/X" + disp)
        c.sendall(b"l\0\x0b\0\0\0\0\0\0\0\0\0")
        return c.recv(1) == b"\x01"


def _children():
    me, out = str(os.getpid()), []
    for d in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % d) as f:
                comm, rest = f.read().split(" (", 1)[1].rsplit(") ", 1)
            if rest.split()[1] == me: out.append((int(d), comm))
        except (OSError, IndexError, ValueError):
            pass
    return out


class App:
    def __init__(self, argv, env=None, timeout=15.0, expose_ids=False, testability_dir=None, cwd=None):
        e = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", **(env or {}))
        if expose_ids:
            e.update(QT_LOAD_TESTABILITY="1",
                     LD_LIBRARY_PATH=testability_dir + ":" + e.get("LD_LIBRARY_PATH", ""))
        self.t0 = time.monotonic()
        self.proc = subprocess.Popen(argv, env=e, cwd=cwd)
        try:
            self.root = wait(self._root, timeout, "application pid %d on the AT-SPI bus" % self.proc.pid)
        except AssertionError:
            self.close(); raise
        self.startup_s = time.monotonic() - self.t0

    def _root(self):
        d = pyatspi.Registry.getDesktop(0)
        for i in range(d.childCount):
            a = d.getChildAtIndex(i)
            if a is not None and a.get_process_id() == self.proc.pid and a.childCount > 0:
                return a

    def windows(self):
        return [self.root.getChildAtIndex(i) for i in range(self.root.childCount)]

    def window(self, name=None, roles=("frame", "filler", "dialog", "alert", "window"), timeout=5.0):
        return wait(lambda: next((w for w in self.windows() if w.getRoleName() in roles
                                  and (name is None or w.name == name)), None), timeout, "window %r" % name)

    def dialog(self, timeout=5.0):
        """The modal box currently open (QMessageBox = role 'alert', QDialog = role 'dialog')."""
        return self.window(roles=("alert", "dialog"), timeout=timeout)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try: self.proc.wait(5)
            except subprocess.TimeoutExpired: self.proc.kill(); self.proc.wait()


def matches(o, name=None, role=None, oid=None):
    return ((role is None or o.getRoleName() == role) and (oid is None or o.description == oid)
            and (name is None or o.name.strip() == name))


def find(root, name=None, role=None, oid=None, timeout=5.0):
    return wait(lambda: pyatspi.utils.findDescendant(root, lambda o: matches(o, name, role, oid), True),
                timeout, "%s name=%r oid=%r" % (role, name, oid))


def find_all(root, role=None, name=None, oid=None):
    return pyatspi.utils.findAllDescendants(root, lambda o: matches(o, name, role, oid))


def do_action(o, action):
    a = o.queryAction()
    names = [a.getName(i) for i in range(a.nActions)]
    low = [n.lower() for n in names]
    if action.lower() not in low:
        raise AssertionError("%s %r has no action %r (has %s)" % (o.getRoleName(), o.name, action, names))
    return a.doAction(low.index(action.lower()))


def press(o): return do_action(o, "Press")        # QAbstractButton: animateClick(), returns at once
def toggle(o): return do_action(o, "Toggle")      # QCheckBox / QRadioButton
def is_checked(o): return o.getState().contains(pyatspi.STATE_CHECKED)
def is_enabled(o): return o.getState().contains(pyatspi.STATE_ENABLED)


def text(o):
    """QLineEdit/QTextEdit via Text; QLabel/QComboBox/buttons expose their text as the name."""
    try:
        t = o.queryText(); return t.getText(0, t.characterCount)
    except NotImplementedError:
        return o.name


def list_rows(o):
    """The rows of a list (the step list): (name, selected) of each list item, in order."""
    rows = []
    for i in range(o.childCount):
        row = o.getChildAtIndex(i)
        if row is not None and row.getRoleName() == "list item":
            rows.append((row.name, row.getState().contains(pyatspi.STATE_SELECTED)))
    return rows


def set_text(o, s): return o.queryEditableText().setTextContents(s)   # emits textChanged/textEdited


def center(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def click(o):
    x, y = center(o); pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1C)


def type_keys(s): pyatspi.Registry.generateKeyboardEvent(0, s, pyatspi.KEY_STRING)  # to the focused widget


def select_combo(combo, item_name, timeout=5.0):
    """Item 'Toggle' / Table selection do NOT change a QComboBox; open the popup and click the item."""
    do_action(combo, "ShowMenu")
    item = find(combo, name=item_name, role="list item", timeout=timeout)
    wait(lambda: item.getState().contains(pyatspi.STATE_VISIBLE), timeout, "combo popup")
    click(item)
    wait(lambda: combo.name == item_name, timeout, "combo shows %r" % item_name)


def screenshot(o, path):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (e.width, e.height, e.x, e.y),
                    "+repage", path], check=True)
