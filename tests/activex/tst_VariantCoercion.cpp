// How values handed in by a caller become the types the controls' members declare.
#include <QtTest>

#include "ControlErrorNumber.h"
#include "VariantCoercion.h"

using namespace VariantCoercion;

class tst_VariantCoercion : public QObject {
    Q_OBJECT
private slots:
    void toLong_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        // Zero in this column means that no error is raised. The rows expect 13 for a value that
        // cannot be read as a number and 6 for a number outside the range of the type.
        QTest::addColumn<int>("error");
        QTest::newRow("empty is 0") << QVariant() << 0 << 0;
        QTest::newRow("True is -1") << QVariant(true) << -1 << 0;
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
        // would give 3 and 4.
        QTest::newRow("2.5 to even") << QVariant(2.5) << 2 << 0;
        QTest::newRow("3.5 to even") << QVariant(3.5) << 4 << 0;
        QTest::newRow("-2.5 to even") << QVariant(-2.5) << -2 << 0;
        QTest::newRow("numeric text") << QVariant(" 42 ") << 42 << 0;
        QTest::newRow("hexadecimal text") << QVariant("&H10") << 16 << 0;
        QTest::newRow("text with a fraction") << QVariant("6.5") << 6 << 0;
        QTest::newRow("empty text") << QVariant("") << 0 << 13;
        QTest::newRow("word") << QVariant("abc") << 0 << 13;
        QTest::newRow("number then word") << QVariant("12abc") << 0 << 13;
        QTest::newRow("largest") << QVariant(2147483647.0) << 2147483647 << 0;
        QTest::newRow("one past") << QVariant(2147483648.0) << 0 << 6;
        // An unsigned value has to be measured against the signed limit 2147483647, not wrapped
        // into a negative number.
        QTest::newRow("unsigned past") << QVariant(3000000000u) << 0 << 6;
        QTest::newRow("font") << QVariant(QFont()) << 0 << 13;
    }
    void toLong() {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QFETCH(int, error);
        std::int32_t result = 0;
        // The namespace is spelled out because plain toLong would find this slot. An error skips
        // the assignment, so result keeps its 0, which the failing rows expect.
        QCOMPARE(errorNumberOf([&] { result = VariantCoercion::toLong(value); }), error);
        QCOMPARE(result, expected);
    }

    void otherTypes() {
        QCOMPARE(toInteger(QVariant(32767)), std::int16_t(32767));
        QCOMPARE(errorNumberOf([] { toInteger(QVariant(32768)); }), 6);
        QCOMPARE(errorNumberOf([] { toInteger(QVariant(-32768.5)); }), 0);  // -32768 after rounding to even
        QCOMPARE(toBoolean(QVariant("true")), true);
        QCOMPARE(toBoolean(QVariant("0")), false);
        // The fraction counts as it is: rounded to a whole number first, 0.1 would become 0 and so
        // False.
        QCOMPARE(toBoolean(QVariant(0.1)), true);
        QCOMPARE(errorNumberOf([] { toBoolean(QVariant("yes")); }), 13);
        QCOMPARE(toText(QVariant(false)), QStringLiteral("False"));
        QCOMPARE(toText(QVariant(2.50)), QStringLiteral("2.5"));
        QCOMPARE(toText(QVariant()), QString());
        // A negative number keeps its 32 bits and is read as unsigned: 4294967296 - 2147483643 =
        // 2147483653, which is 0x80000005.
        QCOMPARE(toColour(QVariant(-2147483643)), 0x80000005u);
        QCOMPARE(toColour(QVariant(0x80000005u)), 0x80000005u);
        QCOMPARE(errorNumberOf([] { toColour(QVariant(4294967296.0)); }), 6);
        QVERIFY(toPicture(QVariant()).isNull());
        QCOMPARE(errorNumberOf([] { toPicture(QVariant(3)); }), 13);
    }
};

QTEST_MAIN(tst_VariantCoercion)
#include "tst_VariantCoercion.moc"
