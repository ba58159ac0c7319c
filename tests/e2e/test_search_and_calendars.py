"""The step search and the two calendars in the real program, opened from their buttons: the editor
toolbar's Search over a route composed in the window, walked remark by remark with the list's current step
followed on screen; the main toolbar's Calendar, its picture opening the year calendar, and the year paged and
typed. A screenshot of each window; every window fits a 1024x768 screen."""
import datetime
import subprocess
import unittest

import atspi_driver as driver
from solvanti_harness import Harness

MAIN = "Velquin Intelligence - Solvanti"
ROW_HEIGHT = 20  # the step list's rows
RETURN_KEYSYM = 0xFF0D


def extents(o):
    return o.queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS)


def fits_small_screen(o):
    e = extents(o)
    return e.width <= 1024 and e.height <= 768


class SearchAndCalendars(unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.addCleanup(self.harness.close)
        self.app = self.harness.start()
        self.main = self.harness.window(self.app, MAIN, timeout=20)

    # ---- helpers ----
    def control(self, oid, root=None):
        return driver.find(root or self.main, oid=oid)

    def type_into(self, oid, text):
        box = self.control(oid)
        driver.set_text(box, text)
        driver.wait(lambda: driver.text(box) == text, 5, "%s to read %r" % (oid, text))

    def add_step(self, tab, fields, add):
        driver.press(self.control(tab))
        first = self.control(fields[0][0])
        driver.wait(lambda: first.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "%s shown" % tab)
        for oid, text in fields:
            self.type_into(oid, text)
        driver.press(self.control(add))

    def current_rows(self, step_list, rows):
        """The rows of the step list drawn as the current step (the blue selection gradient)."""
        path = self.harness.screenshot(step_list, "step-list-now.png")
        found = []
        for row in range(rows):
            y = row * ROW_HEIGHT + ROW_HEIGHT // 2 + 2
            pixels = subprocess.run(["convert", path, "-crop", "120x1+2+%d" % y, "+repage", "txt:-"],
                                    capture_output=True, text=True, check=True).stdout
            blue = 0
            for line in pixels.splitlines()[1:]:
                rgb = line.split("(")[1].split(")")[0].split(",")[:3]
                r, g, b = (int(float(v)) for v in rgb)
                if b - r > 30 and b - g > 30:
                    blue += 1
            if blue > 40:
                found.append(row)
        return found

    def follow(self, step_list, rows, expected, what):
        driver.wait(lambda: self.current_rows(step_list, rows) == expected, 5, what)

    # ---- the tests ----
    def test_step_search_over_a_composed_route(self):
        h = self.harness
        self.add_step("RemLabel", [("RemarkText", "first")], "RemarkAdd")
        self.add_step("TrainsLabel", [("TrainAddress", "3"), ("TrainSpeed", "5")], "TrainAdd")
        self.add_step("RemLabel", [("RemarkText", "second")], "RemarkAdd")
        self.add_step("LabelTime", [("txtWaitTime", "1")], "cmdWaitAdd")
        step_list = self.control("StepList")
        self.follow(step_list, 4, [3], "the last step added as the current one")

        driver.press(driver.find(self.control("Toolbar2"), oid="Toolbar2_12"))
        search = h.window(self.app, "Step Search")
        self.assertTrue(fits_small_screen(search))
        self.assertEqual(extents(search).x, extents(self.main).x)
        self.assertTrue(driver.is_checked(self.control("TrainOption", search)))
        find, following = self.control("cmdSearch", search), self.control("cmdSearchNext", search)

        driver.press(self.control("RemarkOption", search))
        driver.press(find)
        driver.wait(lambda: driver.is_enabled(following) and not driver.is_enabled(find), 5, "a hit")
        self.follow(step_list, 4, [0], "the first remark current")
        h.screenshot(search, "step-search.png")
        driver.press(following)
        self.follow(step_list, 4, [2], "the second remark current")
        h.screenshot(self.main, "step-search-main.png")
        driver.press(following)
        self.follow(step_list, 4, [], "no step current past the last remark")
        driver.press(following)
        driver.wait(lambda: driver.is_enabled(find) and not driver.is_enabled(following), 5, "back to idle")

        # Train steps from the top; Done closes the window.
        driver.press(self.control("TrainOption", search))
        driver.press(find)
        self.follow(step_list, 4, [1], "the train step current")
        driver.press(self.control("cmdDone", search))
        driver.wait(lambda: not search.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "the window to go")
        self.assertIsNone(self.app.proc.poll())

    def test_month_and_year_calendars(self):
        h = self.harness
        today = datetime.date.today()
        driver.press(driver.find(self.main, name="Calendar", role="push button"))
        calendar = h.window(self.app, "Calendar")
        self.assertTrue(fits_small_screen(calendar))
        date_panel = self.control("DatePanel", calendar)
        self.assertEqual(date_panel.name, "Selected Date")
        # A click on the 15th of the month shown.
        days = driver.find(self.control("MonthView1", calendar), role="table")
        fifteenth = [c for c in driver.find_all(days, role="table cell", name="15")]
        self.assertEqual(len(fifteenth), 1, [c.name for c in driver.find_all(days, role="table cell")])
        driver.click(fifteenth[0])
        driver.wait(lambda: date_panel.name == "%d/15/%d" % (today.month, today.year), 5, "the clicked date")
        h.screenshot(calendar, "calendar.png")

        week = self.control("WeekCheck", calendar)
        width = extents(calendar).width
        driver.toggle(week)
        driver.wait(lambda: extents(calendar).width == width + 24, 5, "the window wider by the week numbers")
        h.screenshot(calendar, "calendar-weeks.png")

        driver.click(self.control("AnnualCalendar", calendar))
        year = h.window(self.app, "Year Calendar")
        self.assertTrue(fits_small_screen(year))
        panel, field = self.control("MainPanel", year), self.control("Text1", year)
        caption = "%s, %s - %s - %04d" % (today.strftime("%A"), today.strftime("%m"), today.strftime("%d"),
                                         today.year)
        driver.wait(lambda: panel.name == caption, 5, "today in the date panel")
        self.assertEqual(driver.text(field), str(today.year))
        h.screenshot(year, "year-calendar.png")

        driver.press(self.control("Command3", year))
        driver.wait(lambda: driver.text(field) == str(today.year + 1), 5, "the next year")

        driver.set_text(field, "1999")
        driver.click(field)
        driver.pyatspi.Registry.generateKeyboardEvent(RETURN_KEYSYM, None, driver.pyatspi.KEY_SYM)
        driver.wait(lambda: panel.name.endswith("- 1999"), 5, "1999 shown")
        h.screenshot(year, "year-calendar-1999.png")
        self.assertIsNone(self.app.proc.poll())


if __name__ == "__main__":
    unittest.main()
