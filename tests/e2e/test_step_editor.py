"""A route composed in the real window as a user composes one: typing into the entry panels, choosing
options and pressing Set for a turnout, a train, another turnout, a sensor block holding a train step, a wait
and a remark; one step moved and one deleted through the editor toolbar, the route read back through the step
list's rows as assistive tools see them; the route saved through the menu and its file read back byte for
byte; then the route run against the virtual command station."""
import os
import unittest

import atspi_driver as driver
from test_main_road import COMPLETE, MAIN, MainRoad

ROUTE = "Composed.txt"

# The route as the steps are built, once the first turnout has gone again and the remark has moved above
# the wait.
COMPOSED = [
    "Train/Engine #;3;Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF",
    "Turnout #;12;Position-;Curve",
    "Start Sensor #;4; Setup : Mode-;Triggered",
    "    Train/Engine #;3;Direction;Forward;Speed:;0;Function:;OFF;Momentum;OFF",
    "End Sensor #;4; Setup : Mode-;Triggered",
    "#;Composed in the window",
    "Wait Time-;1;Units-Seconds",
]


class StepEditor(unittest.TestCase):
    setUp = MainRoad.setUp
    choose_menu_item = MainRoad.choose_menu_item
    open_port_and_power_on = MainRoad.open_port_and_power_on

    # ---- helpers ----
    def control(self, oid):
        return driver.find(self.main, oid=oid)

    def showing(self, oid):
        o = self.control(oid)
        driver.wait(lambda: o.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "%s on screen" % oid)
        return o

    def open_tab(self, tab, first_field):
        driver.press(self.control(tab))
        return self.showing(first_field)

    def type_into(self, oid, text):
        box = self.control(oid)
        driver.set_text(box, text)
        driver.wait(lambda: driver.text(box) == text, 5, "%s to read %r" % (oid, text))


    def route(self):
        """The step list's rows as (text, selected)."""
        return driver.list_rows(self.control("StepList"))

    def route_is(self, lines, selected=None):
        """Waits until the step list holds these lines, with only the row `selected` selected."""
        expected = [(line, i == selected) for i, line in enumerate(lines)]
        driver.wait(lambda: self.route() == expected, 5, "the route %r" % (expected,))

    def alert(self, title):
        return self.harness.window(self.app, title, roles=("alert", "dialog"))

    def answer(self, box, button):
        """Presses a button of a message box and waits until the box has gone, so that the next click
        reaches the main window."""
        driver.press(driver.find(box, name=button, role="push button"))
        driver.wait(lambda: not box.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "the box to go")

    # ---- the test ----
    def test_compose_edit_save_and_run(self):
        h = self.harness
        self.app = h.start()
        self.main = h.window(self.app, MAIN, timeout=20)

        # Each press of a button is carried out before the next call through the interface is taken, so
        # the steps go in in the order of the presses.
        self.open_tab("TurnOutsLabel", "TurnoutDigitalAddressText")
        self.type_into("TurnoutDigitalAddressText", "13")  # the step that goes again
        driver.press(self.control("TurnoutAdd"))

        self.open_tab("TrainsLabel", "TrainAddress")
        self.type_into("TrainAddress", "3")
        self.type_into("TrainSpeed", "5")
        driver.press(self.control("TrainAdd"))

        self.open_tab("TurnOutsLabel", "TurnoutDigitalAddressText")
        self.type_into("TurnoutDigitalAddressText", "12")
        curve = self.control("TOCurveOption")
        driver.press(curve)
        driver.wait(lambda: driver.is_checked(curve), 5, "Curve chosen")
        driver.press(self.control("TurnoutAdd"))

        # A sensor block with a train step inside, reached through the ribbon and left through Exit Sensor.
        self.open_tab("SensorsLabel", "txtSensorNumber")
        self.type_into("txtSensorNumber", "4")
        driver.press(self.control("TriggeredOption"))
        setup = self.control("SensorSetupCmd")
        driver.press(setup)
        driver.wait(lambda: setup.name == "End Setup", 5, "the block to open")
        self.assertFalse(driver.is_enabled(self.control("TrainsLabel")))
        driver.press(self.showing("PanelRun_0"))
        self.showing("CmdTrainsExitSensors")
        self.type_into("TrainSpeed", "0")
        driver.press(self.control("TrainAdd"))
        driver.press(self.control("CmdTrainsExitSensors"))
        self.showing("txtSensorNumber")
        driver.press(setup)
        driver.wait(lambda: setup.name == "Start Setup", 5, "the block to close")
        driver.wait(lambda: driver.is_enabled(self.control("TrainsLabel")), 5, "the tabs back")

        self.open_tab("LabelTime", "txtWaitTime")
        self.type_into("txtWaitTime", "1")
        driver.press(self.control("cmdWaitAdd"))

        self.open_tab("RemLabel", "RemarkText")
        self.type_into("RemarkText", "Composed in the window")
        driver.press(self.control("RemarkAdd"))
        h.screenshot(self.main, "step-editor-composed.png")
        # Every Set added its step at the end and made it the current one.
        first_turnout = "Turnout #;13;Position-;Straight"
        as_built = [first_turnout] + COMPOSED[:5] + [COMPOSED[6], COMPOSED[5]]
        self.route_is(as_built, selected=7)

        # The remark, the current step after its Set, goes up above the wait.
        move_up = driver.find(self.control("Toolbar2"), oid="Toolbar2_2")
        driver.press(move_up)
        self.route_is([first_turnout] + COMPOSED, selected=6)

        # Delete the first turnout: a click on its row selects it.
        first_row = driver.find(self.control("StepList"), name=first_turnout, role="list item")
        driver.click(first_row)
        self.route_is([first_turnout] + COMPOSED, selected=0)
        delete = driver.find(self.control("Toolbar2"), oid="Toolbar2_10")
        driver.wait(lambda: driver.is_enabled(delete), 5, "a step selected")
        driver.press(delete)
        question = self.alert("Velquin Intelligence - Deleting Command")
        self.assertIn(first_turnout, "".join(o.name for o in driver.find_all(question, role="label")))
        self.answer(question, "Yes")
        self.route_is(COMPOSED)
        h.screenshot(self.main, "step-editor-edited.png")

        # Save through the menu; no file has been chosen yet, so Save asks for a name.
        self.choose_menu_item(self.main, "Auto Route File", "mnuFIle", "Save")
        dialog = h.window(self.app, "Velquin Intelligence - Solvanti - Save New Route Setup File",
                          roles=("dialog",))
        driver.set_text(driver.find(dialog, oid="fileNameEdit"), ROUTE)
        driver.press(driver.find(dialog, name="Open", role="push button"))
        saved = self.alert("Velquin Intelligence - Solvanti : System Information")
        self.answer(saved, "OK")

        path = os.path.join(h.program_dir, "RouteFiles", ROUTE)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"".join(line.encode("latin-1") + b"\r\n" for line in COMPOSED))

        # Run it: port, power, Execute.
        self.open_port_and_power_on(self.app, self.main)
        driver.press(self.control("RunLabel"))
        driver.press(self.showing("cmdExecute"))
        route_panel = self.control("RoutePanel")
        driver.wait(lambda: route_panel.name == COMPLETE, 40, "the end of the route")
        h.screenshot(self.main, "step-editor-run.png")

        sent = [c[2] for c in self.station.received()]
        self.assertEqual(sent, [[97], [96], [5, 3], [34, 12], [32], [0, 3]], self.station.received())
        self.assertIsNone(self.app.proc.poll())


if __name__ == "__main__":
    unittest.main()
