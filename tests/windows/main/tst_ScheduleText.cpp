/*
 * Table-driven checks of the functions that turn typed schedule text into dates, times and
 * moments, and of the key handling behind a time box. Qt Test runs each test slot once per row of
 * the table built by the slot of the same name ending in _data, and the slot fetches its columns
 * by name, so names and types have to match on both sides. The current moment is passed in as a
 * column, so no result depends on the real clock. Rows share no state, and a new case normally
 * needs only a new row.
 */
#include <QtTest>

#include "ScheduleText.h"

using namespace ScheduleText;

class tst_ScheduleText : public QObject {
    Q_OBJECT

private slots:
    void readsDates_data();
    void readsDates();
    void readsTimes_data();
    void readsTimes();
    void reachesMoments_data();
    void reachesMoments();
    void typesTimes_data();
    void typesTimes();
};

void tst_ScheduleText::readsDates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");  // invalid: not a date
    QTest::newRow("design value") << "1/1/03" << QDate(2003, 1, 1);
    QTest::newRow("four-digit year") << "12/31/2026" << QDate(2026, 12, 31);
    QTest::newRow("blanks around") << "  7/4/2027 " << QDate(2027, 7, 4);
    // Two-digit years split between 29 and 30: 29 becomes 2029, while 30 in the next row becomes
    // 1930.
    QTest::newRow("29 is this century") << "2/3/29" << QDate(2029, 2, 3);
    QTest::newRow("30 is the last") << "2/3/30" << QDate(1930, 2, 3);
    QTest::newRow("dashes") << "6-15-2026" << QDate(2026, 6, 15);
    QTest::newRow("leap day") << "2/29/2028" << QDate(2028, 2, 29);
    // A default QDate is invalid, which readsDates takes to mean that ReadDate must return
    // nothing. 2027 is no leap year, so the day must be refused and not rolled over to March 1.
    QTest::newRow("no leap day") << "2/29/2027" << QDate();
    QTest::newRow("month 13") << "13/1/2026" << QDate();
    QTest::newRow("day 0") << "1/0/2026" << QDate();
    // Slashes and dashes are each accepted, but one date must use the same separator twice.
    QTest::newRow("mixed separators") << "1/1-2026" << QDate();
    QTest::newRow("three-digit year") << "1/1/202" << QDate();
    QTest::newRow("no year") << "1/1" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("words") << "today" << QDate();
}

void tst_ScheduleText::readsDates() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> read = ReadDate(text);
    // Compared first, because a failed QCOMPARE leaves the function; below this line an empty
    // optional always belongs to a row that expects no date.
    QCOMPARE(read.has_value(), date.isValid());
    if (read) {
        QCOMPARE(*read, date);
        QCOMPARE(ReadDate(ShortDate(*read)), read);  // the short date reads back as the same day
    }
}

void tst_ScheduleText::readsTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");  // the form compared: "HH:mm", or the text itself when it is no time
    QTest::addColumn<bool>("valid");
    QTest::newRow("as stored") << "20:00"
                               << "20:00" << true;
    QTest::newRow("one-digit hour") << "9:30"
                                    << "09:30" << true;
    // A single minute digit counts as units: 9:5 is five past nine, not 9:50.
    QTest::newRow("one-digit minute") << "9:5"
                                      << "09:05" << true;
    QTest::newRow("midnight") << "0:00"
                              << "00:00" << true;
    QTest::newRow("last minute") << "23:59"
                                 << "23:59" << true;
    // Seconds are cut, not rounded: 59 seconds past 9:30 still gives 09:30.
    QTest::newRow("seconds dropped") << "9:30:59"
                                     << "09:30" << true;
    QTest::newRow("afternoon mark") << "9:30 PM"
                                    << "21:30" << true;
    QTest::newRow("noon") << "12:00 pm"
                          << "12:00" << true;
    // With a mark, hour 12 wraps: 12:15 AM is hour 0, while 12:00 pm above stays 12.
    QTest::newRow("midnight mark") << "12:15 AM"
                                   << "00:15" << true;
    QTest::newRow("hour 24") << "24:00"
                             << "24:00" << false;
    QTest::newRow("minute 60") << "9:60"
                               << "9:60" << false;
    // A mark limits the hour to the 12-hour clock, so 13 is refused here although 20:00 without a
    // mark is read.
    QTest::newRow("hour 13 with mark") << "13:00 PM"
                                       << "13:00 PM" << false;
    QTest::newRow("doubled colon") << "09::5"
                                   << "09::5" << false;
    QTest::newRow("digits only") << "0915"
                                 << "0915" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void tst_ScheduleText::readsTimes() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    // TimeKey reports no failure; it hands unreadable text back unchanged. "24:00" therefore looks
    // like a proper key, and only ReadTime below tells that it is no time.
    QCOMPARE(TimeKey(text), key);
    QFETCH(bool, valid);
    QCOMPARE(ReadTime(text).has_value(), valid);
}

