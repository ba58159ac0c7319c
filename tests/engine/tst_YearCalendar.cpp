/*
 * Checks the arithmetic behind a year shown as twelve rows of 37 numbered cells: where each
 * month's days fall, which date a cell stands for and back, and which years can be typed or
 * stepped to. The expected months are written out as literal texts, so the layout is compared with
 * fixed data and not with a second run of the same calculation. From those texts the test works
 * out what each cell must hold and asks the calendar about it in both directions. Each test builds
 * its own calendar for a year, and no state is shared between them.
 */
#include <QtTest>

#include "YearCalendar.h"

class tst_YearCalendar : public QObject {
    Q_OBJECT
private slots:
    // Each month of a year as "empty places/days", from a calendar of record: a year starting on each
    // weekday, leap years (2000, 2024, 2020, 2016), a century year that is not one (1900), and both ends of
    // the years the window shows.
    void monthBlocks_data() {
        // An entry such as "3/28" means three empty places before day 1 and 28 days. The empty
        // places count weekdays from Sunday, so a month that starts on a Sunday has 0 and one that
        // starts on a Saturday has 6.
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("months");
        QTest::newRow("2023, starts on a Sunday")
            << 2023 << "0/31 3/28 3/31 6/30 1/31 4/30 6/31 2/31 5/30 0/31 3/30 5/31";
        QTest::newRow("2024, Monday, leap")
            << 2024 << "1/31 4/29 5/31 1/30 3/31 6/30 1/31 4/31 0/30 2/31 5/30 0/31";
        QTest::newRow("2019, Tuesday")
            << 2019 << "2/31 5/28 5/31 1/30 3/31 6/30 1/31 4/31 0/30 2/31 5/30 0/31";
        QTest::newRow("2020, Wednesday, leap")
            << 2020 << "3/31 6/29 0/31 3/30 5/31 1/30 3/31 6/31 2/30 4/31 0/30 2/31";
        QTest::newRow("2015, Thursday")
            << 2015 << "4/31 0/28 0/31 3/30 5/31 1/30 3/31 6/31 2/30 4/31 0/30 2/31";
        QTest::newRow("2016, Friday, leap")
            << 2016 << "5/31 1/29 2/31 5/30 0/31 3/30 5/31 1/31 4/30 6/31 2/30 4/31";
        QTest::newRow("2022, Saturday")
            << 2022 << "6/31 2/28 2/31 5/30 0/31 3/30 5/31 1/31 4/30 6/31 2/30 4/31";
        QTest::newRow("1900, no leap day")
            << 1900 << "1/31 4/28 4/31 0/30 2/31 5/30 0/31 3/31 6/30 1/31 4/30 6/31";
        QTest::newRow("2000, leap") << 2000 << "6/31 2/29 3/31 6/30 1/31 4/30 6/31 2/31 5/30 0/31 3/30 5/31";
        QTest::newRow("100") << 100 << "5/31 1/28 1/31 4/30 6/31 2/30 4/31 0/31 3/30 5/31 1/30 3/31";
        QTest::newRow("9999") << 9999 << "5/31 1/28 1/31 4/30 6/31 2/30 4/31 0/31 3/30 5/31 1/30 3/31";
    }
    void monthBlocks() {
        QFETCH(int, year);
        QFETCH(QString, months);
        const YearCalendar calendar(year);
        QStringList found;
        // The twelve entries are joined and compared as one text, so a failure shows the whole
        // year and whether the months after a wrong one are off as well.
        for (int m = 1; m <= 12; ++m)
            found << QStringLiteral("%1/%2").arg(calendar.MonthOffset(m)).arg(calendar.daysInMonth(m));
        QCOMPARE(found.join(' '), months);

        // Every cell of the year: empty before the offset and after the last day, the days in between in
        // order, each cell's date the one it shows.
        const QStringList expected = months.split(' ');
        // Cells are numbered from 1, so 0 is no cell and holds no day.
        QCOMPARE(calendar.dayOfCell(0), 0);
        for (int cell = 1; cell <= YearCalendar::kCells; ++cell) {
            // Subtracting 1 first keeps the last place of a month in that month: cell 37 gives
            // month 1, place 37, and cell 38 gives month 2, place 1.
            const int m = (cell - 1) / 37 + 1, place = (cell - 1) % 37 + 1;
            const int offset = expected[m - 1].section('/', 0, 0).toInt();
            const int days = expected[m - 1].section('/', 1, 1).toInt();
            // For February 2023, "3/28", places 4 to 31 hold days 1 to 28: place 4 gives 4 - 3 =
            // 1, while place 3 and place 32 give 0 for an empty cell.
            const int day = place > offset && place <= offset + days ? place - offset : 0;
            QVERIFY2(calendar.dayOfCell(cell) == day, qPrintable(QStringLiteral("cell %1").arg(cell)));
            if (day) {
                QCOMPARE(calendar.dateOfCell(cell), std::optional<QDate>(QDate(year, m, day)));
                // The way back from month and day must lead to the same cell, so the two mappings
                // cannot drift apart.
                QCOMPARE(calendar.cellOfDay(m, day), cell);
            } else {
                QVERIFY(!calendar.dateOfCell(cell));
            }
        }
    }

