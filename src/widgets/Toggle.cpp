/*
 * Draws one on/off value as a lever, a rocker or a lamp, and lets the user flip the first two.
 * Mouse and Space end in click(), which changes the value and then raises Click; a lamp ignores
 * both and changes only through setValue(). draw() paints any look from the current fields, with
 * faceRect() dividing the room between face and caption. For a lamp, render() keeps one finished
 * image for lit and one for dark and reuses them until something in lampKey() changes.
 */
#include "Toggle.h"

#include "ControlError.h"
#include "PanelLook.h"
#include "RasterPainter.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace {
// Converts a control colour to an opaque QColor; fromRgb() ignores any alpha.
QColor colourOf(std::uint32_t colour) {
    return QColor::fromRgb(RasterPainter::toRgb(colour));
}
}  // namespace

Toggle::Toggle(QWidget* parent) : OwnerDrawnWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

// Setting the same value again costs no repaint. Click is not raised here, only in click().
void Toggle::setValue(bool on) {
    if (on == value_) return;
    value_ = on;
    invalidate();
}

void Toggle::setLook(int look) {
    if (look < kLever || look > kLamp) throw ControlError::invalidPropertyValue(objectName());
    look_ = look;
    // A lamp takes no input, so it leaves the tab order; changing back to a switch restores the
    // focus.
    setFocusPolicy(look == kLamp ? Qt::NoFocus : Qt::StrongFocus);
    invalidate();
}

void Toggle::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption.isEmpty() ? objectName() : caption);
    invalidate();
}

void Toggle::setOnColor(std::uint32_t colour) {
    onColor_ = colour;
    invalidate();
}

void Toggle::setBackColor(std::uint32_t colour) {
    backColor_ = colour;
    invalidate();
}

void Toggle::setForeColor(std::uint32_t colour) {
    foreColor_ = colour;
    invalidate();
}

// The caption takes its text height and 2 pixels off the bottom; the face is centred in the rest.
// A lamp of 50 x 60 with text 14 high has room 44 and size int(44 * 0.8) = 35, at (7, 4). A switch
// of 30 x 60 without caption gets a plate of 28 x 58 at (1, 1). The lower limits of 1 keep the
// face from vanishing in a tiny widget.
QRect Toggle::faceRect() const {
    const int captionHeight = caption_.isEmpty() ? 0 : RasterPainter::TextHeight(font()) + 2;
    const int room = std::max(height() - captionHeight, 1);
    if (look_ == kLamp) {
        // A ring of room around the bezel for the glow of the lit lamp.
        const int size = std::max(int(std::min(width(), room) * 0.8), 1);
        return QRect((width() - size) / 2, (room - size) / 2, size, size);
    }
    const int plateWidth = std::max(std::min(width() - 2, room * 2 / 3), 1);
    return QRect((width() - plateWidth) / 2, 1, plateWidth, std::max(room - 2, 1));
}

// The value changes before Click is raised, so a handler reads the new one.
void Toggle::click() {
    if (!isEnabled() || look_ == kLamp) return;
    setValue(!value_);
    emit Click();
}

void Toggle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void Toggle::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        click();
    else
        OwnerDrawnWidget::keyPressEvent(event);
}

// Names what a lamp's drawing depends on besides its value, which picks the cached image instead.
// Anything new that draw() uses for a lamp belongs here too, or an outdated image would go on
// being shown.
Toggle::LampKey Toggle::lampKey() const {
    return {size(),     caption_,     onColor_,    backColor_,
            foreColor_, font().key(), isEnabled(), palette().cacheKey()};
}

// A blinking lamp is thus drawn once lit and once dark; after that each change only hands over a
// stored image.
void Toggle::render(QImage& buffer) {
    if (look_ != kLamp) {
        draw(buffer);
        return;
    }
    const LampKey key = lampKey();
    if (key != lampKey_) {
        lampKey_ = key;
        // Both images go, since the key covers what they have in common; each is drawn again when
        // first needed.
        lampLooks_[0] = lampLooks_[1] = QImage();
    }
    QImage& look = lampLooks_[value_ ? 1 : 0];
    if (look.isNull() || look.size() != buffer.size()) {
        draw(buffer);
        // A deep copy, so later painting in the buffer does not reach the stored image.
        look = buffer.copy();
    } else {
        // Shares the pixels without copying them; QImage detaches when one side is written to.
        buffer = look;
    }
}

