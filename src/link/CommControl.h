#pragma once

#include <QByteArray>
#include <QList>
#include <QSerialPort>
#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "CommDevice.h"

class Timer;

// The serial communications control: one serial port named by its COM number, its settings as the text
// baud,parity,data bits,stop bits ("2400,n,8,2"), opened and closed through PortOpen, written one text at
// a time through Output and read through Input. The COM number is turned into a device through the
// registry store's serial device map.
//
// Errors are raised as ControlError with the numbers callers test for: 8018 for anything that needs an
// open port while it is closed, 8002 for a port number that names no device, 8005 for a port that is
// already open (or a port number changed while open), 8010 for a device that cannot be had, 8015 for
// settings the device refuses, 380 for a settings text that is not one. The system console is never taken
// as a port (8010). Modem-line settings a device cannot carry out (a pseudo-terminal has no DTR) are kept
// and not reported.
//
// A device that goes away while open (unplugged, or the far end of a pseudo-terminal closed) leaves the
// port closed: PortLost is raised and the next operation finds a closed port.
//
// OnComm is the one communication event; CommEvent tells what happened (CommDevice::Event). This port
// raises the send and receive events, the end-of-file character as it arrives, a receive buffer that
// overflowed (bytes nobody read were dropped), and, while open, what the device reports of its lines:
// modem line changes from the lines themselves, and on a real serial device ring, break, framing, overrun,
// parity and overflow from the kernel's line counters. A pseudo-terminal reports neither lines nor
// counters, which is no error. The timeouts and the transmit and settings errors are raised by no device
// this layer knows.
class CommControl : public CommDevice {
    Q_OBJECT

public:
    enum Error : int {
        InvalidPropertyValue = 380,
        InvalidPortNumber = 8002,
        PortAlreadyOpen = 8005,
        HardwareNotAvailable = 8010,
        CommStateRefused = 8015,
        PortNotOpen = 8018,
    };
    enum InputModes : int { InputModeText = 0, InputModeBinary = 1 };
    enum Handshakes : int { NoHandshaking = 0, XOnXOff = 1, RtsCts = 2, RtsCtsXOnXOff = 3 };

    static constexpr int kDefaultCommPort = 1;
    // The receive buffer keeps the newest bytes up to this many, room for the largest receive threshold;
    // older ones are dropped as new ones come in. Nothing may ever read what the command station sends,
    // and one that talks without end must not fill the memory.
    static constexpr qint64 kInBufferSize = 32768;
    static inline const QString kDefaultSettings = QStringLiteral("2400,n,8,2");

    explicit CommControl(QObject* parent = nullptr);
    // Closes the port without sending anything.
    ~CommControl() override;

    std::int16_t CommPort() const override { return commPort_; }
    void setCommPort(std::int16_t number) override;

    const QString& Settings() const override { return settings_; }
    // Takes effect at once on an open port.
    void setSettings(const QString& settings) override;

    bool PortOpen() const override;
    void setPortOpen(bool open) override;

    // Writes the bytes and hands them to the device at once.
    void Output(const QByteArray& bytes) override;
    using CommDevice::Output;
    bool writeDirect(char byte) override;

    // Takes up to InputLen received bytes (all of them when InputLen is 0) out of the receive buffer, which
    // holds the last kInBufferSize bytes received (or, while they are kept for a reader, the first ones:
    // the rest wait in the device).
    QByteArray Input() override;
    int InBufferCount() const override;
    void setKeepReceived(bool keep) override;
    // Only 0 is accepted: it empties the receive buffer.
    void setInBufferCount(int count);
    int OutBufferCount() const;

