/*
 * Turns route steps into single text lines and takes such lines apart again. The builders hand a
 * tag, labels and values to join, which sets them between separators; the readers cut the line
 * with field and pick values by position. Both sides rely on the same field numbers, so a builder
 * and its reader must change together. Nothing is stored: each function works from its arguments
 * and the constants of the class.
 */
#include "RouteStepLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Basic.h"
#include "ParseStrings.h"

// Both sensor kinds share image 5. A kind without a case here gets 0, which selectedIcon passes on
// as 0 instead of adding 8; a train gives 2 and 10.
int RouteStepLine::icon(StepLineKind kind) {
    switch (kind) {
        case StepLineKind::Initializing:
            return 1;
        case StepLineKind::Train:
            return 2;
        case StepLineKind::Turnout:
            return 3;
        case StepLineKind::FunctionDecoder:
            return 4;
        case StepLineKind::StartSensor:
        case StepLineKind::EndSensor:
            return 5;
        case StepLineKind::Timing:
            return 6;
        case StepLineKind::Wait:
            return 7;
        case StepLineKind::Remark:
            return 8;
        case StepLineKind::Unknown:
            break;
    }
    return 0;
}

QString RouteStepLine::field(const QString& line, int n) {
    return ParseString(line, n, Separator);
}

StepTag RouteStepLine::classifyTag(const QString& firstField) {
    // Only one indent is taken off. A tag behind eight blanks still has four in front and matches
    // nothing.
    const bool indented = firstField.startsWith(Indent);
    const QStringView tag = indented ? QStringView(firstField).mid(Indent.size()) : QStringView(firstField);
    StepLineKind kind = StepLineKind::Unknown;
    // The tags must be compared whole and untrimmed: TimingTag is TrainTag plus one trailing
    // blank, so trimming would turn timing lines into train lines.
    if (tag == TrainTag)
        kind = StepLineKind::Train;
    else if (tag == TimingTag)
        kind = StepLineKind::Timing;
    else if (tag == TurnoutTag)
        kind = StepLineKind::Turnout;
    else if (tag == FunctionDecoderTag)
        kind = StepLineKind::FunctionDecoder;
    else if (tag == WaitTag)
        kind = StepLineKind::Wait;
    else if (tag == RemarkTag)
        kind = StepLineKind::Remark;
    else if (tag == InitializingTag)
        kind = StepLineKind::Initializing;
    else if (!indented && tag == StartSensorTag)
        kind = StepLineKind::StartSensor;
    else if (!indented && tag == EndSensorTag)
        kind = StepLineKind::EndSensor;
    // An unknown tag answers indented as false even when the blanks were there.
    if (kind == StepLineKind::Unknown) return {};
    return {kind, indented};
}

// Odd fields hold the tag and labels, even ones the values: in "Train/Engine
// #;3;Direction;d;Speed:;12" field 2 is the address 3 and field 6 the speed 12. The labels are not
// checked.
TrainStepFields RouteStepLine::trainFields(const QString& line) {
    return {field(line, 2), field(line, 4), field(line, 6), field(line, 8), field(line, 10)};
}

TurnoutStepFields RouteStepLine::turnoutFields(const QString& line) {
    return {field(line, 2), field(line, 4)};
}

DecoderStepFields RouteStepLine::decoderFields(const QString& line) {
    return {field(line, 2), field(line, 4), field(line, 6), field(line, 8), field(line, 10)};
}

TimingStepFields RouteStepLine::timingFields(const QString& line) {
    return {field(line, 2), field(line, 4), field(line, 6), field(line, 8), field(line, 10), field(line, 12)};
}

// Waits have no separate label field: the units word is joined to its label, as in "Wait
// Time-;5;Units-Seconds", so the units are field 3 and not 4.
WaitStepFields RouteStepLine::waitFields(const QString& line) {
    return {field(line, 2), field(line, 3)};
}

