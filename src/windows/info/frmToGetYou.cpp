/*
 * Runs the quick start window, which opens the help page and lets the user choose whether it
 * appears at startup. The constructor builds the controls, reads the stored choice into the box,
 * starts the headline's timer and registers a hook for the program's end. Closing the window and
 * ending the program both lead to saveOnce(), so the choice is written at most once per window. As
 * there is no system frame, paintEvent() draws the edge, and mousePressEvent() and eventFilter()
 * let the user drag the window by its face, headline or labels.
 */
#include "frmToGetYou.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "ControlNames.h"
#include "EndProgram.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "HelpPage.h"
#include "InfoPictures.h"
#include "MessageBox.h"
#include "PanelLook.h"
#include "ProgramFolder.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScheduleText.h"
#include "SharedProcedures.h"
#include "StartInformation.h"
#include "Timer.h"
#include "WindowDrag.h"

using namespace ControlNames;

namespace {

// Blue is in the high byte and red in the low one: 0x6B2A00 is red 0, green 42, blue 107, the same
// colour as rgb(0, 42, 107) in the labels' style sheet.
constexpr std::uint32_t kFace = 0xF2E6D8;      // a light steel blue
constexpr std::uint32_t kHeadline = 0x6B2A00;  // deep blue

// The help panel's picture: the help book over the three steps the page walks through.
QImage quickStartPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(252, 250, 244));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int side = 76;
    p.drawImage((size.width() - side) / 2, 6, InfoPictures::emblem(InfoPictures::Emblem::Book, side));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    const char* steps[] = {"1  Connect", "2  Set up the port", "3  Compose and run"};
    // The text starts 8 pixels below the emblem, which ends at side + 6. With a side of 76 the
    // rows begin at 90, 112 and 134, and the last ends at 152, within the 162 pixels the
    // constructor asks for.
    int y = side + 14;
    for (const char* step : steps) {
        p.setPen(QColor(20, 50, 120));
        p.drawText(QRect(10, y, size.width() - 12, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QLatin1String(step));
        y += 22;
    }
    return picture;
}

}  // namespace

frmToGetYou::frmToGetYou(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmToGetYou"));
    setWindowTitle(QStringLiteral("Solvanti - Quick Start"));
    setFixedSize(kWidth, kHeight);

    MainPanel =
        named(new SSPanel(QStringLiteral("Solvanti - Quick Start"), this), QStringLiteral("MainPanel"));
    MainPanel->setGeometry(4, 4, kWidth - 8, 52);
    MainPanel->setFont(typeface(17, true));
    MainPanel->setForeColor(kHeadline);
    MainPanel->setBackColor(0xF8EEE4);
    // The opening look; the timer puts the plain one back.
    MainPanel->setTextStyle(TextStyles::Highlighted);

    HelpPanel = nameless(new SSPanel(this), QStringLiteral("HelpPanel"));
    HelpPanel->setGeometry(18, 68, 156, 170);
    HelpPanel->setBevelOuter(Bevel::Raised);
    HelpPanel->setBorderWidth(2);
    // The picture is 8 pixels smaller than the panel each way, which leaves room for the raised
    // edge and border.
    HelpPanel->setPicture(quickStartPicture(QSize(148, 162)));
    HelpPanel->setCursor(Qt::PointingHandCursor);
    HelpPanel->setToolTip(QStringLiteral("To Get You Started - Click Here"));
    // The panel acts as a button: the filter sees its mouse events first and opens the page.
    HelpPanel->installEventFilter(this);

    Label1 =
        named(new QLabel(QStringLiteral("Quick Start Manual - IN 3 STEPS!"), this), QStringLiteral("Label1"));
    Label1->setFont(typeface(9.5, true));
    Label1->setGeometry(190, 70, kWidth - 208, 26);
    Label2 = named(new QLabel(QStringLiteral("To Get You Started..."), this), QStringLiteral("Label2"));
    QFont italic = typeface(10);
    italic.setItalic(true);
    Label2->setFont(italic);
    Label2->setGeometry(190, 98, kWidth - 208, 22);
    // The labels cover part of the window's face, so their presses go through the filter to make
    // them drag the window too.
    for (QLabel* label : {Label1, Label2}) {
        label->setStyleSheet(QStringLiteral("color: rgb(0, 42, 107); background: transparent;"));
        label->installEventFilter(this);
    }
    MainPanel->installEventFilter(this);

    cmdStart = named(new SSCommand(QStringLiteral("To Get You Started - Click Here"), this),
                     QStringLiteral("cmdStart"));
    cmdStart->setFont(typeface(10, true));
    cmdStart->setForeColor(kHeadline);
    cmdStart->setGeometry(190, 134, kWidth - 208, 44);
    ShowCheck =
        named(new SSCheck(QStringLiteral("Show this window at startup"), this), QStringLiteral("ShowCheck"));
    ShowCheck->setFont(typeface(9.5));
    ShowCheck->setBackColor(kFace);
    ShowCheck->setGeometry(190, 192, kWidth - 208, 26);
    // The box is checked until the start information says otherwise: the window opens because it asked to.
    ShowCheck->setValue(1);
    cmdExit = named(new SSCommand(QStringLiteral("Exit"), this), QStringLiteral("cmdExit"));
    cmdExit->setFont(typeface(10, true));
    cmdExit->setGeometry(kWidth - 18 - 100, kHeight - 18 - 36, 100, 36);

    Timer1 = named(new Timer(this, 5000), QStringLiteral("Timer1"));

    connectGuarded(cmdStart, &SSCommand::Click, this, &frmToGetYou::openQuickStartPage);
    connectGuarded(cmdExit, &SSCommand::Click, this, [] { instance().unload(); });
    connectGuarded(Timer1, &Timer::Tick, this, &frmToGetYou::Timer1_Timer);

    // Subtracting the window's own centre turns the screen's centre into a top left corner. The
    // available area leaves out space the desktop reserves, such as a task bar.
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());

    // Load.
    LoadStartInfo();
    // Started only here, at the end of the setup; Timer1_Timer() switches it off again at its
    // first tick.
    Timer1->setEnabled(true);
    // The program ends at once, without closing its windows: the box's state must still reach the file.
    endHook_ = EndProgram::addHook([this] { saveOnce(); });
}

