/*
 * Checks how the text of an update description is turned into values and how two version texts are
 * compared. Two table-driven tests cover the version rule: QtTest runs the test function once for
 * each row its _data function adds. The other two tests fill an UpdateDescription, one from text
 * in memory and one from files in a temporary folder. No state is shared between the tests, so
 * their order does not matter.
 */
#include <QtTest>

#include "UpdateDescription.h"

class tst_UpdateDescription : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void versionRule_data();
    void versionRule();
    void readsKnownKeysExactlyAndLaterLinesWin();
    void keepsFieldsAFileDoesNotHold();
};

void tst_UpdateDescription::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("whole") << "4" << 4.0;
    QTest::newRow("two places") << "4.10" << 4.1;
    QTest::newRow("second point ends it") << "4.00.0001" << 4.0;
    QTest::newRow("trailing text") << "4.9beta" << 4.9;
    QTest::newRow("point first") << ".5" << 0.5;
    // A usual floating-point parser would make 400 of this; here reading has to stop at the letter
    // and give 4.
    QTest::newRow("no exponent") << "4E2" << 4.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters first") << "v4.1" << 0.0;
    QTest::newRow("a lone point") << "." << 0.0;
}

void tst_UpdateDescription::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, number);
    // QCOMPARE allows doubles a tiny relative difference, so 4.1 need not match to the last bit,
    // but an expected 0.0 must be met exactly.
    QCOMPARE(VersionRule::leadingNumber(text), number);
}

void tst_UpdateDescription::versionRule_data() {
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("newer");
    QTest::newRow("4.00 -> 4.10") << "4.00"
                                  << "4.10" << true;
    // Compared as numbers, not as version parts: 4.10 is 4.1, which is below 4.9.
    QTest::newRow("4.10 -> 4.9") << "4.10"
                                 << "4.9" << true;
    QTest::newRow("equal") << "4.10"
                           << "4.10" << false;
    // A comparison of the texts would see a difference here; as numbers both are 4.1, so there is
    // nothing newer.
    QTest::newRow("equal numbers, other texts") << "4.1"
                                                << "4.10" << false;
    QTest::newRow("server older") << "4.9"
                                  << "4.10" << false;
    QTest::newRow("nothing installed") << ""
                                       << "1.00" << true;
    QTest::newRow("no server version") << "1.00"
                                       << "" << false;
    QTest::newRow("neither") << ""
                             << "" << false;
}

void tst_UpdateDescription::versionRule() {
    QFETCH(QString, installed);
    QFETCH(QString, server);
    QFETCH(bool, newer);
    QCOMPARE(VersionRule::isNewer(installed, server), newer);
}

void tst_UpdateDescription::readsKnownKeysExactlyAndLaterLinesWin() {
    UpdateDescription description;
    // The line ends are mixed on purpose: CR LF, a bare LF, and a lone CR at the end that must not
    // become part of "2 MB".
    description.read(
        "Version=4.00\r\n"
        "version=9.99\r\n"   // keys are compared with their letter case
        " Version=8.88\r\n"  // and as they stand
        "Filesize1=1234.5\r\n"
        "Filesize2=1.2 MB\r\n"
        "SHA256=ABCDEF\r\n"
        "Comment=ignored\r\n"
        "Version=4.10=extra\n"  // the later line wins; the value ends at the next "="
        "Filesize2=2 MB\r");
    QCOMPARE(description.version, QStringLiteral("4.10"));
    QCOMPARE(description.size1, 1234.5);
    QCOMPARE(description.size2, QStringLiteral("2 MB"));
    QCOMPARE(description.sha256, QStringLiteral("ABCDEF"));
}

void tst_UpdateDescription::keepsFieldsAFileDoesNotHold() {
    QTemporaryDir dir;
    UpdateDescription description;
    description.version = QStringLiteral("4.00");
    description.readFile(dir.filePath(QStringLiteral("missing.inf")));
    QCOMPARE(description.version, QStringLiteral("4.00"));

    QFile file(dir.filePath(QStringLiteral("sizes.inf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body>Filesize2=page</body></html>\r\nFilesize1=not a number\r\n");
    // Closing flushes the buffered text to disk; before that readFile could find an empty file.
    file.close();
    description.readFile(file.fileName());
    // The file has no Version line, so the 4.00 set above must survive the reading.
    QCOMPARE(description.version, QStringLiteral("4.00"));
    QCOMPARE(description.size1, 0.0);
}

QTEST_GUILESS_MAIN(tst_UpdateDescription)
#include "tst_UpdateDescription.moc"
