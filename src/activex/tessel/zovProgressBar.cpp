/*
 * Draws a picture-based progress bar into an off-screen image and turns mouse input into values.
 * Setters that affect the picture store their field and call redraw, directly or through
 * fitToBackground; painting then only copies the finished image, unless its size is out of date. A
 * left drag or right press goes through valueAt to setValue, which checks the range, redraws and
 * raises the events. valueRange_ caches Max minus Min and has to be renewed whenever either
 * changes. Loading and initialising write the fields directly, so they raise no events, and finish
 * with one fit and redraw.
 */
#include "zovProgressBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "Basic.h"
#include "ControlError.h"
#include "ControlServices.h"
#include "MouseCodes.h"
#include "PropertyBagAccess.h"
#include "RasterPainter.h"
#include "VariantCoercion.h"

using namespace VariantCoercion;

namespace {

// Serves both as the source named in errors and as the object name, which redraw uses as
// accessible name when there is no caption.
const QString kSource = QStringLiteral("zovProgressBar");
constexpr std::uint32_t kSurfaceColour = 0x8000000Fu;  // button face, under a background smaller than it
constexpr std::uint32_t kDefaultFontColor = 0x80000012u;
constexpr int kBackgroundWidth = 180;
constexpr int kBackgroundHeight = 19;

// "0%", "0.0%" and "0.00%": the ratio in hundredths, rounded to the places shown.
QString percentText(double ratio, int places) {
    // Scaling before rounding keeps the wanted decimals: ratio 0.12345 with one place becomes
    // 123.45, rounds to 123 and prints "12.3%". In the default rounding mode nearbyint sends
    // halves to the even neighbour, so 0.125 with no places gives "12%".
    const double scale = std::pow(10.0, places);
    double rounded = std::nearbyint(ratio * 100.0 * scale) / scale;
    if (rounded == 0) rounded = 0;  // no "-0%"
    return QString::number(rounded, 'f', places) + u'%';
}

// applyPointer deals with 0 and 99 before calling this. Any number without a case, 1 included,
// gets the plain arrow.
Qt::CursorShape cursorShape(int pointer) {
    switch (pointer) {
        case 2:
            return Qt::CrossCursor;
        case 3:
            return Qt::IBeamCursor;
        case 5:
        case 15:
            return Qt::SizeAllCursor;
        case 6:
            return Qt::SizeBDiagCursor;
        case 7:
            return Qt::SizeVerCursor;
        case 8:
            return Qt::SizeFDiagCursor;
        case 9:
            return Qt::SizeHorCursor;
        case 10:
            return Qt::UpArrowCursor;
        case 11:
            return Qt::WaitCursor;
        case 12:
            return Qt::ForbiddenCursor;
        case 13:
            return Qt::BusyCursor;
        case 14:
            return Qt::WhatsThisCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace

zovProgressBar::zovProgressBar(ControlServices& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      background_(defaultBackground()),
      surfaceFont_(services.ambientFont()) {
    // The name must be set before fitToBackground, whose redraw falls back on it for the
    // accessible name. The fit then gives the new widget the size of the default background, 180
    // by 19.
    setObjectName(kSource);
    fitToBackground();
}

QImage zovProgressBar::defaultBackground() {
    // A sunken trough: shadow along the top and left, light along the bottom and right, a pale inside.
    QImage image(kBackgroundWidth, kBackgroundHeight, QImage::Format_RGB32);
    RasterPainter painter(image);
    const PixelRect all{0, 0, kBackgroundWidth, kBackgroundHeight};
    painter.FillRect(all, Basic::RGB(236, 233, 216));
    painter.Line(0, 0, kBackgroundWidth, 0, Basic::RGB(128, 128, 128));
    painter.Line(0, 0, 0, kBackgroundHeight, Basic::RGB(128, 128, 128));
    // The light lines are drawn after the shadow lines, so they win at the corners where the two
    // meet.
    painter.Line(0, kBackgroundHeight - 1, kBackgroundWidth, kBackgroundHeight - 1,
                 Basic::RGB(255, 255, 255));
    painter.Line(kBackgroundWidth - 1, 0, kBackgroundWidth - 1, kBackgroundHeight, Basic::RGB(255, 255, 255));
    return image;
}

// The press, move and double-click handlers run through this because setValue throws when a value
// is out of range. With Max 100 and a loaded Value of 150, a right press towards a lower value
// tries 149, which is refused and dropped here. Only ControlError is caught; other exceptions pass
// on.
template <typename Action>
void zovProgressBar::handle(Action action) {
    try {
        action();
    } catch (const ControlError&) {
        // The user's action cannot give the value a caller left out of range; it stops, quietly.
    }
}

// ---- drawing ----------------------------------------------------------------------------------------

QString zovProgressBar::captionText() const {
    // Both operands become double before the subtraction, so the full 32-bit range cannot
    // overflow. The two percent families differ in their numerator: with Min 50, Max 150 and Value
    // 75, fPercent0 gives 75/100, "75%", while fAbsPercent0 takes Min off first and gives "25%".
    const double span = double(max_) - double(min_);
    switch (captionFormat_) {
        case fValue:
            return QString::number(value_);
        case fPercent0:
        case fPercent1:
        case fPercent2:
            // Min and Max can be equal after loading; an empty caption avoids the division by
            // zero.
            if (span == 0) return QString();
            // The enumerators are consecutive, so the difference is the number of decimals:
            // fPercent2 - fPercent0 is 2. Renumbering them would break this.
            return percentText(value_ / span, captionFormat_ - fPercent0);
        case fAbsPercent0:
        case fAbsPercent1:
        case fAbsPercent2:
            if (span == 0) return QString();
            return percentText((double(value_) - min_) / span, captionFormat_ - fAbsPercent0);
        case fCustom:
            return captionCustom_;
        default:
            return QString();
    }
}

// Rebuilds the whole surface at the current size, in the order surface colour, background, bar,
// caption, since each layer covers the one before.
void zovProgressBar::redraw() {
    screen_ = QImage(size(), QImage::Format_RGB32);
    RasterPainter painter(screen_);
    const int w = width();
    const int h = height();
    painter.FillRect({0, 0, w, h}, kSurfaceColour);
    if (!background_.isNull()) painter.DrawImage(0, 0, background_);
    // A range of nothing (a Min equal to Max left in the design settings) paints no bar.
    if (valueRange_ != 0 && !barPicture_.isNull()) {
        // The bar picture is uncovered in place, not stretched. With width 180, Min 0, Max 100 and
        // Value 25, the ratio is 0.25 and the left 45 pixels are copied. The clamp keeps a loaded
        // Value outside Min and Max from giving a width beyond the control.
        const double ratio = (double(value_) - min_) / double(valueRange_);
        if (orientation_ == Horizontal) {
            const int filled = int(std::clamp(std::nearbyint(ratio * w), 0.0, double(w)));
            if (filled > 0) painter.BitBlt(0, 0, barPicture_, {0, 0, filled, h});
        } else if (orientation_ == Vertical) {
            // Vertical bars grow from the bottom, so the first uncovered row is computed instead:
            // at height 100 and ratio 0.25 it is row 75, and everything below it is copied.
            const int top = int(std::clamp(std::nearbyint(h - ratio * h), 0.0, double(h)));
            if (top < h) painter.BitBlt(0, top, barPicture_, {0, top, w, h});
        }
    }
    caption_ = captionText();
    setAccessibleName(caption_.isEmpty() ? objectName() : caption_);
    if (!caption_.isEmpty()) {
        const int textWidth = RasterPainter::TextWidth(surfaceFont_, caption_);
        const int textHeight = RasterPainter::TextHeight(surfaceFont_);
        // A caption wider than the control gives a negative x and overhangs both sides about
        // equally.
        const int x = (w - textWidth) / 2;
        const int y = (h - textHeight) / 2;
        painter.DrawText({x, y, x + textWidth, y + textHeight}, caption_, surfaceFont_, fontColor_,
                         TextFlags::Left | TextFlags::Top | TextFlags::SingleLine | TextFlags::NoPrefix |
                             TextFlags::NoClip);
    }
    // update only schedules a paint, so several redraws in a row normally end in one repaint.
    update();
}

void zovProgressBar::Refresh() {
    redraw();
}

void zovProgressBar::paintEvent(QPaintEvent*) {
    // redraw schedules another paint from here, but by then the sizes match, so this does not
    // loop.
    if (screen_.size() != size()) redraw();
    QPainter(this).drawImage(0, 0, screen_);
}

void zovProgressBar::fitToBackground() {
    // A null back picture leaves background_ as it was, so the last background stays in use.
    if (!barPictureBack_.isNull()) background_ = barPictureBack_;
    const QSize wanted = background_.isNull() ? size() : background_.size();
    // Resizing a visible widget calls resizeEvent before resize returns. The flag stops that
    // nested event from fitting again, and the redraw below then works at the final size.
    if (size() != wanted && !fitting_) {
        fitting_ = true;
        resize(wanted);
        fitting_ = false;
    }
    redraw();
}

void zovProgressBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize from outside is undone by fitting again: with the default background, a request for
    // 300 by 40 goes back to 180 by 19.
    if (!fitting_) handle([this] { fitToBackground(); });
}

// ---- properties -------------------------------------------------------------------------------------

void zovProgressBar::setCaptionCustom(const QString& value) {
    captionCustom_ = value;
    redraw();
    services_.propertyChanged(QStringLiteral("CaptionCustom"));
}

void zovProgressBar::setCaptionFormat(std::int32_t value) {
    // Any number is accepted; one that captionText does not know simply shows no caption.
    captionFormat_ = value;
    services_.propertyChanged(QStringLiteral("CaptionFormat"));
    redraw();
}

void zovProgressBar::setBarPicture(const QImage& picture) {
    barPicture_ = picture;
    services_.propertyChanged(QStringLiteral("BarPicture"));
    fitToBackground();
}

void zovProgressBar::setBarPictureBack(const QImage& picture) {
    barPictureBack_ = picture;
    fitToBackground();
    services_.propertyChanged(QStringLiteral("BarPictureBack"));
}

void zovProgressBar::setEnabledState(bool value) {
    QWidget::setEnabled(value);
    services_.propertyChanged(QStringLiteral("Enabled"));
}

void zovProgressBar::setSurfaceFont(const QFont& value) {
    surfaceFont_ = value;
    redraw();
    services_.propertyChanged(QStringLiteral("Font"));
}

void zovProgressBar::setFontColor(std::uint32_t value) {
    fontColor_ = value;
    redraw();
    services_.propertyChanged(QStringLiteral("FontColor"));
}

void zovProgressBar::setMax(std::int32_t value) {
    // Equality is refused too, so the range stays at least 1 when set this way. To move 0..100 up
    // to 200..300, Max has to be set first, because a Min of 200 would be refused while Max is
    // still 100.
    if (value <= min_) throw ControlError::invalidPropertyValue(kSource);
    max_ = value;
    // Widening one operand first makes the subtraction 64-bit: 2147483647 minus -2147483648 gives
    // 4294967295 instead of overflowing.
    valueRange_ = std::int64_t(max_) - min_;
    redraw();
    services_.propertyChanged(QStringLiteral("Max"));
}

void zovProgressBar::setMin(std::int32_t value) {
    if (value >= max_) throw ControlError::invalidPropertyValue(kSource);
    min_ = value;
    // A new Min pulls the value down or up to itself. min_ must already hold the new number, or
    // setValue would refuse a lower one. The call can raise events: with Value at 40, setting Min
    // to 10 raises ValueChanged and then ArrivedFirst.
    setValue(min_);
    valueRange_ = std::int64_t(max_) - min_;
    // The value's redraw above still worked with the old range; the caption and the bar follow the new one.
    redraw();
    services_.propertyChanged(QStringLiteral("Min"));
}

void zovProgressBar::setOrientation(std::int32_t value) {
    orientation_ = value;
    services_.propertyChanged(QStringLiteral("Orientation"));
}

void zovProgressBar::setValue(std::int32_t value) {
    // Checked before anything is stored, so a refused value leaves the control untouched.
    if (value < min_ || value > max_) throw ControlError::invalidPropertyValue(kSource);
    value_ = value;
    redraw();
    if (value != previousValue_) {
        // Stored before the events go out, so a handler that sets Value again is compared with
        // this value and not the older one. Setting the same value twice raises the events only
        // once, though the redraw and the property notification still happen.
        previousValue_ = value;
        services_.raiseEvent(ValueChangedEvent);
        if (value == max_) services_.raiseEvent(ArrivedLastEvent);
        if (value == min_) services_.raiseEvent(ArrivedFirstEvent);
    }
    services_.propertyChanged(QStringLiteral("Value"));
}

void zovProgressBar::setMousePointer(std::int16_t value) {
    mousePointer_ = value;
    applyPointer();
    services_.propertyChanged(QStringLiteral("MousePointer"));
}

void zovProgressBar::setMouseIcon(const QImage& picture) {
    mouseIcon_ = picture;
    applyPointer();
    services_.propertyChanged(QStringLiteral("MouseIcon"));
}

void zovProgressBar::applyPointer() {
    // Pointer 0 drops the widget's own cursor so that it inherits its parent's, and 99 without an
    // icon does the same. An icon cursor gets its hot spot at the centre of the picture, the
    // QCursor default.
    if (mousePointer_ == 0)
        unsetCursor();
    else if (mousePointer_ == 99)
        mouseIcon_.isNull() ? unsetCursor() : setCursor(QCursor(QPixmap::fromImage(mouseIcon_)));
    else
        setCursor(cursorShape(mousePointer_));
}

// ---- the mouse --------------------------------------------------------------------------------------

std::int32_t zovProgressBar::valueAt(double x, double y) const {
    double ratio = 0;
    if (orientation_ == Horizontal)
        ratio = x / width();
    else if (orientation_ == Vertical)
        ratio = (height() - y) / height();
    // The ratio is mapped onto the range and shifted by Min: x 45 of width 180 over 0..100 gives
    // 25. Vertical positions count from the bottom, so y 25 of height 100 gives 75. An unknown
    // orientation leaves the ratio at 0 and yields Min.
    return Basic::CLng(ratio * double(valueRange_) + min_);
}

void zovProgressBar::mouseDown(int button, double x, double y) {
    // A press outside the control is ignored and does not replace the remembered one.
    if (!(x >= 0 && x < width() && y >= 0 && y < height())) return;
    mouseDownButton_ = button;
    mouseDownX_ = x;
    mouseDownY_ = y;
    if (button == 1) {
        dragging_ = true;
        // Going through mouseMove at once makes the press itself set the value, without waiting
        // for a movement.
        mouseMove(x, y);
    } else if (button == 2) {
        // The right button moves one unit, however far away the pointer is: from 40, a press at 70
        // gives 41. A press exactly on the current value does nothing.
        const std::int32_t target = valueAt(x, y);
        if (value_ < target)
            setValue(value_ + 1);
        else if (target < value_)
            setValue(value_ - 1);
    }
}

void zovProgressBar::mouseMove(double x, double y) {
    // The upper bound is the full width, not the last pixel, so dragging past the edge gives ratio
    // 1 and reaches Max exactly.
    x = std::clamp(x, 0.0, double(width()));
    y = std::clamp(y, 0.0, double(height()));
    if (dragging_) setValue(valueAt(x, y));
}

void zovProgressBar::mousePressEvent(QMouseEvent* event) {
    clickPending_ = true;
    const QPointF at = event->position();
    handle([&] { mouseDown(MouseCodes::buttonCode(event->button()), at.x(), at.y()); });
}

void zovProgressBar::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    handle([&] { mouseMove(at.x(), at.y()); });
}

void zovProgressBar::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing any button ends the drag. A click needs a pending press and a release inside the
    // control, so dragging out before letting go cancels it.
    dragging_ = false;
    const bool click = clickPending_ && rect().contains(event->position().toPoint());
    clickPending_ = false;
    if (click) services_.raiseEvent(ClickEvent);
}

void zovProgressBar::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click comes only as this event, never as a press of its own: repeating
    // the remembered press makes the double click act twice in all. Its release makes no second click.
    clickPending_ = false;
    if (mouseDownButton_ == 0) return;
    // The repeat uses the position of the first press. For the left button it also sets dragging_
    // again, so holding the second press keeps dragging.
    handle([&] { mouseDown(mouseDownButton_, mouseDownX_, mouseDownY_); });
}

