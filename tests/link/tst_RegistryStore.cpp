/*
 * Checks a registry kept in a text file, from both ends. Some tests write through a store and read
 * back by key and value name, also after a refused write; others feed text straight to the static
 * parser and serialiser, with no file involved. The last ones turn device names into COM numbers
 * and look up the device behind a port. Tests that touch the disk share one temporary folder and
 * keep apart by using different file names.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "FileSizeLimit.h"
#include "RegistryStore.h"

namespace {
const QString kKey = QStringLiteral("Software\\QuorvexDesign\\ComPort Setup");
}

class tst_RegistryStore : public QObject {
    Q_OBJECT

private:
    // Shared by the tests of this object and deleted with it, so a new test needs a file name that
    // no other test uses.
    QTemporaryDir dir_;
    QString file(const QString& name) const { return dir_.filePath(name); }

private slots:
    void textsReadBackExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("settings") << "2400,n,8,2";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks kept") << "  2400 ,n ";
        // Without C++ escaping the text is a"b\c\" and so ends in a backslash and a quote, where a
        // reader that unescapes wrongly would miss the closing quote.
        QTest::newRow("quotes and backslashes") << "a\"b\\c\\\"";
        QTest::newRow("line breaks") << "one\r\ntwo\rthree\nfour";
        // The NUL is appended as a QChar because a conversion from a C string stops at the first
        // zero byte.
        QTest::newRow("control characters") << QString("\x01\t\x1f\x7f") + QChar(0);
        QTest::newRow("beyond Latin-1") << QString::fromUtf8("Zürich → 東京 🚂");
        // Half of a surrogate pair has no valid UTF-8 form, so a plain conversion to UTF-8 would
        // lose it.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x";
        // Written with a raw line break, the second half would be read as a value line of its own.
        QTest::newRow("looks like a key") << "[Hardware]\n\"x\"=\"y\"";
    }
    void textsReadBackExactly() {
        QFETCH(QString, text);
        RegistryStore store(file(QStringLiteral("exact.txt")));
        // The text serves as the value's name too, so names go through the same round trip. The
        // empty row uses "v" as its name instead.
        QVERIFY(store.setString(kKey, text.isEmpty() ? QStringLiteral("v") : text, text));
        // A second value behind the first shows that the odd text does not swallow the line after
        // it.
        QVERIFY(store.setString(kKey, QStringLiteral("after"), QStringLiteral("kept")));
        // A fresh store on the same path has to get its answers from the file, not from anything
        // the first object holds.
        const RegistryStore again(store.filePath());
        QCOMPARE(again.stringValue(kKey, text.isEmpty() ? QStringLiteral("v") : text),
                 std::optional<QString>(text));
        QCOMPARE(again.stringValue(kKey, QStringLiteral("after")),
                 std::optional<QString>(QStringLiteral("kept")));
        // Lets the next data row start without a file. A failed check returns before this line.
        QFile::remove(store.filePath());
    }

    void keysAndValues() {
        RegistryStore store(file(QStringLiteral("keys.txt")));
        QVERIFY(!store.keyExists(kKey));  // no file: an empty registry
        QVERIFY(!store.values(kKey).has_value());
        // Opening does not create: it fails until createKey has made the key.
        QVERIFY(!store.openForWriting(kKey));
        QVERIFY(store.createKey(kKey));
        QVERIFY(store.keyExists(kKey.toUpper()));  // names compare without letter case
        QVERIFY(store.openForWriting(kKey));
        // A key without values gives an empty list, while a missing key gives no list at all.
        QCOMPARE(store.values(kKey)->size(), 0);
        QVERIFY(store.setString(kKey, QStringLiteral("ASettings"), QStringLiteral("2400,n,8,2")));
        QVERIFY(store.setString(kKey, QStringLiteral("APort"), QStringLiteral("1")));
        // Differs from the first name only in case, so it overwrites that value: three writes
        // leave two values.
        QVERIFY(store.setString(kKey, QStringLiteral("asettings"), QStringLiteral("9600,n,8,2")));
        const auto values = store.values(kKey);
        QCOMPARE(values->size(), 2);
        QCOMPARE(values->at(0).name, QStringLiteral("ASettings"));  // first spelling and place kept
        QCOMPARE(values->at(0).text, QStringLiteral("9600,n,8,2"));
        QVERIFY(store.deleteValue(kKey, QStringLiteral("APORT")));
        QVERIFY(!store.stringValue(kKey, QStringLiteral("APort")).has_value());
        QVERIFY(store.createKey(kKey));  // an existing key is left as it is
        QCOMPARE(store.values(kKey)->size(), 1);
    }

    void aStoreThatCannotBeWrittenSaysSo() {
        // A plain file stands where the store's path needs a folder. Unlike a folder without write
        // permission, this also stops a test run as root.
        QFile blocker(file(QStringLiteral("plain")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RegistryStore store(file(QStringLiteral("plain/registry.txt")));
        QVERIFY(!store.createKey(kKey));
        QVERIFY(!store.setString(kKey, QStringLiteral("APort"), QStringLiteral("1")));
        // A failed write must not leave the key visible in the store either.
        QVERIFY(!store.keyExists(kKey));
        QVERIFY(!store.openForWriting(kKey));
    }

    // A full disk while a value is written (a file size limit stands in for it): false, and the old store
    // stays whole although the new one fits the save buffer.
    void aFullDiskKeepsTheOldStore() {
        RegistryStore store(file(QStringLiteral("full.txt")));
        QVERIFY(store.setString(kKey, QStringLiteral("APort"), QStringLiteral("1")));
        bool written = true;
        {
            FileSizeLimit full(0);
            QVERIFY(full.active());
            // The result is kept in a variable so that the checks run after the block, once the
            // limit object is gone.
            written = store.setString(kKey, QStringLiteral("APort"), QStringLiteral("2"));
        }
        QVERIFY(!written);
        QCOMPARE(store.stringValue(kKey, QStringLiteral("APort")),
                 std::optional<QString>(QStringLiteral("1")));
        QFile::remove(store.filePath());
    }

    void typedValuesAndDamagedLines() {
        // Only four values survive. A value before the first header, or under the empty header [],
        // has no key to go to. The lines with a stray x after the quote, a two-digit dword, a
        // single hex digit or no quotes are skipped without ending the key. The last header
        // repeats the first in lower case, so its value joins that key as the fourth.
        const QByteArray text =
            "; a comment\n"
            "\"before any key\"=\"dropped\"\n"
            "[Hardware\\Devicemap\\SerialComm]\r\n"
            "\"/dev/ttyS0\"=\"COM1\"\r\n"
            "\"count\"=dword:0000000a\n"
            "\"raw\"=hex:43,4f,4d,39\n"
            "\"broken=\"x\n"
            "\"short\"=dword:12\n"
            "\"odd\"=hex:4\n"
            "no quotes=at all\n"
            "[]\n"
            "\"under a bad key\"=\"dropped\"\n"
            "[hardware\\devicemap\\serialcomm]\n"
            "\"/dev/ttyUSB0\"=\"COM33\"\n";
        const QList<RegistryStore::Key> keys = RegistryStore::parse(text);
        QCOMPARE(keys.size(), 1);
        const QList<RegistryStore::Value>& values = keys[0].values;
        QCOMPARE(values.size(), 4);
        QCOMPARE(values[0].text, QStringLiteral("COM1"));
        QCOMPARE(values[1].type, RegistryStore::ValueType::DWord);
        // The eight digits are hexadecimal: 0000000a is 10.
        QCOMPARE(values[1].number, 10u);
        QCOMPARE(values[2].type, RegistryStore::ValueType::Binary);
        // The bytes 43 4f 4d 39 are the ASCII codes of C, O, M and 9.
        QCOMPARE(values[2].bytes, QByteArray("COM9"));
        QCOMPARE(values[3].name, QStringLiteral("/dev/ttyUSB0"));
        // What is written reads back the same.
        const QList<RegistryStore::Key> again = RegistryStore::parse(RegistryStore::serialise(keys));
        QCOMPARE(RegistryStore::serialise(again), RegistryStore::serialise(keys));
    }

    // Reading merges names exactly where the store's lookups match them (letter case ignored, also
    // beyond ASCII and beyond the 16-bit range); the later value wins and keeps the earlier one's place.
    void readingMergesNamesThatMatch_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("ASCII case") << "ASettings"
                                    << "asettings" << true;
        QTest::newRow("different names") << "APort"
                                         << "BPort" << false;
        QTest::newRow("Latin-1 case") << QString::fromUtf8("Zürich") << QString::fromUtf8("ZÜRICH") << true;
        // Both letters fold to the ordinary small sigma, though neither is the plain upper or
        // lower case pair the other rows use.
        QTest::newRow("Greek final sigma") << QString::fromUtf8("ς") << QString::fromUtf8("Σ") << true;
        // Each letter takes two UTF-16 units, so folding unit by unit would not match them.
        QTest::newRow("beyond 16 bits")
            << QString::fromUtf8("\U00010400") << QString::fromUtf8("\U00010428") << true;
        // Its upper case is I, but case folding keeps the two apart. Comparing upper-cased names
        // would merge them wrongly.
        QTest::newRow("dotless i") << QString::fromUtf8("ı") << "I" << false;
    }
    void readingMergesNamesThatMatch() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        // Holds the row's expectation against Qt's own comparison first, so a wrong row is not
        // mistaken for a parser error.
        QCOMPARE(first.compare(second, Qt::CaseInsensitive) == 0, same);
        // The first and third key carry the two spellings, with "Other" between them, so a merge
        // has to reach back past a different key.
        const QByteArray text =
            RegistryStore::serialise({{first, {{first, RegistryStore::ValueType::String, "1", 0, {}}}},
                                      {"Other", {{"x", RegistryStore::ValueType::String, "x", 0, {}}}},
                                      {second,
                                       {{"before", RegistryStore::ValueType::String, "b", 0, {}},
                                        {second, RegistryStore::ValueType::String, "2", 0, {}}}}});
        const QList<RegistryStore::Key> keys = RegistryStore::parse(text);
        QCOMPARE(keys.size(), same ? 2 : 3);
        QCOMPARE(keys[0].name, first);
        QStringList read;
        for (const RegistryStore::Value& value : keys[0].values) read << value.name + "=" + value.text;
        // When the names match, "2" takes the slot of "1" and "before" follows, although it came
        // earlier in the text. The value shows the later spelling, while the key keeps its first
        // one; setString, by contrast, keeps a value's first spelling.
        QCOMPARE(read, (same ? QStringList{second + "=2", "before=b"} : QStringList{first + "=1"}));
    }

    // Counting starts at 1 for ttyS, 33 for ttyUSB and 65 for ttyACM, so ttyUSB2 gives 33 + 2 =
    // 35. Zero means the device has no COM number.
    void comNumbersOfDevices_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("number");
        QTest::newRow("ttyS0") << "ttyS0" << 1;
        QTest::newRow("ttyS3 path") << "/dev/ttyS3" << 4;
        QTest::newRow("ttyUSB0") << "ttyUSB0" << 33;
        QTest::newRow("ttyUSB2") << "/dev/ttyUSB2" << 35;
        QTest::newRow("ttyACM0") << "ttyACM0" << 65;
        QTest::newRow("ttyACM1") << "ttyACM1" << 66;
        QTest::newRow("pts") << "/dev/pts/3" << 0;
        QTest::newRow("tty0") << "tty0" << 0;
        QTest::newRow("ttyS without number") << "ttyS" << 0;
    }
    void comNumbersOfDevices() {
        QFETCH(QString, device);
        QFETCH(int, number);
        QCOMPARE(RegistryStore::comNumberForDevice(device), number);
    }

    void deviceMapIsFilledFromTheMachineOnlyWhereAbsent() {
        RegistryStore store(file(QStringLiteral("devices.txt")));
        const QList<RegistryStore::Value> machine = RegistryStore::machineSerialPorts();
        const QList<RegistryStore::Value> filled = store.serialPorts();
        // On a machine without serial ports both lists are empty, yet the key must still be
        // stored.
        QCOMPARE(filled.size(), machine.size());
        QVERIFY(store.keyExists(QString::fromLatin1(RegistryStore::kSerialCommKey)));  // and stored
        for (const RegistryStore::Value& value : filled)
            QVERIFY(value.text.startsWith(QStringLiteral("COM")));

        // A map that is there is the map, whatever the machine has.
        RegistryStore other(file(QStringLiteral("mapped.txt")));
        // An empty key already counts as a map, so the machine's ports are not filled in.
        QVERIFY(other.createKey(QString::fromLatin1(RegistryStore::kSerialCommKey)));
        QVERIFY(other.serialPorts().isEmpty());
        QVERIFY(other.setString(QString::fromLatin1(RegistryStore::kSerialCommKey),
                                QStringLiteral("/dev/pts/7"), QStringLiteral("COM200")));
        // The lookup runs from the text COM200 back to the value's name, which is the device path.
        QCOMPARE(other.devicePathForPort(200), QStringLiteral("/dev/pts/7"));
        QCOMPARE(other.devicePathForPort(1), QString());
    }
};

QTEST_MAIN(tst_RegistryStore)
#include "tst_RegistryStore.moc"