    // A cell number is 37 * (month - 1) + place. A row needs 37 places because a month can have
    // six empty ones before its 31 days, and twelve rows make 444 cells.
    void cellNumbering() {
        QCOMPARE(YearCalendar::cellOf(1, 1), 1);
        QCOMPARE(YearCalendar::cellOf(12, 37), 444);
        QCOMPARE(YearCalendar::monthOfCell(37), 1);
        QCOMPARE(YearCalendar::monthOfCell(38), 2);
        QCOMPARE(YearCalendar::monthOfCell(444), 12);
        // A 31-day month starting on a Saturday takes places 7 to 37: January 2022.
        const YearCalendar y2022(2022);
        QCOMPARE(y2022.cellOfDay(1, 1), 7);
        QCOMPARE(y2022.cellOfDay(1, 31), 37);
        // Cell 38 is the first place of February, which starts on a Tuesday in 2022 and so leaves
        // that place empty.
        QCOMPARE(y2022.dayOfCell(38), 0);
        // A month starting on a Sunday has day 1 in place 1: October 2023.
        QCOMPARE(YearCalendar(2023).cellOfDay(10, 1), 37 * 9 + 1);
    }

    // Today's month and day selected in whatever year is shown; 29 February in a year without it selects
    // 28 February. Today is marked only in its own year.
    void todayInAnyYear_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<bool>("marked");
        QTest::newRow("today's year") << QDate(2026, 12, 17) << 2026 << QDate(2026, 12, 17) << true;
        QTest::newRow("a year later") << QDate(2026, 12, 17) << 2027 << QDate(2027, 12, 17) << false;
        QTest::newRow("29 February, leap year shown")
            << QDate(2024, 2, 29) << 2028 << QDate(2028, 2, 29) << false;
        QTest::newRow("29 February, year without it")
            << QDate(2024, 2, 29) << 2023 << QDate(2023, 2, 28) << false;
        QTest::newRow("29 February, today's year")
            << QDate(2024, 2, 29) << 2024 << QDate(2024, 2, 29) << true;
        QTest::newRow("28 February in a leap year")
            << QDate(2023, 2, 28) << 2024 << QDate(2024, 2, 28) << false;
    }
    // Looks the chosen cell up as a date again, so the test does not depend on cell numbers. The
    // mark is expected on that same cell, or 0 for none, which cannot be mistaken for a cell
    // because they start at 1.
    void todayInAnyYear() {
        QFETCH(QDate, today);
        QFETCH(int, year);
        QFETCH(QDate, selected);
        QFETCH(bool, marked);
        const YearCalendar calendar(year);
        const int cell = calendar.cellOfToday(today);
        QCOMPARE(calendar.dateOfCell(cell), std::optional<QDate>(selected));
        QCOMPARE(calendar.markedCell(today), marked ? cell : 0);
    }

    // The range is checked after rounding, and halves go to the even neighbour: 99.5 becomes 100
    // and is accepted, 2026.5 becomes 2026 and 2027.5 becomes 2028. "&H7E8" is read as
    // hexadecimal, 7 * 256 + 14 * 16 + 8 = 2024. Text after a leading number is dropped, and a
    // number too large for an int is ignored like any other outside the range.
    void typedYear_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");  // 0: ignored
        QTest::newRow("99") << "99" << 0;
        QTest::newRow("100") << "100" << 100;
        QTest::newRow("9998") << "9998" << 9998;
        QTest::newRow("9999") << "9999" << 0;
        QTest::newRow("leading blanks") << "   2026" << 2026;
        QTest::newRow("trailing letters") << "2026ad" << 2026;
        QTest::newRow("half to even down") << "2026.5" << 2026;
        QTest::newRow("half to even up") << "2027.5" << 2028;
        QTest::newRow("99.5 rounds into range") << "99.5" << 100;
        QTest::newRow("9998.5 stays in range") << "9998.5" << 9998;
        QTest::newRow("exponent") << "1E3" << 1000;
        QTest::newRow("hexadecimal") << "&H7E8" << 2024;
        QTest::newRow("no number") << "year" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-2026" << 0;
        QTest::newRow("far too long") << "123456789012345678901234567890" << 0;
    }
    void typedYear() {
        QFETCH(QString, text);
        QFETCH(int, year);
        QCOMPARE(YearCalendar::typedYear(text), year ? std::optional<int>(year) : std::nullopt);
    }

    // Stepping stops at 100 and 9999 by returning the same year. The upper end is one more than
    // can be typed: 9999 is reached by stepping from 9998, while typedYear() ignores it.
    void navigationStaysInTheYearsShown() {
        QCOMPARE(YearCalendar::stepYear(2026, -1), 2025);
        QCOMPARE(YearCalendar::stepYear(2026, 1), 2027);
        QCOMPARE(YearCalendar::stepYear(100, -1), 100);
        QCOMPARE(YearCalendar::stepYear(9998, 1), 9999);
        QCOMPARE(YearCalendar::stepYear(9999, 1), 9999);
    }

    void dateCaption() {
        // The 17 can only be a day, which fixes the order as month, day, year; the second date
        // shows that single digits are padded to two.
        QCOMPARE(YearCalendar::dateCaption(QDate(2026, 12, 17)), QStringLiteral("Thursday, 12 - 17 - 2026"));
        QCOMPARE(YearCalendar::dateCaption(QDate(2024, 2, 9)), QStringLiteral("Friday, 02 - 09 - 2024"));
    }
};

QTEST_GUILESS_MAIN(tst_YearCalendar)
#include "tst_YearCalendar.moc"
