#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

// What the command station link needs of a serial port: its number, its line settings text, opening and
// closing, writing, and the few settings the communication setup window changes. The real port is
// CommControl; tests put a fake in its place. Errors are raised as ControlError with the numbers
// CommControl lists (8018 for writing to a closed port).
class CommDevice : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~CommDevice() override = default;

    virtual std::int16_t CommPort() const = 0;
    virtual void setCommPort(std::int16_t number) = 0;
    virtual const QString& Settings() const = 0;
    virtual void setSettings(const QString& settings) = 0;
    virtual bool PortOpen() const = 0;
    virtual void setPortOpen(bool open) = 0;

    // Hands the bytes to the device at once.
    virtual void Output(const QByteArray& bytes) = 0;
    // A text is written as one byte per character (character codes above 255 become "?").
    void Output(const QString& text);
    // Writes one byte straight to the open device; safe from any thread, for a writer that keeps its own
    // time. False when the device cannot take it that way now (closed, no handle, full, or bytes of an
    // earlier Output still waiting in the port): the byte must then go through Output on the port's own
    // thread, behind them.
    virtual bool writeDirect(char) { return false; }

    virtual std::int32_t InputMode() const = 0;
    virtual void setInputMode(std::int32_t mode) = 0;
    virtual std::int16_t Handshaking() const = 0;
    virtual void setHandshaking(std::int16_t mode) = 0;
    virtual std::int16_t RThreshold() const = 0;
    virtual void setRThreshold(std::int16_t threshold) = 0;
    virtual const QString& ParityReplace() const = 0;
    virtual void setParityReplace(const QString& replacement) = 0;

signals:
    // The device went away while open (unplugged, the far end closed): the port is closed now.
    void PortLost();
};
