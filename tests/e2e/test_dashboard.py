"""The dashboard while a route runs, seen on screen: the speed needle glides up to the train's speed, the
direction lamp blinks, the odometer counts, the clock ticks in its lit window, the signal turns to its second
light and the small train travels along its track."""
import os
import subprocess
import time
import unittest

import atspi_driver as driver
from test_main_road import MAIN, MainRoad

ROUTE = "Dashboard.txt"
# Speed step 7 is 224 on the 0..448 km/h dial: the needle stands straight up. The wait keeps the train
# running while the test looks: long enough for every look below on a machine with eight busy processes,
# where the needle's glide alone can take most of ten seconds.
ROUTE_LINES = ["Train/Engine #;3;Direction;Forward;Speed:;7;Function:;OFF;Momentum;OFF",
               "Wait Time-;25;Units-Seconds",
               "Train/Engine #;3;Direction;Forward;Speed:;0;Function:;OFF;Momentum;OFF"]


class Shot:
    """The pixels of one control on screen now."""

    def __init__(self, accessible):
        e = accessible.queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS)
        self.x, self.y, self.width, self.height = e.x, e.y, e.width, e.height
        data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (e.width, e.height, e.x, e.y),
                               "+repage", "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        # P6 header: magic, width, height, maximum, each followed by one blank.
        fields, at = [], 0
        while len(fields) < 4:
            end = at
            while data[end:end + 1] not in (b" ", b"\n", b"\t", b"\r"):
                end += 1
            if end > at:
                fields.append(data[at:end])
            at = end + 1
        self.pixels = data[at:]
        assert (int(fields[1]), int(fields[2])) == (self.width, self.height)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def any(self, test, points):
        return any(test(*self.pixel(x, y)) for x, y in points)


def red(r, g, b):
    return r > 180 and g < 130 and b < 110


def lit_green(r, g, b):
    return g > 170 and r < 160 and b < 160


class Dashboard(unittest.TestCase):
    setUp = MainRoad.setUp
    choose_menu_item = MainRoad.choose_menu_item
    open_route = MainRoad.open_route
    open_port_and_power_on = MainRoad.open_port_and_power_on
    run_panel = staticmethod(MainRoad.run_panel)

    def test_dashboard_moves_while_a_route_runs(self):
        h = self.harness
        with open(os.path.join(h.program_dir, "RouteFiles", ROUTE), "w", newline="") as f:
            f.write("\r\n".join(ROUTE_LINES) + "\r\n")
        app = h.start()
        main = h.window(app, MAIN, timeout=20)

        self.open_route(app, main, ROUTE)
        self.open_port_and_power_on(app, main)
        execute = self.run_panel(main)

        speed = driver.find(main, oid="SpeedMeter")
        clock = driver.find(main, oid="ClockMeter")
        odometer = driver.find(main, oid="DistanceOdometer")
        forward = driver.find(main, oid="ForwardInd")
        lights = [driver.find(main, oid="TrafficPanel_%d" % i) for i in (0, 1)]
        showing = lambda o: o.getState().contains(driver.pyatspi.STATE_SHOWING)  # noqa: E731

        # The clock runs before any route: its lit window shows the time, and its second needle moves.
        clock_before = Shot(clock)
        cx, cy = clock_before.width // 2, clock_before.height // 2
        window = [(x, y) for x in range(cx - cx // 2, cx + cx // 2) for y in range(cy, cy + cy // 2)]
        self.assertTrue(clock_before.any(lit_green, window), "the clock's lit digital window")
        driver.wait(lambda: Shot(clock).pixels != clock_before.pixels, 3, "the clock to tick")

        before = Shot(speed)
        sx, sy = before.width // 2, before.height // 2
        above = [(sx + dx, sy - dy) for dx in (-1, 0, 1) for dy in range(sy // 4, sy // 2)]
        self.assertFalse(before.any(red, above), "the speed needle at rest")
        odometer_before = Shot(odometer).pixels
        self.assertTrue(showing(lights[0]) and not showing(lights[1]))

        driver.press(execute)
        self.station.wait_for([7, 3], 10)
        # The needle glides up by one unit a tick; 224 units take a few seconds.
        driver.wait(lambda: Shot(speed).any(red, above), 10, "the speed needle to stand at 224")
        h.screenshot(main, "dashboard-during-run.png")

        self.assertTrue(showing(lights[1]) and not showing(lights[0]), "the signal's second light")
        driver.wait(lambda: Shot(odometer).pixels != odometer_before, 5, "the odometer to count")
        fx, fy = (lambda s: (s.width // 2, s.height // 3))(Shot(forward))
        driver.wait(lambda: Shot(forward).any(lit_green, [(fx + d, fy + d) for d in range(-3, 4)]), 3,
                    "the forward lamp to light")
        # The lamp blinks: dark again within a second.
        driver.wait(lambda: not Shot(forward).any(lit_green, [(fx + d, fy + d) for d in range(-3, 4)]), 3,
                    "the forward lamp to go dark")

        trains = [driver.find(main, oid="imgGo_%d" % i) for i in (0, 1)]

        def train_left():
            shown = [t for t in trains if showing(t)]
            return shown[0].queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS).x if shown else None
        first = driver.wait(train_left, 3, "the travelling train")
        driver.wait(lambda: train_left() not in (None, first), 3, "the train to move along its track")

        route_panel = driver.find(main, oid="RoutePanel")
        driver.wait(lambda: route_panel.name == "Route Execution is Complete!", 40, "the end of the route")
        # Stopped: the needle glides back to rest.
        driver.wait(lambda: not Shot(speed).any(red, above), 10, "the speed needle back at rest")
        self.assertIsNone(app.proc.poll())


if __name__ == "__main__":
    unittest.main()
