/*
 * Covers the hand-over to the update program with the start-up picture and a band of text. The
 * constructor starts a timer whose tick starts the update program and then ends this one, or
 * reports the failure and brings the main window back. MainUpdateWindow::closeForUpdate shows this
 * splash and hides the other windows.
 */
#include "frmSplashShutDown.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "EndProgram.h"
#include "GuardedConnect.h"
#include "MainUpdateWindow.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "Shell.h"
#include "Timer.h"
#include "frmMain.h"
#include "frmSplash.h"

frmSplashShutDown::frmSplashShutDown(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplashShutDown"));
    setWindowTitle(QStringLiteral("Solvanti Fernwick"));
    const QImage image = picture();
    // The window takes its size from the picture, and the label below takes its own from rect(),
    // so this comes first.
    setFixedSize(image.size());

    FXImage2 = new QLabel(this);
    FXImage2->setObjectName(QStringLiteral("FXImage2"));
    FXImage2->setAccessibleName(QStringLiteral("FXImage2"));
    FXImage2->setGeometry(rect());
    FXImage2->setPixmap(QPixmap::fromImage(image));

    Timer1 = new Timer(this, kShowMs);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connectGuarded(Timer1, &Timer::Tick, this, &frmSplashShutDown::Timer1_Timer);

    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    Timer1->setEnabled(true);
}

WindowInstance<frmSplashShutDown>& frmSplashShutDown::instance() {
    static WindowInstance<frmSplashShutDown> splash;
    return splash;
}

QString frmSplashShutDown::updateProgram() {
    return ProgramFolder::file(QStringLiteral("Fernwick"));
}

void frmSplashShutDown::Timer1_Timer() {
    // Stopped first, because a further tick would start the update program a second time.
    Timer1->setEnabled(false);
    const QString program = updateProgram();
    if (!Shell::current().startProgram(program)) {
        // Ending now would leave the user with neither program. The main window comes back before the
        // splash goes, so that the program never stands without a window.
        MsgBox(QString::fromLatin1(kCannotStart) + QStringLiteral("\r\n") + program,
               MsgBoxStyle::Exclamation);
        frmMain::instance()->show();
        // closeForUpdate only hid the update window, so it is unloaded here and does not linger
        // unseen.
        MainUpdateWindow::instance().unload();
        instance().unload();
        return;
    }
    instance().unload();
    endProgram();
}

QImage frmSplashShutDown::picture() {
    QImage image = frmSplash::splashPicture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // In the 300-pixel picture the band covers y = 236 to 275 and leaves 24 pixels below it.
    const QRect band(0, image.height() - 64, image.width(), 40);
    painter.fillRect(band, QColor(0, 0, 0, 140));
    QFont font(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(250, 250, 250));
    painter.drawText(band, Qt::AlignCenter, QStringLiteral("Starting Solvanti Fernwick..."));
    return image;
}