void tst_ScheduleText::reachesMoments_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("reached");
    // The 30 seconds place the moment inside the minute 12:00, so 12:00 counts as reached and
    // 12:01 does not, though it is only half a minute away.
    const QDateTime noon(QDate(2026, 12, 17), QTime(12, 0, 30));
    QTest::newRow("earlier today") << noon << "12/17/2026"
                                   << "11:59" << true;
    QTest::newRow("this minute") << noon << "12/17/2026"
                                 << "12:00" << true;
    QTest::newRow("next minute") << noon << "12/17/2026"
                                 << "12:01" << false;
    // The day decides before the time: 23:59 is later than 12:00, yet yesterday's 23:59 has
    // passed.
    QTest::newRow("earlier day, later time") << noon << "12/16/2026"
                                             << "23:59" << true;
    QTest::newRow("earlier year") << noon << "1/1/03"
                                  << "23:59" << true;
    QTest::newRow("tomorrow, earlier time") << noon << "12/18/2026"
                                            << "00:00" << false;
    // Guards the year change: January 1 has a smaller month and day than December 31 but comes
    // after it, as the next row shows from the other side.
    QTest::newRow("new year's day") << QDateTime(QDate(2027, 1, 1), QTime(9, 0)) << "1/1/2027"
                                    << "09:00" << true;
    QTest::newRow("new year not yet") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << "1/1/2027"
                                      << "00:00" << false;
    // Compared as plain text, "9:30" would sort after "12:00" because 9 is greater than 1; the
    // hour has to be read or padded first.
    QTest::newRow("one-digit hour today") << noon << "12/17/2026"
                                          << "9:30" << true;
    QTest::newRow("time unreadable") << noon << "12/17/2026"
                                     << "noon" << false;
    // Unreadable text never counts as reached, even with 00:00, the earliest time of a day.
    QTest::newRow("date unreadable") << noon << "someday"
                                     << "00:00" << false;
}

void tst_ScheduleText::reachesMoments() {
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(bool, reached);
    QCOMPARE(IsDateTimeReached(date, time, now), reached);
}

void tst_ScheduleText::typesTimes_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits get their colon") << ""
                                            << "2030"
                                            << "20:30";
    QTest::newRow("leading zero") << ""
                                  << "0915"
                                  << "09:15";
    QTest::newRow("own colon after one digit") << ""
                                               << "9:5"
                                               << "9:5";
    QTest::newRow("own colon after two digits") << ""
                                                << "12:30"
                                                << "12:30";
    QTest::newRow("second colon dropped") << ""
                                          << "9::30"
                                          << "9:30";
    // Five characters fill the box, so the first key replaces the old text: 1345 ends as 13:45 and
    // is not added to 12:00.
    QTest::newRow("full box starts anew") << "12:00"
                                          << "1345"
                                          << "13:45";
    QTest::newRow("full box, colon first") << "12:00"
                                           << ":"
                                           << ":";
    // The loop in typesTimes deletes nothing itself, so this row shows that the key handler does
    // not clear a full box on backspace.
    QTest::newRow("backspace leaves the box") << "12:00"
                                              << "\b"
                                              << "12:00";
}

void tst_ScheduleText::typesTimes() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QString text = start;
    // The loop plays the part of the text box: it takes over the text the handler returns, then
    // adds the key if told to, and the next key starts from that result.
    for (QChar key : keys) {
        const TimeKeyResult result = TimeBoxKeyPress(text, key);
        // The flag must be true exactly when the handler altered the text; this has to be checked
        // before text is overwritten.
        QCOMPARE(result.changed, result.text != text);
        text = result.text;
        // Codes below 32 are control characters, such as backspace with 8. A box acts on them
        // instead of inserting them, so they are not added here.
        if (result.typeTheKey && key.unicode() >= 32) text += key;
    }
    QCOMPARE(text, shown);
}

// Starts without a GUI application object, which is enough because only text functions are tested;
// a test that creates widgets could not run under it.
QTEST_GUILESS_MAIN(tst_ScheduleText)
#include "tst_ScheduleText.moc"
