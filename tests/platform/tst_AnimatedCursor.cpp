/*
 * Builds small animated cursor files in memory and checks that AnimatedCursor decodes the good
 * ones and gives an invalid cursor without steps for the damaged ones. The helpers nest: numbers
 * are packed low byte first, wrapped into chunks with an id and a length, and joined by Fixture
 * into one RIFF file. A test case replaces a piece of the Fixture and then calls bytes(), which
 * puts the file together from the pieces as they stand. The last tests read from disk instead:
 * paths that hold no readable cursor, then the cursors in the built program folder, compared with
 * tables of frames, order and durations.
 */
#include <sys/stat.h>
#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>

#include "AnimatedCursor.h"
#include "TestProgramFolder.h"

namespace {

void appendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray words(const QList<quint32>& values) {
    QByteArray out;
    for (quint32 value : values) appendU32(out, value);
    return out;
}

// The length counts the data alone, not the id, the length field or the padding. Odd data gets a
// zero byte so that the next chunk starts at an even offset: 3 bytes of data make 4 + 4 + 3 + 1 =
// 12. Nothing pads the id, so callers pass exactly four characters, as in "seq " with its blank.
QByteArray chunk(const QByteArray& id, const QByteArray& data) {
    QByteArray out = id;
    appendU32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2) out += '\0';
    return out;
}

// A small icon file holding one picture of one colour; as a cursor file when asked.
QByteArray iconFile(QColor colour, bool asCursor) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "ico").write(picture);
    // The 16-bit type at offset 2 is 1 in an icon file and 2 in a cursor file. The picture data is
    // laid out alike in both, so changing the type is enough.
    if (asCursor) qToLittleEndian<quint16>(2, bytes.data() + 2);
    return bytes;
}

// The pieces of a small animated cursor, each replaceable to make a faulty file.
struct Fixture {
    // Initialisers run in declaration order, so these stay above anih, whose initialiser calls
    // header(). Bit 0 of flags says that the frames are icon files, bit 1 that an order chunk is
    // present.
    quint32 frames = 2, steps = 3, rate = 7, flags = 3;
    // Nine numbers of four bytes; the first is the size of the header itself, 9 * 4 = 36.
    QByteArray header() const { return words({36, frames, steps, 0, 0, 0, 0, rate, flags}); }
    QByteArray anih = chunk("anih", header());
    QByteArray rates = chunk("rate", words({5, 10, 15}));
    QByteArray sequence = chunk("seq ", words({1, 0, 1}));
    QByteArray icons = chunk("icon", iconFile(Qt::red, true)) + chunk("icon", iconFile(Qt::blue, false));
    // Goes behind the last chunk but is still counted in the RIFF length.
    QByteArray tail;

    // The outer lengths are computed here, so they fit whatever the pieces hold and a fault stays
    // inside the piece that was changed.
    QByteArray bytes() const {
        const QByteArray body = "ACON" + anih + rates + sequence + chunk("LIST", "fram" + icons) + tail;
        return chunk("RIFF", body);
    }
};

Fixture withHeader(quint32 frames, quint32 steps, quint32 flags) {
    Fixture f;
    f.frames = frames;
    f.steps = steps;
    f.flags = flags;
    // The Fixture has already built anih from the default counts, so new counts take effect only
    // by building it again. Rates and order keep their three entries.
    f.anih = chunk("anih", f.header());
    return f;
}

int drawnPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += qAlpha(picture.pixel(x, y)) > 0;
    return count;
}

QString builtCursor(const QString& name) {
    return TestProgramFolder::builtProgramFolder() + QStringLiteral("/AnimatedCursors/") + name;
}

}  // namespace

