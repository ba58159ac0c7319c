"""A second copy of the real program is refused with one box and leaves the first copy running."""
import unittest

import atspi_driver as driver
from solvanti_harness import Harness

REFUSAL = "Velquin Solvanti is already running. Please close previous RUNS !"


class SecondCopy(unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)

    def test_second_copy_is_refused(self):
        h = self.harness
        first = h.start()
        h.window(first, "Solvanti")

        second = h.start()
        box = h.window(second, "Solvanti", roles=("alert",))
        driver.find(box, name=REFUSAL, role="label")
        h.screenshot(box, "second-copy-refusal.png")
        # The refusal is all the second copy shows: no splash, no main window.
        self.assertEqual(h.top_levels(second), [("alert", "Solvanti")])
        self.assertEqual([b.name for b in driver.find_all(box, role="push button")], ["OK"])

        driver.press(driver.find(box, name="OK", role="push button"))
        self.assertEqual(h.wait_exit(second), 0)

        # The first copy goes on as if nothing happened: its splash gives way to its main window.
        h.window(first, "Velquin Intelligence - Solvanti", timeout=15)
        self.assertIsNone(first.proc.poll())
        self.assertNotIn("alert", [role for role, _ in h.top_levels(first)])


if __name__ == "__main__":
    unittest.main()
