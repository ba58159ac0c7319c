/*
 * Checks how a message box call is turned into a box with an animated cursor or a custom picture
 * over its icon. Some tests put a RecordingMessageBox in the way, so ExtMsgBox returns a prepared
 * answer at once and the style, texts and picture it passed on can be read back. The others let
 * the real dialog open and drive it from a whenBoxShows handler. That handler must be registered
 * before ExtMsgBox is called, because the call returns only after the handler has clicked a
 * button.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "AnimatedCursorOverlay.h"
#include "MessageBoxDialog.h"
#include "OnScreenDialog.h"
#include "OnScreenMessageBox.h"
#include "RecordingMessageBox.h"
#include "TestProgramFolder.h"
#include "VirtualClock.h"
#include "mExtendedMsgBox.h"

using namespace MsgBoxAnswer;

namespace {

// Searches all widgets of the application, not the children of one box, so it also finds an
// overlay that outlived its box or lost its parent.
QList<AnimatedCursorOverlay*> overlaysAnywhere() {
    QList<AnimatedCursorOverlay*> found;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* overlay = qobject_cast<AnimatedCursorOverlay*>(widget)) found.append(overlay);
    return found;
}

QPixmap square(QColor colour) {
    QPixmap picture(24, 24);
    picture.fill(colour);
    return picture;
}

}  // namespace

class tst_ExtMsgBox : public QObject {
    Q_OBJECT
private slots:
    // A dialog a function waited for and never saw fails that function, the last one too.
    void cleanup() { verifyDialogWaitsAreOver(); }

    // With a cursor file or a non-zero icon, the icon bits (0x70) are replaced by 64, the
    // information icon, and the other bits stay. For example 292 is 256 + 32 + 4, the second
    // button as default, a question icon and Yes/No; it becomes 256 + 64 + 4 = 324.
    void styleRewrite_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("cursorFile");
        QTest::addColumn<int>("style");
        const QString globe = QStringLiteral("C:\\Solvanti\\AnimatedCursors\\GLOBE.ani");
        QTest::newRow("Yes/No question, No default, with a cursor") << 292 << 0 << globe << 324;
        // With neither cursor nor icon the style passes through untouched, question icon included.
        QTest::newRow("nothing to decorate") << 292 << 0 << QString() << 292;
        QTest::newRow("plain OK") << 0 << 0 << QString() << 0;
        QTest::newRow("no icon asked") << 1 << 0 << globe << 65;
        QTest::newRow("critical") << 16 << 0 << globe << 64;
        QTest::newRow("exclamation") << 48 << 0 << globe << 64;
        QTest::newRow("information stays") << 64 + 3 << 0 << globe << 64 + 3;
        // 0x80 lies just above the icon bits, so this row catches a mask that is one bit too wide.
        QTest::newRow("bit 7 is kept") << 0x80 + 16 << 0 << globe << 0x80 + 64;
        QTest::newRow("higher bits are kept") << 0x1000 + 512 + 32 + 3 << 0 << globe << 0x1000 + 512 + 64 + 3;
        // 5 was never handed out by MsgBoxIconHandle; being non-zero is enough to change the
        // style.
        QTest::newRow("an icon alone") << 32 + 4 << 5 << QString() << 64 + 4;
    }
    void styleRewrite() {
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(QString, cursorFile);
        QFETCH(int, style);
        RecordingMessageBox boxes;
        boxes.answerNext(No);
        QCOMPARE(ExtMsgBox("Go on?", buttons, "Velquin Solvanti - Friendly Reminder", icon, cursorFile), No);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().style, style);
        QCOMPARE(boxes.last().cursorFile, cursorFile);
        QCOMPARE(boxes.last().prompt, QStringLiteral("Go on?"));
        QCOMPARE(boxes.last().title, QStringLiteral("Velquin Solvanti - Friendly Reminder"));
    }

    // Callers that compare the answer as text depend on its number, so Yes has to come out as "6".
    // The empty title shows up in the box as "Solvanti".
    void answerIsKeptAsTextByCallers() {
        RecordingMessageBox boxes;
        boxes.answerNext(Yes);
        const QString MsgResult = QString::number(ExtMsgBox("Sure?", 4, QString(), 0, QString()));
        QCOMPARE(MsgResult, QStringLiteral("6"));
        QCOMPARE(boxes.last().title, QStringLiteral("Solvanti"));
    }

    // A handle is a non-zero number standing for a picture until it is freed; 0 means no picture.
    void iconHandlesNameTheirPicture() {
        RecordingMessageBox boxes;
        const QPixmap red = square(Qt::red);
        const qint32 handle = MsgBoxIconHandle(red);
        const qint32 other = MsgBoxIconHandle(square(Qt::green));
        QVERIFY(handle != 0);
        QVERIFY(other != 0 && other != handle);
        ExtMsgBox("a", 0, QString(), handle, QString());
        QCOMPARE(boxes.last().icon.toImage(), red.toImage());
        ExtMsgBox("b", 0, QString(), 0, QString());
        QVERIFY(boxes.last().icon.isNull());
        FreeMsgBoxIconHandle(handle);
        ExtMsgBox("c", 0, QString(), handle, QString());
        QVERIFY(boxes.last().icon.isNull());
        // The freed handle no longer yields a picture, yet the style is still 64, because the
        // rewrite looks at the number and not at what it stands for.
        QCOMPARE(boxes.last().style, 64);
        // Registering the same picture again gives a new number, so the old handle does not come
        // back to life.
        QCOMPARE(MsgBoxIconHandle(red) == handle, false);
        FreeMsgBoxIconHandle(other);
    }

    // The real box: the cursor plays over its icon on the clock's time and goes with the box.
    void cursorPlaysOverTheIconOfTheRealBox() {
        VirtualClock clock;
        TestProgramFolder folder;
        const QString eyes = folder.path() + QStringLiteral("\\AnimatedCursors\\eyes.ani");
        QList<int> steps, frames;
        QList<QImage> pictures;
        whenBoxShows([&](MessageBoxDialog* box) {
            QCOMPARE(box->icon(), QMessageBox::Information);
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("&No"));
            const QList<AnimatedCursorOverlay*> overlays = box->findChildren<AnimatedCursorOverlay*>();
            QCOMPARE(overlays.size(), 1);
            AnimatedCursorOverlay* overlay = overlays.first();
            QCOMPARE(overlay->parentWidget(), box->iconLabel());
            QCOMPARE(overlay->pos(), QPoint(0, 0));
            QCOMPARE(overlay->size(), QSize(32, 32));
            QVERIFY(overlay->isVisible());
            // eyes.ani begins with frames 0, 0, 3, 0, 1 for 667, 333, 500 and 167 ms.
            const auto look = [&] {
                // Step and frame are recorded separately because several steps can show the same
                // frame; here steps 0, 1 and 3 all show frame 0.
                steps.append(overlay->currentStep());
                frames.append(overlay->currentFrame());
                pictures.append(overlay->grab().toImage());
            };
            look();
            // The looks fall at 0, 666, 667, 1000, 1499, 1500 and 1667 ms. Steps end at 667, 1000,
            // 1500 and 1667 ms, so the pairs 666/667 and 1499/1500 catch a change that comes one
            // millisecond early or late.
            for (int ms : {666, 1, 333, 499, 1, 167}) {
                clock.advance(ms);
                look();
            }
            clickButton(box, "&Yes");
        });
        QCOMPARE(ExtMsgBox("Look!", 292, "Velquin Solvanti - Friendly Reminder", 0, eyes), Yes);
        QCOMPARE(steps, (QList<int>{0, 0, 1, 2, 2, 3, 4}));
        QCOMPARE(frames, (QList<int>{0, 0, 0, 3, 3, 0, 1}));
        // What is drawn follows the frame.
        QCOMPARE(pictures.at(1), pictures.at(0));
        // Looks 0, 3 and 6 show frames 0, 3 and 1, so their pictures must all differ.
        QVERIFY(pictures.at(3) != pictures.at(0));
        QVERIFY(pictures.at(6) != pictures.at(0) && pictures.at(6) != pictures.at(3));
        QVERIFY(overlaysAnywhere().isEmpty());
        // No timer may be left on the clock once the box has closed, or the animation would go on
        // without its box.
        QCOMPARE(clock.activeTimers(), 0);
    }

    void missingOrBrokenCursorShowsThePlainBox_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "AnimatedCursors/nothere.ani";
        QTest::newRow("not a cursor") << "site.inf";
    }
    void missingOrBrokenCursorShowsThePlainBox() {
        QFETCH(QString, name);
        VirtualClock clock;
        TestProgramFolder folder;
        bool checked = false;
        whenBoxShows([&](MessageBoxDialog* box) {
            // The style is rewritten from 48 to the information icon even though no cursor can be
            // played: a file name that isn't empty decides it, before the file proves usable.
            QCOMPARE(box->icon(), QMessageBox::Information);
            QVERIFY(box->findChildren<AnimatedCursorOverlay*>().isEmpty());
            checked = true;
            clickButton(box, "OK");
        });
        QCOMPARE(ExtMsgBox("Plain", 48, QString(), 0, folder.file(name)), OK);
        // The flag shows that the handler ran as far as its click; without it, checks that were
        // never reached would go unnoticed.
        QVERIFY(checked);
        QCOMPARE(clock.activeTimers(), 0);
    }

    void iconReplacesTheStandardOne() {
        const qint32 handle = MsgBoxIconHandle(square(Qt::blue));
        bool checked = false;
        whenBoxShows([&](MessageBoxDialog* box) {
            // The label holds the 24 x 24 picture itself, neither scaled nor mixed with the
            // standard icon that style 0 would leave out.
            QCOMPARE(box->iconLabel()->pixmap().toImage(), square(Qt::blue).toImage());
            checked = true;
            clickButton(box, "OK");
        });
        ExtMsgBox("Own picture", 0, QString(), handle, QString());
        QVERIFY(checked);
        FreeMsgBoxIconHandle(handle);
    }
};

QTEST_MAIN(tst_ExtMsgBox)
#include "tst_ExtMsgBox.moc"
