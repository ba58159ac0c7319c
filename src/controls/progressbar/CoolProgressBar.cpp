/*
 * Draws a gradient progress bar in two stages and keeps its settings. RenderGradient paints the
 * complete gradient into picBackbuffer, and paintSurface copies the part that Value uncovers into
 * m_Screen, the image paintEvent puts on the widget. A change of colour, range or orientation
 * renders first and then calls UserControl_Paint, while setValue skips the rendering. BufferReady
 * and an emptied m_Screen mark what is stale: InitProperties and ReadProperties clear both, so the
 * work waits for the next paint. Mouse events become signals whose positions count from inside the
 * border.
 */
#include "CoolProgressBar.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Basic.h"
#include "ControlError.h"
#include "MessageBox.h"
#include "MouseCodes.h"
#include "PropertyBag.h"
#include "RasterPainter.h"
#include "RunTimeError.h"

using MouseCodes::buttonCode;
using MouseCodes::shiftCode;

namespace {
constexpr unsigned kDefaultBackColor = 0x8000000Fu;  // button face
// Blue is the high byte, so 0xFF0000 is pure blue, not red.
constexpr unsigned kDefaultColor1 = 0xFF0000u;
constexpr unsigned kDefaultColor2 = 0xFFFFFFu;
constexpr int kDefaultMin = 0;
constexpr int kDefaultMax = 100;
constexpr int kDefaultValue = 100;
// BlendColour divides by a literal 256.0, which has to change together with this count.
constexpr int kGradientSteps = 256;

QVariant integerValue(int value) {
    return QVariant::fromValue<qint16>(qint16(value));
}
QVariant longValue(unsigned value) {
    return QVariant::fromValue<qint32>(qint32(std::uint32_t(value)));
}
// Goes through 64 bits because longValue stores a signed number: 0x8000000F is kept as -2147483633
// and wraps back to 0x8000000F here.
unsigned toColour(const QVariant& value) {
    return unsigned(std::uint32_t(value.toLongLong()));
}

// Setters call this before they store anything, so a value outside -32768..32767 throws and leaves
// the property as it was.
std::int16_t toInteger(int value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw ControlError::overflow(QStringLiteral("CoolProgressBar"));
    return std::int16_t(value);
}

}  // namespace

// The list is built on the first call and shared afterwards. Each number is spelled out rather
// than counted from the position, so a new entry does not shift the others.
const QList<CoolProgressBar::InterfaceMember>& CoolProgressBar::InterfaceMembers() {
    static const QList<InterfaceMember> members{
        {"BackColor", "property", 0x68030008},   {"Enabled", "property", 0x68030007},
        {"BorderStyle", "property", 0x68030006}, {"Refresh", "method", 0x60030009},
        {"Color2", "property", 0x68030005},      {"Color1", "property", 0x68030004},
        {"Orientation", "property", 0x68030003}, {"Value", "property", 0x68030002},
        {"Min", "property", 0x68030001},         {"Max", "property", 0x68030000},
    };
    return members;
}

// ---------------------------------------------------------------------------------------------------------
// Creation

CoolProgressBar::CoolProgressBar(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the widget before a paint, so paintEvent has to cover every exposed
    // pixel. It can, because m_Screen spans the whole widget, border included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    InitProperties();
    // A newly placed bar: a little wider than it started and one line high. A stored size replaces it.
    resize(width() + Basic::TwipsToPixels(60), Basic::TwipsToPixels(255));
}

void CoolProgressBar::InitProperties() {
    m_BackColor = kDefaultBackColor;
    // The base class is called directly because this class's own setEnabled would also emit
    // PropertyChanged.
    QWidget::setEnabled(true);
    m_BorderStyle = 0;
    m_Color2 = kDefaultColor2;
    m_Color1 = kDefaultColor1;
    m_Min = kDefaultMin;
    m_Max = kDefaultMax;
    m_Orientation = 0;
    m_Value = kDefaultValue;
    BufferReady = false;
    m_Screen = QImage();
    update();
}

