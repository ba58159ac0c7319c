#include "frmBugReport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "ControlNames.h"
#include "FXImage.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "InfoCard.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "SSCommand.h"
#include "SupportMail.h"
#include "mExtendedMsgBox.h"

using namespace ControlNames;

frmBugReport::frmBugReport(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBugReport"));
    setWindowTitle(QStringLiteral("Quorvex Design - Bug Report"));
    setFixedSize(kWidth, kHeight);
    InfoCard::dressWindow(this);

    FXImage2 = InfoCard::picture(this, InfoPictures::Emblem::Bug, QRect(12, 12, kWidth - 24, 256));
    HeadingText = InfoCard::text(FXImage2, QStringLiteral("HeadingText"),
                                 QStringLiteral("Solvanti ran into a problem"), 14, 26, 13, true);
    RequestText = InfoCard::text(
        FXImage2, QStringLiteral("RequestText"),
        QStringLiteral("Please help us fix it by sending us a short bug report: click the address below and "
                       "your mail program opens a message to our support team."),
        44, 72, 9.5);
    // What went wrong names files, whose paths may be longer than a line: they wrap anywhere, and a long
    // list scrolls.
    ProblemText = named(new QPlainTextEdit(FXImage2), QStringLiteral("ProblemText"));
    ProblemText->setReadOnly(true);
    ProblemText->setFrameShape(QFrame::NoFrame);
    ProblemText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ProblemText->setFont(typeface(9));
    ProblemText->setStyleSheet(
        QStringLiteral("QPlainTextEdit { color: rgb(255, 210, 200); background: rgba(0, 0, "
                       "0, 60); }"));
    ProblemText->setGeometry(RequestText->x(), 120, RequestText->width(), 122);

    cmdContactSupport =
        named(new SSCommand(SupportMail::address(), this), QStringLiteral("cmdContactSupport"));
    cmdContactSupport->setFont(typeface(10, true));
    cmdContactSupport->setForeColor(0x8B0000);
    cmdContactSupport->setToolTip(QStringLiteral("Send a bug report by e-mail"));
    cmdContactSupport->setGeometry(12, kHeight - 60, kWidth - 24 - 120 - 12, 44);
    cmdExit = named(new SSCommand(QStringLiteral("Close"), this), QStringLiteral("cmdExit"));
    cmdExit->setFont(typeface(10, true));
    cmdExit->setGeometry(kWidth - 12 - 120, kHeight - 60, 120, 44);

    connectGuarded(cmdContactSupport, &SSCommand::Click, this, &frmBugReport::cmdContactSupport_Click);
    connectGuarded(cmdExit, &SSCommand::Click, this, &frmBugReport::cmdExit_Click);
}

frmBugReport::~frmBugReport() = default;

WindowInstance<frmBugReport>& frmBugReport::instance() {
    static WindowInstance<frmBugReport> window;
    return window;
}

void frmBugReport::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A settings file that cannot be read is reported while the main window loads, before it is shown:
    // once the program is back in its event loop the report comes in front of it.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

void frmBugReport::addProblem(const QString& problem) {
    problems_ << problem;
    ProblemText->setPlainText(QStringLiteral("What went wrong:\n") + problems_.join(QLatin1Char('\n')));
}

void frmBugReport::cmdContactSupport_Click() {
    // The window goes once it is known what became of the mail, so that a message about it comes first and
    // over the window. Meanwhile a second click would only open a second mail.
    cmdContactSupport->setEnabled(false);
    const QPointer<frmBugReport> self(this);
    SupportMail::ContactSupport([self] {
        if (self) instance().unload();
    });
}

void frmBugReport::cmdExit_Click() {
    Globals::MsgResult = QString::number(ExtMsgBox(
        QStringLiteral("You did NOT Report about the Problem! \n\rPlease e-mail your bug reports to ") +
            SupportMail::address() + QStringLiteral(" so that we can fix them."),
        MsgBoxStyle::Information, QLatin1String(SupportMail::kInformationTitle), 0,
        ProgramFolder::file(QStringLiteral("\\AnimatedCursors\\GLOBE.ani"))));
    instance().unload();
}
