#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

// One line a user types to the host to talk to the control:
//   Name                    read a property, or call a method without arguments
//   Name(1)                 read an item property, or call a method with arguments in brackets
//   Name 1, "text"          call a method
//   Name = value            set a property; Name(1) = value sets an item property
// Values are numbers (also &H hexadecimal), True, False, texts in double quotes ("" for a quote) and
// @path for a picture read from a file.
struct HostCommand {
    enum class Kind { Read, Call, Set };
    Kind kind = Kind::Read;
    QString name;
    QVariantList args;
    QVariant value;
    // The value names a picture file.
    bool pictureValue = false;

    // Nothing, with the reason in error, when the line is not a command. A number too large for any
    // value type (&O and &H beyond 32 bits) raises the conversion's ControlError (Overflow), as running
    // the line would.
    static std::optional<HostCommand> parse(const QString& line, QString* error = nullptr);
};
