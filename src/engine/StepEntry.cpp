#include "StepEntry.h"

#include "Basic.h"
#include "MessageBox.h"
#include "RouteStepLine.h"

namespace StepEntry {

namespace {

const QString kInformationTitle = QStringLiteral("Velquin Solvanti - Information");

Refusal information(const QString& text, const QString& title = QString()) {
    return {text, MsgBoxStyle::OKOnly | MsgBoxStyle::Information, title};
}

}  // namespace

std::optional<Refusal> check(const TrainInputs& inputs) {
    if (!Basic::IsNumeric(inputs.speed))
        return information(QStringLiteral("Please Enter Numerical Value for the Train/Engine's Speed!"));
    // Letters pass as address 0: the address is only range-checked.
    const double address = Basic::Val(inputs.address);
    if (address < 0 || address > 80)
        return information(QStringLiteral("Trains/Engine's Digital Address Range is between: 0 - 80 "));
    return std::nullopt;
}

std::optional<Refusal> check(const TurnoutInputs& inputs) {
    const double address = Basic::Val(inputs.address);
    if (address < 1 || address > 256)
        return information(QStringLiteral("Turnout Digital Address Range is between: 1 - 256 "));
    return std::nullopt;
}

std::optional<Refusal> check(const SensorInputs& inputs) {
    if (!Basic::IsNumeric(inputs.number))
        return information(QStringLiteral("Please Enter Numerical Value for Sensor #!"), kInformationTitle);
    const double number = Basic::Val(inputs.number);
    if (number < 0 || number > 496)
        return information(QStringLiteral("Sensors Range is between: 0 - 496 "), kInformationTitle);
    return std::nullopt;
}

TrainValues trainValues(const TrainInputs& inputs, const QString& fallbackDirection) {
    TrainValues values;
    values.address = RouteStepLine::integerFromEntry(inputs.address);
    values.speed = RouteStepLine::integerFromEntry(inputs.speed);
    values.direction = chosen(inputs.direction, fallbackDirection);
    values.function = inputs.function;
    values.momentum = inputs.momentum;
    return values;
}

QString trainLine(const TrainValues& values, bool indented) {
    return RouteStepLine::train(values.address, values.direction, values.speed,
                                RouteStepLine::switchWord(values.function),
                                RouteStepLine::switchWord(values.momentum), indented);
}

QString turnoutLine(const TurnoutInputs& inputs, const QString& position, bool indented) {
    return RouteStepLine::turnout(inputs.address, position, indented);
}

QString decoderLine(const DecoderInputs& inputs, bool indented) {
    const auto& out = inputs.outputs;
    return RouteStepLine::functionDecoder(
        inputs.address, RouteStepLine::switchWord(out[0]), RouteStepLine::switchWord(out[1]),
        RouteStepLine::switchWord(out[2]), RouteStepLine::switchWord(out[3]), indented);
}

QString waitLine(const WaitInputs& inputs, const QString& units, bool indented) {
    return RouteStepLine::wait(inputs.time, units, indented);
}

QString sensorLine(const SensorInputs& inputs, const QString& mode, bool blockOpen) {
    return blockOpen ? RouteStepLine::endSensor(inputs.number, mode)
                     : RouteStepLine::startSensor(inputs.number, mode);
}

QString remarkLine(const RemarkInputs& inputs, bool indented) {
    return RouteStepLine::remark(inputs.text, indented);
}

QString dividingLine() {
    return QString(94, QLatin1Char('-'));
}

}  // namespace StepEntry