// ---- design settings --------------------------------------------------------------------------------

void zovProgressBar::InitProperties() {
    // Fields are set directly because the setters would raise events and check Min and Max against
    // leftovers of the earlier state.
    captionCustom_.clear();
    captionFormat_ = 0;
    max_ = 100;
    min_ = 0;
    orientation_ = 0;
    value_ = 0;
    surfaceFont_ = services_.ambientFont();
    barPicture_ = QImage();
    barPictureBack_ = QImage();
    valueRange_ = 100;
    previousValue_ = 0;
    fitToBackground();
}

// Stored numbers are taken without the setters' range checks, which is why redraw and captionText
// must cope with an empty range and a Value outside it.
void zovProgressBar::ReadProperties(const PropertyBagAccess& bag) {
    captionCustom_ = toText(bag.read(QStringLiteral("CaptionCustom"), QString()));
    captionFormat_ = toLong(bag.read(QStringLiteral("CaptionFormat"), 0));
    max_ = toLong(bag.read(QStringLiteral("Max"), 100));
    min_ = toLong(bag.read(QStringLiteral("Min"), 0));
    orientation_ = toLong(bag.read(QStringLiteral("Orientation"), 0));
    value_ = toLong(bag.read(QStringLiteral("Value"), 0));
    QWidget::setEnabled(toBoolean(bag.read(QStringLiteral("Enabled"), true)));
    fontColor_ = toColour(bag.read(QStringLiteral("FontColor"), kDefaultFontColor));
    mouseIcon_ = toPicture(bag.read(QStringLiteral("MouseIcon"), QVariant()));
    const QVariant font = bag.read(QStringLiteral("Font"), services_.ambientFont());
    // An entry that does not hold a QFont falls back to the host's ambient font.
    surfaceFont_ = font.metaType().id() == QMetaType::QFont ? font.value<QFont>() : services_.ambientFont();
    barPicture_ = toPicture(bag.read(QStringLiteral("BarPicture"), QVariant()));
    barPictureBack_ = toPicture(bag.read(QStringLiteral("BarPictureBack"), QVariant()));
    mousePointer_ = toInteger(bag.read(QStringLiteral("MousePointer"), 0));
    mouseIcon_ = toPicture(bag.read(QStringLiteral("MouseIcon"), QVariant()));
    // Must be renewed before fitToBackground, whose redraw divides by it.
    valueRange_ = std::int64_t(max_) - min_;
    // Change detection starts from Min, not from the loaded Value: with Min 0 and Value 30 loaded,
    // setting Value to 30 still raises ValueChanged.
    previousValue_ = min_;
    applyPointer();
    fitToBackground();
}