void Toggle::draw(QImage& buffer) const {
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    {
        // The raster painter's scope ends before QPainter opens the same buffer.
        RasterPainter raster(buffer);
        raster.FillRect(all, backColor_);
        if (!caption_.isEmpty()) {
            // bottom() is the last row of the face, so + 2 leaves one row free between face and
            // caption.
            const int top = faceRect().bottom() + 2;
            PanelLook::drawCaption(raster, {0, top, all.right, all.bottom}, caption_, font(),
                                   isEnabled() ? foreColor_ : PanelLook::shade(backColor_, -0.4), backColor_,
                                   0, TextFlags::Center);
        }
    }
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Moves the outline to pixel centres, where an antialiased pen of width 1 fills one pixel row
    // and does not blur over two.
    const QRectF face = QRectF(faceRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPointF centre = face.center();

    if (look_ == kLamp) {
        // Chrome bezel, then the lens: bright with a white glint when lit, a dull glass of the same
        // colour when dark. A lit lamp throws its light on the panel around it.
        const QColor colour = colourOf(onColor_);
        if (value_) {
            const double radius = face.width() / 2;
            // The glow reaches 1.25 times the bezel's radius, which undoes the 0.8 in faceRect()
            // and so just fits the room. For a face 31 wide the radius is 15.5 and the glow
            // 19.375; the stop at 0.8 falls at 15.5, the bezel's edge.
            QRadialGradient glow(centre, radius * 1.25);
            QColor inner = colour;
            inner.setAlpha(170);
            // The same colour at alpha 0, so the glow fades without changing its hue.
            QColor outer = colour;
            outer.setAlpha(0);
            glow.setColorAt(0.0, inner);
            glow.setColorAt(0.8, inner);  // up to the bezel, then fading out
            glow.setColorAt(1.0, outer);
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(centre, radius * 1.25, radius * 1.25);
        }
        QLinearGradient bezel(face.topLeft(), face.bottomRight());
        bezel.setColorAt(0, QColor(250, 250, 250));
        bezel.setColorAt(1, QColor(80, 80, 85));
        painter.setPen(QPen(QColor(30, 30, 30), 1));
        painter.setBrush(bezel);
        painter.drawEllipse(face);
        // Takes 14 percent off each side, leaving a lens 72 percent as wide as the bezel.
        const QRectF lens = face.adjusted(face.width() * 0.14, face.height() * 0.14, -face.width() * 0.14,
                                          -face.height() * 0.14);
        // The light's centre sits up and left of the lens centre, which places the glint there.
        QRadialGradient light(lens.center() - QPointF(lens.width() * 0.18, lens.height() * 0.18),
                              lens.width() * 0.7);
        if (value_) {
            light.setColorAt(0.0, QColor(255, 255, 255));
            light.setColorAt(0.25, colour.lighter(130));
            light.setColorAt(1.0, colour.darker(130));
        } else {
            // A sixth of each channel keeps the hue recognisable in the dark lens: 240 becomes 40.
            const QColor dim(colour.red() / 6, colour.green() / 6, colour.blue() / 6);
            light.setColorAt(0.0, dim.lighter(190));
            light.setColorAt(1.0, dim);
        }
        painter.setPen(QPen(QColor(20, 20, 20), 1));
        painter.setBrush(light);
        painter.drawEllipse(lens);
        return;
    }

    // The switch plate.
    QLinearGradient plate(face.topLeft(), face.topRight());
    plate.setColorAt(0, QColor(200, 200, 205));
    plate.setColorAt(0.5, QColor(245, 245, 250));
    plate.setColorAt(1, QColor(150, 150, 155));
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(plate);
    painter.drawRoundedRect(face, 3, 3);

    if (look_ == kRocker) {
        // Two halves; the pressed-in half is shaded, and a red stripe shows on the upper half when on.
        const QRectF rocker = face.adjusted(face.width() * 0.18, face.height() * 0.1, -face.width() * 0.18,
                                            -face.height() * 0.1);
        const QRectF upper(rocker.left(), rocker.top(), rocker.width(), rocker.height() / 2);
        const QRectF lower(rocker.left(), rocker.center().y(), rocker.width(), rocker.height() / 2);
        painter.setPen(QPen(QColor(20, 20, 20), 1));
        // On darkens the upper half and off the lower one, so the two fills are always opposite.
        painter.setBrush(value_ ? QColor(40, 40, 40) : QColor(90, 90, 90));
        painter.drawRect(upper);
        painter.setBrush(value_ ? QColor(90, 90, 90) : QColor(40, 40, 40));
        painter.drawRect(lower);
        if (value_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colourOf(0x2020E0));
            // Taking 30 percent off each side leaves the stripe the middle 40 percent of the upper
            // half in both directions.
            painter.drawRect(upper.adjusted(upper.width() * 0.3, upper.height() * 0.3, -upper.width() * 0.3,
                                            -upper.height() * 0.3));
        }
        return;
    }

    // Lever: a hex nut in the middle and a chrome bat pointing up for on, down for off.
    const double nut = std::min(face.width(), face.height()) * 0.22;
    painter.setPen(QPen(QColor(30, 30, 30), 1));
    painter.setBrush(QColor(170, 170, 175));
    painter.drawEllipse(centre, nut, nut);
    const double reach = face.height() * 0.4;
    // y grows downwards, so a negative reach points up. On a face 57 high the tip lies 22.8 pixels
    // from the centre.
    const QPointF tip = centre + QPointF(0, value_ ? -reach : reach);
    QPen bat(QColor(60, 60, 65), std::max(3.0, nut * 0.7), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(bat);
    painter.drawLine(centre, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 235, 240));
    painter.drawEllipse(tip, nut * 0.55, nut * 0.55);
    // A small lamp-coloured dot marks the on position.
    painter.setBrush(value_ ? colourOf(onColor_) : QColor(90, 90, 90));
    // Drawn last, because the ball of a raised lever ends close to this spot and would otherwise
    // cover the dot.
    painter.drawEllipse(QPointF(centre.x(), face.top() + face.height() * 0.07), 2, 2);
}

QAccessible::Role Toggle::assistiveRole() const {
    return look_ == kLamp ? QAccessible::Indicator : QAccessible::CheckBox;
}

QString Toggle::assistiveName() const {
    return caption_;
}

// Given for a lamp as well, so assistive tools can read its state although it offers no action.
QString Toggle::assistiveValue() const {
    return value_ ? QStringLiteral("On") : QStringLiteral("Off");
}

void Toggle::addAssistiveState(QAccessible::State& state) const {
    state.checkable = true;
    state.checked = value_;
}

QString Toggle::assistiveAction() const {
    // A lamp only shows.
    return look_ == kLamp ? QString() : QAccessibleActionInterface::toggleAction();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_Toggle.cpp"