// ---------------------------------------------------------------------------------------------------------
// Design settings

void CoolProgressBar::ReadProperties(const PropertyBag& bag) {
    m_BackColor = toColour(bag.ReadProperty("BackColor", longValue(kDefaultBackColor)));
    QWidget::setEnabled(bag.ReadProperty("Enabled", true).toBool());
    // Any number can arrive here, unlike in setBorderStyle; borderWidth treats everything but 1 as
    // no border.
    m_BorderStyle = bag.ReadProperty("BorderStyle", integerValue(0)).toInt();
    m_Color2 = toColour(bag.ReadProperty("Color2", longValue(kDefaultColor2)));
    m_Color1 = toColour(bag.ReadProperty("Color1", longValue(kDefaultColor1)));
    m_Min = std::int16_t(bag.ReadProperty("Min", integerValue(kDefaultMin)).toInt());
    m_Max = std::int16_t(bag.ReadProperty("Max", integerValue(kDefaultMax)).toInt());
    m_Orientation = std::int16_t(bag.ReadProperty("Orientation", integerValue(0)).toInt());
    m_Value = std::int16_t(bag.ReadProperty("Value", integerValue(kDefaultValue)).toInt());
    // The look changed as a whole: the next paint renders the gradient for it.
    BufferReady = false;
    m_Screen = QImage();
    update();
}

// Names and defaults have to agree with ReadProperties, or a setting could come back different
// from what was saved.
void CoolProgressBar::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty("BackColor", longValue(m_BackColor), longValue(kDefaultBackColor));
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("BorderStyle", integerValue(m_BorderStyle), integerValue(0));
    bag.WriteProperty("Color2", longValue(m_Color2), longValue(kDefaultColor2));
    bag.WriteProperty("Color1", longValue(m_Color1), longValue(kDefaultColor1));
    bag.WriteProperty("Min", integerValue(m_Min), integerValue(kDefaultMin));
    bag.WriteProperty("Max", integerValue(m_Max), integerValue(kDefaultMax));
    bag.WriteProperty("Orientation", integerValue(m_Orientation), integerValue(0));
    bag.WriteProperty("Value", integerValue(m_Value), integerValue(kDefaultValue));
}

// ---------------------------------------------------------------------------------------------------------
// Properties

