/*
 * Checks the month calendar window from the outside: its captions and start date, the date panel,
 * the two colour buttons, the week number switch and the picture that opens the year calendar.
 * Each test builds its own rig, which fixes the clock, stands a fake in for the colour dialog and
 * shows the window. The tests then find controls by name, click them or emit their signals, and
 * read the result back from the controls. Both calendar windows are shared instances, so the rig
 * deletes them at the end and the next test starts with none.
 */
#include <QtTest>

#include "FXImage.h"
#include "FakeColorDialog.h"
#include "MonthView.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmCalendar.h"
#include "frmCalendarYear.h"

namespace {

struct CalendarRig {
    CalendarRig() {
        // The members below are already built here, so the window loads on the clock's date, 17
        // December 2026.
        window = frmCalendar::instance().get();
        window->show();
    }
    ~CalendarRig() {
        // This body runs before the members are destroyed, so both windows go while the clock and
        // the fake dialog still exist. In tests that open no year window this line deletes
        // nothing.
        delete frmCalendarYear::instance().existing();
        delete frmCalendar::instance().existing();
    }
    template <typename Control>
    Control* find(const char* name) {
        return &windowControl<Control>(*window, name);
    }
    MonthView* month() { return find<MonthView>("MonthView1"); }

    VirtualClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 30))};
    FakeColorDialog dialogs;
    frmCalendar* window = nullptr;
};

}  // namespace