// A field of 40000 raises the error, since 16 bits end at 32767; commandValue is the form that
// keeps such a number.
std::int16_t RouteStepLine::stepNumber(QStringView fieldText) {
    return Basic::CInt(Basic::Val(fieldText));
}

int RouteStepLine::commandValue(QStringView fieldText) {
    const double value = std::nearbyint(Basic::Val(fieldText));
    // clamp would let a NaN through, and converting one to int is undefined, so it becomes 0
    // first.
    if (std::isnan(value)) return 0;
    // Clamped while still a double, because converting a double outside the int range is
    // undefined. 40000 stays 40000, and 1e12 becomes 2147483647.
    return int(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Compared exactly, with the "Units-" label included; the bare word "Seconds" gives an empty
// result.
QString RouteStepLine::waitUnits(const QString& unitsField) {
    if (unitsField == UnitsSeconds) return QStringLiteral("Seconds");
    if (unitsField == UnitsMinutes) return QStringLiteral("Minutes");
    return QString();
}

QString RouteStepLine::numberText(QStringView entry) {
    return Basic::Str(Basic::Val(entry));
}

std::int16_t RouteStepLine::integerFromEntry(QStringView entry) {
    return Basic::CInt(Basic::Val(entry));
}

// An empty value still gets its separators, so later fields keep their numbers: a train without a
// function has "Function:;;Momentum" and its momentum stays field 10. Values are not escaped, so a
// ";" inside one moves the fields after it.
QString RouteStepLine::join(bool indented, std::initializer_list<QString> fields) {
    QString line = indented ? Indent : QString();
    bool first = true;
    for (const QString& value : fields) {
        if (!first) line += Separator;
        line += value;
        first = false;
    }
    // A line break pasted into an entry box would split the step into two lines of the route file, and the
    // step would come back from disk as something else; a blank keeps it one step.
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

QString RouteStepLine::train(std::int16_t address, const QString& direction, std::int16_t speed,
                             const QString& function, const QString& momentum, bool indented) {
    return join(indented, {TrainTag, QString::number(address), QStringLiteral("Direction"), direction,
                           QStringLiteral("Speed:"), QString::number(speed), QStringLiteral("Function:"),
                           function, QStringLiteral("Momentum"), momentum});
}

// The entry goes through numberText, so a typed 007 is stored as "Turnout #;7;Position-;" followed
// by the position.
QString RouteStepLine::turnout(QStringView addressEntry, const QString& position, bool indented) {
    return join(indented, {TurnoutTag, numberText(addressEntry), QStringLiteral("Position-"), position});
}

QString RouteStepLine::functionDecoder(QStringView addressEntry, const QString& f1, const QString& f2,
                                       const QString& f3, const QString& f4, bool indented) {
    return join(indented, {FunctionDecoderTag, numberText(addressEntry), QStringLiteral("F1-"), f1,
                           QStringLiteral("F2-"), f2, QStringLiteral("F3-"), f3, QStringLiteral("F4-"), f4});
}

QString RouteStepLine::wait(QStringView timeEntry, const QString& units, bool indented) {
    return join(indented, {WaitTag, numberText(timeEntry), QStringLiteral("Units-") + units});
}

// The blank that opens the label is part of the line's text. The mode stands in field 4.
QString RouteStepLine::startSensor(QStringView sensorEntry, const QString& mode) {
    return join(false, {StartSensorTag, numberText(sensorEntry), QStringLiteral(" Setup : Mode-"), mode});
}

QString RouteStepLine::endSensor(QStringView sensorEntry, const QString& mode) {
    return join(false, {EndSensorTag, numberText(sensorEntry), QStringLiteral(" Setup : Mode-"), mode});
}

// remarkText reads field 2 only, so a remark typed as "a;b" comes back from it as "a", though the
// line holds both.
QString RouteStepLine::remark(const QString& text, bool indented) {
    return join(indented, {RemarkTag, text});
}
