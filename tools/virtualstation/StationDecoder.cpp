/*
 * Turns a stream of single bytes into readable commands. feed() keeps a byte that needs an address
 * in pending_ and returns nothing until the next byte completes the pair; other bytes are answered
 * at once. needsAddress() decides which case applies, so a new two-byte command has to be added
 * both there and in the second half of feed().
 */
#include "StationDecoder.h"

namespace {

QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

}  // namespace

bool StationDecoder::needsAddress(unsigned char byte) {
    return byte <= 31 || byte == 33 || byte == 34 || (byte >= 64 && byte <= 79);
}

std::optional<StationDecoder::Command> StationDecoder::feed(unsigned char byte) {
    if (pending_ < 0) {
        if (needsAddress(byte)) {
            pending_ = byte;
            return std::nullopt;
        }
        const QByteArray bytes(1, char(byte));
        switch (byte) {
            case 32:
                return Command{QStringLiteral("turnout solenoids off"), bytes};
            case 96:
                return Command{QStringLiteral("track power on"), bytes};
            case 97:
                return Command{QStringLiteral("track power off"), bytes};
            default:
                return Command{QStringLiteral("unknown byte %1").arg(byte), bytes};
        }
    }

    // Whatever arrives second is taken as the address, even a value that is a command by itself: 7
    // then 97 reads as train 97 at speed 7, not as power off.
    const int first = pending_;
    pending_ = -1;
    const int address = byte;
    QByteArray bytes;
    bytes.append(char(first));
    bytes.append(char(byte));
    if (first <= 31) {
        const bool function = first >= 16;
        // The remainder drops the function's 16: 23 gives speed 7 with the function on, 31 gives
        // 15.
        const int value = first % 16;
        if (value == 15)
            return Command{QStringLiteral("train %1: change of direction, function %2")
                               .arg(address)
                               .arg(onOff(function)),
                           bytes};
        return Command{
            QStringLiteral("train %1: speed %2, function %3").arg(address).arg(value).arg(onOff(function)),
            bytes};
    }
    if (first == 33 || first == 34)
        return Command{QStringLiteral("turnout %1: %2")
                           .arg(address == 0 ? 256 : address)
                           .arg(first == 33 ? QStringLiteral("straight") : QStringLiteral("curve")),
                       bytes};
    // needsAddress() leaves only 64 to 79 here, so this is 0 to 15; 69 gives 5, which is F1 and F3
    // on.
    const int functions = first - 64;
    return Command{
        QStringLiteral("function decoder %1: F1 %2, F2 %3, F3 %4, F4 %5")
            .arg(address)
            .arg(onOff(functions & 1), onOff(functions & 2), onOff(functions & 4), onOff(functions & 8)),
        bytes};
}
