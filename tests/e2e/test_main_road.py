"""The main road, walked as a user walks it: a demo route opened through the menu, the command station's
port opened in the communication setup window, track power switched on and the route executed. The
virtual command station sits on the other end of a pseudo-terminal entered as the program's COM port and
reports every command with the moment it arrived."""
import os
import re
import subprocess
import threading
import unittest

import atspi_driver as driver
from solvanti_harness import Harness

MAIN = "Velquin Intelligence - Solvanti"
COM_WINDOW = "Velquin Solvanti- Serial Communication Setup "
PORT = 7
ROUTE = "FirstRun.txt"
COMPLETE = "Route Execution is Complete!"
STOPPED = "Route Stopped!"
PORT_LOST = "Velquin Intelligence - Communication Port Lost"
PORT_NOT_OPEN = "Velquin Intelligence - Communication Port is NOT Open"
# The shortest pause between two bytes the station may report for the program's 300 ms (see the check).
MEASURED_PAUSE_AT_LEAST = 100

# "07:31:02.517  train 3: speed 5, function off  [5 3] 301 ms apart"
REPORT = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d\d\d)  (.*)  \[([\d ]+)\]( (\d+) ms apart)?$")


class Station:
    """The virtual command station as a child process; its reports are collected as they come."""

    def __init__(self, program, registry):
        env = dict(os.environ, SOLVANTI_REGISTRY=registry)
        self.proc = subprocess.Popen([program, "--register", "--port", str(PORT)], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.banner = self.proc.stdout.readline().strip()
        self.commands = []  # (ms of the day, text, bytes, ms between its bytes)
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            m = REPORT.match(line.rstrip("\n"))
            if not m:
                continue
            h, mi, s, ms = (int(m.group(i)) for i in range(1, 5))
            entry = ((h * 3600 + mi * 60 + s) * 1000 + ms, m.group(5), [int(b) for b in m.group(6).split()],
                     int(m.group(8)) if m.group(8) else None)
            with self.lock:
                self.commands.append(entry)

    def received(self):
        with self.lock:
            return list(self.commands)

    def wait_for(self, byte_list, timeout):
        try:
            return driver.wait(lambda: any(c[2] == byte_list for c in self.received()), timeout,
                               "the station to receive %s" % byte_list)
        except AssertionError as e:
            raise AssertionError("%s; %s" % (e, self.timeline(self.received()))) from None

    @staticmethod
    def timeline(received):
        """Each byte with the moment it arrived, in ms after the first, for failure messages."""
        if not received:
            return "the station received nothing"
        first = received[0][0] - (received[0][3] or 0)
        parts = []
        for at, text, byte_list, apart in received:
            arrivals = [at - apart, at] if apart is not None and len(byte_list) == 2 else [at] * len(byte_list)
            parts.extend("%d@%d" % (b, t - first) for b, t in zip(byte_list, arrivals))
        return "bytes as they arrived (value@ms): " + " ".join(parts)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()


class MainRoad(unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)
        # A private registry whose serial device map holds only what the station enters: no port of the
        # machine can be reached (the first serial port of these machines is their console).
        registry = self.harness.use_registry("[Hardware\\Devicemap\\SerialComm]\n")
        self.station = Station(os.environ["SOLVANTI_VIRTUAL_STATION"], registry)
        self.addCleanup(self.station.close)
        self.assertIn("as COM%d" % PORT, self.station.banner)

    def choose_menu_item(self, window, menu, popup_id, item_name):
        bar = driver.find(window, role="menu bar")
        driver.click(driver.find(bar, name=menu, role="menu item"))
        item = driver.find(driver.find(bar, oid=popup_id, role="popup menu"), name=item_name, role="menu item")
        driver.wait(lambda: item.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "menu %s" % menu)
        driver.click(item)

    def open_route(self, app, main, route):
        """Opens the route through the menu and its file dialog."""
        self.choose_menu_item(main, "Auto Route File", "mnuFIle", "Open")
        dialog = self.harness.window(app, "Velquin Solvanti - Open Auto Route Setup File", roles=("dialog",))
        driver.set_text(driver.find(dialog, oid="fileNameEdit"), route)
        driver.press(driver.find(dialog, name="Open", role="push button"))
        auto_file = driver.find(main, oid="CurrentAutoFile")
        driver.wait(lambda: driver.text(auto_file) == route, 10, "the route's name in the schedule panel")

    def open_port_and_power_on(self, app, main):
        """Opens the port in the communication setup window (it sends power off at once), then switches
        track power on (the byte follows the lamp sequence)."""
        self.choose_menu_item(main, "Setups", "mnuSetups", "Communication Setup")
        com = self.harness.window(app, COM_WINDOW)
        self.assertEqual(driver.find(com, oid="cmbPort_0").name, str(PORT))
        driver.press(driver.find(com, oid="cmdOpen_0"))
        self.station.wait_for([97], 10)
        driver.press(driver.find(main, oid="PowerCmd"))
        self.station.wait_for([96], 10)

    @staticmethod
    def run_panel(main):
        """Brings the run panel on screen and answers its Execute button."""
        driver.press(driver.find(main, oid="RunLabel"))
        execute = driver.find(main, oid="cmdExecute")
        driver.wait(lambda: execute.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "the run panel")
        return execute

    def test_route_runs_to_the_command_station(self):
        h = self.harness
        app = h.start()
        main = h.window(app, MAIN, timeout=20)

        self.open_route(app, main, ROUTE)
        self.open_port_and_power_on(app, main)
        execute = self.run_panel(main)
        driver.press(execute)
        route_panel = driver.find(main, oid="RoutePanel")
        driver.wait(lambda: route_panel.name == COMPLETE, 40, "the end of the route")
        h.screenshot(main, "main-road-complete.png")

        received = self.station.received()
        timeline = Station.timeline(received)
        sent = [c[2] for c in received]
        self.assertEqual(sent, [[97], [96], [5, 3], [34, 12], [32], [0, 3]], timeline)
        at = {tuple(c[2]): c[0] for c in received}
        apart = {tuple(c[2]): c[3] for c in received}
        # 300 ms between the bytes of a command, also before the solenoid-off byte. The station times a byte
        # when it reads it, and under load it reads the first byte of a pair late while the program's writes
        # were 301 ms apart (seen: 282 and, with six runs side by side, 128 ms measured). That lateness only
        # ever shortens a gap, so the lower bound catches a missing or much shortened pause; the exact pause
        # is held on the virtual clock and on a pseudo-terminal by the pacer's and the link's own tests.
        for command in ((5, 3), (34, 12), (0, 3)):
            self.assertGreaterEqual(apart[command], MEASURED_PAUSE_AT_LEAST, "%s; %s" % (command, timeline))
            self.assertLess(apart[command], 800, "%s; %s" % (command, timeline))
        self.assertGreaterEqual(at[(32,)] - at[(34, 12)], MEASURED_PAUSE_AT_LEAST, timeline)
        self.assertLess(at[(32,)] - at[(34, 12)], 800, timeline)
        # Each step carried out waits one second before it acts; the wait step adds its two seconds.
        self.assertGreaterEqual(at[(34, 12)] - at[(5, 3)], 1000, timeline)
        self.assertGreaterEqual(at[(0, 3)] - at[(32,)], 300 + 1000 + 1000 + 2000, timeline)
        self.assertLess(at[(0, 3)] - at[(5, 3)], 15000, timeline)
        self.assertIsNone(app.proc.poll())

    def test_a_station_that_goes_away_ends_the_route(self):
        """The command station unplugged in the middle of the route: one box says the port was lost, the
        route stops as the stop button stops it, and no box follows for each byte the route had left."""
        h = self.harness
        app = h.start()
        main = h.window(app, MAIN, timeout=20)

        self.open_route(app, main, ROUTE)
        self.open_port_and_power_on(app, main)
        driver.press(self.run_panel(main))
        self.station.wait_for([5, 3], 20)
        self.station.close()

        lost = h.window(app, PORT_LOST, roles=("alert",), timeout=10)
        h.screenshot(lost, "port-lost.png")
        self.assertNotIn(PORT_NOT_OPEN, [title for _, title in h.top_levels(app)])
        self.assertEqual(driver.find(main, oid="RoutePanel").name, STOPPED)
        driver.press(driver.find(lost, name="OK", role="push button"))
        driver.wait(lambda: PORT_LOST not in [title for _, title in h.top_levels(app)], 5, "the box to close")
        self.assertNotIn(PORT_NOT_OPEN, [title for _, title in h.top_levels(app)])
        self.assertEqual(driver.find(main, oid="RoutePanel").name, STOPPED)
        self.assertIsNone(app.proc.poll())


if __name__ == "__main__":
    unittest.main()
