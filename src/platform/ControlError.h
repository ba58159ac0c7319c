#pragma once

#include <QString>
#include <exception>

// A run-time error raised to a caller, numbered as the callers expect (381 bad index, 9 subscript out of
// range, 6 overflow, ...). It is thrown only between our own procedures: every event handler catches it and
// applies its own recovery, so it never travels through Qt's event loop.
class ControlError : public std::exception {
public:
    ControlError(int number, QString description, QString source = QString())
        : number_(number),
          description_(std::move(description)),
          source_(std::move(source)),
          what_(description_.toUtf8()) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const char* what() const noexcept override { return what_.constData(); }

    // The standard run-time errors that several pieces raise.
    static ControlError overflow(const QString& source = QString()) { return {6, "Overflow", source}; }
    static ControlError subscriptOutOfRange(const QString& source = QString()) {
        return {9, "Subscript out of range", source};
    }
    static ControlError typeMismatch(const QString& source = QString()) {
        return {13, "Type mismatch", source};
    }
    static ControlError invalidPropertyValue(const QString& source = QString()) {
        return {380, "Invalid property value", source};
    }
    static ControlError invalidArrayIndex(const QString& source = QString()) {
        return {381, "Invalid property array index", source};
    }

private:
    int number_;
    QString description_;
    QString source_;
    QByteArray what_;
};
