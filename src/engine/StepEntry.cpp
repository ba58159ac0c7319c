/*
 * Turns what the user typed for a route step into the text line that stands for it, in two stages.
 * The check overloads come first and return either nothing or a refusal holding the message, box
 * style and title, which the caller has to show. The line functions then build the text through
 * RouteStepLine and refuse nothing themselves, so they rely on the check having been made. A train
 * takes a step in between, where its entries become values before the line is made. No state is
 * kept between calls.
 */
#include "StepEntry.h"

#include <QSet>

#include "Basic.h"
#include "ControlError.h"
#include "MessageBox.h"
#include "RouteStepLine.h"

namespace StepEntry {

namespace {

const QString kInformationTitle = QStringLiteral("Velquin Solvanti - Information");

Refusal information(const QString& text, const QString& title = QString()) {
    return {text, MsgBoxStyle::OKOnly | MsgBoxStyle::Information, title};
}

// The leading number of an entry; nothing when it is too large for any number to hold (1E+400, or an
// "&O" number beyond 32 bits).
std::optional<double> leadingNumber(QStringView entry) {
    try {
        return Basic::Val(entry);
    } catch (const ControlError& error) {
        // Only an overflow means that the entry is too large; any other error is passed on to the
        // caller.
        if (error.number() != ControlError::overflow().number()) throw;
        return std::nullopt;
    }
}

bool within(const std::optional<double>& number, double low, double high) {
    // A number too large to hold counts as outside the range, so the callers need no separate test
    // for it; both limits are included.
    return number && *number >= low && *number <= high;
}

}  // namespace

std::optional<Refusal> check(const TrainInputs& inputs) {
    // Letters have the leading number 0, which lies inside 0 to 14, so the range test alone would
    // let "abc" through.
    if (!Basic::IsNumeric(inputs.speed))
        return information(QStringLiteral("Please Enter Numerical Value for the Train/Engine's Speed!"));
    if (!within(leadingNumber(inputs.speed), 0, 14))
        return information(QStringLiteral("Train/Engine's Speed Range is between: 0 - 14 "));
    // Letters pass as address 0: the address is only range-checked.
    if (!within(leadingNumber(inputs.address), 0, 80))
        return information(QStringLiteral("Trains/Engine's Digital Address Range is between: 0 - 80 "));
    return std::nullopt;
}

std::optional<Refusal> check(const TurnoutInputs& inputs) {
    // Letters need no test of their own here: they count as 0, which is below the lowest address
    // 1. An entry such as "12abc" passes as 12.
    if (!within(leadingNumber(inputs.address), 1, 256))
        return information(QStringLiteral("Turnout Digital Address Range is between: 1 - 256 "));
    return std::nullopt;
}

std::optional<Refusal> check(const DecoderInputs& inputs) {
    // No range applies: the entry is refused only when its leading number overflows, so letters
    // pass as 0.
    if (!leadingNumber(inputs.address))
        return information(
            QStringLiteral("Function Decoder Digital Address is too large! Please Enter a smaller Address "));
    return std::nullopt;
}

std::optional<Refusal> check(const WaitInputs& inputs) {
    if (!leadingNumber(inputs.time))
        return information(QStringLiteral("Waiting Time is too large! Please Enter a smaller Waiting Time "));
    return std::nullopt;
}

std::optional<Refusal> check(const SensorInputs& inputs) {
    if (!Basic::IsNumeric(inputs.number))
        return information(QStringLiteral("Please Enter Numerical Value for Sensor #!"), kInformationTitle);
    if (!within(leadingNumber(inputs.number), 0, 496))
        return information(QStringLiteral("Sensors Range is between: 0 - 496 "), kInformationTitle);
    return std::nullopt;
}

std::optional<Refusal> check(const RemarkInputs& inputs) {
    const QString unstorable = unstorableCharacters(inputs.text);
    if (unstorable.isEmpty()) return std::nullopt;
    return information(QStringLiteral("The Remark holds Characters that an Auto Route File cannot store: ") +
                       unstorable + QStringLiteral(". Please remove them and press Set again!"));
}

QString unstorableCharacters(const QString& text) {
    QStringList shown;
    QSet<char32_t> seen;
    // Going by code points keeps a character beyond U+FFFF whole; in UTF-16 it is two surrogates,
    // which would be listed as two characters.
    for (const char32_t c : text.toUcs4()) {
        // Characters up to U+00FF pass, and a repeated one is listed once: "é€€" gives just "€
        // (U+20AC)".
        if (c <= 0xFF || seen.contains(c)) continue;
        seen.insert(c);
        // The code as well as the character: some of them cannot be seen (a zero-width space, say).
        const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        const bool printable = QChar::isPrint(c) && !QChar::isSurrogate(c);
        shown.append(printable ? QString::fromUcs4(&c, 1) + QStringLiteral(" (") + code + u')' : code);
    }
    return shown.join(QStringLiteral(", "));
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
    // The address is handed over as typed, without the conversion to a number that a train's
    // address gets in trainValues.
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
    // With a block open the line is the one that ends it, otherwise one that starts a new block;
    // neither is given an indent.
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
