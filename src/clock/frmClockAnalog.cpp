#include "frmClockAnalog.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTime>

#include "Basic.h"
#include "Clock.h"
#include "GuardedConnect.h"
#include "RasterPainter.h"
#include "SSPanel.h"
#include "Timer.h"

namespace {

// The centre panel covers the hub; the polygon hands begin 25 pixels out, clear of it.
constexpr int kSetupPicSize = 19;
constexpr int kHubRadius = 5;
const QString kCaption = QStringLiteral("Analog Clock");
const QString kColorDialogTitle = QStringLiteral("Select Bacground Color");

// The pointer over the centre panel: a little clock face, the hands being what a click there changes.
QCursor makeSetupPointer() {
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(0, 0, 15, 15));
        painter.drawLine(7, 7, 7, 2);
        painter.drawLine(7, 7, 11, 7);
        painter.setPen(QPen(Qt::red, 0));
        painter.drawLine(7, 7, 4, 11);
    }
    return QCursor(QPixmap::fromImage(picture), 7, 7);
}

}  // namespace

frmClockAnalog::frmClockAnalog(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmClockAnalog"));
    const int side = Basic::TwipsToPixels(kSizeTwips);
    resize(side, side);
    numeralFont_ = QFont(QStringLiteral("Arial"));
    numeralFont_.setPixelSize(16);
    numeralFont_.setBold(true);
    numeralFont_ = RasterPainter::aliasedFont(numeralFont_);
    setupPointer_ = makeSetupPointer();

    SetupPic = new SSPanel(this);
    SetupPic->setObjectName(QStringLiteral("SetupPic"));
    SetupPic->setAccessibleName(QStringLiteral("SetupPic"));
    SetupPic->setToolTip(QStringLiteral("Hands Setup"));
    SetupPic->setBorderWidth(1);
    SetupPic->resize(kSetupPicSize, kSetupPicSize);
    SetupPic->setBackColor(kDesignSetupPicColor);
    // Qt shows a widget's own pointer only while the pointer is over it: onto the panel the custom one,
    // off it (anywhere on the window) the default one.
    SetupPic->setCursor(setupPointer_);
    SetupPic->installEventFilter(this);

    Timer1 = new Timer(this, 1000);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connectGuarded(Timer1, &Timer::Tick, this, &frmClockAnalog::Timer1_Timer);
    FrameTimer = new Timer(this, kFrameInterval);
    FrameTimer->setObjectName(QStringLiteral("FrameTimer"));
    connectGuarded(FrameTimer, &Timer::Tick, this, &frmClockAnalog::DrawFrame);

    // Load
    setWindowTitle(kCaption);
    SetHandStyle(1);
    PolygonMode_ = true;
    Timer1->setEnabled(true);
    Form_Resize();
}

frmClockAnalog::~frmClockAnalog() = default;

void frmClockAnalog::Timer1_Timer() {
    // The size is the whole window's, frame included where the desktop draws one.
    const int side = Basic::TwipsToPixels(kSizeTwips);
    const QSize frame = frameGeometry().size() - size();
    resize(std::max(side - frame.width(), 1), std::max(side - frame.height(), 1));
    DrawFrame();
    Timer1->setEnabled(false);
}

void frmClockAnalog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
    DrawFrame();
}

void frmClockAnalog::Form_Resize() {
    buffer_ = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    face_ = QImage();
    wholeFrameChanged_ = true;
    clearWindow();
    // The centre, radius, insets and the points of the hands and hour mark (Load_Hands) for the new size.
    geometry_ = ClockGeometry(width(), height());
    SetupPic->move(geometry_.CenterX - SetupPic->width() / 2, geometry_.CenterY - SetupPic->height() / 2);
}

void frmClockAnalog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every showing (the first, and again after a minimise) runs the same one frame timer: never a second
    // drawing loop beside the first.
    FrameTimer->setEnabled(true);
    DrawFrame();
}

void frmClockAnalog::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Nobody sees the frames of a hidden or minimised clock.
    FrameTimer->setEnabled(false);
}

void frmClockAnalog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_);
}

void frmClockAnalog::clearWindow() {
    buffer_.fill(RasterPainter::toRgb(backColor_));
}

HandTime frmClockAnalog::timeOfDay() const {
    return ClockGeometry::TimeOfDay(Clock::current().now().time().msecsSinceStartOfDay() / 1000.0);
}

void frmClockAnalog::DrawFrame() {
    const HandTime time = timeOfDay();
    if (HandStyle_ == 0)
        DrawLineHands(time);
    else
        DrawPolygonHands(time);
    // Copying the frame to the screen costs more than drawing it: only where the hands were and are now
    // is copied, unless the face itself changed.
    QRegion hands;
    constexpr int kSlack = 3;
    if (HandStyle_ == 0) {
        const QPoint centre(geometry_.CenterX, geometry_.CenterY);
        for (const LineHand& hand : geometry_.LineHands(time))
            hands += QRect(centre, hand.end)
                         .normalized()
                         .adjusted(-kSlack - hand.width, -kSlack - hand.width, kSlack + hand.width,
                                   kSlack + hand.width);
    } else {
        for (const PolygonHand& hand : geometry_.PolygonHands(time))
            hands += QPolygon(hand.points).boundingRect().adjusted(-kSlack, -kSlack, kSlack, kSlack);
    }
    if (wholeFrameChanged_)
        update();
    else
        update(handsOnScreen_ + hands);
    handsOnScreen_ = hands;
    wholeFrameChanged_ = false;
}

