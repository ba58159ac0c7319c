/*
 * Opens a help page through HelpPage and checks what the user is told when that fails, at once or
 * later. The table-driven function uses a recording shell whose answers each row sets. The other
 * two use the desktop's shell, one with a script as its opener and one as it stands. In all of
 * them RecordingMessageBox catches the message that would otherwise be shown.
 */
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "HelpPage.h"
#include "MessageBox.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "Shell.h"

class tst_HelpPage : public QObject {
    Q_OBJECT
private slots:
    void aPageThatCannotBeOpenedSaysWhereItIs_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("shellOpens");
        QTest::addColumn<bool>("openerFails");
        QTest::addColumn<QString>("reason");
        QTest::newRow("opened") << true << true << false << QString();
        QTest::newRow("no program opens it")
            << true << false << false << "No program of this computer opens web pages";
        // open() answers true here, as the shell took the page; the failure comes only afterwards
        // through openerFails().
        QTest::newRow("the opener gives up later")
            << true << true << true << "No program of this computer opens web pages";
        // The shell refuses as in the second row; the reason differs because the file is not
        // there.
        QTest::newRow("missing") << false << false << false << "The file is missing";
    }
    void aPageThatCannotBeOpenedSaysWhereItIs() {
        QFETCH(bool, fileThere);
        QFETCH(bool, shellOpens);
        QFETCH(bool, openerFails);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Docs")));
        const QString page = folder.filePath(QStringLiteral("Docs/CONTENTS.HTM"));
        if (fileThere) {
            QFile file(page);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        RecordingShell shell;
        shell.setSucceeds(shellOpens);
        RecordingMessageBox boxes;

        // The program folder names its pages with backslashes.
        QCOMPARE(HelpPage::open(folder.path() + QStringLiteral("\\Docs\\CONTENTS.HTM")), shellOpens);
        // The shell is asked once in every row, also for the missing page.
        QCOMPARE(shell.opened().size(), 1);
        if (openerFails) {
            // Nothing may be shown before the opener has given up.
            QVERIFY(boxes.shown().isEmpty());
            shell.openerFails();
        }
        if (reason.isEmpty()) {
            QVERIFY(boxes.shown().isEmpty());
            return;
        }
        QCOMPARE(boxes.shown().size(), 1);
        const MessageBoxRequest& box = boxes.last();
        QVERIFY2(box.prompt.contains(QStringLiteral("could not be opened")), qPrintable(box.prompt));
        // The prompt names the page with forward slashes, although open() was given backslashes.
        QVERIFY2(box.prompt.contains(page), qPrintable(box.prompt));
        QVERIFY2(box.prompt.contains(reason), qPrintable(box.prompt));
        // The style also holds other bits, so only the icon's part is compared.
        QCOMPARE(box.style & MsgBoxStyle::IconMask, int(MsgBoxStyle::Exclamation));
        QCOMPARE(box.title, QStringLiteral("Velquin Solvanti - Help"));
    }

    // The desktop's opener gives up on a page that is there: the user hears of it when it does.
    void aFailingOpenerIsTold() {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Docs")));
        const QString page = folder.filePath(QStringLiteral("Docs/CONTENTS.HTM"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFile opener(folder.filePath(QStringLiteral("opener")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The script starts properly and then exits with 3, so the failure is known only after
        // open() has answered true.
        opener.write("#!/bin/sh\necho 'no method available' >&2\nexit 3\n");
        opener.close();
        // Without the execute permission the script could not be started at all, which would be
        // another failure than the one wanted.
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
        DesktopShell desktop(opener.fileName());
        Shell::setCurrent(&desktop);
        // Declared after desktop and so run before it is destroyed, also when a check leaves the
        // function early; the shell never points to a dead object.
        const auto putBack = qScopeGuard([] { Shell::setCurrent(nullptr); });
        RecordingMessageBox boxes;
        QVERIFY(HelpPage::open(page));
        // The opener ends in a process of its own; this keeps events running until the box appears
        // or the time is up.
        QTRY_COMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.last().prompt.contains(page));
        QVERIFY(boxes.last().prompt.contains(QStringLiteral("No program of this computer opens web pages")));
    }

    // The desktop's own shell refuses a page that is not there, and the user hears of it.
    void theDesktopShellReportsAMissingPage() {
        QTemporaryDir folder;
        RecordingMessageBox boxes;
        // Not even the Docs folder exists here.
        QVERIFY(!HelpPage::open(folder.filePath(QStringLiteral("Docs/CONTENTS.HTM"))));
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.last().prompt.contains(folder.filePath(QStringLiteral("Docs/CONTENTS.HTM"))));
    }
};

QTEST_MAIN(tst_HelpPage)
#include "tst_HelpPage.moc"
