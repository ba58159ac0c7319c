/*
 * Draws a caption on a recessed plate and can type it in from the left. setEffect resets elapsed_
 * and starts the timer, step adds up the time, and ShownText derives the visible part from
 * elapsed_ and duration_. Painting and the assistive value both use ShownText, so they agree at
 * any moment.
 */
#include "FXLabel.h"

#include "PanelLook.h"
#include "Timer.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kStepInterval = 30;
}

FXLabel::FXLabel(QWidget* parent) : ThreeDControl(parent), timer_(new Timer(this, kStepInterval)) {
    setForeColor(0x800000);  // navy
    setTextStyle(TextStyles::RaisedHeavy);
    connect(timer_, &Timer::Tick, this, &FXLabel::step);
}

FXLabel::FXLabel(const QString& caption, QWidget* parent) : FXLabel(parent) {
    setCaption(caption);
}

FXLabel::~FXLabel() = default;

// There is no test for an unchanged number, so setting the same effect again replays it. Each
// number other than 0 runs the same typing.
void FXLabel::setEffect(int effect) {
    effect_ = effect;
    elapsed_ = 0;
    timer_->setEnabled(false);
    if (effect != 0) timer_->setEnabled(true);
    invalidate();
}

// The lower limit also keeps the division in ShownText away from zero.
void FXLabel::setEffectDuration(int ms) {
    duration_ = std::max(ms, Timer::kShortestInterval);
}

bool FXLabel::EffectRunning() const {
    return timer_->isEnabled();
}

QString FXLabel::ShownText() const {
    if (!EffectRunning()) return Caption();
    // Rounding up shows the first character early: 10 characters over 800 ms give 1 at 30 ms and 5
    // at 400 ms.
    const double part = std::clamp(double(elapsed_) / duration_, 0.0, 1.0);
    return Caption().left(int(std::ceil(Caption().size() * part)));
}

void FXLabel::step() {
    elapsed_ += timer_->effectiveInterval();
    if (elapsed_ >= duration_) {
        // Once the timer is off ShownText returns the full caption, so handlers of EffectFinished
        // already find it complete and may set a new effect.
        timer_->setEnabled(false);
        invalidate();
        emit EffectFinished();
        return;
    }
    invalidate();
}

void FXLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

void FXLabel::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = BackColor();
    painter.FillRect(all, face);
    // A shallow recess, so the label reads as an engraved plate on its panel.
    const PixelRect inside = PanelLook::drawBevel(painter, all, Bevel::Inset, 1, face);
    PanelLook::drawCaption(painter, inside.inflated(-3, -1), ShownText(), captionFont(), captionColour(),
                           face, TextStyle(), PanelLook::textFlags(Alignment()));
}

QAccessible::Role FXLabel::assistiveRole() const {
    return QAccessible::StaticText;
}

QString FXLabel::assistiveValue() const {
    return ShownText();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_FXLabel.cpp"
