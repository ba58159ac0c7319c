"""The communication setup window as a user meets it: opened from the main window's menu, its port opened on
a pseudo-terminal, the far end of the line sending, and "Receive" listing what came, byte by byte."""
import os
import select
import unittest

import atspi_driver as driver
from solvanti_harness import Harness

MAIN = "Velquin Intelligence - Solvanti"
COM_WINDOW = "Velquin Solvanti- Serial Communication Setup "
PORT = 7
NO_DATA = "There is No Data In The Port Buffer"
# "Hi!" in the port's text input mode: every character as two bytes, the second a zero shown as CR.
EXPECTED = ["(H)0100,1000 (\r)0000,0000 (i)0110,1001 (\r)0000,0000 ", "(!)0010,0001 (\r)0000,0000 "]


class CommunicationSetup(unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)
        # The far end of the line: a pseudo-terminal whose device the program opens as COM7, the only port
        # of a private registry (the first serial port of these machines is their console).
        self.master, self.slave = os.openpty()
        self.addCleanup(os.close, self.master)
        self.addCleanup(os.close, self.slave)
        self.harness.use_registry(
            "[Hardware\\Devicemap\\SerialComm]\n\"%s\"=\"COM%d\"\n" % (os.ttyname(self.slave), PORT)
            + "[Software\\QuorvexDesign\\ComPort Setup]\n\"APort\"=\"%d\"\n" % PORT)

    def read_line(self, count, timeout=10.0):
        """What the program wrote to the line: count bytes, or fewer when the time is up."""
        got = b""
        while len(got) < count:
            ready, _, _ = select.select([self.master], [], [], timeout)
            if not ready:
                break
            got += os.read(self.master, count - len(got))
        return got

    def open_window(self, main):
        bar = driver.find(main, role="menu bar")
        driver.click(driver.find(bar, name="Setups", role="menu item"))
        item = driver.find(driver.find(bar, oid="mnuSetups", role="popup menu"), name="Communication Setup",
                           role="menu item")
        driver.wait(lambda: item.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "the Setups menu")
        driver.click(item)
        return self.harness.window(self.app, COM_WINDOW)

    def test_bytes_from_the_far_end_are_listed(self):
        h = self.harness
        self.app = h.start()
        main = h.window(self.app, MAIN, timeout=20)

        com = self.open_window(main)
        self.assertEqual(driver.find(com, oid="cmbPort_0").name, str(PORT))
        h.screenshot(com, "comsetup-loaded.png")
        driver.press(driver.find(com, oid="cmdOpen_0"))
        self.assertEqual(self.read_line(1), b"\x61")  # every opening sends track power off
        driver.wait(lambda: COM_WINDOW not in [t for _, t in h.top_levels(self.app)], 5, "the window to hide")

        com = self.open_window(main)
        self.assertEqual(driver.find(com, oid="InfoPanel1").name, "Communication Port %d Is Open" % PORT)
        os.write(self.master, b"Hi!")
        listed = driver.find(com, oid="lstData_0")
        receive = driver.find(com, oid="cmdReceive_0")

        def items():
            return [item.name for item in driver.find_all(listed, role="list item")]

        # The bytes may still be on their way: Receive again until they are in. A press is a short animated
        # click, so the next one waits until this one has added its line.
        lines = []
        for _ in range(10):
            before = len(items())
            driver.press(receive)
            lines = driver.wait(lambda: items() if len(items()) > before else None, 10, "Receive's lines")
            if any(line != NO_DATA for line in lines):
                break
        lines = [line for line in lines if line != NO_DATA]
        self.assertEqual(lines, EXPECTED)
        self.assertEqual(driver.find(com, oid="lblScope_0").name, "S")
        h.screenshot(com, "comsetup-received.png")
        self.assertIsNone(self.app.proc.poll())


if __name__ == "__main__":
    unittest.main()
