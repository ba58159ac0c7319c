// The host program: its command line to the control, its settings files and its window driving a
// control as a user would.
#include <sys/stat.h>
#include <QtTest>

#include "BagFile.h"
#include "FileSizeLimit.h"
#include "HostCommand.h"
#include "HostRig.h"
#include "HostWindow.h"

using Kind = HostCommand::Kind;
// QTest::addColumn and QFETCH carry values by meta-type, so the enumeration has to be declared as
// one.
Q_DECLARE_METATYPE(HostCommand::Kind)

class tst_ControlHost : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a typed line and what parsing should make of it. Rows with valid set to false
    // still have to fill the remaining columns, but commands() returns before comparing those.
    void commands_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QVariant>("value");
        // An invalid QVariant: a read or a call must come back with no value at all, which is
        // different from an empty one.
        const QVariant none;
        QTest::newRow("read") << "ListCount" << true << Kind::Read << "ListCount" << QVariantList{} << none;
        // Blanks around the name, the brackets and the index do not count, and the index arrives
        // as a number.
        QTest::newRow("indexed read")
            << " List ( 2 ) " << true << Kind::Read << "List" << QVariantList{2} << none;
        // Without the C++ escapes the line is AddItem "a, ""b""", 3. A doubled quote stands for
        // one quote and the comma inside the text does not split it, so there are two arguments.
        QTest::newRow("call") << "AddItem \"a, \"\"b\"\"\", 3" << true << Kind::Call << "AddItem"
                              << QVariantList{QStringLiteral("a, \"b\""), 3} << none;
        QTest::newRow("set") << "Sorted = true" << true << Kind::Set << "Sorted" << QVariantList{}
                             << QVariant(true);
        QTest::newRow("indexed set") << "ItemBColor(1) = &HFF" << true << Kind::Set << "ItemBColor"
                                     << QVariantList{1} << QVariant(255);
        // &H80000005 is 2147483653, above the largest Long of 2147483647. It wraps by 2^32 to
        // -2147483643, which keeps the same 32 bits.
        QTest::newRow("colour beyond Long") << "BackColor = &H80000005" << true << Kind::Set << "BackColor"
                                            << QVariantList{} << QVariant(-2147483643);
        QTest::newRow("fraction") << "Value = 2.5" << true << Kind::Set << "Value" << QVariantList{}
                                  << QVariant(2.5);
        // Empty brackets alone do not make a call: the line parses as a read without arguments.
        QTest::newRow("empty brackets")
            << "Clear()" << true << Kind::Read << "Clear" << QVariantList{} << none;
        QTest::newRow("no name") << "= 3" << false << Kind::Read << "" << QVariantList{} << none;
        QTest::newRow("open quote") << "AddItem \"a" << false << Kind::Read << "" << QVariantList{} << none;
        QTest::newRow("open bracket") << "List(1" << false << Kind::Read << "" << QVariantList{} << none;
        QTest::newRow("two values") << "Value = 1 2" << false << Kind::Read << "" << QVariantList{} << none;
        QTest::newRow("word as value")
            << "Value = fifty" << false << Kind::Read << "" << QVariantList{} << none;
        // The @ introduces the path of a picture file, so one with nothing after it is refused.
        QTest::newRow("empty picture")
            << "IconChecked = @" << false << Kind::Read << "" << QVariantList{} << none;
    }
    void commands() {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        QFETCH(Kind, kind);
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        QFETCH(QVariant, value);
        QString error;
        const auto command = HostCommand::parse(line, &error);
        QCOMPARE(command.has_value(), valid);
        if (!valid) {
            // A refused line must also come with a reason to show the user.
            QVERIFY(!error.isEmpty());
            return;
        }
        QCOMPARE(command->kind, kind);
        QCOMPARE(command->name, name);
        QCOMPARE(command->args, args);
        QCOMPARE(command->value, value);
    }

    // Saves a bag holding several types, loads it again and compares names, order and values, then
    // feeds the parser damaged texts.
    void settingsFiles() {
        PropertyBag bag;
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QFont font(QStringLiteral("Courier"));
        font.setBold(true);
        bag.WriteProperty(QStringLiteral("Text"), QStringLiteral("a \"quoted\" text"));
        bag.WriteProperty(QStringLiteral("Count"), -7);
        bag.WriteProperty(QStringLiteral("BackColor"), 0x80000005u);
        bag.WriteProperty(QStringLiteral("Flag"), true);
        bag.WriteProperty(QStringLiteral("Font"), font);
        bag.WriteProperty(QStringLiteral("Picture"), picture);
        // A null image must keep its place in the file, or the comparison of the names below would
        // fail.
        bag.WriteProperty(QStringLiteral("NoPicture"), QImage());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QVERIFY(BagFile::save(bag, path));
        const auto loaded = BagFile::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->names(), bag.names());
        for (const QString& name : bag.names()) QCOMPARE(loaded->ReadProperty(name), bag.ReadProperty(name));
        // QVariant can find numbers of different types equal, so the comparison above does not
        // prove that the colour came back unsigned. Its type is checked separately.
        QCOMPARE(loaded->ReadProperty(QStringLiteral("BackColor")).metaType().id(), int(QMetaType::UInt));

        // Only well-formed entries of known types are taken.
        QVERIFY(!BagFile::parse("not json"));
        QVERIFY(!BagFile::parse("[1, 2]"));
        QVERIFY(!BagFile::parse("{\"properties\": 5}"));
        // One bad entry does not cost the rest of the file. A is too large for a Long, B has a
        // fraction, D is a string where a Boolean belongs, the fifth has no name and E is of an
        // unknown type. They are dropped together with C, and F remains.
        const auto partial = BagFile::parse(
            "{\"properties\": [{\"name\": \"A\", \"type\": \"Long\", \"value\": 1e12},\n"
            "                               {\"name\": \"B\", \"type\": \"Long\", \"value\": 1.5},\n"
            "                               {\"name\": \"C\", \"type\": \"Picture\", \"value\": "
            "\"bm90IGEgcG5n\"},\n"
            "                               {\"name\": \"D\", \"type\": \"Boolean\", \"value\": \"yes\"},\n"
            "                               {\"name\": \"\", \"type\": \"Long\", \"value\": 1},\n"
            "                               {\"name\": \"E\", \"type\": \"Shape\", \"value\": 1},\n"
            "                               {\"name\": \"F\", \"type\": \"Long\", \"value\": 12}]}");
        QVERIFY(partial);
        QCOMPARE(partial->names(), QStringList{"F"});
        QVERIFY(!BagFile::parse(QByteArray(BagFile::kMaximumSize + 1, ' ')));
    }

    // A full disk while settings are saved (a file size limit stands in for it): false, and the old file
    // stays whole although the new content fits the save buffer.
    void aFullDiskKeepsTheOldSettings() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Text"), QStringLiteral("old"));
        QVERIFY(BagFile::save(bag, path));
        const auto before = BagFile::load(path);
        bag.WriteProperty(QStringLiteral("Text"), QStringLiteral("new and longer"));
        {
            FileSizeLimit full(0);
            // If the limit had not taken hold, the save below would not be tested against a full
            // disk.
            QVERIFY(full.active());
            QVERIFY(!BagFile::save(bag, path));
        }
        // The inner block has ended and the limit went out of scope with it, so the file is read
        // back under normal conditions.
        const auto after = BagFile::load(path);
        QVERIFY(after);
        QCOMPARE(after->ReadProperty(QStringLiteral("Text")), before->ReadProperty(QStringLiteral("Text")));
    }

    // A settings file that is a pipe (opening it waits for a writer) or a device (it never ends) is refused
    // at once, with the file named.
    void settingsFilesThatAreNoFilesAreRefused() {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe.json"));
        // A result of 0 proves that the pipe exists. Otherwise the refusal below could merely mean
        // that the file is missing.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
            QString error;
            QVERIFY(!BagFile::load(path, &error));
            QVERIFY2(error.contains(u'"' + path + u'"'), qPrintable(error));
        }
    }

    // The library's file name stands in the log as it is: a "%1" in it is no place for the answer.
    void libraryNameStandsInTheLogAsItIs() {
        TestRegistry registry;
        QTemporaryDir dir;
        // With both place markers in the name, filling in the log line by successive QString::arg
        // calls could put the result code inside the path.
        const QString copy = dir.filePath(QStringLiteral("lib%1Quillet%2.so"));
        QVERIFY(QFile::copy(HostRig::libraryPath(QStringLiteral("Quillet")), copy));
        HostWindow window;
        QVERIFY(window.openLibrary(copy));
        QVERIFY2(window.logText().contains(QStringLiteral("Loaded and registered ") + copy +
                                           QStringLiteral(" (0x00000000)")),
                 qPrintable(window.logText()));
    }

    // A user's session: load, register, create, command, click, save and load the settings.
    void windowDrivesAControl() {
        // Declared before the window, so it is destroyed after it and outlives whatever the window
        // still does with the registry.
        TestRegistry registry;
        HostWindow window;
        window.show();
        QVERIFY(window.openLibrary(HostRig::libraryPath(QStringLiteral("Quillet"))));
        // An unknown class must fail without spoiling the window for the creation that follows.
        QVERIFY(!window.create(QStringLiteral("Quillet.NoSuchClass")));
        QVERIFY(window.create(QStringLiteral("Quillet.TheListBox")));
        window.runCommand("AddItem \"first\"");
        // Inserted at index 0, "second" goes ahead of "first", so List(0) below reads "second".
        window.runCommand("AddItem \"second\", 0");
        window.runCommand(QStringLiteral("List(0)"));
        // The count cannot be set. The log must show error 382, and the count is checked again
        // further down.
        window.runCommand(QStringLiteral("ListCount = 5"));
        // The log must show the arguments after the call, with the second changed from 0 to 2 by
        // the control.
        window.runCommand("Find \"zzz\", 0");
        window.runCommand(QStringLiteral("Nothing("));
        // Eleven octal digits that begin with 7 make at least 7 * 8^10 = 7516192768, more than 32
        // bits hold, so the answer is an overflow error and not a wrapped number.
        window.runCommand(QStringLiteral("ListIndex = &O72622372666"));  // beyond 32 bits
        QTemporaryDir pictures;
        const QString pipe = pictures.filePath(QStringLiteral("picture.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Nobody writes to the pipe, so a plain open would hang the test here. The command has to
        // report that the picture could not be read.
        window.runCommand(QStringLiteral("IconChecked = @") + pipe);
        QWidget* row = window.host().widget()->findChild<QWidget*>(QStringLiteral("Text1_1"));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        window.runCommand(QStringLiteral("Selected(1) = True"));
        const QString log = window.logText();
        // The order of these fragments is not checked, only that the log holds each of them.
        for (const char* expected :
             {"\"second\"", "Error 382", "Arguments now: \"zzz\", 2", "Event 2()", "Changed: Selected",
              "not complete", "Error 6: Overflow", "picture.png\" could not be read"})
            QVERIFY2(log.contains(QString::fromLatin1(expected)), qPrintable(log));
        QCOMPARE(window.host().get(QStringLiteral("ListCount")).toInt(), 2);

        window.runCommand(QStringLiteral("BackColor = 65280"));
        PropertyBag bag;
        window.host().save(bag);
        QTemporaryDir dir;
        QVERIFY(BagFile::save(bag, dir.filePath(QStringLiteral("list.json"))));
        // A fresh control takes the place of the coloured one, so the colour compared at the end
        // can only have come through the file. 65280 is 0xFF00.
        QVERIFY(window.create(QStringLiteral("Quillet.TheListBox")));
        auto loaded = BagFile::load(dir.filePath(QStringLiteral("list.json")));
        QVERIFY(loaded);
        window.host().load(*loaded);
        QCOMPARE(window.host().get(QStringLiteral("BackColor")).toUInt(), 0xFF00u);
    }
};

QTEST_MAIN(tst_ControlHost)
#include "tst_ControlHost.moc"
