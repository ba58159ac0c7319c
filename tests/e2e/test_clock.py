"""The clock program started the way the user starts it: the main window's Clock button runs Vantor from the
program folder, and its "Analog Clock" window comes up drawn, at its 4000-twip size."""
import os
import signal
import subprocess
import unittest

import atspi_driver as driver
from solvanti_harness import Harness

MAIN = "Velquin Intelligence - Solvanti"
CLOCK = "Analog Clock"
SIDE = 4000 // 15


def clock_application(exclude_pid):
    """The accessible application, other than the main program, that shows the clock window."""
    desktop = driver.pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.get_process_id() == exclude_pid:
            continue
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            if w.name == CLOCK and w.getState().contains(driver.pyatspi.STATE_SHOWING):
                return app, w
    return None


class ClockProgram(unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)

    def _end(self, pid):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass

    def test_clock_button_starts_the_clock(self):
        h = self.harness
        h.provide_program("Vantor")
        app = h.start()
        main = h.window(app, MAIN, timeout=15)
        driver.press(driver.find(main, name="Clock", role="push button"))

        clock_app, clock = driver.wait(lambda: clock_application(app.proc.pid), 15, "the %r window" % CLOCK)
        pid = clock_app.get_process_id()
        self.addCleanup(self._end, pid)
        # The clock is its own program, started from the program folder.
        self.assertEqual(os.path.realpath("/proc/%d/exe" % pid),
                         os.path.realpath(os.path.join(h.built, "Vantor")))
        self.assertEqual(os.path.realpath("/proc/%d/cwd" % pid), os.path.realpath(h.program_dir))

        # One second after it is shown the window takes its size.
        def sized():
            e = clock.queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS)
            return (e.width, e.height) == (SIDE, SIDE)
        driver.wait(sized, 10, "the clock window at %dx%d" % (SIDE, SIDE))
        driver.find(clock, oid="SetupPic")

        path = h.screenshot(clock, "clock-window.png")
        # A drawn dial: the white face, the black ring and hands, the red second hand, the grey panel.
        histogram = subprocess.run(["convert", path, "-format", "%c", "histogram:info:-"], capture_output=True,
                                   text=True, check=True).stdout
        for colour in ("#FFFFFF", "#000000", "#FF0000"):
            self.assertIn(colour, histogram)
        self.assertIsNone(app.proc.poll())


if __name__ == "__main__":
    unittest.main()