class tst_frmCalendar : public QObject {
    Q_OBJECT
private slots:
    void loadsOnToday() {
        CalendarRig rig;
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("Calendar"));
        QCOMPARE(rig.month()->Value(), QDate(2026, 12, 17));
        QCOMPARE(rig.find<SSPanel>("DatePanel")->Caption(), QStringLiteral("Selected Date"));
        QCOMPARE(rig.find<FXImage>("AnnualCalendar")->toolTip(), QStringLiteral("Annual Calendar"));
        QCOMPARE(rig.find<SSCommand>("cmdForeColor")->Caption(), QStringLiteral("Text Color"));
        QCOMPARE(rig.find<SSCommand>("cmdBackColor")->Caption(), QStringLiteral("Background Color"));
        QCOMPARE(rig.find<SSCheck>("WeekCheck")->Caption(), QStringLiteral("Show Weeks"));
        QVERIFY(!rig.month()->ShowWeekNumbers());
    }

    // A click on a day of the month view shows that day as a short date.
    void clickedDateShown() {
        CalendarRig rig;
        // Emitting the signal skips the hit test on the drawn month. The expected text shows month
        // and day without leading zeros.
        emit rig.month()->clicked(QDate(2027, 3, 5));
        QCOMPARE(rig.find<SSPanel>("DatePanel")->Caption(), QStringLiteral("3/5/2027"));
    }

    // Both colour buttons ask the dialog with its title, opening on the month view's colour now; a chosen
    // colour is taken, a cancelled dialog changes nothing, and the next opening starts on the new colour.
    void colourDialogs_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("property");
        QTest::newRow("background") << "cmdBackColor"
                                    << "BackColor";
        QTest::newRow("text") << "cmdForeColor"
                              << "ForeColor";
    }
    void colourDialogs() {
        QFETCH(QString, button);
        QFETCH(QString, property);
        CalendarRig rig;
        // Reads the property afresh at each call, so one lambda serves before and after a change
        // for both data rows.
        auto colour = [&] { return rig.month()->property(qPrintable(property)).value<quint32>(); };
        const quint32 design = colour();
        QCOMPARE(design, property == "BackColor" ? MonthView::kWindowBackground : MonthView::kWindowText);
        SSCommand* b = rig.find<SSCommand>(qPrintable(button));

        // The fake's answer has to be set before the click, because click() runs the button's
        // handler before it returns.
        rig.dialogs.cancelNext();
        b->click();
        QCOMPARE(colour(), design);
        rig.dialogs.chooseNext(0x00FF80);
        b->click();
        QCOMPARE(colour(), 0x00FF80u);
        rig.dialogs.cancelNext();
        b->click();
        QCOMPARE(colour(), 0x00FF80u);

        QCOMPARE(rig.dialogs.requests().size(), 3);
        for (const ColorDialogRequest& request : rig.dialogs.requests()) {
            // Both rows expect this one title, the text colour button's too.
            QCOMPARE(request.title, QStringLiteral("Select Bacground Color"));
            QCOMPARE(request.flags, ColorDialog::kStartOnColor);
        }
        QCOMPARE(rig.dialogs.requests()[0].colour, design);
        // The third request follows the choice, so it must open on 0x00FF80 and no longer on the
        // design colour.
        QCOMPARE(rig.dialogs.requests()[2].colour, 0x00FF80u);
        // The other colour is left alone.
        const QString other = property == "BackColor" ? "ForeColor" : "BackColor";
        QCOMPARE(rig.month()->property(qPrintable(other)).value<quint32>(),
                 other == "BackColor" ? MonthView::kWindowBackground : MonthView::kWindowText);
    }

    // The colours reach what is drawn: the days' area in the background colour.
    void chosenBackgroundIsDrawn() {
        CalendarRig rig;
        // Red sits in the low byte of these colour numbers, so 0x0000FF must be drawn as
        // QColor(255, 0, 0).
        rig.dialogs.chooseNext(0x0000FF);  // red
        rig.find<SSCommand>("cmdBackColor")->click();
        const QImage picture = rig.month()->grab().toImage();
        int red = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2)
                if (picture.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
        // Stepping by two both ways samples a quarter of the pixels, so a sixteenth of the area
        // means a quarter of the samples. A 400 x 400 picture gives 40,000 samples and needs more
        // than 10,000 red ones.
        QVERIFY2(red > picture.width() * picture.height() / 16, qPrintable(QString::number(red)));
    }

    // Week numbers on widen the month view, the date panel, the two colour buttons and the window by 370
    // twips; off gives back the first widths.
    void weekNumbers() {
        CalendarRig rig;
        const char* names[] = {"MonthView1", "DatePanel", "cmdBackColor", "cmdForeColor"};
        QList<int> first;
        for (const char* n : names) first << rig.find<QWidget>(n)->width();
        const int windowWidth = rig.window->width();
        SSCheck* check = rig.find<SSCheck>("WeekCheck");

        check->click();
        QVERIFY(rig.month()->ShowWeekNumbers());
        // At 15 twips a pixel, 370 twips are 24.67 pixels, and the whole 24 are expected.
        for (int i = 0; i < 4; ++i) QCOMPARE(rig.find<QWidget>(names[i])->width(), first[i] + 24);
        QCOMPARE(rig.window->width(), windowWidth + 24);
        check->click();
        QVERIFY(!rig.month()->ShowWeekNumbers());
        for (int i = 0; i < 4; ++i) QCOMPARE(rig.find<QWidget>(names[i])->width(), first[i]);
        QCOMPARE(rig.window->width(), windowWidth);
        // Every control stays inside the window either way.
        check->click();
        // The third click leaves week numbers on, so this measures the wide layout. A child's
        // geometry is in its parent's coordinates and compares directly with rect().
        for (QWidget* child : rig.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(rig.window->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }

    void pictureOpensTheYearCalendar() {
        CalendarRig rig;
        // Holds only because the rig of the test before deleted its year window.
        QVERIFY(!frmCalendarYear::instance().exists());
        QTest::mouseClick(rig.find<FXImage>("AnnualCalendar"), Qt::LeftButton);
        QVERIFY(frmCalendarYear::instance().exists());
        QVERIFY(frmCalendarYear::instance().existing()->isVisible());
        QCOMPARE(frmCalendarYear::instance().existing()->windowTitle(), QStringLiteral("Year Calendar"));
    }
};

QTEST_MAIN(tst_frmCalendar)
#include "tst_frmCalendar.moc"
