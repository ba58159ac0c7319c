"""The auxiliary windows reached the way a user reaches them: the information windows from the Solvanti menu
and the main toolbar, the getting-started and bug report windows at start-up, the credits from their menu
item (closing them ends the program), and the schedule's Start button, which arms the schedule without
opening a window. Each window is kept as a screenshot."""
import os
import subprocess
import unittest

import atspi_driver as driver
from solvanti_harness import Harness
from test_main_road import MainRoad, Station

MAIN = "Velquin Intelligence - Solvanti"
ABOUT = "Velquin Intelligence Solvanti"
SUPPORT = "Velquin Intelligence - Customer Support"
CONTACT = "Quorvex Design - Contact Information"
GETTING_STARTED = "Solvanti - Quick Start"
BUG_REPORT = "Quorvex Design - Bug Report"
CREDITS = "Velquin Intelligence Solvanti - Laser Show Credits"


def colours(path):
    """The distinct colours of a picture file."""
    out = subprocess.run(["convert", path, "-format", "%k", "info:-"], capture_output=True, text=True,
                         check=True).stdout
    return int(out.strip())


class InformationWindows(unittest.TestCase):
    choose_menu_item = MainRoad.choose_menu_item

    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)

    def gone(self, app, title):
        driver.wait(lambda: title not in [t for _, t in self.harness.top_levels(app)], 10, "%r to close" % title)

    def test_information_windows_from_menu_and_toolbar(self):
        h = self.harness
        app = h.start()
        main = h.window(app, MAIN, timeout=20)

        self.choose_menu_item(main, "Solvanti", "mnuSV", "About Solvanti")
        about = h.window(app, ABOUT)
        # The legal line arrives once the window is active, from the installation's settings.
        legal = driver.find(about, oid="SSPanel2")
        driver.wait(lambda: legal.name.startswith("\u00a9"), 10, "the legal line")
        with open(os.path.join(h.program_dir, "site.inf"), encoding="latin-1") as f:
            line = [l.split("=", 1)[1].strip() for l in f if l.startswith("LegalLine=")][0]
        self.assertEqual(legal.name, "\u00a9" + line)
        self.assertGreater(colours(h.screenshot(about, "about-window.png")), 50)
        driver.press(driver.find(about, oid="cmdOK"))
        self.gone(app, ABOUT)

        driver.press(driver.find(main, name="About Solvanti", role="push button"))
        h.window(app, ABOUT)
        driver.press(driver.find(h.window(app, ABOUT), oid="cmdOK"))
        self.gone(app, ABOUT)

        driver.press(driver.find(main, name="Technical Support", role="push button"))
        support = h.window(app, SUPPORT)
        self.assertEqual(driver.find(support, oid="cmdContactSupport").name, "support@solvanti.example")
        h.screenshot(support, "support-window.png")
        driver.press(driver.find(support, oid="cmdDone"))
        self.gone(app, SUPPORT)
        self.choose_menu_item(main, "Solvanti", "mnuSV", "Technical Support")
        driver.press(driver.find(h.window(app, SUPPORT), oid="cmdDone"))
        self.gone(app, SUPPORT)

        driver.press(driver.find(main, name="Contact Us", role="push button"))
        contact = h.window(app, CONTACT)
        h.screenshot(contact, "contact-window.png")
        driver.press(driver.find(contact, oid="cmdDone"))
        self.gone(app, CONTACT)
        self.assertIsNone(app.proc.poll())

    def test_getting_started_and_bug_report_at_startup(self):
        h = self.harness
        with open(os.path.join(h.program_dir, "StartInfoReq.txt"), "wb") as f:
            f.write(b"True\r\n")
        # A settings line cut short: its power control field is empty, which opens the bug report.
        with open(os.path.join(h.program_dir, "solvsetup.txt"), "wb") as f:
            f.write(b"True;Lights;True\r\n")
        app = h.start()
        h.window(app, MAIN, timeout=20)
        quick = h.window(app, GETTING_STARTED)
        report = h.window(app, BUG_REPORT)
        self.assertIn("solvsetup.txt", driver.text(driver.find(report, oid="ProblemText")))
        h.screenshot(report, "bug-report-window.png")
        h.screenshot(quick, "getting-started-window.png")

        driver.press(driver.find(report, oid="cmdExit"))
        reminder = h.window(app, "Velquin Intelligence - Information", roles=("alert", "dialog"))
        driver.press(driver.find(reminder, name="OK", role="push button"))
        self.gone(app, BUG_REPORT)

        # Not at the next start: the box cleared, the window closed.
        show = driver.find(quick, oid="ShowCheck")
        driver.toggle(show)
        driver.wait(lambda: not driver.is_checked(show), 5, "the box cleared")
        driver.press(driver.find(quick, oid="cmdExit"))
        self.gone(app, GETTING_STARTED)
        with open(os.path.join(h.program_dir, "StartInfoReq.txt"), "rb") as f:
            self.assertEqual(f.read(), b"False\r\n")
        self.assertIsNone(app.proc.poll())

    def test_closing_the_credits_ends_the_program(self):
        h = self.harness
        app = h.start()
        main = h.window(app, MAIN, timeout=20)
        self.choose_menu_item(main, "Solvanti", "mnuSV", "Solvanti - Credits")
        credits = h.window(app, CREDITS)
        # The emitter climbs as the first picture is painted column by column and goes down again as the
        # finished picture slides: once it is on its way down, the picture stands whole.
        emitter = driver.find(credits, oid="Picture2")

        def emitter_top():
            window = credits.queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS)
            return emitter.queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS).y - window.y
        driver.wait(lambda: emitter_top() < 10, 30, "the last columns of the first picture")
        driver.wait(lambda: emitter_top() >= 10, 10, "the first picture to slide")
        path = h.screenshot(credits, "credits-window.png")
        # The first picture's heading, in its own red, stands where the beams painted it.
        crop = subprocess.run(["convert", path, "-crop", "309x48+100+50", "+repage", "-format", "%c",
                               "histogram:info:-"], capture_output=True, text=True, check=True).stdout
        self.assertIn("#FF4646", crop)
        h.close_window(CREDITS)
        self.assertEqual(h.wait_exit(app, 10), 0)

    def test_start_arms_the_schedule_without_a_window(self):
        h = self.harness
        # Without the route launcher's pictures, loading the launcher would end the program.
        images = os.path.join(h.program_dir, "Media", "Images")
        for name in os.listdir(images):
            if name.lower() in ("granite.bmp", "fxfire1.bmp"):
                os.remove(os.path.join(images, name))
        registry = h.use_registry("[Hardware\\Devicemap\\SerialComm]\n")
        self.station = Station(os.environ["SOLVANTI_VIRTUAL_STATION"], registry)
        self.addCleanup(self.station.close)

        app = h.start()
        main = h.window(app, MAIN, timeout=20)
        MainRoad.open_port_and_power_on(self, app, main)
        driver.press(driver.find(main, oid="ScheduleLabel"))
        start = driver.find(main, oid="cmsLaunchAutoRoute")
        driver.wait(lambda: start.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "the schedule panel")
        # A one-time schedule far ahead, so that the clock of the machine never reaches it.
        driver.toggle(driver.find(main, oid="DailyOption"))
        driver.set_text(driver.find(main, oid="StartDateText"), "1/1/2099")
        windows = sorted(h.top_levels(app))
        driver.press(start)
        info = driver.find(main, oid="InfoPanel")
        driver.wait(lambda: info.name == "Waiting to Start Route on: 1/1/2099 at: 12:00 ...", 10,
                    "the armed schedule")
        self.assertEqual(sorted(h.top_levels(app)), windows)
        self.assertIsNone(app.proc.poll())
        # Stop puts the schedule back to rest.
        driver.press(start)
        driver.wait(lambda: info.name.startswith("Stopping Route: ") and info.name.endswith(" At Time: 13:00"), 10,
                    "the schedule at rest")
        self.assertIsNone(app.proc.poll())


if __name__ == "__main__":
    unittest.main()