class tst_AnimatedCursor : public QObject {
    Q_OBJECT
private slots:
    void smallFileDecodes() {
        const AnimatedCursor cursor = AnimatedCursor::fromData(Fixture().bytes());
        QVERIFY(cursor.isValid());
        QCOMPARE(cursor.frameCount(), 2);
        QCOMPARE(cursor.size(), QSize(8, 8));
        // The cursor frame (type 2) and the icon frame both read, in file order.
        QCOMPARE(QColor(cursor.frame(0).pixel(4, 4)), QColor(Qt::red));
        QCOMPARE(QColor(cursor.frame(1).pixel(4, 4)), QColor(Qt::blue));
        // The order {1, 0, 1} and the rates {5, 10, 15} win over file order and the header's rate
        // of 7: step 0 shows frame 1 and step 2 lasts 15 ticks.
        QCOMPARE(cursor.stepCount(), 3);
        QCOMPARE(cursor.stepFrame(0), 1);
        QCOMPARE(cursor.stepFrame(1), 0);
        QCOMPARE(cursor.stepRate(2), 15u);
    }

    void headerRateAndFileOrderWithoutOptionalChunks() {
        // With bit 1 of flags clear, step n shows frame n, so there are only as many steps as
        // frames. Without a rate chunk the header's 7 holds for each step.
        Fixture f = withHeader(2, 2, 1);
        f.rates.clear();
        f.sequence = chunk("seq ", words({1, 1}));  // ignored: the header does not announce it
        const AnimatedCursor cursor = AnimatedCursor::fromData(f.bytes());
        QVERIFY(cursor.isValid());
        QCOMPARE(cursor.stepFrame(0), 0);
        QCOMPARE(cursor.stepFrame(1), 1);
        QCOMPARE(cursor.stepRate(1), 7u);
    }

    void durations_data() {
        QTest::addColumn<quint32>("rate");
        QTest::addColumn<int>("ms");
        // A rate counts sixtieths of a second and the result is the nearest millisecond: 1 is
        // 16.67 and gives 17, 4 is 66.67 and gives 67, 30 is exactly 500. The largest rate would
        // be about 71.6 billion ms, so it is held at the int limit.
        QTest::newRow("none") << 0u << 0;
        QTest::newRow("one tick rounds up") << 1u << 17;
        QTest::newRow("a fraction rounds down") << 4u << 67;
        QTest::newRow("exact") << 30u << 500;
        QTest::newRow("beyond an int") << 0xFFFFFFFFu << std::numeric_limits<int>::max();
    }
    void durations() {
        QFETCH(quint32, rate);
        QFETCH(int, ms);
        Fixture f = withHeader(2, 2, 1);
        f.rates = chunk("rate", words({rate, rate}));
        const AnimatedCursor cursor = AnimatedCursor::fromData(f.bytes());
        QVERIFY(cursor.isValid());
        QCOMPARE(cursor.stepDurationMs(0), ms);
    }