// The hook holds a pointer to this window, so it must go before the window does; otherwise the
// program's end would call into a destroyed object.
frmToGetYou::~frmToGetYou() {
    EndProgram::removeHook(endHook_);
}

// The holder is created on the first call; the Exit button unloads the window through it.
WindowInstance<frmToGetYou>& frmToGetYou::instance() {
    static WindowInstance<frmToGetYou> window;
    return window;
}

void frmToGetYou::LoadStartInfo() {
    // A missing file or a line that is no Boolean leaves the box as it is.
    if (StartInformation::read(Globals::ShowStartInfo) != StartInformation::ReadResult::Read) return;
    // Reached only after a successful read; otherwise the box keeps the tick the constructor gave
    // it.
    ShowCheck->setValue(Globals::ShowStartInfo ? 1 : 0);
}

// Writes the box's state and tells the user if that fails. There is no second attempt, because
// saveOnce() has set its flag by then.
void frmToGetYou::SaveStartInfo() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString problem;
    const bool written = StartInformation::write(ShowCheck->Value(), &problem);
    // Override cursors form a stack, so each one set needs one restore. It comes before the
    // message, which would otherwise appear under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!written)
        MsgBox(QStringLiteral("Your choice for this window could not be stored in \"%1\": %2")
                   .arg(StartInformation::path(), problem),
               MsgBoxStyle::Exclamation, QStringLiteral("Velquin Solvanti - Quick Start"));
}

bool frmToGetYou::FileExists(const QString& path) {
    // An empty path or one ending in a separator names no file, so it is turned down before the
    // disk is asked.
    if (path.isEmpty() || path.endsWith(u'\\') || path.endsWith(u'/')) return false;
    return Globals::FileIsPresent(path);
}

// Gives the date and time of the last change, or an empty string if there is no such file. The
// time is on a twelve-hour clock: 15:04:05 becomes "3:04:05 PM".
QString frmToGetYou::GetFileDate(const QString& path) {
    const QFileInfo file(ProgramFolder::resolveCase(path));
    if (!file.exists()) return QString();
    const QDateTime changed = file.lastModified();
    return ScheduleText::ShortDate(changed.date()) + u' ' +
           changed.time().toString(QStringLiteral("h:mm:ss AP"));
}

// Shared by the start button and the help panel, so both open the same page.
void frmToGetYou::openQuickStartPage() {
    HelpPage::open(ProgramFolder::file(QStringLiteral("\\Docs\\ToGetYouStarted.HTM")));
}

// Ends the opening look of the headline. Switching the timer off makes this happen once instead of
// at every interval.
void frmToGetYou::Timer1_Timer() {
    MainPanel->setTextStyle(TextStyles::Plain);
    Timer1->setEnabled(false);
}

void frmToGetYou::paintEvent(QPaintEvent*) {
    // The window has no frame of its own: its face carries a raised edge.
    QImage face(size(), QImage::Format_RGB32);
    {
        // The inner block ends this painter before the finished image is drawn on the window.
        RasterPainter painter(face);
        PanelLook::drawBevel(painter, PixelRect{0, 0, width(), height()}, Bevel::Raised, 2, kFace);
        // The fill stays two pixels inside the window on each side, the width of the bevel, so it
        // does not paint over the edge.
        painter.FillRect(PixelRect{2, 2, width() - 2, height() - 2}, kFace);
    }
    QPainter(this).drawImage(0, 0, face);
}

void frmToGetYou::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opened while the main window loads, it is shown before the main window is: once the program is back
    // in its event loop it comes in front of it (where no window manager keeps it on top).
    QTimer::singleShot(0, this, &QWidget::raise);
}

// Handles presses on the bare face; those on the headline and the labels arrive through
// eventFilter().
void frmToGetYou::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Globals::DragWindow(this);
}

bool frmToGetYou::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, since only a mouse event may be read as a QMouseEvent.
    // Anything but a left press or release takes the normal way.
    const bool left =
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!left) return QWidget::eventFilter(watched, event);
    // The page opens on release, while the press is swallowed too, so that a click on the panel
    // never starts a drag.
    if (watched == HelpPanel) {
        if (event->type() == QEvent::MouseButtonRelease) RunGuarded([this] { openQuickStartPage(); });
        return true;
    }
    // For the headline and the two labels a press starts the drag and stops here; the release is
    // passed on.
    if (event->type() == QEvent::MouseButtonPress) {
        Globals::DragWindow(this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmToGetYou::saveOnce() {
    if (saved_) return;
    // Set before saving, because SaveStartInfo() may show a message, and a close or program end
    // arriving meanwhile must not save again.
    saved_ = true;
    SaveStartInfo();
}

void frmToGetYou::closeEvent(QCloseEvent* event) {
    // Whichever way the window closes, the box's state is what the next start reads.
    saveOnce();
    // The opening look no longer matters once the window closes, so a pending tick is dropped.
    Timer1->setEnabled(false);
    event->accept();
}
