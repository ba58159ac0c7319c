/*
 * Turns display requests into calls on the dashboard's widgets, the run buttons and the window
 * caption callback. Speed, distance and lamp states are read back from the widgets themselves, so
 * what an instrument shows is also the stored value. Travelling pictures and traffic lights are
 * chosen by index, direction lamps by name.
 */
#include "DashboardView.h"

#include "AGauge.h"
#include "FXImage.h"
#include "Odometer.h"
#include "ReSize.h"
#include "RunControls.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Toggle.h"

DashboardView::DashboardView(Instruments instruments, ReSize& resizer, RunControls& runButtons,
                             std::function<void(const QString&)> setWindowCaption)
    : instruments_(instruments),
      resizer_(resizer),
      runButtons_(runButtons),
      setWindowCaption_(std::move(setWindowCaption)) {}

// The needle is selected first so that the value goes to that one.
void DashboardView::setClockNeedle(int needle, double value) {
    instruments_.ClockMeter->setNeedle(needle);
    instruments_.ClockMeter->setValue(value);
}

void DashboardView::setDigitalClock(const QString& text) {
    // Display 1 is the gauge's lit digital window.
    instruments_.ClockMeter->setCaptionDisplay(1);
    instruments_.ClockMeter->setCaption(text);
    instruments_.ClockMeter->setToolTip(text);
}

// The callback is called without a test, so the constructor must be given a non-empty one.
void DashboardView::setWindowCaption(const QString& caption) {
    setWindowCaption_(caption);
}

double DashboardView::speedGaugeValue() const {
    return instruments_.SpeedMeter->Value();
}

void DashboardView::setSpeedGaugeValue(double value) {
    instruments_.SpeedMeter->setValue(value);
}

double DashboardView::odometerValue() const {
    return instruments_.DistanceOdometer->Value();
}

void DashboardView::setOdometerValue(double value) {
    instruments_.DistanceOdometer->setValue(value);
}

void DashboardView::setResetButtonLook(const ButtonLook& look) {
    SSCommand& button = *instruments_.cmdDistReset;
    button.setFontBold(look.bold);
    button.setFontSize(look.fontSize);
    button.setTextStyle(look.textStyle);
    button.setForeColor(look.colour);
}

// Whatever is not Forward counts as the backwards lamp.
bool DashboardView::lampOn(Lamp lamp) const {
    return (lamp == Lamp::Forward ? instruments_.ForwardInd : instruments_.BackwardsInd)->Value();
}

void DashboardView::setLamp(Lamp lamp, bool on) {
    (lamp == Lamp::Forward ? instruments_.ForwardInd : instruments_.BackwardsInd)->setValue(on);
}

void DashboardView::setExecutePicture(ExecutePicture picture) {
    runButtons_.showExecutePicture(picture);
}

// A negative number turns into a huge index, so at() rejects it like one that is too large.
bool DashboardView::trafficLightVisible(int light) const {
    return instruments_.TrafficPanel.at(std::size_t(light))->Visible();
}

void DashboardView::setTrafficLightVisible(int light, bool visible) {
    instruments_.TrafficPanel.at(std::size_t(light))->setVisible(visible);
}

// Frame 1 shows picture 1 and any other number picture 0, so exactly one is switched on.
void DashboardView::showTravellingPicture(int frame) {
    instruments_.imgGo[1]->setVisible(frame == 1);
    instruments_.imgGo[0]->setVisible(frame != 1);
}

// The top comes from the design geometry, so only the left edge moves.
void DashboardView::moveTravellingPicture(int frame, int leftTwips) {
    FXImage* picture = instruments_.imgGo.at(std::size_t(frame));
    resizer_.moveTo(picture, leftTwips, resizer_.designGeometry(picture).top());
}

// The opposite lamp is only switched off; its visibility and look stay as they were.
void DashboardView::showDirection(bool forward) {
    Toggle* on = forward ? instruments_.ForwardInd : instruments_.BackwardsInd;
    Toggle* off = forward ? instruments_.BackwardsInd : instruments_.ForwardInd;
    on->setValue(true);
    on->setVisible(true);
    on->setLook(2);
    off->setValue(false);
}

// Needed besides showTravellingPicture, which always leaves one picture on.
void DashboardView::hideTravellingPicture() {
    instruments_.imgGo[1]->setVisible(false);
    instruments_.imgGo[0]->setVisible(false);
}

// Both scales span the same range at 1.6 km to the mile: 280 x 1.6 = 448. The old reading is not
// converted but set to 0, so a caller that still needs it must read it first.
void DashboardView::showSpeedUnits(bool english) {
    AGauge& gauge = *instruments_.SpeedMeter;
    if (english) {
        gauge.setCaption(QStringLiteral("MPH"));
        gauge.setScaleMaximum(280);
        gauge.setScaleStep(50);
    } else {
        gauge.setCaption(QStringLiteral("Km/H"));
        gauge.setScaleMaximum(448);
        gauge.setScaleStep(64);
    }
    gauge.setValue(0);
}
