#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "SSCommand.h"
#include "SSPanel.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "YearCalendar.h"
#include "frmCalendarYear.h"

namespace {

struct YearRig {
    explicit YearRig(const QDate& today) : clock(QDateTime(today, QTime(10, 0))) {
        window = frmCalendarYear::open();
    }
    ~YearRig() { delete frmCalendarYear::instance().existing(); }

    template <typename Control>
    Control* find(const QString& name) {
        return &windowControl<Control>(*window, qPrintable(name));
    }
    QLabel* cell(int index) { return find<QLabel>(QStringLiteral("Label4_%1").arg(index)); }
    QString panel() { return find<SSPanel>("MainPanel")->Caption(); }
    QString year() { return find<QLineEdit>("Text1")->text(); }
    void press(const char* button) { find<SSCommand>(button)->click(); }
    void typeYear(const QString& text, Qt::Key key = Qt::Key_Return) {
        QLineEdit* field = find<QLineEdit>("Text1");
        field->setText(text);
        QTest::keyClick(field, key);
    }
    // What the user sees of the year: the text of every shown cell, month by month.
    QString shownDays() {
        QStringList months;
        for (int m = 1; m <= 12; ++m) {
            QStringList days;
            for (int place = 1; place <= 37; ++place) {
                QLabel* c = cell(YearCalendar::cellOf(m, place));
                days << (c->isVisibleTo(window) ? c->text() : QStringLiteral("."));
            }
            months << days.join(' ');
        }
        return months.join('\n');
    }
    // The selected cell as the user sees it: the one framed on the tool tip colour.
    QList<int> framedCells() {
        QList<int> framed;
        for (int i = 1; i <= YearCalendar::kCells; ++i)
            if (cell(i)->frameShape() != QFrame::NoFrame) framed << i;
        return framed;
    }
    QList<int> boldCells() {
        QList<int> bold;
        for (int i = 1; i <= YearCalendar::kCells; ++i)
            if (cell(i)->font().bold() && cell(i)->font().underline()) bold << i;
        return bold;
    }

    VirtualClock clock;
    frmCalendarYear* window = nullptr;
};

}  // namespace

