/*
 * Pins down the conversions in Basic with tables of input and expected result: text to number and
 * back, rounding, booleans, colours and screen units. Several results differ from plain C++ or Qt
 * conversions: blanks inside a number are skipped, halves round to the even neighbour, and values
 * out of range raise a ControlError instead of wrapping. The tests share no state and need no
 * application object.
 */
#include <QtTest>

#include "Basic.h"
#include "ControlError.h"

class tst_Basic : public QObject {
    Q_OBJECT
private slots:
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Skipped characters do not end the number, so the digits on both sides join: 1 and 2 make
        // 12.
        QTest::newRow("blanks inside are skipped") << " 1 2" << 12.0;
        QTest::newRow("tab and line feed skipped") << "\t3\n4" << 34.0;
        QTest::newRow("stops at letter") << "12.5 kg" << 12.5;
        QTest::newRow("exponent E") << "1e3" << 1000.0;
        QTest::newRow("exponent D") << "2.5D2" << 250.0;
        // An exponent letter with no digits behind it is dropped, and the number before it stands.
        QTest::newRow("exponent without digits") << "7e" << 7.0;
        QTest::newRow("negative") << "-4.25" << -4.25;
        QTest::newRow("plus sign") << "+9" << 9.0;
        QTest::newRow("comma ends the number") << "1,5" << 1.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("hex") << "&H1F" << 31.0;
        // Up to 16 bits the value is read as a signed 16-bit number, so FFFF is -1 and not 65535.
        // 10000 needs a 17th bit and is read as 32-bit, giving 65536.
        QTest::newRow("hex short form is 16-bit") << "&HFFFF" << -1.0;
        QTest::newRow("hex long form is 32-bit") << "&H10000" << 65536.0;
        QTest::newRow("hex lower case") << "&hff" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("carriage return is not skipped") << "\r5" << 0.0;
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Basic::Val(text), expected);
    }

    void isNumeric_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("plain") << "42" << true;
        QTest::newRow("blanks around") << "  4.5 " << true;
        QTest::newRow("exponent") << "1E-3" << true;
        QTest::newRow("hex") << "&HFF" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank only") << "   " << false;
        // Stricter than Val, which takes the number at the front: here the whole text has to be
        // one number, with blanks allowed only around it.
        QTest::newRow("trailing letters") << "12a" << false;
        QTest::newRow("inner blank") << "1 2" << false;
        QTest::newRow("sign only") << "-" << false;
        QTest::newRow("bad hex digit") << "&HG" << false;
    }
    void isNumeric() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(Basic::IsNumeric(text), expected);
    }

    void roundingIsHalfToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        // A half goes to the even neighbour, so 6.5 gives 6 but 7.5 gives 8; 2.51 is past the half
        // and rounds up as usual.
        QTest::newRow("6.5") << 6.5 << 6;
        QTest::newRow("7.5") << 7.5 << 8;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.51") << 2.51 << 3;
        // The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32767.5
        // becomes 32768 and overflows.
        QTest::newRow("upper bound") << 32767.4 << 32767;
        QTest::newRow("lower bound") << -32768.0 << -32768;
    }
    void roundingIsHalfToEven() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(int(Basic::CInt(value)), expected);
        QCOMPARE(int(Basic::CLng(value)), expected);
    }

    void overflowRaisesError6() {
        for (double value : {32767.5, -32768.6, 1e10}) {
            try {
                Basic::CInt(value);
                // QFAIL returns from the test function and throws nothing, so the catch below
                // cannot hide it.
                QFAIL("no overflow");
            } catch (const ControlError& error) {
                QCOMPARE(error.number(), 6);
            }
        }
        // The sum is 2147483648.5, which rounds to 2147483648, one more than 32 signed bits hold.
        QVERIFY_THROWS_EXCEPTION(ControlError, Basic::CLng(2147483647.5 + 1));
        QCOMPARE(Basic::CLng(2147483647.0), 2147483647);
        // Beyond the largest double, about 1.8E+308, the result is an error and not infinity.
        QVERIFY_THROWS_EXCEPTION(ControlError, Basic::Val(QStringLiteral("1e999")));
    }

    void shortestText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 7.0 << "7";
        QTest::newRow("fraction") << 12.5 << "12.5";
        QTest::newRow("below one") << 0.25 << "0.25";
        QTest::newRow("negative") << -3.75 << "-3.75";
        QTest::newRow("negative zero") << -0.0 << "0";
        // The sum is stored as 0.30000000000000004; cut to 15 significant digits it reads 0.3.
        QTest::newRow("fifteen digits") << 0.1 + 0.2 << "0.3";
        // Whole numbers of up to 15 digits are written out, and from 1E+15 on the exponent form
        // takes over. On the small side the change lies between 0.0001 and 0.00001.
        QTest::newRow("large") << 1e15 << "1E+15";
        QTest::newRow("just below large") << 999999999999999.0 << "999999999999999";
        QTest::newRow("small") << 0.00001 << "1E-05";
        QTest::newRow("small but plain") << 0.0001 << "0.0001";
        QTest::newRow("rounded to 15 digits") << 123456789012345678.0 << "1.23456789012346E+17";
    }
    void shortestText() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Basic::Str(value), expected);
    }

    void booleanText() {
        QCOMPARE(Basic::BoolText(true), QStringLiteral("True"));
        QCOMPARE(Basic::BoolText(false), QStringLiteral("False"));
        QVERIFY(Basic::CBool(u"true"));
        QVERIFY(!Basic::CBool(u" False "));
        QVERIFY(Basic::CBool(u"-1"));
        QVERIFY(!Basic::CBool(u"0"));
        QVERIFY_THROWS_EXCEPTION(ControlError, Basic::CBool(u"yes"));
    }

    void colours() {
        // Red sits in the lowest byte: 10, 36 and 106 are 0A, 24 and 6A, which reads 6A240A.
        QCOMPARE(Basic::RGB(10, 36, 106), 0x6A240Au);
        QCOMPARE(Basic::TranslateColour(0x00FFC0C0u), 0xFFC0C0u);
        // With the top bit set, the low bits are an index into the system colours, here 13;
        // without it the value passes through unchanged.
        QCOMPARE(Basic::TranslateColour(0x8000000Du), Basic::RGB(10, 36, 106));    // highlight
        QCOMPARE(Basic::TranslateColour(0x8000000Fu), Basic::RGB(212, 208, 200));  // button face
        QCOMPARE(Basic::TranslateColour(0x80000005u), Basic::RGB(255, 255, 255));  // window
        QCOMPARE(Basic::TranslateColour(0x800000FFu), 0u);                         // unknown index
        const QColor red = Basic::ToQColor(0x000000FFu);
        QCOMPARE(red, QColor(255, 0, 0));
        QCOMPARE(Basic::FromQColor(QColor(1, 2, 3)), 0x030201u);
        // An inch has 1440 twips and is taken as 96 pixels, so a pixel is 15 twips.
        QCOMPARE(Basic::TwipsToPixels(1440), 96);
    }
};

QTEST_APPLESS_MAIN(tst_Basic)
#include "tst_Basic.moc"