void CoolProgressBar::setBackColor(unsigned colour) {
    m_BackColor = colour;
    // The surface and the back buffer both take the new background.
    m_Screen = QImage();
    RenderGradient();
    UserControl_Paint();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void CoolProgressBar::setEnabled(bool value) {
    QWidget::setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void CoolProgressBar::setBorderStyle(int value) {
    // The surface knows no border but none and fixed single.
    if (value != 0 && value != 1) throw ControlError::invalidPropertyValue(QStringLiteral("CoolProgressBar"));
    m_BorderStyle = value;
    // The border takes room from the surface, which the bar then fills again at its new size.
    m_Screen = QImage();
    UserControl_Resize();
    // UserControl_Resize returns early while no gradient has been rendered, so the repaint is
    // requested here as well.
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

// m_Screen is kept, since neither the border nor the background depends on the gradient colours.
void CoolProgressBar::setColor2(unsigned colour) {
    m_Color2 = colour;
    SplitColours();
    RenderGradient();
    UserControl_Paint();
    emit PropertyChanged(QStringLiteral("Color2"));
}

void CoolProgressBar::setColor1(unsigned colour) {
    m_Color1 = colour;
    SplitColours();
    RenderGradient();
    UserControl_Paint();
    emit PropertyChanged(QStringLiteral("Color1"));
}

void CoolProgressBar::setOrientation(int value) {
    // The 16-bit check comes before the fallback: 7 becomes 0, but 40000 throws and the old
    // orientation stays.
    m_Orientation = toInteger(value);
    if (m_Orientation != 0 && m_Orientation != 1) m_Orientation = 0;
    RenderGradient();
    UserControl_Paint();
    emit PropertyChanged(QStringLiteral("Orientation"));
}

void CoolProgressBar::setValue(int value) {
    // Clamped after the 16-bit check: with a range of 0..100, 150 becomes 100 and -5 becomes 0,
    // while 40000 throws.
    m_Value = toInteger(value);
    if (m_Value > m_Max) m_Value = m_Max;
    if (m_Value < m_Min) m_Value = m_Min;
    emit PropertyChanged(QStringLiteral("Value"));
    UserControl_Paint();
}

void CoolProgressBar::setMin(int value) {
    const std::int16_t newMin = toInteger(value);
    if (newMin >= m_Max) {
        // The correction below Max must itself be a 16-bit number; check it before anything changes.
        const std::int16_t corrected = toInteger(m_Max - 1);
        // Min holds the rejected value while the box is up, and a paint in that time works with
        // it; extentOf has a case of its own for Min equal to Max.
        m_Min = newMin;
        MsgBox(QStringLiteral("\"Min\" must be smaller than \"Max\"."), MsgBoxStyle::OKOnly,
               QStringLiteral("Error"));
        m_Min = corrected;
    } else {
        m_Min = newMin;
    }
    // A raised Min can overtake Value: with Value 20, a new Min of 40 moves Value to 40 before the
    // bar is drawn.
    if (m_Value < m_Min) m_Value = m_Min;
    RenderGradient();
    UserControl_Paint();
    emit PropertyChanged(QStringLiteral("Min"));
}

void CoolProgressBar::setMax(int value) {
    const std::int16_t newMax = toInteger(value);
    if (newMax <= m_Min) {
        // With Min at 32767 the correction would be 32768, so this throws while Max still has its
        // old value.
        const std::int16_t corrected = toInteger(m_Min + 1);
        m_Max = newMax;
        MsgBox(QStringLiteral("\"Max\" must be greater than \"Min\"."), MsgBoxStyle::OKOnly,
               QStringLiteral("Error"));
        m_Max = corrected;
    } else {
        m_Max = newMax;
    }
    if (m_Value > m_Max) m_Value = m_Max;
    RenderGradient();
    UserControl_Paint();
    emit PropertyChanged(QStringLiteral("Max"));
}

// The image is redrawn at once, but the widget shows it only when Qt delivers the paint event that
// update() asks for.
void CoolProgressBar::Refresh() {
    UserControl_Paint();
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

int CoolProgressBar::borderWidth() const {
    // The 2 stands for the two one-pixel rings prepareScreen draws; change both together.
    return m_BorderStyle == 1 ? 2 : 0;
}

int CoolProgressBar::innerWidth() const {
    // A bar narrower than its border gets 0 instead of a negative width: 3 pixels less 4 would be
    // -1.
    return std::max(0, width() - 2 * borderWidth());
}

int CoolProgressBar::innerHeight() const {
    return std::max(0, height() - 2 * borderWidth());
}

// The lowest byte is red: 0xFF0000 splits into red 0, green 0 and blue 255.
void CoolProgressBar::SplitColours() {
    const std::uint32_t first = m_Color1;
    const std::uint32_t second = m_Color2;
    R1 = std::uint8_t(first & 0xFF);
    G1 = std::uint8_t((first >> 8) & 0xFF);
    B1 = std::uint8_t((first >> 16) & 0xFF);
    R2 = std::uint8_t(second & 0xFF);
    G2 = std::uint8_t((second >> 8) & 0xFF);
    B2 = std::uint8_t((second >> 16) & 0xFF);
}

std::uint32_t CoolProgressBar::BlendColour(int step) {
    // Each channel moves a 256th of the way per step, so the last step stops one 256th short of Color2.
    auto channel = [step](int from, int to) {
        const double difference = double(to - from);
        // From 0 to 255, step 128 gives 127.5, which rounds to the even 128 in the default
        // rounding mode, and step 255 gives 254.
        return int(std::nearbyint(difference / 256.0 * double(step) + double(from)));
    };
    return Basic::RGB(channel(R1, R2), channel(G1, G2), channel(B1, B2));
}

void CoolProgressBar::RenderGradient() {
    SplitColours();
    const int w = innerWidth(), h = innerHeight();
    // At least one pixel each way, because a QImage with a zero side is null and cannot be painted
    // on.
    picBackbuffer = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    picBackbuffer.setDevicePixelRatio(1);
    picBackbuffer.fill(RasterPainter::toRgb(m_BackColor));
    // The 256 steps go into a strip of their own, so a bar smaller than the strip still shows all of it.
    const bool vertical = m_Orientation == 1;
    // Only ReadProperties can leave another orientation. The buffer then stays plain background
    // and still counts as ready, so paints do not render it again and again.
    if (m_Orientation != 0 && !vertical) {
        BufferReady = true;
        return;
    }
    QImage strip(vertical ? 1 : kGradientSteps, vertical ? kGradientSteps : 1, QImage::Format_RGB32);
    RasterPainter stripPainter(strip);
    for (int i = 0; i < kGradientSteps; ++i) {
        if (vertical)
            stripPainter.SetPixel(0, i, BlendColour(kGradientSteps - 1 - i));  // Color2's end at the top
        else
            stripPainter.SetPixel(i, 0, BlendColour(i));
    }
    const PixelRect source =
        vertical ? PixelRect{0, 0, 1, kGradientSteps - 1} : PixelRect{0, 0, kGradientSteps - 1, 1};
    RasterPainter painter(picBackbuffer);
    // The gradient spans the full inner size whatever Value is, so a partly filled bar shows a
    // section of it, not a squeezed copy.
    painter.StretchBlt({0, 0, w, h}, strip, source);
    BufferReady = true;
}

// For a size of 200 and a range of 0..100, Value 25 gives a horizontal fill of 50. The vertical
// call passes Max - Value, 75, and gets 150 empty rows above the fill.
int CoolProgressBar::extentOf(int size, int amount, int emptyExtent) const {
    const int range = int(m_Max) - int(m_Min);
    if (range == 0) return emptyExtent;
    const double extent = std::nearbyint(double(size) / double(range) * double(amount));
    // Values left outside the range by the design settings fill the bar or nothing, never beyond it.
    return int(std::clamp(extent, 0.0, double(size)));
}

void CoolProgressBar::prepareScreen() {
    // Only the size is compared, so a new background or border has to empty m_Screen first. The
    // null test matters for a 0 by 0 widget, whose size equals that of a null image.
    if (m_Screen.size() == size() && !m_Screen.isNull()) return;
    m_Screen = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    m_Screen.setDevicePixelRatio(1);
    m_Screen.fill(RasterPainter::toRgb(m_BackColor));
    m_SurfacePainted = false;
    if (borderWidth() == 0) return;
    // Sunken edge: shadow above and left, light below and right, twice.
    RasterPainter painter(m_Screen);
    const int right = width(), bottom = height();
    painter.FillRect({0, 0, right, 1}, 0x80000010u);
    painter.FillRect({0, 0, 1, bottom}, 0x80000010u);
    // Drawn after the shadow, so the light lines own the corners where the two meet.
    painter.FillRect({0, bottom - 1, right, bottom}, 0x80000014u);
    painter.FillRect({right - 1, 0, right, bottom}, 0x80000014u);
    painter.FillRect({1, 1, right - 1, 2}, 0x80000015u);
    painter.FillRect({1, 1, 2, bottom - 1}, 0x80000015u);
    painter.FillRect({1, bottom - 2, right - 1, bottom - 1}, 0x8000000Fu);
    painter.FillRect({right - 2, 1, right - 1, bottom - 1}, 0x8000000Fu);
}

void CoolProgressBar::paintSurface() {
    prepareScreen();
    if (!BufferReady) RenderGradient();
    const int border = borderWidth();
    const int w = innerWidth(), h = innerHeight();
    const PixelRect surface{border, border, border + w, border + h};
    RasterPainter painter(m_Screen);
    if (m_Orientation == 0) {
        FillExtent = extentOf(w, int(m_Value) - int(m_Min), 0);
        // Cleared first, since a smaller Value would otherwise leave the end of the earlier,
        // longer fill standing.
        painter.FillRect(surface, m_BackColor);
        painter.BitBlt(border, border, picBackbuffer, {0, 0, FillExtent, h});
    } else if (m_Orientation == 1) {
        // An empty range gives the full height here and 0 for the horizontal bar, so both look
        // empty.
        FillExtent = extentOf(h, int(m_Max) - int(m_Value), h);
        painter.FillRect(surface, m_BackColor);
        painter.BitBlt(border, border + FillExtent, picBackbuffer, {0, FillExtent, w, h});
    }
    m_SurfacePainted = true;
}

// For callers outside a paint event; paintEvent uses paintSurface instead, because update() there
// would request one repaint after another.
void CoolProgressBar::UserControl_Paint() {
    paintSurface();
    update();
}

void CoolProgressBar::UserControl_Resize() {
    // Before the first rendering there is nothing to redo: paintEvent renders at whatever size the
    // bar has by then.
    if (!BufferReady) return;
    RenderGradient();
    UserControl_Paint();
}

// ---------------------------------------------------------------------------------------------------------
// Surface events

void CoolProgressBar::paintEvent(QPaintEvent* event) {
    // The first showing (and a showing at a new size) paints the bar before it is copied.
    if (!m_SurfacePainted || m_Screen.size() != size()) RunGuarded([this] { paintSurface(); });
    QPainter painter(this);
    painter.drawImage(event->rect(), m_Screen, event->rect());
}

void CoolProgressBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunGuarded([this] { UserControl_Resize(); });
}

void CoolProgressBar::mouseEvent(QMouseEvent* event, int buttons,
                                 void (CoolProgressBar::*signal)(int&, int&, float&, float&)) {
    // Local copies, because the signal passes references: a handler may change them, but nothing
    // is read back.
    int Button = buttons;
    int Shift = shiftCode(event->modifiers());
    // Positions are reported on the surface inside the border.
    float X = float(event->position().x() - borderWidth());
    float Y = float(event->position().y() - borderWidth());
    RunGuarded([&] { emit(this->*signal)(Button, Shift, X, Y); });
}

void CoolProgressBar::mousePressEvent(QMouseEvent* event) {
    m_ClickPending = true;
    mouseEvent(event, buttonCode(event->button()), &CoolProgressBar::MouseDown);
}

void CoolProgressBar::mouseMoveEvent(QMouseEvent* event) {
    // A move has no button of its own in Qt, so the buttons held down are reported.
    mouseEvent(event, buttonCode(event->buttons()), &CoolProgressBar::MouseMove);
}

void CoolProgressBar::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release on the bar; the release after a double click makes none.
    const bool click = m_ClickPending && rect().contains(event->position().toPoint());
    // Settled before MouseUp is emitted, so nothing a handler does can alter this release's click.
    // Click follows MouseUp.
    m_ClickPending = false;
    mouseEvent(event, buttonCode(event->button()), &CoolProgressBar::MouseUp);
    if (click) RunGuarded([this] { emit Click(); });
}

// Qt sends this in place of the second press, so no MouseDown is emitted for it, though the
// release that follows still emits MouseUp.
void CoolProgressBar::mouseDoubleClickEvent(QMouseEvent*) {
    m_ClickPending = false;
    RunGuarded([this] { emit DblClick(); });
}
