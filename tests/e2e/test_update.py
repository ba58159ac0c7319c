"""The update end to end: the main program finds a newer version on the update server, and on Yes shows its
shutdown splash, starts Fernwick from the program folder and ends. Fernwick's check and Yes install the
served program (byte for byte, executable, the old one kept as a backup) and then the new version file, and a
second check finds nothing newer. The update server is a small HTTP server of the test's own on 127.0.0.1."""
import functools
import hashlib
import http.server
import os
import shutil
import signal
import stat
import tempfile
import threading
import unittest

import atspi_driver as driver
from solvanti_harness import Harness

MAIN = "Velquin Intelligence - Solvanti"
UPDATE = " Velquin Intelligence - Solvanti Fernwick"
CLOSE_AND_UPDATE = "Velquin Intelligence - Close Velquin Solvanti and Update your System?"
UPDATE_NOW = "Velquin Intelligence Solvanti - Update Now?"
COMPLETED = "Velquin Intelligence Solvanti- Update completed Successfully!"


class UpdateServer:
    """Serves a folder over HTTP on 127.0.0.1 and records the paths asked for, in order."""

    def __init__(self, folder):
        self.requests = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def do_GET(self):
                server.requests.append(self.path)
                super().do_GET()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                     functools.partial(Handler, directory=folder))
        self.address = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def other_application(exclude_pid, title):
    """The accessible application, other than exclude_pid, that shows a window with this title."""
    desktop = driver.pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.get_process_id() == exclude_pid:
            continue
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            if w.name == title and w.getState().contains(driver.pyatspi.STATE_SHOWING):
                return app, w
    return None


def box(app_root, title, timeout=15):
    def showing():
        for i in range(app_root.childCount):
            w = app_root.getChildAtIndex(i)
            if w.getRoleName() == "alert" and w.name == title and \
                    w.getState().contains(driver.pyatspi.STATE_SHOWING):
                return w
        return None
    return driver.wait(showing, timeout, "box %r" % title)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Update(unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)
        self.served = tempfile.mkdtemp(prefix="solvanti-update-server-")
        self.addCleanup(shutil.rmtree, self.served, True)

    def _end(self, pid):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass

    def test_main_program_hands_over_and_fernwick_installs(self):
        h = self.harness
        # The server's new main program: a real program of this machine (the clock program will do).
        new_program = read(os.path.join(h.built, "Vantor"))
        files = os.path.join(self.served, "fernwick", "solv")
        os.makedirs(files)
        with open(os.path.join(files, "Solvanti.exe"), "wb") as f:
            f.write(new_program)
        with open(os.path.join(files, "SOLVUpdate.inf"), "wb") as f:
            f.write(b"Version=1.10\r\nFilesize1=%d.0\r\nFilesize2=%d bytes\r\nSHA256=%s\r\n"
                    % (len(new_program) // 1024, len(new_program), hashlib.sha256(new_program).hexdigest().encode()))
        new_version = b"Version=1.10\r\nFilesize1=0.0\r\nFilesize2=0\r\n"
        with open(os.path.join(files, "CurrentVersion.inf"), "wb") as f:
            f.write(new_version)
        server = UpdateServer(self.served)
        self.addCleanup(server.close)

        # The installation: its site settings point at the test's server; the installed program is a copy.
        site = os.path.join(h.program_dir, "site.inf")
        lines = [line for line in read(site).split(b"\r\n") if line and not line.startswith(b"UpdateServer=")]
        with open(site, "wb") as f:
            f.write(b"\r\n".join([b"UpdateServer=" + server.address.encode()] + lines) + b"\r\n")
        installed = os.path.join(h.program_dir, "Solvanti")
        shutil.copy(os.path.join(h.built, "Solvanti"), installed)
        old_program = read(installed)
        old_version = read(os.path.join(h.program_dir, "FernwickDir", "CurrentVersion.inf"))
        self.assertEqual(old_version, b"Version=1.00\r\n")
        h.provide_program("Fernwick")

        # The main program: the toolbar's Fernwick button opens the update window.
        app = h.start()
        main = h.window(app, MAIN, timeout=20)
        driver.press(driver.find(main, name="Fernwick", role="push button"))
        update = h.window(app, UPDATE)
        h.screenshot(update, "update-window-main-program.png")
        driver.press(driver.find(update, name="Check for Updates", role="push button"))
        question = box(app.root, CLOSE_AND_UPDATE)
        info = driver.find(update, oid="InfoPanel")
        driver.wait(lambda: info.name == "Updated Version is Available!", 5, "the update offered")
        h.screenshot(question, "update-question-main-program.png")
        driver.press(driver.find(question, name="Yes", role="push button"))

        splash = h.window(app, "Solvanti Fernwick", timeout=5)
        h.screenshot(splash, "update-shutdown-splash.png")
        self.assertEqual(h.wait_exit(app, timeout=15), 0)
        self.assertEqual(server.requests, ["/fernwick/solv/SOLVUpdate.inf"])

        # Fernwick comes up from the program folder on its own window.
        fernwick_app, fernwick = driver.wait(lambda: other_application(app.proc.pid, UPDATE), 15,
                                             "the Fernwick window")
        pid = fernwick_app.get_process_id()
        self.addCleanup(self._end, pid)
        self.assertEqual(os.path.realpath("/proc/%d/exe" % pid), os.path.realpath(os.path.join(h.built, "Fernwick")))

        driver.press(driver.find(fernwick, name="Check for Updates", role="push button"))
        question = box(fernwick_app, UPDATE_NOW)
        h.screenshot(fernwick, "update-window-fernwick.png")
        driver.press(driver.find(question, name="Yes", role="push button"))
        done = box(fernwick_app, COMPLETED, timeout=30)
        driver.press(driver.find(done, name="OK", role="push button"))

        self.assertEqual(server.requests, ["/fernwick/solv/SOLVUpdate.inf", "/fernwick/solv/SOLVUpdate.inf",
                                           "/fernwick/solv/Solvanti.exe", "/fernwick/solv/CurrentVersion.inf"])
        self.assertEqual(read(installed), new_program)
        self.assertTrue(os.stat(installed).st_mode & stat.S_IXUSR)
        self.assertEqual(read(installed + ".bak"), old_program)
        self.assertEqual(read(os.path.join(h.program_dir, "FernwickDir", "CurrentVersion.inf")), new_version)
        headline = driver.find(fernwick, oid="MainPanel")
        driver.wait(lambda: headline.name == "Click Here to Exit -->", 5, "the headline to point at Done")
        h.screenshot(fernwick, "update-window-fernwick-complete.png")

        # A second check finds the versions equal.
        driver.press(driver.find(fernwick, name="Check for Updates", role="push button"))
        info = driver.find(fernwick, oid="InfoPanel")
        driver.wait(lambda: info.name == "There are no Updates Available!", 15, "no update on the second check")
        self.assertEqual(len(server.requests), 5)

        # Done ends Fernwick; it does not start the main program again.
        driver.press(driver.find(fernwick, name="Done", role="push button"))
        driver.wait(lambda: not os.path.exists("/proc/%d" % pid) or
                    open("/proc/%d/stat" % pid).read().split()[2] == "Z", 10, "Fernwick to end")
        self.assertIsNone(other_application(-1, MAIN))


if __name__ == "__main__":
    unittest.main()
