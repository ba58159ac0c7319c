#include "DashboardView.h"

#include "AGauge.h"
#include "FXImage.h"
#include "Odometer.h"
#include "ReSize.h"
#include "RunControls.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Toggle.h"
#include "frmMain.h"

void DashboardView::setClockNeedle(int needle, double value) {
    main_.ClockMeter->setNeedle(needle);
    main_.ClockMeter->setValue(value);
}

void DashboardView::setDigitalClock(const QString& text) {
    // Display 1 is the gauge's lit digital window.
    main_.ClockMeter->setCaptionDisplay(1);
    main_.ClockMeter->setCaption(text);
    main_.ClockMeter->setToolTip(text);
}

void DashboardView::setWindowCaption(const QString& caption) {
    main_.setWindowTitle(caption);
}

double DashboardView::speedGaugeValue() const {
    return main_.SpeedMeter->Value();
}

void DashboardView::setSpeedGaugeValue(double value) {
    main_.SpeedMeter->setValue(value);
}

double DashboardView::odometerValue() const {
    return main_.DistanceOdometer->Value();
}

void DashboardView::setOdometerValue(double value) {
    main_.DistanceOdometer->setValue(value);
}

void DashboardView::setResetButtonLook(const ButtonLook& look) {
    SSCommand& button = *main_.cmdDistReset;
    button.setFontBold(look.bold);
    button.setFontSize(look.fontSize);
    button.setTextStyle(look.textStyle);
    button.setForeColor(look.colour);
}

bool DashboardView::lampOn(Lamp lamp) const {
    return (lamp == Lamp::Forward ? main_.ForwardInd : main_.BackwardsInd)->Value();
}

void DashboardView::setLamp(Lamp lamp, bool on) {
    (lamp == Lamp::Forward ? main_.ForwardInd : main_.BackwardsInd)->setValue(on);
}

void DashboardView::setExecutePicture(ExecutePicture picture) {
    main_.runControls().showExecutePicture(picture);
}

bool DashboardView::trafficLightVisible(int light) const {
    return main_.TrafficPanel.at(std::size_t(light))->Visible();
}

void DashboardView::setTrafficLightVisible(int light, bool visible) {
    main_.TrafficPanel.at(std::size_t(light))->setVisible(visible);
}

void DashboardView::showTravellingPicture(int frame) {
    main_.imgGo[1]->setVisible(frame == 1);
    main_.imgGo[0]->setVisible(frame != 1);
}

void DashboardView::moveTravellingPicture(int frame, int leftTwips) {
    FXImage* picture = main_.imgGo.at(std::size_t(frame));
    main_.ReSize1->moveTo(picture, leftTwips, main_.ReSize1->designGeometry(picture).top());
}
