"""The real program's main window at 1024x768: the whole window on screen, the start-up state in place."""
import subprocess
import unittest

import atspi_driver as driver
from solvanti_harness import Harness

MAIN = "Velquin Intelligence - Solvanti"
WIDTH, HEIGHT = 1024, 768


def x_window_of(pid):
    """The X window id of the program's main window."""
    def found():
        out = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "^%s$" % MAIN],
                             capture_output=True, text=True).stdout.split()
        return out[0] if out else None
    return driver.wait(found, 10, "X window of %r" % MAIN)


class MainWindow(unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)

    def test_main_window_at_1024x768(self):
        h = self.harness
        app = h.start()
        main = h.window(app, MAIN, timeout=15)

        window = x_window_of(app.proc.pid)
        subprocess.run(["xdotool", "windowmove", "--sync", window, "0", "0"], check=True)
        subprocess.run(["xdotool", "windowsize", "--sync", window, str(WIDTH), str(HEIGHT)], check=True)

        def sized():
            e = main.queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS)
            return (e.width, e.height) == (WIDTH, HEIGHT)
        driver.wait(sized, 10, "main window at %dx%d" % (WIDTH, HEIGHT))

        # The start-up state the user meets: the cover, the dashboard, the step editor and the status strip.
        driver.find(main, oid="FXImage1")
        driver.find(main, oid="StepList")
        driver.find(main, name="Turn Power ON", oid="PowerCmd")
        driver.find(main, name="Information Panel", oid="InfoPanel")
        driver.find(main, name="Idle", oid="RunNotifyPanel")
        for tab in ("Trains", "TurnOuts", "Functions", "Wait", "Remark", "Sensors", "Run", "Scheduling",
                    "Learn/Play"):
            button = driver.find(main, name=tab)
            self.assertTrue(driver.is_enabled(button), tab)

        path = h.screenshot(main, "main-window-1024x768.png")
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                              check=True).stdout.split()
        self.assertEqual([int(v) for v in size], [WIDTH, HEIGHT])
        # A drawn window, not an empty frame: many colours on screen.
        colours = int(subprocess.run(["identify", "-format", "%k", path], capture_output=True, text=True,
                                     check=True).stdout)
        self.assertGreater(colours, 500)
        self.assertIsNone(app.proc.poll())


if __name__ == "__main__":
    unittest.main()
