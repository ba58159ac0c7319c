#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads the command station's byte protocol, one byte at a time, the way the station does:
//     speed 0..14 (+16 with the train's function on), then the train address
//     15 (31 with the function on): change of direction, then the train address
//     33 straight / 34 curve, then the turnout address (256 is sent as 0); 32 switches the solenoids off
//     64 + F1 + 2*F2 + 4*F3 + 8*F4, then the function decoder address
//     96 track power on, 97 track power off
// A byte that starts no command is reported as unknown.
class StationDecoder {
public:
    struct Command {
        QString text;      // for example "train 3: speed 7, function off"
        QByteArray bytes;  // the bytes it was made of
    };

    // The command the byte completes, if it completes one.
    std::optional<Command> feed(unsigned char byte);
    // A command's first byte is waiting for its address byte.
    bool waitingForAddress() const { return pending_ >= 0; }

    static bool needsAddress(unsigned char byte);

private:
    int pending_ = -1;
};
