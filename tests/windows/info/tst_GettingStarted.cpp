// The getting-started window: its check box from the start information file, the file it leaves when it
// closes, the quick-start page, its opening look and its drag.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <memory>

#include "EndProgram.h"
#include "Globals.h"
#include "LayoutCheck.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "TestProgramFolder.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmToGetYou.h"

namespace {
// The bare name is resolved against the test's own program folder by folder->file, write and read,
// so nothing here touches a real start information file.
const QString kStartInfo = QStringLiteral("StartInfoReq.txt");
}

// Runs the one window that frmToGetYou::instance() hands out against a private program folder, a
// virtual clock, and a message box and shell that only record. The window takes its check box from
// the file while it is being made, so a test writes the file and sets Globals::ShowStartInfo
// before its first instance().get(). Results are then read back from the controls, the file and
// the recorders.
class tst_GettingStarted : public QObject {
    Q_OBJECT
private slots:
    // Removing the file gives each test the same start with no file, where the box comes up
    // checked; a test that needs content writes it itself.
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        QFile::remove(folder->file(kStartInfo));
        clock = std::make_unique<VirtualClock>();
        boxes = std::make_unique<RecordingMessageBox>();
        shell = std::make_unique<RecordingShell>();
        Globals::reset();
    }
    // The window goes first, while the folder, clock, boxes and shell it may still use are in
    // place; these are then released in the reverse order of init.
    void cleanup() {
        frmToGetYou::instance().unload();
        // Deferred deletions normally wait for the event loop. Sending them now finishes the
        // window before the recorders below are taken away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell.reset();
        boxes.reset();
        clock.reset();
        folder.reset();
        Globals::reset();
    }

    // The box follows the file; a file that cannot be read leaves it checked, as it was designed.
    void checkBoxFromTheFile_data() {
        QTest::addColumn<QByteArray>("file");  // "-" for none
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<int>("check");
        QTest::addColumn<bool>("shownAfter");
        QTest::newRow("True") << QByteArray("True\r\n") << false << 1 << true;
        QTest::newRow("False") << QByteArray("False\r\n") << true << 0 << false;
        // The last line that is not blank decides: True is read, the empty line is skipped, False
        // follows, so both the box and the variable end as False.
        QTest::newRow("True, an empty line, False")
            << QByteArray("True\r\n\r\nFalse\r\n") << true << 0 << false;
        // Blank lines assign nothing, so the box takes the earlier false and is cleared, unlike
        // the row without a file, where it stays checked.
        QTest::newRow("only blank lines keep the variable")
            << QByteArray("\r\n  \r\n") << false << 0 << false;
        QTest::newRow("no file") << QByteArray("-") << false << 1 << false;
        // The first line has already set the variable to false when "perhaps" fails, so true
        // becomes false while the box keeps its designed 1.
        QTest::newRow("a bad line") << QByteArray("False\r\nperhaps\r\n") << true << 1 << false;
    }
    void checkBoxFromTheFile() {
        QFETCH(QByteArray, file);
        QFETCH(bool, shownBefore);
        QFETCH(int, check);
        QFETCH(bool, shownAfter);
        // Only "-" leaves the file absent; an empty array would still write an empty file, which
        // is a different case.
        if (file != "-") folder->write(kStartInfo, file);
        Globals::ShowStartInfo = shownBefore;
        frmToGetYou* window = frmToGetYou::instance().get();
        QCOMPARE(windowControl<SSCheck>(*window, "ShowCheck").Value(), check);
        QCOMPARE(Globals::ShowStartInfo, shownAfter);
        QVERIFY(boxes->shown().isEmpty());
    }

    // Closing writes the box's state as one line, by Exit or by the close box; the program's end while the
    // window is open writes it too.
    void closingWritesTheStartInformation_data() {
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("cleared, Exit") << false << "Exit" << QByteArray("False\r\n");
        QTest::newRow("checked, Exit") << true << "Exit" << QByteArray("True\r\n");
        QTest::newRow("cleared, closed") << false << "close box" << QByteArray("False\r\n");
        QTest::newRow("cleared, program ends") << false << "program ends" << QByteArray("False\r\n");
    }
    void closingWritesTheStartInformation() {
        QFETCH(bool, check);
        QFETCH(QString, how);
        QFETCH(QByteArray, written);
        // Two lines to begin with make the exact comparison below meaningful: a result of one True
        // line shows that the file was replaced, neither appended to nor left as it was.
        folder->write(kStartInfo, "True\r\nTrue\r\n");
        frmToGetYou* window = frmToGetYou::instance().get();
        window->show();
        auto& box = windowControl<SSCheck>(*window, "ShowCheck");
        QCOMPARE(box.Value(), 1);
        // A click toggles the box, so it is right only from the checked state confirmed just
        // above.
        if (!check) box.click();
        if (how == QLatin1String("Exit")) {
            windowControl<SSCommand>(*window, "cmdExit").click();
        } else if (how == QLatin1String("close box")) {
            window->close();
        } else {
            QList<int> endings;
            // The terminator takes the place of the real end, so the test process lives on and the
            // exit code can be compared.
            EndProgram::setTerminator([&endings](int code) { endings << code; });
            endProgram();
            // Taken out before the first comparison, because a failing QCOMPARE returns at once
            // and would leave a terminator holding a reference to the dead local list.
            EndProgram::setTerminator({});
            QCOMPARE(endings, QList<int>{0});
            QCOMPARE(folder->read(kStartInfo), written);
            // Closed after all, it writes nothing more.
            folder->write(kStartInfo, "True\r\n");
            // The box is still cleared here, so a second write would turn the True just put in the
            // file into False.
            window->close();
            QCOMPARE(folder->read(kStartInfo), QByteArray("True\r\n"));
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmToGetYou::instance().exists());
        QCOMPARE(folder->read(kStartInfo), written);
        QVERIFY(boxes->shown().isEmpty());
    }

    // A file that cannot be written is not a silent loss: the user is told where and why.
    void aFileThatCannotBeWrittenIsReported() {
        // A directory now holds the file's name, so opening it for writing fails; the "inside"
        // folder also keeps it from being removed as an empty directory.
        QVERIFY(QDir(folder->path()).mkpath(kStartInfo + QStringLiteral("/inside")));
        frmToGetYou* window = frmToGetYou::instance().get();
        window->close();
        // Exactly one message: the directory cannot be read as a file either, but that failure at
        // loading stays silent.
        QCOMPARE(boxes->shown().size(), 1);
        QVERIFY(boxes->last().prompt.contains(QStringLiteral("StartInfoReq.txt")));
        // The style combines several flags, so the mask leaves only the icon bits for the
        // comparison.
        QCOMPARE(boxes->last().style & MsgBoxStyle::IconMask, int(MsgBoxStyle::Exclamation));
    }

    // The button and the picture must lead to the same page, hence two equal entries in the
    // shell's record, and the page must really exist in the program folder.
    void quickStartPageFromButtonAndPicture() {
        frmToGetYou* window = frmToGetYou::instance().get();
        window->show();
        windowControl<SSCommand>(*window, "cmdStart").click();
        QTest::mouseClick(&windowControl<SSPanel>(*window, "HelpPanel"), Qt::LeftButton);
        const QString page = QDir::cleanPath(folder->file(QStringLiteral("Docs/ToGetYouStarted.HTM")));
        QCOMPARE(shell->opened(), (QStringList{page, page}));
        QVERIFY(QFileInfo(page).isFile());
        QVERIFY(boxes->shown().isEmpty());
    }

    // Frameless and on top; the headline's opening look lasts five seconds.
    void lookAndHeadline() {
        frmToGetYou* window = frmToGetYou::instance().get();
        window->show();
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        auto& headline = windowControl<SSPanel>(*window, "MainPanel");
        QCOMPARE(headline.Caption(), QStringLiteral("Solvanti - Quick Start"));
        QCOMPARE(windowControl<QLabel>(*window, "Label1").text(),
                 QStringLiteral("Quick Start Manual - IN 3 STEPS!"));
        QCOMPARE(windowControl<QLabel>(*window, "Label2").text(), QStringLiteral("To Get You Started..."));
        QCOMPARE(windowControl<SSCheck>(*window, "ShowCheck").Caption(),
                 QStringLiteral("Show this window at startup"));
        // Style 3 must hold at 4999 ms and give way to 0 at 5000 ms; the virtual clock steps to
        // both sides of that limit without waiting.
        QCOMPARE(headline.TextStyle(), 3);
        clock->advance(4999);
        QCOMPARE(headline.TextStyle(), 3);
        clock->advance(1);
        QCOMPARE(headline.TextStyle(), 0);
        const QStringList faults = layoutFaults(*window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Pressing the headline or a label drags the window, which follows the mouse until it is released.
    void draggedByItsHeadlineAndLabels() {
        frmToGetYou* window = frmToGetYou::instance().get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The parts are tried one after another on the same window, so each drag starts where the
        // previous one left it and start is read afresh.
        for (const char* part : {"MainPanel", "Label1", "Label2"}) {
            QWidget& grabbed = windowControl<QWidget>(*window, part);
            const QPoint start = window->pos();
            const QPoint grab = grabbed.mapToGlobal(QPoint(5, 5));
            QCursor::setPos(grab);
            // One global point is mapped into the receiver's own coordinates at the moment of
            // sending, which matters because the window moves during the drag.
            auto send = [&](QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
                QMouseEvent event(type, to->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                                  Qt::NoModifier);
                QApplication::sendEvent(to, &event);
            };
            // The press goes to the grabbed part, but the move and the release go to the window,
            // which must have taken over the mouse by then.
            send(&grabbed, QEvent::MouseButtonPress, grab, Qt::LeftButton);
            send(window, QEvent::MouseMove, grab + QPoint(30, 12), Qt::LeftButton);
            QVERIFY2(window->pos() == start + QPoint(30, 12), part);
            // Ends this drag before the next part is pressed; no button is held any more, so the
            // button state is empty.
            send(window, QEvent::MouseButtonRelease, grab + QPoint(30, 12), Qt::NoButton);
        }
    }

    void fileTests() {
        folder->write(QStringLiteral("Dated.txt"), "x");
        const QString dated = folder->file(QStringLiteral("Dated.txt"));
        QVERIFY(frmToGetYou::FileExists(dated));
        QVERIFY(!frmToGetYou::FileExists(QString()));
        // A trailing backslash makes the name of an existing file count as missing, just as an
        // empty name, a folder and an absent file do.
        QVERIFY(!frmToGetYou::FileExists(dated + QStringLiteral("\\")));
        QVERIFY(!frmToGetYou::FileExists(folder->file(QStringLiteral("Docs"))));
        QVERIFY(!frmToGetYou::FileExists(folder->file(QStringLiteral("Missing.txt"))));
        QFile file(dated);
        // Qt sets a file's time only while the file is open; ReadWrite opens it without emptying
        // it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 7), QTime(20, 5, 9)),
                                 QFileDevice::FileModificationTime));
        file.close();
        // Month, day and hour carry no leading zero while minutes and seconds do: 7 December 2026,
        // 20:05:09 becomes 12/7/2026 8:05:09 PM. A missing file gives an empty string.
        QCOMPARE(frmToGetYou::GetFileDate(dated), QStringLiteral("12/7/2026 8:05:09 PM"));
        QCOMPARE(frmToGetYou::GetFileDate(folder->file(QStringLiteral("Missing.txt"))), QString());
    }

private:
    // These four hold objects only between init and cleanup, so each test gets new ones.
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<RecordingMessageBox> boxes;
    std::unique_ptr<RecordingShell> shell;
};

QTEST_MAIN(tst_GettingStarted)
#include "tst_GettingStarted.moc"
