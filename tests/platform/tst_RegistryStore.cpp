/*
 * Exercises the registry kept in a text file, from single values up to whole files that must be
 * refused. Most tests open a RegistryStore on a path in one shared temporary folder, change it
 * through its methods and then look at the results, the problem text or the bytes on disk. Others
 * feed text straight to parse() and serialise(). The rule behind many of them is that a write
 * which cannot be completed, or would lose data, returns false and leaves the file as it was.
 */
#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "FileSizeLimit.h"
#include "RegistryStore.h"

namespace {

const QString kKey = QStringLiteral("Software\\QuorvexDesign\\ComPort Setup");

// A failed check here returns from this helper only, so the calling test still runs on, already
// marked as failed.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// An unreadable file looks like an empty one here. The caller compares with text that is never
// empty, so it notices either way.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class tst_RegistryStore : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so all functions and data rows share it. Tests therefore
    // use file names of their own, and those that need a fresh store for each row remove the file
    // at the end.
    QTemporaryDir dir_;
    QString file(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QCOMPARE(::mkfifo(QFile::encodeName(file(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file(QStringLiteral("zero.txt"))));
        // One byte over the largest size the store accepts.
        QFile huge(file(QStringLiteral("huge.txt")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(RegistryStore::kLargestFile + 1));  // sparse: no disk space taken
    }

    void textsReadBackExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("settings") << "2400,n,8,2";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks kept") << "  2400 ,n ";
        QTest::newRow("quotes and backslashes") << "a\"b\\c\\\"";
        QTest::newRow("line breaks") << "one\r\ntwo\rthree\nfour";
        // The zero character is appended separately because a QString built from a C string stops
        // at the first zero.
        QTest::newRow("control characters") << QString("\x01\t\x1f\x7f") + QChar(0);
        QTest::newRow("beyond Latin-1") << QString::fromUtf8("Zürich → 東京 🚂");
        // Half of a surrogate pair has no UTF-8 form, and an ordinary conversion would replace it,
        // so it needs an escape to survive.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x";
        // Written without escapes, this would come back as a new key with a value of its own.
        QTest::newRow("looks like a key") << "[Hardware]\n\"x\"=\"y\"";
    }
    void textsReadBackExactly() {
        QFETCH(QString, text);
        RegistryStore store(file(QStringLiteral("exact.txt")));
        // The text serves as the value's name too, so names go through the same escaping. The
        // empty row uses "v" as its name instead.
        QVERIFY(store.setString(kKey, text.isEmpty() ? QStringLiteral("v") : text, text));
        // A second value behind the first shows that the text did not run on into the next entry.
        QVERIFY(store.setString(kKey, QStringLiteral("after"), QStringLiteral("kept")));
        // A second store on the same path has to get its answers from the file, not from what the
        // first one remembers.
        const RegistryStore again(store.filePath());
        QCOMPARE(again.stringValue(kKey, text.isEmpty() ? QStringLiteral("v") : text),
                 std::optional<QString>(text));
        QCOMPARE(again.stringValue(kKey, QStringLiteral("after")),
                 std::optional<QString>(QStringLiteral("kept")));
        QFile::remove(store.filePath());
    }

    void keysAndValues() {
        RegistryStore store(file(QStringLiteral("keys.txt")));
        QVERIFY(!store.keyExists(kKey));  // no file: an empty registry
        QVERIFY(!store.values(kKey).has_value());
        // Opening for writing needs a key that exists already; it succeeds further down, after
        // createKey().
        QVERIFY(!store.openForWriting(kKey));
        QVERIFY(store.createKey(kKey));
        QVERIFY(store.keyExists(kKey.toUpper()));  // names compare without letter case
        QVERIFY(store.openForWriting(kKey));
        QCOMPARE(store.values(kKey)->size(), 0);
        QVERIFY(store.setString(kKey, QStringLiteral("ASettings"), QStringLiteral("2400,n,8,2")));
        QVERIFY(store.setString(kKey, QStringLiteral("APort"), QStringLiteral("1")));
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
        // A plain file where the folder should be stops the write for every user, whereas a folder
        // without write permission would not stop root.
        QFile blocker(file(QStringLiteral("plain")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RegistryStore store(file(QStringLiteral("plain/registry.txt")));
        QVERIFY(!store.createKey(kKey));
        QVERIFY(!store.setString(kKey, QStringLiteral("APort"), QStringLiteral("1")));
        QVERIFY(!store.keyExists(kKey));
        QVERIFY(!store.openForWriting(kKey));
    }

    // A full disk while a value is written (a file size limit stands in for it): false, and the old store
    // stays whole although the new one fits the save buffer.
    void aFullDiskKeepsTheOldStore() {
        RegistryStore store(file(QStringLiteral("full.txt")));
        QVERIFY(store.setString(kKey, QStringLiteral("APort"), QStringLiteral("1")));
        // Starts as true, so the check below passes only if setString() itself reported the
        // failure.
        bool written = true;
        {
            // Confined to a block, so that the limit object is gone before the store is read
            // again.
            FileSizeLimit full(0);
            QVERIFY(full.active());
            written = store.setString(kKey, QStringLiteral("APort"), QStringLiteral("2"));
        }
        QVERIFY(!written);
        // Asks the same store object, which must not go on answering the "2" that never reached
        // the disk.
        QCOMPARE(store.stringValue(kKey, QStringLiteral("APort")),
                 std::optional<QString>(QStringLiteral("1")));
        QFile::remove(store.filePath());
    }

    // A pipe (which would hold every read until someone writes to it), a device (which never ends) or an
    // oversized file under the store's name is refused at once: nothing read, nothing written, and the
    // problem names the file.
    void filesThatAreNoStoreAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("pipe") << file(QStringLiteral("pipe.txt"));
        // A device reports a size of 0 although reading it never ends, so a size check alone would
        // let it through.
        QTest::newRow("device") << QStringLiteral("/dev/zero");
        QTest::newRow("link to a device") << file(QStringLiteral("zero.txt"));
        QTest::newRow("oversized") << file(QStringLiteral("huge.txt"));
    }
    void filesThatAreNoStoreAreRefused() {
        QFETCH(QString, path);
        struct stat before {};
        // stat() follows links, so for the linked row this describes the device. A save that put a
        // new file in place of the path would show up below as a different inode, even with equal
        // size and mode.
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        RegistryStore store(path);
        QVERIFY(!store.keyExists(kKey));
        QVERIFY2(store.problem().contains(u'"' + path + u'"'), qPrintable(store.problem()));
        QVERIFY(!store.values(kKey).has_value());
        QVERIFY(!store.setString(kKey, QStringLiteral("APort"), QStringLiteral("1")));
        QVERIFY(!store.createKey(kKey));
        QVERIFY(!store.removeKeys({kKey}));
        QVERIFY(store.check().contains(path));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_ino, before.st_ino);
    }

    // A store with a line it cannot read answers what it did read, but is never written over: the rewrite
    // would lose that line. It stays byte for byte, and the problem names the file and the line (the
    // name's "%1" as it is, not the line number).
    void aStoreReadInPartIsNeverWrittenOver_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        const QByteArray good = "[Software\\QuorvexDesign\\ComPort Setup]\n\"APort\"=\"3\"\n";
        QTest::newRow("garbage") << good + "garbage\n" << 3;
        QTest::newRow("unterminated value") << good + "\"ASettings\"=\"2400,n,8" << 3;
        QTest::newRow("value before any key") << "\"x\"=\"y\"\n" + good << 1;
        QTest::newRow("text after a key") << good + "[Other] note\n" << 3;
        // 0xFC is ü in Latin-1 but can never occur in UTF-8.
        QTest::newRow("not UTF-8") << good + "\"Name\"=\"Z\xfcrich\"\n" << 3;
    }
    void aStoreReadInPartIsNeverWrittenOver() {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        const QString path = file(QStringLiteral("part%1ial.txt"));
        writeBytes(path, text);
        RegistryStore store(path);
        QCOMPARE(store.stringValue(kKey, QStringLiteral("APort")),
                 std::optional<QString>(QStringLiteral("3")));
        QVERIFY(!store.openForWriting(kKey));
        QVERIFY(!store.setString(kKey, QStringLiteral("APort"), QStringLiteral("4")));
        QVERIFY2(store.problem().contains(u'"' + path + u'"') &&
                     store.problem().contains(QStringLiteral("line %1 ").arg(line)),
                 qPrintable(store.problem()));
        QVERIFY(!store.createKey(QStringLiteral("Software\\New")));
        QVERIFY(!store.deleteValue(kKey, QStringLiteral("APort")));
        QVERIFY(!store.removeKeys({kKey}));
        QCOMPARE(readBytes(path), text);
    }

    void typedValuesAndDamagedLines() {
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
        // Starts at a value no line can have, so parse() must set it.
        qsizetype unread = -1;
        const QList<RegistryStore::Key> keys = RegistryStore::parse(text, &unread);
        QCOMPARE(unread, 2);
        // The last header differs from the first in letter case only and continues the same key,
        // while "[]" creates none.
        QCOMPARE(keys.size(), 1);
        const QList<RegistryStore::Value>& values = keys[0].values;
        // The four are ttyS0, count, raw and ttyUSB0. A dword with two digits, a hex byte with one
        // digit and badly quoted lines are dropped, and so is the value below "[]", which must not
        // slip into the key before it.
        QCOMPARE(values.size(), 4);
        QCOMPARE(values[0].text, QStringLiteral("COM1"));
        QCOMPARE(values[1].type, RegistryStore::ValueType::DWord);
        QCOMPARE(values[1].number, 10u);
        QCOMPARE(values[2].type, RegistryStore::ValueType::Binary);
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
        // Lower-casing Σ gives σ, not ς, so the two match only when both are case folded.
        QTest::newRow("Greek final sigma") << QString::fromUtf8("ς") << QString::fromUtf8("Σ") << true;
        // These letters take two 16-bit units each, so folding unit by unit would miss the match.
        QTest::newRow("beyond 16 bits")
            << QString::fromUtf8("\U00010400") << QString::fromUtf8("\U00010428") << true;
        // The capital of ı is I, so comparing upper-case forms would wrongly merge these two.
        QTest::newRow("dotless i") << QString::fromUtf8("ı") << "I" << false;
    }
    void readingMergesNamesThatMatch() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        // Confirms first that Qt's own comparison agrees with the row, since parsing is expected
        // to merge by the same rule.
        QCOMPARE(first.compare(second, Qt::CaseInsensitive) == 0, same);
        // serialise() writes the keys as given, so the text can hold two matching names that
        // setString() would have merged.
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
        // The merged key keeps its first spelling, but the merged value takes the later spelling
        // along with the later text. It still stands before "before", in the place of the value it
        // replaced.
        QCOMPARE(read, (same ? QStringList{second + "=2", "before=b"} : QStringList{first + "=1"}));
    }
};

QTEST_MAIN(tst_RegistryStore)
#include "tst_RegistryStore.moc"
