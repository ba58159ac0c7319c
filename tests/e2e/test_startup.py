"""Start-up of the real program: the splash, then the main window; a killed copy does not block the next."""
import os
import signal
import subprocess
import time
import unittest

from solvanti_harness import Harness

SPLASH = "Solvanti"
MAIN = "Velquin Intelligence - Solvanti"


class StartUp(unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)

    def test_splash_then_main_window(self):
        h = self.harness
        started = time.monotonic()
        # Started from a folder other than the program folder.
        app = h.start(cwd="/")
        h.window(app, SPLASH)
        seen_splash = time.monotonic()
        self.assertEqual(os.path.realpath("/proc/%d/cwd" % app.proc.pid), os.path.realpath(h.program_dir))
        self.assertNotIn(MAIN, [title for _, title in h.top_levels(app)])

        main = h.window(app, MAIN, timeout=15)
        shown = time.monotonic()
        on_screen = h.top_levels(app)
        # The splash's timer runs 5000 ms from its load, which comes after the process started.
        self.assertGreaterEqual(shown - started, 5.0)
        self.assertLess(shown - seen_splash, 7.0)
        self.assertEqual(on_screen, [("frame", MAIN)])

        path = h.screenshot(main, "startup-main-window.png")
        extents = main.queryComponent().getExtents(0)
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                              check=True).stdout.split()
        self.assertEqual([int(v) for v in size], [extents.width, extents.height])
        self.assertIsNone(app.proc.poll())

    def test_killed_copy_does_not_block_the_next_start(self):
        h = self.harness
        first = h.start()
        h.window(first, SPLASH)
        first.proc.send_signal(signal.SIGKILL)
        first.proc.wait(10)

        second = h.start()
        h.window(second, SPLASH)
        time.sleep(0.5)
        self.assertNotIn("alert", [role for role, _ in h.top_levels(second)])
        self.assertIsNone(second.proc.poll())


if __name__ == "__main__":
    unittest.main()
