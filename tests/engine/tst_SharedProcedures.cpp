/*
 * Runs the file look-ups and the tray option functions against real files and compares both the
 * answers and the bytes left on disk. Each test builds its own TestProgramFolder first, because
 * the tray functions take no path and work on the VelquinSV.ini of the current program folder.
 * Slots ending in _data fill a table, and the slot of the same name without that ending runs once
 * per row.
 */
#include <QtTest>

#include "SharedProcedures.h"
#include "TestProgramFolder.h"
#include "modINI.h"

using namespace Globals;
using namespace modINI;

class tst_SharedProcedures : public QObject {
    Q_OBJECT
private:
    // A folder with a plain file, a hidden file and a sub-folder.
    static void fillFolder(const TestProgramFolder& folder) {
        folder.write("RouteFiles/Loop.txt", "Turnout #;3\r\n");
        folder.write("RouteFiles/.hidden.txt", "x");
        // Writing a file below it makes Yard.dat a folder, though its name looks like a file's.
        folder.write("RouteFiles/Yard.dat/inner", "x");
    }

private slots:
    void CanOpenFile_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("expected");
        QTest::newRow("existing file") << "RouteFiles/Loop.txt" << true;
        QTest::newRow("missing file") << "RouteFiles/Nothing.txt" << false;
        QTest::newRow("file in a missing folder") << "Missing/Nothing.txt" << false;
        QTest::newRow("folder") << "RouteFiles" << false;
    }
    void CanOpenFile() {
        QFETCH(QString, relative);
        QFETCH(bool, expected);
        TestProgramFolder folder(false);
        fillFolder(folder);
        // The qualifier is needed: inside the class the plain name means this test slot, which
        // hides the function under test.
        QCOMPARE(Globals::CanOpenFile(folder.file(relative)), expected);
        // A test never creates what it looks for.
        if (!expected) QCOMPARE(QFileInfo::exists(folder.file(relative)), relative == "RouteFiles");
        QVERIFY(!Globals::CanOpenFile(QString()));
    }

    void FileIsPresent_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("expected");
        QTest::newRow("plain file") << "RouteFiles/Loop.txt" << true;
        // Both the folder part and the file name differ in case from what fillFolder wrote, so the
        // look-up must ignore case along the whole path.
        QTest::newRow("other letter case") << "routefiles/LOOP.TXT" << true;
        QTest::newRow("missing file") << "RouteFiles/Nothing.txt" << false;
        QTest::newRow("folder") << "RouteFiles" << false;
        QTest::newRow("folder with a file's name pattern") << "RouteFiles/Yard.dat" << false;
        QTest::newRow("hidden file") << "RouteFiles/.hidden.txt" << false;
        QTest::newRow("wildcard matching a file") << "RouteFiles/*.TXT" << true;
        QTest::newRow("question mark") << "RouteFiles/L??p.txt" << true;
        // Yard.dat is the only match for *.dat, and a folder does not count as a file, so the
        // answer is false.
        QTest::newRow("wildcard matching only a folder") << "RouteFiles/*.dat" << false;
        QTest::newRow("wildcard matching nothing") << "RouteFiles/*.ini" << false;
        // Read as a character set, [L]oop.txt would match Loop.txt. The expected false shows that
        // only * and ? act as wildcards.
        QTest::newRow("brackets are plain characters") << "RouteFiles/[L]oop.txt" << false;
        QTest::newRow("missing folder") << "Missing/*" << false;
    }
    void FileIsPresent() {
        QFETCH(QString, relative);
        QFETCH(bool, expected);
        TestProgramFolder folder(false);
        fillFolder(folder);
        QCOMPARE(Globals::FileIsPresent(folder.file(relative)), expected);
    }

    void trayOption_data() {
        QTest::addColumn<QByteArray>("content");  // "-" for no file
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray("-") << false << QByteArray("[Solvanti]\r\nTRAY=False\r\n");
        QTest::newRow("True") << QByteArray("[Solvanti]\r\nTRAY=True\r\n") << true
                              << QByteArray("[Solvanti]\r\nTRAY=True\r\n");
        // Section and key are found in any letter case, but the value must be exactly True. The
        // key's line is replaced whole, so "tray = true" becomes "TRAY=False", while the section
        // line and the other section stay as they were.
        QTest::newRow("lower-case true is rewritten")
            << QByteArray("[Other]\r\nA=1\r\n[solvanti]\r\ntray = true\r\n") << false
            << QByteArray("[Other]\r\nA=1\r\n[solvanti]\r\nTRAY=False\r\n");
        QTest::newRow("quoted True counts")
            << QByteArray("[Solvanti]\nTRAY=\"True\"\n") << true << QByteArray("[Solvanti]\nTRAY=\"True\"\n");
        // The added line ends in CR LF even in a file whose own lines end in LF, and the existing
        // line is not converted.
        QTest::newRow("no key") << QByteArray("[Solvanti]\n") << false
                                << QByteArray("[Solvanti]\nTRAY=False\r\n");
    }
    void trayOption() {
        QFETCH(QByteArray, content);
        QFETCH(bool, expected);
        QFETCH(QByteArray, after);
        TestProgramFolder folder(false);
        if (content != "-") folder.write("VelquinSV.ini", content);
        // The getter must run before the file is read back, since asking for the option is what
        // writes the missing or unaccepted value as False.
        QCOMPARE(GetTrayOption(), expected);
        QCOMPARE(folder.read("VelquinSV.ini"), after);
    }

    void setTrayOptionRoundTrip() {
        TestProgramFolder folder(false);
        SetTrayOption(true);
        QCOMPARE(folder.read("VelquinSV.ini"), QByteArray("[Solvanti]\r\nTRAY=True\r\n"));
        QVERIFY(GetTrayOption());
        SetTrayOption(false);
        QVERIFY(!GetTrayOption());
    }

    void readAndWriteINI() {
        TestProgramFolder folder(false);
        const QString file = folder.file("VelquinSV.ini");
        const QString sixty = QString(60, u'x');
        QCOMPARE(ReadINI(file, "Solvanti", "TRAY", "dflt"), QStringLiteral("dflt"));
        QVERIFY(WriteINI(file, "Solvanti", "Long", sixty));
        // ReadINI answers at most 49 characters: 60 are written, the write reports success, and
        // the first 49 come back.
        QCOMPARE(ReadINI(file, "Solvanti", "Long", ""), sixty.left(49));
        // Now the file and the section exist but the key does not, which must give the default
        // just as the missing file did above.
        QCOMPARE(ReadINI(file, "Solvanti", "TRAY", "dflt"), QStringLiteral("dflt"));
    }

    void failedWriteAnswersFalse() {
        // A regular file in place of the program folder: nothing can be created below it.
        TestProgramFolder parent(false);
        parent.write("folder", "not a folder");
        const QString file = parent.file("folder/VelquinSV.ini");
        QVERIFY(!WriteINI(file, "Solvanti", "TRAY", "False"));
        // From here the program folder is the regular file, so the tray functions, which take no
        // path, meet the same failing write.
        qputenv("SOLVANTI_PROGRAM_DIR", parent.file("folder").toLocal8Bit());
        QVERIFY(!GetTrayOption());
        // The setter's failure shows up in no result here; the check is that it returns and leaves
        // the regular file's content alone.
        SetTrayOption(true);
        QCOMPARE(parent.read("folder"), QByteArray("not a folder"));
    }
};

QTEST_MAIN(tst_SharedProcedures)
#include "tst_SharedProcedures.moc"
