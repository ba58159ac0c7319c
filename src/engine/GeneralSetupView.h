#pragma once

#include <QString>
#include <cstdint>

// What the general setup window shows and holds, as its rules see it, and the two settings it shows on
// the main window at once. The rules decide; the window only shows and hands over what the user does.
class GeneralSetupView {
public:
    virtual ~GeneralSetupView() = default;

    enum class Box { Sound, English, Metric, SchedulePower };
    enum class Function { Lights, Smoke, Telex };
    enum class RunMode { Tray, TaskBar, Interactive };

    // A check box: 0 clear, 1 checked, 2 neither (greyed). Setting a box to another value raises its click,
    // as the user's click does.
    virtual int boxValue(Box box) const = 0;
    virtual void setBoxValue(Box box, int value) = 0;
    virtual bool functionSelected(Function function) const = 0;
    virtual void selectFunction(Function function) = 0;
    virtual void selectRunMode(RunMode mode) = 0;
    virtual QString momentumText() const = 0;
    virtual void setMomentumText(const QString& text) = 0;

    // Frame 0 or 1 of a function option's blinking picture; frame 0 to 3 of the power box's animation.
    virtual void showFunctionPicture(Function function, int frame) = 0;
    virtual void showPowerPicture(int frame) = 0;

    // The main window: the speed gauge's units (caption and scale, the needle at 0) and the tray option's
    // check mark.
    virtual void showUnitsOnMain(bool englishUnits) = 0;
    virtual void showTrayOptionOnMain(bool tray) = 0;
};