    void brokenInputGivesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = Fixture().bytes();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4);
        // Bytes 0 to 3 hold the id, 4 to 7 the length and 8 to 11 the form type, so this swaps the
        // type alone.
        QTest::newRow("another RIFF form") << good.left(8) + "AVI " + good.mid(12);
        QTest::newRow("RIFF length past the end") << good.left(good.size() - 1);
        QTest::newRow("cut in half") << good.left(good.size() / 2);
        {
            QByteArray bytes = good;
            // The true length is the size less the 8 bytes of id and length. Taking off 10 more
            // ends the RIFF data inside the last frame, although the bytes are still there.
            qToLittleEndian<quint32>(quint32(bytes.size() - 8 - 10), bytes.data() + 4);
            QTest::newRow("RIFF length cuts the last chunk") << bytes;
        }
        {
            Fixture f;
            // Three bytes cannot hold the eight that a chunk's id and length need.
            f.tail = "abc";
            QTest::newRow("stray tail") << f.bytes();
        }
        {
            // The header loses its last 4 of 36 bytes, and the id of the chunk behind it, 03 00 00
            // 00, would pass there for flags of 3.
            Fixture f;
            // What follows a short header must not be read as its flags.
            f.anih = chunk("anih", f.header().left(32)) + chunk(QByteArray("\x03\0\0\0", 4), {});
            QTest::newRow("header too short") << f.bytes();
        }
        {
            Fixture f;
            f.anih.clear();
            QTest::newRow("no header") << f.bytes();
        }
        {
            Fixture f;
            QByteArray icon = chunk("icon", iconFile(Qt::red, false));
            // The length is so near the 32-bit limit that adding a position to it can overflow:
            // 0x7FFFFFF0 + 16 is already 2^31.
            qToLittleEndian<quint32>(0x7FFFFFF0, icon.data() + 4);
            f.icons = icon;
            QTest::newRow("frame length past its list") << f.bytes();
        }
        {
            Fixture f;
            // The first frame is good, so this also shows that one bad frame spoils the whole file
            // instead of leaving a shorter animation.
            f.icons = chunk("icon", iconFile(Qt::red, false)) + chunk("icon", "not an icon at all");
            QTest::newRow("frame that is no icon") << f.bytes();
        }
        {
            Fixture f;
            QByteArray icon = iconFile(Qt::red, false);
            // Keeps the 6-byte header and the 16-byte directory entry but only 8 bytes of the
            // picture. The chunk length fits the cut data, so the fault shows only when the icon
            // itself is read.
            icon.truncate(30);
            f.icons = chunk("icon", iconFile(Qt::red, false)) + chunk("icon", icon);
            QTest::newRow("frame cut short") << f.bytes();
        }
        {
            Fixture f;
            QByteArray icon = iconFile(Qt::red, false);
            icon[2] = 3;
            f.icons = chunk("icon", iconFile(Qt::red, false)) + chunk("icon", icon);
            QTest::newRow("frame of unknown type") << f.bytes();
        }
        {
            Fixture f;
            f.icons.clear();
            QTest::newRow("no frames at all") << f.bytes();
        }
        QTest::newRow("zero frames") << withHeader(0, 3, 3).bytes();
        QTest::newRow("zero steps") << withHeader(2, 0, 3).bytes();
        QTest::newRow("more frames than stored") << withHeader(3, 3, 3).bytes();
        // Taken at their word, 0xFFFFFFFF steps of four bytes each would ask for about 16 GiB.
        QTest::newRow("huge counts") << withHeader(0xFFFFFFFF, 0xFFFFFFFF, 3).bytes();
        // No order is announced here, so the count can only be held against the two frames and the
        // three stored rates.
        QTest::newRow("huge step count, no order") << withHeader(2, 0xFFFFFFFF, 1).bytes();
        QTest::newRow("frames as bare bitmaps") << withHeader(2, 3, 2).bytes();
        QTest::newRow("more steps than frames, no order") << withHeader(2, 3, 1).bytes();
        {
            Fixture f;
            f.sequence.clear();
            QTest::newRow("announced order missing") << f.bytes();
        }
        {
            Fixture f;
            f.sequence = chunk("seq ", words({1, 0}));
            QTest::newRow("order shorter than the steps") << f.bytes();
        }
        {
            Fixture f;
            // Frames count from 0, so with two stored the number 2 is the first out of range.
            f.sequence = chunk("seq ", words({1, 2, 0}));
            QTest::newRow("order names a missing frame") << f.bytes();
        }
        {
            Fixture f;
            f.rates = chunk("rate", words({5, 10}));
            QTest::newRow("rates shorter than the steps") << f.bytes();
        }
    }
    void brokenInputGivesNothing() {
        QFETCH(QByteArray, bytes);
        const AnimatedCursor cursor = AnimatedCursor::fromData(bytes);
        QVERIFY(!cursor.isValid());
        QCOMPARE(cursor.stepCount(), 0);
    }

    void unreadableFilesGiveNothing() {
        QTemporaryDir dir;
        QVERIFY(!AnimatedCursor::fromFile(QString()).isValid());
        QVERIFY(!AnimatedCursor::fromFile(dir.filePath("missing.ani")).isValid());
        QVERIFY(!AnimatedCursor::fromFile(dir.path()).isValid());
        // A pipe would hold the read until someone writes to it, a device never ends.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.ani")).constData(), 0600), 0);
        QVERIFY(!AnimatedCursor::fromFile(dir.filePath("pipe.ani")).isValid());
        QVERIFY(!AnimatedCursor::fromFile(QStringLiteral("/dev/zero")).isValid());
    }

    // The files the program ships, as the windows name them.
    void shippedCursors_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QList<int>>("durations");
        // GLOBE.ani and globe.ani differ only in case but hold eight and six frames, so an exact
        // match of the name has to win over one that ignores case.
        QTest::newRow("GLOBE") << "GLOBE.ani" << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
                               << QList<int>(8, 133);
        QTest::newRow("globe") << "globe.ani" << 6 << QList<int>{0, 1, 2, 3, 4, 5}
                               << QList<int>{67, 67, 67, 67, 67, 200};
        QTest::newRow("eyes") << "eyes.ani" << 4 << QList<int>{0, 0, 3, 0, 1, 2, 1, 0}
                              << QList<int>{667, 333, 500, 167, 67, 100, 67, 333};
        QTest::newRow("del2") << "del2.ani" << 2 << QList<int>{0, 1} << QList<int>{400, 200};
        QTest::newRow("delBlue") << "delBlue.ani" << 4 << QList<int>{0, 1, 2, 3, 2, 1} << QList<int>(6, 100);
        QTest::newRow("digitalAddress")
            << "digitalAddress.ani" << 10 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>(10, 500);
        QTest::newRow("Comm") << "Comm.ani" << 4 << QList<int>{0, 1, 2, 3, 3}
                              << QList<int>{150, 150, 150, 150, 450};
        QTest::newRow("fail") << "fail.ani" << 3 << QList<int>{0, 1, 2, 1} << QList<int>(4, 133);
    }
    void shippedCursors() {
        QFETCH(QString, name);
        QFETCH(int, frames);
        QFETCH(QList<int>, order);
        QFETCH(QList<int>, durations);
        const AnimatedCursor cursor = AnimatedCursor::fromFile(builtCursor(name));
        QVERIFY2(cursor.isValid(), qPrintable(builtCursor(name)));
        QCOMPARE(cursor.frameCount(), frames);
        QCOMPARE(cursor.size(), QSize(32, 32));
        // Collected into lists so that a wrong number of steps fails the comparison too.
        QList<int> readOrder, readDurations;
        for (int step = 0; step < cursor.stepCount(); ++step) {
            readOrder.append(cursor.stepFrame(step));
            readDurations.append(cursor.stepDurationMs(step));
        }
        QCOMPARE(readOrder, order);
        QCOMPARE(readDurations, durations);
        // Every frame is a picture of its own: something drawn, and not a copy of the one before.
        for (int index = 0; index < frames; ++index) {
            const QImage& frame = cursor.frame(index);
            QCOMPARE(frame.size(), QSize(32, 32));
            // A frame that came out fully transparent would count 0 of its 1024 pixels.
            QVERIFY(drawnPixels(frame) > 20);
            if (index > 0) QVERIFY(frame != cursor.frame(index - 1));
        }
    }

    void windowsStylePathsFindTheFile() {
        // The file is stored as eyes.ani, so opening this path takes both turning the backslashes
        // round and matching the name without regard to case.
        const QString path = builtCursor("eyes.ani").replace(u'/', u'\\').replace("eyes.ani", "EYES.ANI");
        QVERIFY(AnimatedCursor::fromFile(path).isValid());
    }
};

QTEST_MAIN(tst_AnimatedCursor)
#include "tst_AnimatedCursor.moc"
