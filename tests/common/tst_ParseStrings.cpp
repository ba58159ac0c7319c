/*
 * Checks ParseString, which returns the n-th field of a text cut at a separator. Fields count from
 * 1, and a number outside the text gives an empty string instead of an error. A table covers the
 * ordinary and the edge cases, while a separate test covers the one case here that throws.
 */
#include <QtTest>

#include "ControlError.h"
#include "ParseStrings.h"

class tst_ParseStrings : public QObject {
    Q_OBJECT
private slots:
    void fields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle") << "a;b;c" << 2 << ";"
                                << "b";
        QTest::newRow("last") << "a;b;c" << 3 << ";"
                              << "c";
        QTest::newRow("past the end") << "a;b;c" << 4 << ";"
                                      << "";
        QTest::newRow("field 0") << "a;b;c" << 0 << ";"
                                 << "";
        QTest::newRow("negative field") << "a;b;c" << -1 << ";"
                                        << "";
        // Two separators in a row enclose an empty field, so "c" is field 3 here and not field 2.
        QTest::newRow("empty field counts") << "a;;c" << 2 << ";"
                                            << "";
        QTest::newRow("empty text") << "" << 1 << ";"
                                    << "";
        QTest::newRow("no separator in text") << "abc" << 1 << ";"
                                              << "abc";
        QTest::newRow("empty separator is comma") << "x,y" << 2 << ""
                                                  << "y";
        // Field 3 exists but is empty and field 4 does not exist; both give "", so a caller can't
        // tell them apart by the result.
        QTest::newRow("trailing separator, field 3") << "a;b;" << 3 << ";"
                                                     << "";
        QTest::newRow("trailing separator, field 4") << "a;b;" << 4 << ";"
                                                     << "";
        // "x" does not match "X", so the whole text is field 1 and field 2 is empty.
        QTest::newRow("case-sensitive separator") << "aXb" << 2 << "x"
                                                  << "";
        QTest::newRow("long separator") << "a--b--c" << 3 << "--"
                                        << "c";
        // Blanks belong to the field: neither the indent here nor the leading blank in the next
        // row is trimmed.
        QTest::newRow("indented tag keeps its blanks") << "    Turnout #;3" << 1 << ";"
                                                       << "    Turnout #";
        QTest::newRow("blank-led field") << "Start Sensor #;17; Setup : Mode-;Wait" << 3 << ";"
                                         << " Setup : Mode-";
    }
    void fields() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(ParseString(text, n, separator), expected);
    }

    // The limit applies to where a separator is found, not to the length of the text. The first
    // text has 40101 characters but its separator is at position 101, so field 1 is returned; in
    // the second the separator is at 40001, beyond 32767, and ControlError is thrown.
    void separatorBeyondPosition32767Overflows() {
        const QString longField(40000, u'x');
        QCOMPARE(ParseString(QString(100, u'y') + ";" + longField, 1, ";"), QString(100, u'y'));
        QVERIFY_THROWS_EXCEPTION(ControlError, ParseString(longField + ";b", 2, ";"));
    }
};

QTEST_APPLESS_MAIN(tst_ParseStrings)
#include "tst_ParseStrings.moc"
