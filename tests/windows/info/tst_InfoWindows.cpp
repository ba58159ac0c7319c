// The about, bug report, support, contact and disclaimer windows: their texts and titles, the support mail
// and its failure message, the legal line, and what each button does.
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

#include "BugReportWindow.h"
#include "EndProgram.h"
#include "FXImage.h"
#include "Globals.h"
#include "LayoutCheck.h"
#include "MorphButton.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "SupportMail.h"
#include "TestProgramFolder.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmAbout.h"
#include "frmBugReport.h"
#include "frmConfirmAutoRoute.h"
#include "frmContact.h"
#include "frmCustomerSupport.h"
#include "frmDisclaimer.h"

namespace {

const QString kLink =
    QStringLiteral("mailto:help@railway.example?Subject=Velquin Intelligence Solvanti - Bug Report");
const QString kNoMail =
    QStringLiteral("Please make sure that you are ON-Line and have Email program installed!!");
const QString kInformation = QStringLiteral("Velquin Intelligence - Information");

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class tst_InfoWindows : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        folder->write(QStringLiteral("site.inf"),
                      "SupportAddress=help@railway.example\r\nLegalLine=2026 The Railway Makers.\r\n"
                      "MakerWebSite=http://makers.example/\r\n");
        clock = std::make_unique<VirtualClock>();
        boxes = std::make_unique<RecordingMessageBox>();
        shell = std::make_unique<RecordingShell>();
        Globals::reset();
        EndProgram::setTerminator([this](int code) { endings << code; });
    }
    void cleanup() {
        frmAbout::instance().unload();
        frmConfirmAutoRoute::instance().unload();
        frmBugReport::instance().unload();
        frmCustomerSupport::instance().unload();
        frmContact::instance().unload();
        frmDisclaimer::instance().unload();
        settle();
        EndProgram::setTerminator({});
        endings.clear();
        shell.reset();
        boxes.reset();
        clock.reset();
        folder.reset();
        Globals::reset();
    }

    // Each window at its own size: its title, nothing cut off, and its close button releasing it.
    void windowsLookFinished_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("closeButton");
        QTest::newRow("about") << "frmAbout"
                               << "Velquin Intelligence Solvanti"
                               << "cmdOK";
        QTest::newRow("bug report") << "frmBugReport"
                                    << "Quorvex Design - Bug Report"
                                    << "";
        QTest::newRow("support") << "frmCustomerSupport"
                                 << "Velquin Intelligence - Customer Support"
                                 << "cmdDone";
        QTest::newRow("contact") << "frmContact"
                                 << "Quorvex Design - Contact Information"
                                 << "cmdDone";
        QTest::newRow("disclaimer") << "frmDisclaimer"
                                    << "Disclaimer"
                                    << "";
    }
    void windowsLookFinished() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, closeButton);
        QWidget* shown = open(window);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowTitle(), title);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        const QStringList faults = layoutFaults(*shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        if (closeButton.isEmpty()) return;
        click(*shown, closeButton);
        settle();
        QVERIFY(!isOpen(window));
        QVERIFY(boxes->shown().isEmpty());
    }

    // The about window centres itself on the launcher, which it loads without showing; once active it
    // shows the legal line after the copyright sign and its picture.
    void aboutCentresOnTheLauncherAndShowsTheLegalLine() {
        frmAbout* about = frmAbout::instance().get();
        QVERIFY(frmConfirmAutoRoute::instance().exists());
        const frmConfirmAutoRoute* launcher = frmConfirmAutoRoute::instance().existing();
        QVERIFY(!launcher->isVisible());
        QCOMPARE(about->pos(), QPoint(launcher->x() + (launcher->width() - about->width()) / 2,
                                      launcher->y() + (launcher->height() - about->height()) / 2));
        auto& picture = windowControl<FXImage>(*about, "fxAbout1");
        auto& legal = windowControl<SSPanel>(*about, "SSPanel2");
        QVERIFY(picture.isHidden());
        about->show();
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QVERIFY(picture.isVisible());
        QCOMPARE(legal.Caption(), QChar(169) + QStringLiteral("2026 The Railway Makers."));
        QCOMPARE(windowControl<SSPanel>(*about, "SSPanel1").Caption(), QStringLiteral("Version 4.0.1"));
        QCOMPARE(windowControl<MorphButton>(*about, "cmdOK").Caption(), QStringLiteral("Done"));
        for (const char* label : {"Label_1", "Label_2", "Label_3", "Label_4", "Label_5"})
            QVERIFY(!windowControl<QLabel>(*about, label).text().isEmpty());
    }

    // Without the launcher's pictures the about window cannot be placed: the launcher's load message
    // shows and the program ends.
    void aboutWithoutTheLauncherPicturesEndsTheProgram() {
        QFile::remove(folder->file(QStringLiteral("Media/Images/FXFIRE1.BMP")));
        frmAbout::instance().get();
        QCOMPARE(boxes->prompts(), QStringList{"ERROR: Cannot locate FXFIRE1.BMP"});
        QCOMPARE(boxes->last().title, QStringLiteral("FXTools Message"));
        QCOMPARE(boxes->last().style, 0);
        QCOMPARE(endings, QList<int>{0});
    }

    // The ends of the program that come from these windows ask the main window's question first (here a
    // stand-in): kept, the program goes on, the disclaimer stays and the about window opens.
    void endsFromTheseWindowsAskFirst_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("mayEnd");
        for (const char* way : {"about without the launcher's pictures", "disclaimer's exit"}) {
            QTest::addRow("%s, ended", way) << QString::fromLatin1(way) << true;
            QTest::addRow("%s, kept", way) << QString::fromLatin1(way) << false;
        }
    }
    void endsFromTheseWindowsAskFirst() {
        QFETCH(QString, way);
        QFETCH(bool, mayEnd);
        int asked = 0;
        const int question = EndProgram::addQuestion([&] {
            ++asked;
            return mayEnd;
        });
        const bool about = way.startsWith(QLatin1String("about"));
        if (about) {
            QFile::remove(folder->file(QStringLiteral("Media/Images/FXFIRE1.BMP")));
            frmAbout::instance().get();
        } else {
            frmDisclaimer* window = frmDisclaimer::instance().get();
            window->show();
            click(*window, "cmdExit");
        }
        EndProgram::removeQuestion(question);
        QCOMPARE(asked, 1);
        QCOMPARE(boxes->shown().size(), 1);
        QCOMPARE(endings, mayEnd ? QList<int>{0} : QList<int>{});
        if (!mayEnd && about) QVERIFY(frmAbout::instance().exists());
        if (!mayEnd && !about) QVERIFY(frmDisclaimer::instance()->isVisible());
    }

    // A trapped error opens the bug report window, which says what went wrong; a second one adds to it.
    void bugReportShowsWhatWentWrong() {
        BugReportWindow report;
        report.show(QStringLiteral("The route file \"/tmp/a.txt\" could not be written: disk full"));
        frmBugReport* window = frmBugReport::instance().existing();
        QVERIFY(window && window->isVisible());
        report.show(QStringLiteral("The settings file could not be read"));
        QCOMPARE(frmBugReport::instance().existing(), window);
        const QString text = windowControl<QPlainTextEdit>(*window, "ProblemText").toPlainText();
        QVERIFY(text.contains(QStringLiteral("/tmp/a.txt\" could not be written: disk full")));
        QVERIFY(text.contains(QStringLiteral("The settings file could not be read")));
        QCOMPARE(windowControl<SSCommand>(*window, "cmdContactSupport").Caption(),
                 QStringLiteral("help@railway.example"));
        QCOMPARE(windowControl<SSCommand>(*window, "cmdExit").Caption(), QStringLiteral("Close"));
        QVERIFY(boxes->shown().isEmpty());
    }

    // Contact Support hands the mail link over; without a mail program it says so, also when the desktop's
    // opener takes the link and gives up later. The bug report window waits for what became of the link
    // and closes after the message, never before it (the message comes over the window); an opener that
    // keeps running counts as taken after a few seconds, but not while the message is still being read. The
    // support window stays.
    void contactSupport_data() {
        QTest::addColumn<QString>("window");
        // opened, refused (nothing takes it), given up (later; "read long": the message is still open when
        // the wait would have run out), running
        QTest::addColumn<QString>("mail");
        QTest::addColumn<bool>("staysOpen");
        for (const char* mail : {"opened", "refused", "given up", "given up, read long", "running"}) {
            QTest::addRow("bug report, %s", mail) << "frmBugReport" << QString::fromLatin1(mail) << false;
            QTest::addRow("support, %s", mail) << "frmCustomerSupport" << QString::fromLatin1(mail) << true;
        }
    }
    void contactSupport() {
        QFETCH(QString, window);
        QFETCH(QString, mail);
        QFETCH(bool, staysOpen);
        shell->setSucceeds(mail != QLatin1String("refused"));
        QWidget* shown = open(window);
        QCOMPARE(windowControl<SSCommand>(*shown, "cmdContactSupport").Caption(),
                 QStringLiteral("help@railway.example"));
        const bool readLong = mail.endsWith(QLatin1String("read long"));
        if (readLong) mail = QStringLiteral("given up");
        QList<bool> openWithTheBox;
        boxes->whileOpen([&](const MessageBoxRequest&) {
            if (readLong) {
                clock->advance(1000);
                settle();
            }
            openWithTheBox << (isOpen(window) && shown->isVisible());
        });
        click(*shown, "cmdContactSupport");
        settle();
        QCOMPARE(shell->opened(), QStringList{kLink});
        if (mail == QLatin1String("refused")) {
            QCOMPARE(boxes->prompts(), QStringList{kNoMail});
        } else {
            // Until the opener has ended, nothing is said and the window waits.
            QVERIFY(boxes->shown().isEmpty());
            QVERIFY(isOpen(window));
            clock->advance(SupportMail::kOutcomeWaitMs - 1);
            settle();
            QVERIFY(isOpen(window));
            if (mail == QLatin1String("opened")) shell->openerOpens();
            if (mail == QLatin1String("given up")) shell->openerFails();
            if (mail == QLatin1String("running")) clock->advance(1);
            settle();
        }
        if (mail == QLatin1String("opened") || mail == QLatin1String("running")) {
            QVERIFY(boxes->shown().isEmpty());
        } else {
            QCOMPARE(boxes->prompts(), QStringList{kNoMail});
            QCOMPARE(openWithTheBox, QList<bool>{true});
            QCOMPARE(boxes->last().title, kInformation);
            QCOMPARE(boxes->last().style & MsgBoxStyle::IconMask, int(MsgBoxStyle::Information));
            QCOMPARE(boxes->last().cursorFile, folder->file(QStringLiteral("AnimatedCursors/GLOBE.ani")));
            QCOMPARE(Globals::MsgResult, QStringLiteral("1"));
        }
        QCOMPARE(isOpen(window), staysOpen);
        if (mail != QLatin1String("running")) return;
        // An opener that fails after the wait is still told, once.
        shell->openerFails();
        settle();
        QCOMPARE(boxes->prompts(), QStringList{kNoMail});
        QCOMPARE(isOpen(window), staysOpen);
    }

    // Closing the bug report without mailing reminds the user to report, then the window goes.
    void bugReportClosedWithoutMailing() {
        frmBugReport* window = frmBugReport::instance().get();
        window->show();
        click(*window, "cmdExit");
        settle();
        QCOMPARE(boxes->prompts(),
                 QStringList{"You did NOT Report about the Problem! \n\rPlease e-mail your bug "
                             "reports to help@railway.example so that we can fix them."});
        QCOMPARE(boxes->last().title, kInformation);
        QCOMPARE(boxes->last().style & MsgBoxStyle::IconMask, int(MsgBoxStyle::Information));
        QCOMPARE(boxes->last().cursorFile, folder->file(QStringLiteral("AnimatedCursors/GLOBE.ani")));
        QCOMPARE(Globals::MsgResult, QStringLiteral("1"));
        QVERIFY(shell->calls().isEmpty());
        QVERIFY(!frmBugReport::instance().exists());
    }

    void contactNamesTheMakersAddresses() {
        frmContact* window = frmContact::instance().get();
        const QString text = windowControl<QLabel>(*window, "ContactText").text();
        QVERIFY(text.contains(QStringLiteral("help@railway.example")));
        QVERIFY(text.contains(QStringLiteral("http://makers.example/")));
        QCOMPARE(windowControl<QLabel>(*window, "HeadingText").text(), QStringLiteral("Quorvex Design"));
    }

    // Refusing the disclaimer says so and ends the program.
    void disclaimerRefused() {
        frmDisclaimer* window = frmDisclaimer::instance().get();
        window->show();
        QCOMPARE(windowControl<SSCommand>(*window, "cmdAccept").Caption(), QStringLiteral("I Accept"));
        click(*window, "cmdExit");
        QCOMPARE(boxes->prompts(),
                 QStringList{"I Do Not Accept the Disclaimer and choose to EXIT the program!\r\n\r\n"});
        QCOMPARE(boxes->last().title, QStringLiteral("Velquin Intelligence Solvanti - Exiting Program"));
        QCOMPARE(boxes->last().style & MsgBoxStyle::IconMask, int(MsgBoxStyle::Information));
        QCOMPARE(boxes->last().cursorFile, folder->file(QStringLiteral("AnimatedCursors/Comm.ani")));
        QCOMPARE(endings, QList<int>{0});
    }

