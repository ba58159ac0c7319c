#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class ByteWriter;
class CommDevice;
class LineWriter;

// The program's only way to the command station: it owns the serial port and the one writer of the line,
// opens and closes the port, and keeps the port's line settings in the registry store. The communication
// setup window shows it and changes it; bytes go out whether or not that window was ever loaded.
//
// The port is made on first use, with the settings and the port number read back from the registry store
// (or the port's own stored there on a first run). release() closes it without sending anything and lets
// it go; the next use makes it afresh, closed, with the settings read back again. The setup window
// releases the link when it unloads.
//
// Every byte reaches the line through writer(), one road in one order: the route engine's commands (the
// pacer hands them over whole) and the link's own single bytes (PowerOn, PowerOff, CommandSend: the setup
// window's buttons, the power-off at every opening). The writer's thread writes them at their due times
// straight to the open port's device; a byte the port cannot take that way comes back to the interface
// thread and is put on the port there, so a closed port still shows its box for every byte, one at a time.
//
// The program makes one link at its set-up and hands it to whoever needs it; there is no shared instance.
class CommandStationLink : public QObject {
    Q_OBJECT

public:
    // The port elements the link serves: one.
    static constexpr int kPorts = 1;

    using PortFactory = std::function<std::unique_ptr<CommDevice>()>;

    explicit CommandStationLink(QObject* parent = nullptr);
    ~CommandStationLink() override;

    // How a port is made (tests make a fake); takes effect at the next load. Answers the factory it
    // replaces.
    PortFactory setPortFactory(PortFactory factory);

    // Track power on (byte 96) and off (byte 97) to the port ComPortIndex names.
    void PowerOn();
    void PowerOff();
    // Puts the one byte SerialCommand on the line, behind every byte already queued, and returns at once.
    // While the port is closed every byte brings up the port-not-open box when its turn comes. A value
    // outside 0..255 is not a byte: nothing is sent and nothing is shown.
    void CommandSend(int SerialCommand);

    // The monitor's test sender: queues the text, one byte per character (a character no byte can hold goes
    // as "?"), behind every byte already queued, and returns at once. ControlError 8018 when the port is
    // closed, as a write to it would raise; nothing is queued then.
    void SendText(int Index, const QString& text);

    // The one writer of the line; the command pacer hands it whole commands. It lives as long as the link.
    ByteWriter& writer();

    // The one-character text the last PowerOn, PowerOff or CommandSend wrote; kept across releases.
    QString SendBuffer;

    bool isLoaded() const { return loaded_; }
    // Makes the ports and reads their settings back when the link is not loaded.
    void ensureLoaded();
    // Closes the ports without a byte and lets them go.
    void release();

    // The port element Index; ControlError 9 when there is none (the link is not loaded).
    CommDevice& port(int Index);

    // Opens the port; on success tells PortOpened and then sends track power off, so the command station
    // starts from a known state. False (nothing sent, nothing shown) when the port cannot be opened.
    bool OpenPort(int Index);
    // Closes the port without a byte; on success tells PortClosed.
    bool ClosePort(int Index);

    // The serial port numbers of the machine, as text, in text order ("10" before "2").
    QStringList EnumeratePorts() const;
    // Reads the port's settings and number back from the registry store, or stores the port's own where
    // the store has none. Failures are reported in a box.
    void VerifySettings(int Index);
    // Stores the port's settings and number. Failures are reported in a box.
    void UpdateSettings(int Index);

    // Each change below is made on a closed port: an open port is closed around it (letting pending
    // events run) and opened again. False when the change failed; a port closed for a change that failed
    // stays closed, and PortClosed says so. Nothing is reported.
    // The port number is given as the text the user chose.
    bool ApplySettings(int Index, const QString& settings, const QString& commPort);
    bool SetInputMode(int Index, std::int32_t mode);
    bool SetRThreshold(int Index, std::int16_t threshold);
    bool SetHandshaking(int Index, std::int16_t mode);

signals:
    // The port was opened by OpenPort.
    void PortOpened(int Index);
    // The port is closed: by ClosePort, by a device that went away, or by a change that failed.
    void PortClosed(int Index);
    // The port's device went away while open (unplugged, the far end closed): told after PortClosed.
    void PortLost(int Index);

private:
    // Puts one byte on the port now, on the interface thread: the writer's road for a byte it cannot
    // write itself. Loads the link first when it is not loaded.
    void putOnLine(int value);
    // Writes SendBuffer to element Index; a closed port shows its box.
    void Send(int Index);
    bool changePort(int Index, const std::function<void(CommDevice&)>& change);
    // Writes one byte from the writer's thread straight to the port, when the port lets it.
    bool writeDirect(int value);
    // Shows a byte written that way in SendBuffer, as CommandSend would have left it.
    void wroteDirect(int value);

    PortFactory factory_;
    std::array<QPointer<CommDevice>, kPorts> ports_{};
    bool loaded_ = false;
    // The port the writer's thread writes to, or nullptr while the link is not loaded. It is set and
    // cleared only under directMutex_, before the port can go away.
    std::mutex directMutex_;
    CommDevice* directPort_ = nullptr;
    // Last: it stops its thread before anything it reaches is gone.
    std::unique_ptr<LineWriter> writer_;
};
