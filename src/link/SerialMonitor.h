#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "MonitorDisplay.h"
#include "ScopeTrace.h"

class CommDevice;
class CommandStationLink;
class Timer;

// The serial monitor and test sender of the communication setup window, without the window: what each
// port event lights and lists, the lamps going out again, reading the port into the received data list
// and the plot (on receive events, by polling or at the user's word), the checks of the entry fields, the
// line toggles, and the test sender, which writes through the link's one writer like every other byte.
// The window hands each user action here and draws what the display is told.
//
// The monitor is made with each load of the window, over the port the link made for it, and goes at the
// unload, its timers with it (a running test sender stops then). Its four timers carry their names:
// tmrLineDetect and tmrErrors (250 ms, they put the event and error lamps out), tmrPoll and tmrSend.
//
// Nothing here is seen by the route engine: the command station's bytes are read only for the monitor.
// Every handler keeps its own errors: a port that refuses a toggle or a read reports nothing, a closed port
// met by a read or a sender tick says so in its own box, and no error leaves a handler.
class SerialMonitor : public QObject {
    Q_OBJECT

public:
    static constexpr int kLampTimeMs = 250;

    SerialMonitor(CommandStationLink& link, int Index, MonitorDisplay& display, QObject* parent = nullptr);
    ~SerialMonitor() override;

    // Stops every timer and stops listening to the port, for a window that unloads while one of the
    // monitor's handlers may still be running beneath it; the monitor is deleted later.
    void stop();

    const MonitorDisplay::Controls& controls() const { return controls_; }

    // The plot draws only once the window's set-up has finished, in the frame layout of the line settings
    // the window chose.
    void setScopeEnabled(bool enabled) { scopeEnabled_ = enabled; }
    void setScopeFrame(const ScopeTrace::Frame& frame) { frame_ = frame; }

    // The port's communication event: acts on its CommEvent.
    void portEvent();
    // Reads the port's input into the received data list and the plot.
    void ReadPortData();

    // Receive threshold (chkRThreshold, txtRThreshold, Apply).
    void rThresholdTicked(bool ticked);
    void rThresholdEdited(const QString& text);
    void applyRThreshold();
    // Polling (chkPoll, txtPoll, txtBuffer, Apply).
    void pollTicked(bool ticked);
    void pollEdited(const QString& text);
    void bufferEdited(const QString& text);
    void applyPoll();
    // Input length ("ALL", "Count Of", txtCount).
    void inputAllChosen();
    void inputCountChosen();
    void countEdited(const QString& text);
    // "Receive" (as one text with "String" chosen for output, otherwise as bytes) and "Clear".
    void receive(bool asString);
    void clear();
    // The line toggles.
    void toggleDTR();
    void toggleRTS();
    void toggleBreak();

    // The test sender: its mode, its fields, "Start"/"Stop", the text it sends, "Char Code", and the
    // frame that holds it ("Send Data" shows it, "Settings" hides it).
    void sendModeChosen(const QString& mode);
    void multipleEdited(const QString& text);
    void sendTimeEdited(const QString& text);
    void ToggleSend();
    void sendTextChanged(const QString& text) { sendText_ = text; }
    void asciiEdited(const QString& text);
    void charCode();
    void showSendFrame(bool shown);

    // The test sender's state, as the window keeps it per port.
    std::int32_t PollCount() const { return pollCount_; }
    std::int32_t SendCountLeft() const { return sendCountLeft_; }
    bool MultipleMode() const { return multipleMode_; }

private:
    CommDevice& port() const;
    void show();
    void lineEvent(MonitorDisplay::Lamp lamp);
    void errorEvent(MonitorDisplay::Lamp lamp, const QString& text);
    void lineDetectTick();
    void errorsTick();
    void pollTick();
    void sendTick();
    void stopPolling();
    // The port keeps every received byte while someone reads them (threshold or polling on).
    void updateReader();
    // Adds lines to the received data list, which keeps only its newest ReceivedData::kMaxLines.
    void showData(QStringList lines);
    void startButtonForEdits(bool editedMultiple);

    CommandStationLink& link_;
    const int index_;
    // The port the link had when the monitor was made; it goes when the link lets it go.
    QPointer<CommDevice> port_;
    MonitorDisplay& display_;
    MonitorDisplay::Controls controls_;
    bool scopeEnabled_ = false;
    ScopeTrace::Frame frame_;
    std::int16_t threshold_ = 0;
    std::int32_t pollCount_ = 0;
    std::int32_t sendCountLeft_ = 0;
    bool multipleMode_ = false;
    QString sendText_;
    // How many lines the received data list holds.
    qsizetype dataLines_ = 0;
    Timer* tmrLineDetect_;
    Timer* tmrErrors_;
    Timer* tmrPoll_;
    Timer* tmrSend_;
};