class tst_frmCalendarYear : public QObject {
    Q_OBJECT
private slots:
    void opensOnToday() {
        YearRig rig(QDate(2026, 12, 17));
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("Year Calendar"));
        QCOMPARE(rig.year(), QStringLiteral("2026"));
        QCOMPARE(rig.panel(), QStringLiteral("Thursday, 12 - 17 - 2026"));
        // December 2026 starts on a Tuesday: two empty places, day 17 in place 19.
        const int today = 37 * 11 + 19;
        QCOMPARE(rig.cell(today)->text(), QStringLiteral("17"));
        QCOMPARE(rig.framedCells(), QList<int>{today});
        QCOMPARE(rig.boldCells(), QList<int>{today});
        QCOMPARE(rig.cell(today)->palette().color(QPalette::Window), QColor(255, 255, 225));
        QCOMPARE(rig.find<QLabel>("Label1_0")->text(), QStringLiteral("January"));
        QCOMPARE(rig.find<QLabel>("Label1_11")->text(), QStringLiteral("December"));
        QCOMPARE(rig.find<QLabel>("Label2_5")->text(),
                 QStringLiteral("   SU     MO      TU      WE      TH      FR       SA"));
        QVERIFY(!rig.cell(0)->isVisibleTo(rig.window));
        // January 2026 starts on a Thursday: four empty places, then 1 to 31.
        QVERIFY(rig.shownDays().startsWith(". . . . 1 2 3 "));
    }

    // << and >> page through the years; today's month and day stay selected, marked only in today's year.
    void yearNavigation() {
        YearRig rig(QDate(2026, 12, 17));
        const QString year2026 = rig.shownDays();
        rig.press("Command3");
        QCOMPARE(rig.year(), QStringLiteral("2027"));
        QCOMPARE(rig.panel(), QStringLiteral("Friday, 12 - 17 - 2027"));
        QCOMPARE(rig.framedCells(), QList<int>{37 * 11 + 3 + 17});  // December 2027 starts on a Wednesday
        QCOMPARE(rig.boldCells(), QList<int>{});
        QVERIFY(rig.shownDays() != year2026);
        rig.press("Command2");
        rig.press("Command2");
        QCOMPARE(rig.year(), QStringLiteral("2025"));
        QCOMPARE(rig.panel(), QStringLiteral("Wednesday, 12 - 17 - 2025"));
        rig.press("Command3");
        QCOMPARE(rig.shownDays(), year2026);
        QCOMPARE(rig.boldCells(), QList<int>{37 * 11 + 19});
    }

    // The year field takes a year from 100 to 9998 on Enter; anything else changes nothing.
    void yearFieldKeys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");  // the year shown afterwards
        QTest::newRow("100") << "100" << int(Qt::Key_Return) << "100";
        QTest::newRow("9998") << "9998" << int(Qt::Key_Return) << "9998";
        QTest::newRow("keypad Enter") << "1999" << int(Qt::Key_Enter) << "1999";
        QTest::newRow("a half rounds to even") << "2030.5" << int(Qt::Key_Return) << "2030";
        QTest::newRow("99") << "99" << int(Qt::Key_Return) << "2026";
        QTest::newRow("9999") << "9999" << int(Qt::Key_Return) << "2026";
        QTest::newRow("letters") << "next year" << int(Qt::Key_Return) << "2026";
        QTest::newRow("another key") << "1999" << int(Qt::Key_Tab) << "2026";
    }
    void yearFieldKeys() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        YearRig rig(QDate(2026, 12, 17));
        rig.typeYear(typed, Qt::Key(key));
        QCOMPARE(rig.window->CurrentDate().year(), shown.toInt());
        if (shown != "2026") {
            QCOMPARE(rig.year(), shown);
            QVERIFY(rig.panel().endsWith(
                QStringLiteral("12 - 17 - %1").arg(shown.toInt(), 4, 10, QLatin1Char('0'))));
        } else {
            QCOMPARE(rig.panel(), QStringLiteral("Thursday, 12 - 17 - 2026"));
        }
    }

    // A click on a day selects it; Refresh brings back today's year and day.
    void clickOnADayThenRefresh() {
        YearRig rig(QDate(2026, 12, 17));
        rig.press("Command3");
        // 4 July 2027: July starts on a Thursday, so day 4 is in place 8.
        const int fourthOfJuly = 37 * 6 + 8;
        QTest::mouseClick(rig.cell(fourthOfJuly), Qt::LeftButton);
        QCOMPARE(rig.window->CurrentDate(), QDate(2027, 7, 4));
        QCOMPARE(rig.panel(), QStringLiteral("Sunday, 07 - 04 - 2027"));
        QCOMPARE(rig.framedCells(), QList<int>{fourthOfJuly});
        QCOMPARE(rig.cell(37 * 11 + 22)->palette().color(QPalette::Window), QColor(212, 208, 200));
        rig.press("cmdRefresh");
        QCOMPARE(rig.year(), QStringLiteral("2026"));
        QCOMPARE(rig.framedCells(), QList<int>{37 * 11 + 19});
        QCOMPARE(rig.panel(), QStringLiteral("Thursday, 12 - 17 - 2026"));
    }

    // Shown on 29 February, a year without that day selects 28 February.
    void leapDayInAnotherYear() {
        YearRig rig(QDate(2024, 2, 29));
        QCOMPARE(rig.panel(), QStringLiteral("Thursday, 02 - 29 - 2024"));
        rig.press("Command3");
        QCOMPARE(rig.window->CurrentDate(), QDate(2025, 2, 28));
        QCOMPARE(rig.panel(), QStringLiteral("Friday, 02 - 28 - 2025"));
        QCOMPARE(rig.framedCells().size(), 1);
        QVERIFY(rig.cell(rig.framedCells().first())->isVisibleTo(rig.window));
    }

    // The years shown end at 100 and 9999: paging stops there.
    void pagingStopsAtTheEnds() {
        YearRig rig(QDate(2026, 12, 17));
        rig.typeYear("100");
        rig.press("Command2");
        QCOMPARE(rig.year(), QStringLiteral("100"));
        rig.typeYear("9998");
        rig.press("Command3");
        rig.press("Command3");
        QCOMPARE(rig.year(), QStringLiteral("9999"));
        QCOMPARE(rig.window->CurrentDate(), QDate(9999, 12, 17));
    }

    // The whole year fits a 1024 x 768 screen with room for the window's frame.
    void fitsTheSmallestScreen() {
        YearRig rig(QDate(2026, 12, 17));
        QVERIFY2(rig.window->width() <= 1000 && rig.window->height() <= 700,
                 qPrintable(QStringLiteral("%1 x %2").arg(rig.window->width()).arg(rig.window->height())));
        for (QWidget* child : rig.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(rig.window->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
};

QTEST_MAIN(tst_frmCalendarYear)
#include "tst_frmCalendarYear.moc"