void frmClockAnalog::Clock_Face() {
    RasterPainter painter(buffer_);
    const int cx = geometry_.CenterX;
    const int cy = geometry_.CenterY;
    const int r = int(geometry_.Radius);
    painter.Ellipse({cx - r, cy - r, cx + r + 1, cy + r + 1}, 3, ClockGeometry::kBlack, backColor_);
    painter.Ellipse({cx - kHubRadius, cy - kHubRadius, cx + kHubRadius + 1, cy + kHubRadius + 1}, 1,
                    ClockGeometry::kRed, ClockGeometry::kBlack);
    for (int n : {3, 6, 9, 12}) Print_Num(n);
    for (const QList<QPoint>& mark : geometry_.HourMarks())
        painter.WideLine(mark[0].x(), mark[0].y(), mark[1].x(), mark[1].y(), 2, ClockGeometry::kBlack);
}

void frmClockAnalog::Print_Num(int n) {
    const QString text = QString::number(n);
    const int textWidth = RasterPainter::TextWidth(numeralFont_, text);
    const int textHeight = RasterPainter::TextHeight(numeralFont_);
    const QPoint at = geometry_.NumeralPosition(
        n, RasterPainter::TextWidth(numeralFont_, QStringLiteral("00")), textWidth, textHeight);
    RasterPainter painter(buffer_);
    painter.DrawText({at.x(), at.y(), at.x() + textWidth, at.y() + textHeight}, text, numeralFont_,
                     ClockGeometry::kBlack, TextFlags::SingleLine | TextFlags::NoPrefix | TextFlags::NoClip);
}

void frmClockAnalog::Draw_Line(int x1, int y1, int x2, int y2, int width, std::uint32_t colour) {
    RasterPainter(buffer_).WideLine(x1, y1, x2, y2, width, colour);
}

void frmClockAnalog::clearAndDrawFace() {
    // The face only changes with the size and the background colour: drawn once for them, it is copied
    // into every frame, which then costs little more than its hands.
    if (face_.isNull()) {
        clearWindow();
        Clock_Face();
        face_ = buffer_.copy();
    } else {
        buffer_ = face_.copy();
    }
}

void frmClockAnalog::DrawLineHands(const HandTime& time) {
    clearAndDrawFace();
    for (const LineHand& hand : geometry_.LineHands(time))
        Draw_Line(geometry_.CenterX, geometry_.CenterY, hand.end.x(), hand.end.y(), hand.width, hand.colour);
}

void frmClockAnalog::DrawPolygonHands(const HandTime& time) {
    clearAndDrawFace();
    RasterPainter painter(buffer_);
    for (const PolygonHand& hand : geometry_.PolygonHands(time))
        painter.Polygon(hand.points, backColor_, hand.colour);
}

void frmClockAnalog::SetHandStyle(int style) {
    HandStyle_ = style;
}

void frmClockAnalog::LineHands(int style) {
    SetHandStyle(style);
}

void frmClockAnalog::PolygonsHands(int style) {
    SetHandStyle(style);
}

void frmClockAnalog::SetupPic_Click() {
    if (PolygonMode_) {
        LineHands(0);
        PolygonMode_ = false;
    } else {
        PolygonsHands(1);
        PolygonMode_ = true;
    }
    // The next frame shows the new style.
}

void frmClockAnalog::Form_Click() {
    ChooseBackColor();
}

void frmClockAnalog::ChooseBackColor() {
    CommonDialog1.DialogTitle = kColorDialogTitle;
    CommonDialog1.Color = backColor_;
    CommonDialog1.Flags = ColorDialog::kStartOnColor;
    if (!CommonDialog1.ShowColor()) return;
    backColor_ = CommonDialog1.Color;
    face_ = QImage();
    wholeFrameChanged_ = true;
    SetupPic->setBackColor(backColor_);
    DrawFrame();
}

void frmClockAnalog::Form_DblClick() {
    wholeFrameChanged_ = true;
    clearWindow();
    repaint();
    Clock::current().doEvents();
    DrawPolygonHands(timeOfDay());
    update();
}

void frmClockAnalog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Form_Click();
}

void frmClockAnalog::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Form_DblClick();
}

bool frmClockAnalog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != SetupPic) return QWidget::eventFilter(watched, event);
    // The panel's clicks are its own: none of them reaches the window, which would open the colour dialog.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && SetupPic->rect().contains(mouse->position().toPoint()))
                SetupPic_Click();
            return true;
        }
        default:
            return false;
    }
}
