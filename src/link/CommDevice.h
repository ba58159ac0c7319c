#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

// What the command station link needs of a serial port: its number, its line settings text, opening and
// closing, writing, the settings the communication setup window changes, and the read side its monitor
// uses (received bytes, modem lines, line toggles and the communication event). The route engine never
// reads: only the monitor does. The real port is CommControl; tests put a fake in its place. Errors are
// raised as ControlError with the numbers CommControl lists (8018 for anything that needs an open port
// while it is closed).
class CommDevice : public QObject {
    Q_OBJECT

public:
    // What OnComm tells, in CommEvent.
    enum Event : int {
        EvSend = 1,     // fewer than SThreshold bytes wait to be sent
        EvReceive = 2,  // RThreshold or more bytes received
        EvCTS = 3,      // a modem line changed
        EvDSR = 4,
        EvCD = 5,
        EvRing = 6,  // ring indication
        EvEOF = 7,   // the end-of-file character (26) received
        EvBreak = 1001,
        EvCTSTO = 1002,
        EvDSRTO = 1003,
        EvFrame = 1004,
        EvOverrun = 1006,
        EvCDTO = 1007,
        EvRxOver = 1008,  // received bytes were lost: the receive buffer was full
        EvRxParity = 1009,
        EvTxFull = 1010,
        EvDCB = 1011,
    };
    static constexpr char kEndOfFile = 26;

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

    // ---- The read side ----
    // Bytes received and not yet taken; 8018 while closed.
    virtual int InBufferCount() const = 0;
    // Takes up to InputLen received bytes (all of them when InputLen is 0); 8018 while closed.
    virtual QByteArray Input() = 0;
    virtual std::int16_t InputLen() const = 0;
    virtual void setInputLen(std::int16_t length) = 0;
    // While someone reads the received bytes, the port keeps them all (holding the far end back when they
    // pile up) instead of keeping only the newest, as it does for bytes nobody reads.
    virtual void setKeepReceived(bool keep) = 0;
    // The modem lines coming in; 8018 while closed.
    virtual bool CDHolding() const = 0;
    virtual bool CTSHolding() const = 0;
    virtual bool DSRHolding() const = 0;
    // The lines going out. A device without them keeps the setting and reports nothing.
    virtual bool DTREnable() const = 0;
    virtual void setDTREnable(bool on) = 0;
    virtual bool RTSEnable() const = 0;
    virtual void setRTSEnable(bool on) = 0;
    virtual bool Break() const = 0;
    virtual void setBreak(bool on) = 0;
    // What the last OnComm told (an Event).
    virtual std::int16_t CommEvent() const = 0;

signals:
    // The device went away while open (unplugged, the far end closed): the port is closed now.
    void PortLost();
    // The one communication event: CommEvent tells what happened.
    void OnComm();
};