    std::int16_t InputLen() const override { return inputLen_; }
    void setInputLen(std::int16_t length) override;
    std::int32_t InputMode() const override { return inputMode_; }
    void setInputMode(std::int32_t mode) override;
    std::int16_t Handshaking() const override { return handshaking_; }
    void setHandshaking(std::int16_t mode) override;
    std::int16_t RThreshold() const override { return rThreshold_; }
    void setRThreshold(std::int16_t threshold) override;
    std::int16_t SThreshold() const { return sThreshold_; }
    void setSThreshold(std::int16_t threshold);
    // Kept for callers that set it; this layer has no way to learn of a byte's parity error.
    const QString& ParityReplace() const override { return parityReplace_; }
    void setParityReplace(const QString& replacement) override { parityReplace_ = replacement; }

    bool DTREnable() const override { return dtrEnable_; }
    void setDTREnable(bool on) override;
    bool RTSEnable() const override { return rtsEnable_; }
    void setRTSEnable(bool on) override;
    bool Break() const override { return break_; }
    void setBreak(bool on) override;
    bool CDHolding() const override;
    bool CTSHolding() const override;
    bool DSRHolding() const override;

    std::int16_t CommEvent() const override { return commEvent_; }

    // The kernel's counts of line events of a serial device.
    struct LineCounters {
        int cts = 0, dsr = 0, ring = 0, cd = 0, frame = 0, overrun = 0, parity = 0, breaks = 0,
            bufferOverrun = 0;
    };
    // The events that the counts moving from before to now tell, in the order the port raises them; the
    // line changes only where the lines' own states did not already tell them (alreadyTold).
    static QList<int> counterEvents(const LineCounters& before, const LineCounters& now,
                                    const QList<int>& alreadyTold = {});

    // The device the port number names now (empty when none).
    QString devicePath() const;

    // The parts of a settings text; false when it is not one.
    struct LineSettings {
        qint32 baud = 0;
        char parity = 'n';
        int dataBits = 8;
        QString stopBits;
    };
    static bool parseSettings(const QString& text, LineSettings* out);

    // The kernel writes its messages to this device: it is never opened as a port (on many machines the
    // first serial port is the console).
    static bool isSystemConsole(const QString& devicePath);

private:
    void requireOpen() const;
    // Applies the line settings to the open device; false when it refuses them.
    bool applyLineSettings(const LineSettings& settings);
    void applyHandshaking();
    void applyModemLines();
    void raise(std::int16_t event);
    void onReadyRead();
    void onBytesWritten();
    void onError(QSerialPort::SerialPortError error);
    void watchLines();
    // The device's line counters; false where it keeps none.
    bool readCounters(LineCounters* counters) const;
    // Received bytes leave the buffer: the end-of-file scan and the overflow notice follow.
    void taken(qint64 count);
    void lose();
    // Closes the device; the handle is withdrawn from direct writers first.
    void closeDevice();

    QSerialPort* serial_ = nullptr;
    Timer* lineWatch_ = nullptr;
    std::int16_t commPort_ = kDefaultCommPort;
    QString settings_ = kDefaultSettings;
    std::int16_t inputLen_ = 0;
    std::int32_t inputMode_ = InputModeText;
    std::int16_t handshaking_ = NoHandshaking;
    std::int16_t rThreshold_ = 0;
    std::int16_t sThreshold_ = 0;
    QString parityReplace_ = QStringLiteral("?");
    bool dtrEnable_ = false;
    bool rtsEnable_ = false;
    bool break_ = false;
    std::int16_t commEvent_ = 0;
    QSerialPort::PinoutSignals lines_;
    bool linesReported_ = false;
    bool countersReported_ = false;
    LineCounters counters_;
    bool keepReceived_ = false;
    // Received bytes already looked at for the end-of-file character.
    qint64 scanned_ = 0;
    // An overflow was told and nobody has read since.
    bool overflowTold_ = false;
    // The open device's handle for writeDirect, -1 while closed; it changes only under directMutex_, so a
    // direct write never reaches a handle that was closed (and perhaps reused) meanwhile.
    std::mutex directMutex_;
    int directHandle_ = -1;
    // Output left bytes in the serial layer's own buffer (the device was full): a direct write now would
    // overtake them, so writeDirect declines until they are out.
    std::atomic<bool> heldInPort_{false};
};