void zovProgressBar::WriteProperties(PropertyBagAccess& bag) {
    // The third argument is the default and must mean the same as the one ReadProperties passes
    // for that name. If a bag leaves out values equal to their default, a mismatch would load back
    // as a different setting.
    bag.write(QStringLiteral("BarPicture"), barPicture_, QImage());
    bag.write(QStringLiteral("BarPictureBack"), barPictureBack_, QImage());
    bag.write(QStringLiteral("CaptionCustom"), captionCustom_, QString());
    bag.write(QStringLiteral("CaptionFormat"), captionFormat_, 0);
    bag.write(QStringLiteral("Enabled"), Enabled(), true);
    bag.write(QStringLiteral("Font"), surfaceFont_, services_.ambientFont());
    bag.write(QStringLiteral("FontColor"), fontColor_, kDefaultFontColor);
    bag.write(QStringLiteral("Max"), max_, 100);
    bag.write(QStringLiteral("Min"), min_, 0);
    bag.write(QStringLiteral("MouseIcon"), mouseIcon_, QImage());
    bag.write(QStringLiteral("Orientation"), orientation_, 0);
    bag.write(QStringLiteral("Value"), value_, 0);
    bag.write(QStringLiteral("MousePointer"), int(mousePointer_), 0);
    bag.write(QStringLiteral("MouseIcon"), mouseIcon_, QImage());
}