private:
    QWidget* open(const QString& name) {
        QWidget* window = nullptr;
        if (name == QLatin1String("frmAbout")) window = frmAbout::instance().get();
        if (name == QLatin1String("frmBugReport")) window = frmBugReport::instance().get();
        if (name == QLatin1String("frmCustomerSupport")) window = frmCustomerSupport::instance().get();
        if (name == QLatin1String("frmContact")) window = frmContact::instance().get();
        if (name == QLatin1String("frmDisclaimer")) window = frmDisclaimer::instance().get();
        if (!window) qFatal("no window %s", qPrintable(name));
        window->show();
        return window;
    }
    static bool isOpen(const QString& name) {
        if (name == QLatin1String("frmAbout")) return frmAbout::instance().exists();
        if (name == QLatin1String("frmBugReport")) return frmBugReport::instance().exists();
        if (name == QLatin1String("frmCustomerSupport")) return frmCustomerSupport::instance().exists();
        if (name == QLatin1String("frmContact")) return frmContact::instance().exists();
        return frmDisclaimer::instance().exists();
    }
    static void click(QWidget& window, const QString& button) {
        if (auto* morph = window.findChild<MorphButton*>(button)) {
            QTest::mouseClick(morph, Qt::LeftButton);
            return;
        }
        windowControl<SSCommand>(window, qPrintable(button)).click();
    }

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<RecordingMessageBox> boxes;
    std::unique_ptr<RecordingShell> shell;
    QList<int> endings;
};

QTEST_MAIN(tst_InfoWindows)
#include "tst_InfoWindows.moc"
