/*
 * Draws the start-up picture in code, shows it centred on the screen in a frameless window and,
 * when a timer ticks, swaps that window for the main one. The constructor also starts the timer,
 * so creating the window is enough to bring up the main window later. The picture comes from a
 * static function that needs no window, and the shutdown splash draws its own text over the same
 * image.
 */
#include "frmSplash.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "GuardedConnect.h"
#include "Start.h"
#include "Timer.h"

namespace {
constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 300;
}  // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Solvanti"));
    setFixedSize(kPictureWidth, kPictureHeight);

    FXImage2 = new QLabel(this);
    FXImage2->setObjectName(QStringLiteral("FXImage2"));
    FXImage2->setAccessibleName(QStringLiteral("FXImage2"));
    FXImage2->setGeometry(0, 0, kPictureWidth, kPictureHeight);
    FXImage2->setPixmap(QPixmap::fromImage(splashPicture()));

    UnloadTimer = new Timer(this, 5000);
    UnloadTimer->setObjectName(QStringLiteral("UnloadTimer"));
    connectGuarded(UnloadTimer, &Timer::Tick, this, &frmSplash::UnloadTimer_Timer);

    // The fixed size must be set by now, because rect() is what gets centred. On a free area of
    // 1920 x 1080 at the origin, (959, 539) less (239, 149) puts the corner at (720, 390). Without
    // a screen the window is not moved.
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());

    // Loading the window starts the count towards the main window.
    UnloadTimer->setEnabled(true);
}

WindowInstance<frmSplash>& frmSplash::instance() {
    static WindowInstance<frmSplash> splash;
    return splash;
}

void frmSplash::UnloadTimer_Timer() {
    // The window object lives on until control is back in the event loop; its timer must not tick again.
    UnloadTimer->setEnabled(false);
    // From here on no member of this window is used, since it has been told to go.
    instance().unload();
    Start::ShowMainWindow();
}

QImage frmSplash::splashPicture() {
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0.0, QColor(12, 28, 64));
    sky.setColorAt(0.55, QColor(24, 86, 120));
    sky.setColorAt(1.0, QColor(36, 52, 40));
    // A new QImage holds uninitialised pixels, so the gradient must cover the whole picture before
    // the rest is drawn.
    painter.fillRect(picture.rect(), sky);

    // A track running towards the horizon: sleepers first, then the two rails over them.
    const QPointF vanishing(kPictureWidth * 0.5, kPictureHeight * 0.52);
    const double groundTop = vanishing.y();
    const double bottom = kPictureHeight;
    // Gives the x of a point at height y, side times the half-width away from the middle. The
    // half-width grows from 10 at the horizon to 160 at the bottom, so the rails run from 230 and
    // 250 to 80 and 400.
    auto railX = [&](double y, double side) {
        const double t = (y - groundTop) / (bottom - groundTop);
        return vanishing.x() + side * (10 + t * 150);
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(92, 64, 40));
    // The growing step imitates perspective: t runs 0.04, 0.074, 0.12 and so on to 0.737, which
    // makes eight sleepers.
    for (double t = 0.04; t < 1.0; t = t * 1.35 + 0.02) {
        const double y = groundTop + t * (bottom - groundTop);
        const double h = 2 + t * 9;
        const double left = railX(y, -1.25), right = railX(y, 1.25);
        painter.drawRect(QRectF(left, y, right - left, h));
    }
    QPen rail(QColor(200, 204, 210), 3);
    painter.setPen(rail);
    painter.drawLine(QPointF(railX(groundTop, -1), groundTop), QPointF(railX(bottom, -1), bottom));
    painter.drawLine(QPointF(railX(groundTop, 1), groundTop), QPointF(railX(bottom, 1), bottom));

    // A signal beside the track, showing green.
    painter.setPen(QPen(QColor(30, 30, 30), 4));
    painter.drawLine(QPointF(kPictureWidth * 0.78, kPictureHeight * 0.78),
                     QPointF(kPictureWidth * 0.78, 120));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRoundedRect(QRectF(kPictureWidth * 0.78 - 10, 96, 20, 40), 5, 5);
    painter.setBrush(QColor(60, 230, 90));
    painter.drawEllipse(QPointF(kPictureWidth * 0.78, 106), 6, 6);
    painter.setBrush(QColor(90, 30, 30));
    painter.drawEllipse(QPointF(kPictureWidth * 0.78, 125), 6, 6);

    QFont title(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    painter.setFont(title);
    // The half-transparent shadow, 3 pixels right and down, must be drawn before the white title
    // that covers it.
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawText(QRect(3, 33, kPictureWidth, 70), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Solvanti"));
    painter.setPen(QColor(250, 250, 250));
    painter.drawText(QRect(0, 30, kPictureWidth, 70), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Solvanti"));
    QFont maker(QStringLiteral("DejaVu Sans"), 13);
    painter.setFont(maker);
    painter.setPen(QColor(200, 225, 240));
    painter.drawText(QRect(0, 96, kPictureWidth, 24), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Velquin Intelligence"));

    painter.setPen(QPen(QColor(250, 250, 250, 160), 1));
    painter.setBrush(Qt::NoBrush);
    // Less one pixel, the right and bottom lines run at x = 479 and y = 299, the last column and
    // row.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}
