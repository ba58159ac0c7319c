#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The entry panels' rules apart from the window: what each panel's controls hold when its " Set" button is
// pressed, whether that may become a step, and the exact line it becomes. A step is built from what the
// panel shows at that moment (the selected option, the state of each box), so a route run or the learning
// window changing the shared entry state never puts into a line something the panel does not show.
namespace StepEntry {

// The message box that tells the user why nothing was added.
struct Refusal {
    QString text;
    int style = 0;  // MsgBoxStyle word
    QString title;  // empty: the program's title
    bool operator==(const Refusal&) const = default;
};

// Words of the options. An empty word means no option of the pair is selected; the builder then keeps
// the value the previous step of the kind had.
inline const QString Forward = QStringLiteral("Forward");
inline const QString Reverse = QStringLiteral("Reverse");
inline const QString Straight = QStringLiteral("Straight");
inline const QString Curve = QStringLiteral("Curve");
inline const QString Seconds = QStringLiteral("Seconds");
inline const QString Minutes = QStringLiteral("Minutes");
inline const QString SensorWait = QStringLiteral("Wait");
inline const QString SensorTriggered = QStringLiteral("Triggered");

struct TrainInputs {
    QString address;    // TrainAddress
    QString speed;      // TrainSpeed
    QString direction;  // Forward, Reverse or empty
    bool function = false;
    bool momentum = false;
};
struct TurnoutInputs {
    QString address;   // TurnoutDigitalAddressText
    QString position;  // Straight, Curve or empty
};
struct DecoderInputs {
    QString address;  // DecoderDigAdd
    std::array<bool, 4> outputs{};
};
struct WaitInputs {
    QString time;   // txtWaitTime
    QString units;  // Seconds, Minutes or empty
};
struct SensorInputs {
    QString number;  // txtSensorNumber
    QString mode;    // Wait, Triggered or empty
};
struct RemarkInputs {
    QString text;
};

// The checks of the panels; nothing when the input may be added. The speed is checked before the address,
// so a wrong speed is what the user hears about first. Numbers are compared before rounding: 79.6 is a good
// train address, 80.4 is not. A step a run would have to refuse is never made: a speed must be a step the
// command station knows (0 to 14), and a number too large to be held at all is refused in every field.
// A remark must hold only characters a route file can store (route files are Latin-1), or it would come
// back from the file changed.
std::optional<Refusal> check(const TrainInputs& inputs);
std::optional<Refusal> check(const TurnoutInputs& inputs);
std::optional<Refusal> check(const DecoderInputs& inputs);
std::optional<Refusal> check(const WaitInputs& inputs);
std::optional<Refusal> check(const SensorInputs& inputs);
std::optional<Refusal> check(const RemarkInputs& inputs);

// The characters of a text that a route file cannot store, each once, in the order they first stand.
QString unstorableCharacters(const QString& text);

// The values a train step is written with, once its checks have passed.
struct TrainValues {
    std::int16_t address = 0;
    QString direction;
    std::int16_t speed = 0;
    bool function = false;
    bool momentum = false;
};
// fallbackDirection is used when neither direction option is selected. A speed too large for 16 bits is
// error 6 (nothing is built).
TrainValues trainValues(const TrainInputs& inputs, const QString& fallbackDirection);

// The lines. `indented`: a sensor block is open.
QString trainLine(const TrainValues& values, bool indented);
QString turnoutLine(const TurnoutInputs& inputs, const QString& position, bool indented);
QString decoderLine(const DecoderInputs& inputs, bool indented);
QString waitLine(const WaitInputs& inputs, const QString& units, bool indented);
// The start line while no block is open, the end line while one is.
QString sensorLine(const SensorInputs& inputs, const QString& mode, bool blockOpen);
QString remarkLine(const RemarkInputs& inputs, bool indented);

// The option word to use: the selected one, else the previous value.
inline QString chosen(const QString& selected, const QString& previous) {
    return selected.isEmpty() ? previous : selected;
}

// What the remark panel's "Line" button puts into the remark box.
QString dividingLine();

}  // namespace StepEntry
