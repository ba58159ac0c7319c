"""General Setups and Learn/Play, used as a person uses them. The units changed in General Setups show on
the speed gauge at once and go back again; a train step and a turnout step recorded in Learn/Play with the
command station's port open land in the route (saved as its message asks and read back from the file), the
turnout's command reaches the far end as it is recorded and the train's when the new route runs."""
import os
import unittest

import atspi_driver as driver
from solvanti_harness import Harness
from test_dashboard import Shot
from test_main_road import COMPLETE, MAIN, MainRoad

GENERAL_SETUPS = "Velquin Intelligence - General Setups"
LEARN_PLAY = "Velquin Solvanti - Learn/Play"
SAVE_REMINDER = "Velquin Intelligence - Auto Route File Need to be Save"
ROUTE = "Learned.txt"
LEARNED = ["Train/Engine #;3;Direction;Forward;Speed:;7;Function:;OFF;Momentum;OFF",
           "Turnout #;12;Position-;Curve"]


def gone(window):
    return lambda: not window.getState().contains(driver.pyatspi.STATE_SHOWING)


class GeneralSetups(unittest.TestCase):
    choose_menu_item = MainRoad.choose_menu_item

    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)

    def read_settings(self):
        with open(os.path.join(self.harness.program_dir, "solvsetup.txt"), "rb") as f:
            return f.read()

    def done(self, window):
        driver.press(driver.find(window, oid="cmdDone"))
        driver.wait(gone(window), 10, "General Setups to close")

    def test_units_show_on_the_speed_gauge(self):
        h = self.harness
        app = h.start()
        main = h.window(app, MAIN, timeout=20)
        gauge = driver.find(main, oid="SpeedMeter")
        metric = Shot(gauge).pixels

        # English through the menu: the gauge changes its units as Done closes the window.
        self.choose_menu_item(main, "Setups", "mnuSetups", "General Setups")
        setup = h.window(app, GENERAL_SETUPS)
        english = driver.find(setup, oid="chkEnglish")
        self.assertFalse(driver.is_checked(english))
        driver.toggle(english)
        driver.wait(lambda: driver.is_checked(english), 5, "English checked")
        self.assertFalse(driver.is_checked(driver.find(setup, oid="chkMetric")))
        h.screenshot(setup, "general-setups.png")
        self.done(setup)
        driver.wait(lambda: Shot(gauge).pixels != metric, 5, "the gauge to show other units")
        self.assertEqual(self.read_settings().split(b";")[2], b"True")
        h.screenshot(gauge, "speed-gauge-mph.png")

        # Back to Metric through toolbar button 9: the window shows what was saved, and the gauge its first
        # look again.
        driver.press(driver.find(driver.find(main, oid="Toolbar1"), oid="Toolbar1_9"))
        setup = h.window(app, GENERAL_SETUPS)
        english = driver.find(setup, oid="chkEnglish")
        self.assertTrue(driver.is_checked(english))
        metric_box = driver.find(setup, oid="chkMetric")
        driver.toggle(metric_box)
        driver.wait(lambda: driver.is_checked(metric_box) and not driver.is_checked(english), 5, "Metric checked")
        self.done(setup)
        driver.wait(lambda: Shot(gauge).pixels == metric, 5, "the gauge to show Km/H again")
        self.assertEqual(self.read_settings().split(b";")[2], b"False")
        self.assertIsNone(app.proc.poll())


class LearnPlay(unittest.TestCase):
    setUp = MainRoad.setUp
    choose_menu_item = MainRoad.choose_menu_item
    open_port_and_power_on = MainRoad.open_port_and_power_on
    run_panel = staticmethod(MainRoad.run_panel)

    def answer(self, box, button):
        driver.press(driver.find(box, name=button, role="push button"))
        driver.wait(gone(box), 5, "the box to go")

    def test_recorded_steps_reach_the_route_and_the_line(self):
        h = self.harness
        app = h.start()
        main = h.window(app, MAIN, timeout=20)
        self.open_port_and_power_on(app, main)

        driver.press(driver.find(main, oid="LearnPlayCategoryLabel"))
        learn = h.window(app, LEARN_PLAY)
        start = driver.find(learn, oid="StartLearn")
        driver.press(start)
        knob = driver.find(learn, oid="SpeedKnob")
        driver.wait(lambda: knob.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "the instruments")

        # The train: address 3, the knob turned to the top of its dial (speed 7).
        driver.set_text(driver.find(learn, oid="LearnTrainAddress"), "3")
        e = knob.queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS)
        driver.pyatspi.Registry.generateMouseEvent(e.x + e.width // 2, e.y + e.height // 5, driver.pyatspi.MOUSE_B1C)
        driver.wait(lambda: driver.find(learn, oid="SpeedLabel").name == "7", 5, "the knob at speed 7")
        # The turnout: 12, to the curve. Its command goes out when its step is written, 3 s after the click;
        # the train's step, armed first, is written before it.
        driver.set_text(driver.find(learn, oid="LearningTurnoutAddress"), "12")
        driver.press(driver.find(learn, oid="LearnCurve"))
        h.screenshot(learn, "learn-play.png")
        # Both steps land in the main window's step list, the train's first.
        step_list = driver.find(main, oid="StepList")
        driver.wait(lambda: [name for name, _ in driver.list_rows(step_list)] == LEARNED, 15,
                    "the learned steps in the step list")
        self.station.wait_for([34, 12], 5)
        self.station.wait_for([32], 5)
        self.assertNotIn([7, 3], [c[2] for c in self.station.received()])  # no run: the speed stays put

        # Stop Learn: the window reminds the user to save the new route.
        driver.press(start)
        self.answer(h.window(app, SAVE_REMINDER, roles=("alert",)), "OK")
        driver.press(driver.find(learn, oid="cmdDone"))
        driver.wait(gone(learn), 10, "Learn/Play to close")

        # Save the new route as the reminder says; it has no name yet, so Save asks for one.
        self.choose_menu_item(main, "Auto Route File", "mnuFIle", "Save")
        dialog = h.window(app, "Velquin Intelligence - Solvanti - Save New Route Setup File", roles=("dialog",))
        driver.set_text(driver.find(dialog, oid="fileNameEdit"), ROUTE)
        driver.press(driver.find(dialog, name="Open", role="push button"))
        self.answer(h.window(app, "Velquin Intelligence - Solvanti : System Information", roles=("alert",)), "OK")
        with open(os.path.join(h.program_dir, "RouteFiles", ROUTE), "rb") as f:
            self.assertEqual(f.read(), b"".join(line.encode("latin-1") + b"\r\n" for line in LEARNED))

        # Run it: the train's speed goes out now, then the turnout again.
        driver.press(self.run_panel(main))
        route_panel = driver.find(main, oid="RoutePanel")
        driver.wait(lambda: route_panel.name == COMPLETE, 40, "the end of the route")
        sent = [c[2] for c in self.station.received()]
        self.assertEqual(sent, [[97], [96], [34, 12], [32], [7, 3], [34, 12], [32]], self.station.received())
        self.assertIsNone(app.proc.poll())


if __name__ == "__main__":
    unittest.main()
