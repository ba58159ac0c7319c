#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// The kinds of step a route line can hold. Timing and initializing lines come from older route files:
// they are read and kept, but no builder writes them.
enum class StepLineKind {
    Unknown,
    Initializing,
    Train,
    Turnout,
    FunctionDecoder,
    StartSensor,
    EndSensor,
    Timing,
    Wait,
    Remark,
};

// What field 1 of a line says about it: its kind and whether it carries the sensor-block indent.
struct StepTag {
    StepLineKind kind = StepLineKind::Unknown;
    bool indented = false;
};

// The value fields of each kind that is carried out, as they stand in the line. Numbers are left as text:
// every reader takes the number at the start of a field (stepNumber) only where it needs one.
struct TrainStepFields {
    QString address, direction, speed, function, momentum;
};
struct TurnoutStepFields {
    QString address, position;
};
struct DecoderStepFields {
    QString address, f1, f2, f3, f4;
};
struct TimingStepFields {
    QString address, time, date, speed, function, momentum;
};
struct WaitStepFields {
    QString value, units;  // units is field 3 whole: "Units-Seconds" or "Units-Minutes"
};

// The one definition of a route step line: every builder of the step editor and of learn and play makes its
// line here, and every reader takes its fields from here, so the list, the route file and the runner always
// agree on the text. Fields are joined by ";" with no blanks around it; steps inside a sensor block carry
// four blanks in front of their tag.
class RouteStepLine {
public:
    static inline const QString Separator = QStringLiteral(";");
    static inline const QString Indent = QStringLiteral("    ");

    static inline const QString InitializingTag = QStringLiteral("Initializing Train/Engine #");
    static inline const QString TrainTag = QStringLiteral("Train/Engine #");
    static inline const QString TurnoutTag = QStringLiteral("Turnout #");
    static inline const QString FunctionDecoderTag = QStringLiteral("Function Decoder #");
    static inline const QString StartSensorTag = QStringLiteral("Start Sensor #");
    static inline const QString EndSensorTag = QStringLiteral("End Sensor #");
    static inline const QString TimingTag = QStringLiteral("Train/Engine # ");
    static inline const QString WaitTag = QStringLiteral("Wait Time-");
    static inline const QString RemarkTag = QStringLiteral("#");

    static inline const QString On = QStringLiteral("ON");
    static inline const QString Off = QStringLiteral("OFF");
    static inline const QString UnitsSeconds = QStringLiteral("Units-Seconds");
    static inline const QString UnitsMinutes = QStringLiteral("Units-Minutes");

    // --- Icons: image numbers of the step image list; the selected icon is always the icon + 8.
    static int icon(StepLineKind kind);  // 0 for an unknown kind
    static int selectedIcon(StepLineKind kind) { return icon(kind) == 0 ? 0 : icon(kind) + 8; }

    // --- Reading.
    // Field n (from 1) of a line cut at ";"; empty past the last field.
    static QString field(const QString& line, int n);
    // Decides the kind from field 1, compared exactly. A sensor tag is never indented, so an indented sensor
    // tag is no step at all.
    static StepTag classifyTag(const QString& firstField);
    static StepTag classify(const QString& line) { return classifyTag(field(line, 1)); }
    // The route file keeps every line of a known kind (nine plain tags, seven indented ones) and drops the
    // rest.
    static bool keptInRouteFile(const QString& firstField) {
        return classifyTag(firstField).kind != StepLineKind::Unknown;
    }

    static TrainStepFields trainFields(const QString& line);      // fields 2, 4, 6, 8, 10
    static TurnoutStepFields turnoutFields(const QString& line);  // fields 2, 4
    static DecoderStepFields decoderFields(const QString& line);  // fields 2, 4, 6, 8, 10
    static TimingStepFields timingFields(const QString& line);    // fields 2, 4, 6, 8, 10, 12
    static WaitStepFields waitFields(const QString& line);        // fields 2, 3
    static QString remarkText(const QString& line) { return field(line, 2); }

    // The number at the start of a field, rounded half to even into 16 bits. A number that does not fit
    // raises error 6, which the caller traps.
    static std::int16_t stepNumber(QStringView fieldText);
    // "Seconds" or "Minutes" for a wait line's field 3; empty for anything else.
    static QString waitUnits(const QString& unitsField);
    // The number at the start of a field as a device command takes it, rounded half to even. Numbers
    // beyond any command's range keep their size (as far as an int reaches), so that the command refuses
    // them instead of sending a wrapped value.
    static int commandValue(QStringView fieldText);

    // --- Value forms.
    // The leading number of an entry text in its shortest decimal form (007 -> 7, 12.50 -> 12.5, letters ->
    // 0).
    static QString numberText(QStringView entry);
    // The leading number of an entry text rounded half to even into 16 bits (7.5 -> 8, 6.5 -> 6); error 6
    // when it does not fit.
    static std::int16_t integerFromEntry(QStringView entry);
    static QString switchWord(bool on) { return on ? On : Off; }

    // --- Building. Each builder answers the complete line. `indented` is whether a sensor block is open.
    static QString train(std::int16_t address, const QString& direction, std::int16_t speed,
                         const QString& function, const QString& momentum, bool indented = false);
    static QString turnout(QStringView addressEntry, const QString& position, bool indented = false);
    static QString functionDecoder(QStringView addressEntry, const QString& f1, const QString& f2,
                                   const QString& f3, const QString& f4, bool indented = false);
    // units: "Seconds" or "Minutes"
    static QString wait(QStringView timeEntry, const QString& units, bool indented = false);
    // mode: "Wait" or "Triggered". Sensor lines open and close the block, so they never carry the indent.
    static QString startSensor(QStringView sensorEntry, const QString& mode);
    static QString endSensor(QStringView sensorEntry, const QString& mode);
    // The remark stays as typed; a ";" in it simply makes further fields.
    static QString remark(const QString& text, bool indented = false);

private:
    static QString join(bool indented, std::initializer_list<QString> fields);
};
