/*
 * Turns port events, timer ticks and user actions into lamps, list lines, plots and bytes sent.
 * Receive events, poll ticks and the Receive action all read through ReadPortData, except a read
 * as text. The state of the entry fields lives in controls_, which show() hands whole to the
 * display. Receive threshold and polling exclude each other, and updateReader has to run after
 * either changes, so that the port knows whether its bytes are wanted. Handlers call the port
 * inside try blocks, because port() throws once the port is gone.
 */
#include "SerialMonitor.h"

#include <limits>

#include "Basic.h"
#include "CommControl.h"
#include "CommDevice.h"
#include "CommandStationLink.h"
#include "ControlError.h"
#include "FreeMemory.h"
#include "MessageBox.h"
#include "ReceivedData.h"
#include "Timer.h"

namespace {

using Lamp = MonitorDisplay::Lamp;

const QString kInvalidEntryTitle = QStringLiteral("Velquin Intelligence - Invalid Data Entry !");
const QString kNotOpen = QStringLiteral("The Com Port Is Not Open. Open The Port And Then Retry.");
const QString kNoData = QStringLiteral("There is No Data In The Port Buffer");

// A field's whole number when its text is one within [min, max]; a text that is no number, or one beyond
// the range the property holds, is not.
bool wholeNumber(const QString& text, double min, double max, double* out) {
    if (!Basic::IsNumeric(text)) return false;
    const double value = Basic::Val(text);
    // Half a unit of slack at each end lets in numbers that still round into the range: for a
    // 16-bit field 32767.4 passes and 32768 does not. What rounds beyond the end is caught at the
    // callers' conversion.
    if (value < min - 0.5 || value > max + 0.5) return false;
    *out = value;
    return true;
}

bool shortNumber(const QString& text, std::int16_t* out) {
    double value = 0;
    if (!wholeNumber(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                     &value))
        return false;
    try {
        *out = Basic::CInt(value);
    } catch (const ControlError&) {
        return false;  // rounds past the range
    }
    return true;
}

bool longNumber(const QString& text, std::int32_t* out) {
    double value = 0;
    if (!wholeNumber(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                     &value))
        return false;
    try {
        *out = Basic::CLng(value);
    } catch (const ControlError&) {
        return false;
    }
    return true;
}

void invalidEntry(const QString& prompt) {
    MsgBox(prompt, MsgBoxStyle::Information | MsgBoxStyle::OKOnly, kInvalidEntryTitle);
}

// The box of a read or a sender tick that found the port closed: no icon, the error's own words as title.
void portNotOpen(const ControlError& error) {
    MsgBox(kNotOpen, MsgBoxStyle::OKOnly, error.description());
}

}  // namespace

SerialMonitor::SerialMonitor(CommandStationLink& link, int Index, MonitorDisplay& display, QObject* parent)
    : QObject(parent),
      link_(link),
      index_(Index),
      display_(display),
      tmrLineDetect_(new Timer(this, kLampTimeMs)),
      tmrErrors_(new Timer(this, kLampTimeMs)),
      tmrPoll_(new Timer(this, 0)),
      tmrSend_(new Timer(this, 0)) {
    tmrLineDetect_->setObjectName(QStringLiteral("tmrLineDetect"));
    tmrErrors_->setObjectName(QStringLiteral("tmrErrors"));
    tmrPoll_->setObjectName(QStringLiteral("tmrPoll"));
    tmrSend_->setObjectName(QStringLiteral("tmrSend"));
    connect(tmrLineDetect_, &Timer::Tick, this, &SerialMonitor::lineDetectTick);
    connect(tmrErrors_, &Timer::Tick, this, &SerialMonitor::errorsTick);
    connect(tmrPoll_, &Timer::Tick, this, &SerialMonitor::pollTick);
    connect(tmrSend_, &Timer::Tick, this, &SerialMonitor::sendTick);
    // A monitor made without a port still works as an object: port_ stays null, port() throws in
    // each handler that asks for it, and the handler swallows that.
    try {
        port_ = &link_.port(index_);
        controls_.rThresholdText = QString::number(port_->RThreshold());
        connect(port_, &CommDevice::OnComm, this, &SerialMonitor::portEvent);
    } catch (const std::exception&) {
        // No port: nothing to watch.
    }
}

SerialMonitor::~SerialMonitor() {
    stop();
}

// Runs again from the destructor after an explicit stop, so each step has to bear a second call.
// If the port is already gone, only the timers are left to stop.
void SerialMonitor::stop() {
    for (Timer* timer : {tmrLineDetect_, tmrErrors_, tmrPoll_, tmrSend_}) timer->setEnabled(false);
    if (!port_) return;
    port_->disconnect(this);
    // Nobody reads the port any more: it keeps only the newest bytes again.
    port_->setKeepReceived(false);
}

// Checked at each call, since the QPointer turns null when the port is deleted; callers have to be
// ready for the throw.
CommDevice& SerialMonitor::port() const {
    if (!port_) throw ControlError::invalidArrayIndex();
    return *port_;
}

void SerialMonitor::show() {
    display_.showControls(controls_);
}

// ---- Port events ----

void SerialMonitor::portEvent() {
    std::int16_t event = 0;
    try {
        event = port().CommEvent();
    } catch (const std::exception&) {
        return;
    }
    // The line states are read as the event is handled; a port that cannot tell leaves its lamp as it is.
    const auto showLine = [this](Lamp lamp, bool (CommDevice::*holding)() const) {
        try {
            display_.showLamp(lamp, (port().*holding)());
        } catch (const std::exception&) {
        }
    };
    // CTS, DSR and CD show a level, and their lamps stay as read. Ring, end of file and break only
    // flash, until tmrLineDetect_ puts them out. The others, apart from a receive, are errors,
    // which flash under tmrErrors_ and also add a line to the error list.
    switch (event) {
        case CommDevice::EvSend:
            errorEvent(Lamp::SThresh, QStringLiteral("Too Few Characters"));
            break;
        case CommDevice::EvReceive:
            ReadPortData();
            break;
        case CommDevice::EvCTS:
            showLine(Lamp::CTS, &CommDevice::CTSHolding);
            break;
        case CommDevice::EvDSR:
            showLine(Lamp::DSR, &CommDevice::DSRHolding);
            break;
        case CommDevice::EvCD:
            showLine(Lamp::CD, &CommDevice::CDHolding);
            break;
        case CommDevice::EvRing:
            lineEvent(Lamp::Ring);
            break;
        case CommDevice::EvEOF:
            lineEvent(Lamp::EndOfFile);
            break;
        case CommDevice::EvBreak:
            lineEvent(Lamp::BreakEvent);
            break;
        case CommDevice::EvCTSTO:
            errorEvent(Lamp::CTSTO, QStringLiteral("CTS Time Out"));
            break;
        case CommDevice::EvDSRTO:
            errorEvent(Lamp::DSRTO, QStringLiteral("DRS Time Out"));
            break;
        case CommDevice::EvFrame:
            errorEvent(Lamp::Frame, QStringLiteral("Framing Error"));
            break;
        case CommDevice::EvOverrun:
            errorEvent(Lamp::OverRun, QStringLiteral("Port Overrun"));
            break;
        case CommDevice::EvCDTO:
            errorEvent(Lamp::CDTO, QStringLiteral("CD Time Out"));
            break;
        case CommDevice::EvRxOver:
            errorEvent(Lamp::RXOver, QStringLiteral("RX Buffer Oferflow"));
            break;
        case CommDevice::EvRxParity:
            errorEvent(Lamp::Parity, QStringLiteral("Parity Error"));
            break;
        case CommDevice::EvTxFull:
            errorEvent(Lamp::TXFull, QStringLiteral("TX Buffer Full"));
            break;
        case CommDevice::EvDCB:
            errorEvent(Lamp::DCB, QStringLiteral("Unexpected DCB Error"));
            break;
        default:
            break;
    }
}

// Events close together share one tick: after a ring at 0 ms and a break at 200 ms, both lamps go
// out at about 250 ms, the break after only 50.
void SerialMonitor::lineEvent(Lamp lamp) {
    display_.showLamp(lamp, true);
    if (!tmrLineDetect_->isEnabled()) tmrLineDetect_->setEnabled(true);
}

void SerialMonitor::errorEvent(Lamp lamp, const QString& text) {
    display_.showLamp(lamp, true);
    // A running timer is left running: a lamp lit meanwhile goes out at its next tick.
    if (!tmrErrors_->isEnabled()) tmrErrors_->setEnabled(true);
    display_.appendError(text);
}

// Disabling the timer makes each run a single tick, so the next event starts a full lamp time. The
// lamps here must match those portEvent passes to lineEvent, or one would stay lit.
void SerialMonitor::lineDetectTick() {
    tmrLineDetect_->setEnabled(false);
    for (Lamp lamp : {Lamp::BreakEvent, Lamp::Ring, Lamp::EndOfFile}) display_.showLamp(lamp, false);
}

// A new error event in portEvent needs its lamp in this list as well, or nothing here puts it out.
void SerialMonitor::errorsTick() {
    tmrErrors_->setEnabled(false);
    for (Lamp lamp : {Lamp::DCB, Lamp::TXFull, Lamp::RXOver, Lamp::CDTO, Lamp::DSRTO, Lamp::CTSTO,
                      Lamp::OverRun, Lamp::Parity, Lamp::Frame, Lamp::SThresh})
        display_.showLamp(lamp, false);
}

// ---- Reading ----

void SerialMonitor::ReadPortData() {
    try {
        CommDevice& p = port();
        // The notice goes into the same list as the data and counts towards its limit; the plot
        // keeps what it last showed.
        if (p.InBufferCount() == 0) {
            showData({kNoData});
            return;
        }
        // The bytes are taken in one read and used for both outputs, so the plot shows the last
        // four of the very bytes just listed.
        const QByteArray bytes = ReceivedData::asRead(p.Input(), p.InputMode());
        showData(ReceivedData::lines(bytes, ReceivedData::kMaxLines));
        if (scopeEnabled_) display_.showScope(ScopeTrace::of(ReceivedData::lastFour(bytes), frame_));
    } catch (const ControlError& error) {
        if (error.number() == CommControl::PortNotOpen) portNotOpen(error);
    } catch (const std::exception&) {
    }
}

// Ticking opens the field but sets no threshold, which waits for Apply; unticking sets 0 at once.
// Threshold and polling switch each other off: this flag is set first, then pollTicked(false)
// runs, and as its unticked branch does not call back, the exchange ends after one step.
void SerialMonitor::rThresholdTicked(bool ticked) {
    controls_.rThresholdTicked = ticked;
    if (ticked) {
        controls_.rThresholdTextEnabled = true;
        if (controls_.pollTicked) pollTicked(false);
    } else {
        controls_.rThresholdTextEnabled = false;
        controls_.rThresholdText = QStringLiteral("0");
        controls_.applyRThresholdEnabled = false;
        threshold_ = 0;
        link_.SetRThreshold(index_, 0);
        updateReader();
    }
    show();
}

void SerialMonitor::rThresholdEdited(const QString& text) {
    controls_.rThresholdText = text;
    controls_.applyRThresholdEnabled = true;
    show();
}

// A text that is no 16-bit number leaves the old threshold in force and the Apply button as it
// was, ready for another try.
void SerialMonitor::applyRThreshold() {
    std::int16_t threshold = 0;
    if (controls_.rThresholdText.isEmpty() || !shortNumber(controls_.rThresholdText, &threshold)) {
        invalidEntry(QStringLiteral("The Receive Threshold Property Must Have A Value."));
        return;
    }
    controls_.applyRThresholdEnabled = false;
    threshold_ = threshold;
    link_.SetRThreshold(index_, threshold);
    updateReader();
    show();
}

void SerialMonitor::pollTicked(bool ticked) {
    controls_.pollTicked = ticked;
    if (ticked) {
        controls_.pollTextsEnabled = true;
        if (controls_.rThresholdTicked) rThresholdTicked(false);
    } else {
        controls_.pollTextsEnabled = false;
        controls_.pollText = QStringLiteral("0");
        controls_.bufferText = QStringLiteral("0");
        controls_.applyPollEnabled = false;
        stopPolling();
    }
    show();
}

// updateReader comes last because it looks at whether the timer is enabled to decide if the port
// still has to keep its bytes.
void SerialMonitor::stopPolling() {
    tmrPoll_->setEnabled(false);
    tmrPoll_->setInterval(0);
    updateReader();
}

void SerialMonitor::pollEdited(const QString& text) {
    controls_.pollText = text;
    controls_.applyPollEnabled = true;
    show();
}

void SerialMonitor::bufferEdited(const QString& text) {
    controls_.bufferText = text;
    show();
}

// Both fields are checked before anything changes, so a bad buffer count cannot leave a new
// interval running with the old count.
void SerialMonitor::applyPoll() {
    std::int16_t interval = 0;
    std::int32_t count = 0;
    if (!shortNumber(controls_.pollText, &interval)) {
        invalidEntry(QStringLiteral("The Poll Timer Interval Property Must Have A Numeric Value."));
        return;
    }
    if (!longNumber(controls_.bufferText, &count)) {
        invalidEntry(QStringLiteral("The Poll Buffer Property Must Have A Numeric Value."));
        return;
    }
    tmrPoll_->setInterval(interval);
    tmrPoll_->setEnabled(true);
    pollCount_ = count;
    controls_.applyPollEnabled = false;
    updateReader();
    show();
}

// Reads only when at least pollCount_ bytes are waiting: with a count of 10, seven bytes stay in
// the port until a later tick finds three more. With a count of 0 every tick reads, and one that
// finds nothing lists the no-data line.
void SerialMonitor::pollTick() {
    try {
        if (port().InBufferCount() < pollCount_) return;
    } catch (const ControlError& error) {
        // A closed port: the read below says so in its box; the timer's next ticks pass while it is open.
        if (error.number() != CommControl::PortNotOpen) return;
    } catch (const std::exception&) {
        return;
    }
    ReadPortData();
}

void SerialMonitor::updateReader() {
    try {
        // Goes by the applied threshold and the running timer, not by the tick boxes, so ticking a
        // box alone does not make the port keep bytes.
        port().setKeepReceived(threshold_ > 0 || tmrPoll_->isEnabled());
    } catch (const std::exception&) {
    }
}

void SerialMonitor::inputAllChosen() {
    controls_.inputAll = true;
    controls_.countText = QStringLiteral("0");
    controls_.countTextEnabled = false;
    try {
        port().setInputLen(0);
    } catch (const std::exception&) {
    }
    show();
}

void SerialMonitor::inputCountChosen() {
    controls_.inputAll = false;
    controls_.countTextEnabled = true;
    show();
}

// Acts at each edit, without an Apply step: a valid length goes straight to the port, and a text
// that is no number brings up the box while the port keeps its length.
void SerialMonitor::countEdited(const QString& text) {
    controls_.countText = text;
    std::int16_t length = 0;
    if (!shortNumber(text, &length)) {
        invalidEntry(QStringLiteral("The Input Length Property Must Have A Numeric Value."));
        return;
    }
    try {
        port().setInputLen(length);
    } catch (const std::exception&) {
        // A length the port refuses (below 0) leaves its own.
    }
}

// As text, the bytes become a single list entry, one character per byte through Latin-1, without
// the empty-buffer notice, the split into lines or the plot.
void SerialMonitor::receive(bool asString) {
    if (!asString) {
        ReadPortData();
        return;
    }
    try {
        showData({QString::fromLatin1(port().Input())});
    } catch (const std::exception&) {
        // As text, a closed port or any other failure reports nothing.
    }
}

// Makes room before appending. With a limit of M, a list of M - 1 lines and 3 new ones, the excess
// is 2: two old lines go, leaving M - 3, and the new ones bring it to M. Cutting the new lines to
// M first keeps the excess from exceeding the lines already listed.
void SerialMonitor::showData(QStringList lines) {
    if (lines.size() > ReceivedData::kMaxLines) lines.remove(0, lines.size() - ReceivedData::kMaxLines);
    const qsizetype excess = dataLines_ + lines.size() - ReceivedData::kMaxLines;
    if (excess > 0) {
        display_.removeOldestData(int(excess));
        dataLines_ -= excess;
    }
    dataLines_ += lines.size();
    display_.appendData(lines);
}

void SerialMonitor::clear() {
    display_.clearLists();
    // Has to be reset along with the list, or a later showData would ask for the removal of lines
    // that are gone.
    dataLines_ = 0;
    display_.showScope(ScopeTrace::empty());
    // Up to the full list's lines went at once: the memory they took goes back to the system.
    returnFreeMemory();
}

// ---- Line toggles ----

void SerialMonitor::toggleDTR() {
    try {
        CommDevice& p = port();
        p.setDTREnable(!p.DTREnable());
        // The lamp takes the value read back after the change, so it shows what the port reports;
        // if a call throws, the lamp stays as it was. The other two toggles work the same way.
        display_.showLamp(Lamp::DTR, p.DTREnable());
    } catch (const std::exception&) {
    }
}

void SerialMonitor::toggleRTS() {
    try {
        CommDevice& p = port();
        p.setRTSEnable(!p.RTSEnable());
        display_.showLamp(Lamp::RTS, p.RTSEnable());
    } catch (const std::exception&) {
    }
}

void SerialMonitor::toggleBreak() {
    try {
        CommDevice& p = port();
        p.setBreak(!p.Break());
        display_.showLamp(Lamp::Break, p.Break());
    } catch (const std::exception&) {
    }
}

// ---- The test sender ----

void SerialMonitor::sendModeChosen(const QString& mode) {
    // Each mode presets its fields to agree with the Start button: the 1 it fills in passes
    // startable, while Once zeroes both fields and disables Start. A name that is none of the
    // three changes only the mode and the caption.
    controls_.sendMode = mode;
    controls_.startCaption = QStringLiteral("Start");
    if (mode == QLatin1String("Once")) {
        controls_.multipleEnabled = controls_.sendTimeEnabled = false;
        controls_.multipleText = controls_.sendTimeText = QStringLiteral("0");
        controls_.startEnabled = false;
        multipleMode_ = false;
    } else if (mode == QLatin1String("Mutliple")) {
        controls_.multipleEnabled = controls_.sendTimeEnabled = true;
        controls_.multipleText = controls_.sendTimeText = QStringLiteral("1");
        controls_.startEnabled = true;
        multipleMode_ = true;
    } else if (mode == QLatin1String("Continuous")) {
        controls_.multipleEnabled = false;
        controls_.multipleText = QStringLiteral("0");
        controls_.sendTimeEnabled = true;
        controls_.sendTimeText = QStringLiteral("1");
        controls_.startEnabled = true;
        multipleMode_ = false;
    }
    show();
}

namespace {
// A field of the sender that lets "Start" go: a number above 0 that its property can hold.
bool startable(const QString& text, bool count) {
    if (text.isEmpty()) return false;
    std::int32_t value = 0;
    std::int16_t shortValue = 0;
    // The count may use 32 bits, the interval only 16: 40000 is accepted as a count and refused as
    // an interval.
    if (count) return longNumber(text, &value) && value > 0;
    return shortNumber(text, &shortValue) && shortValue > 0;
}
}  // namespace

void SerialMonitor::multipleEdited(const QString& text) {
    controls_.multipleText = text;
    startButtonForEdits(true);
}

void SerialMonitor::sendTimeEdited(const QString& text) {
    controls_.sendTimeText = text;
    startButtonForEdits(false);
}

void SerialMonitor::startButtonForEdits(bool editedMultiple) {
    if (controls_.sendMode == QLatin1String("Mutliple")) {
        controls_.startEnabled = editedMultiple ? startable(controls_.multipleText, true)
                                                : startable(controls_.multipleText, true) &&
                                                      startable(controls_.sendTimeText, false);
    } else if (controls_.sendMode == QLatin1String("Continuous") && !editedMultiple) {
        controls_.startEnabled = startable(controls_.sendTimeText, false);
    }
    show();
}

// Serves as both Start and Stop, told apart by the timer's state. The mode field is disabled while
// the sender runs, so the mode read at Stop is the one Start saw. sendTick calls it too, after the
// last repeat.
void SerialMonitor::ToggleSend() {
    const bool multiple = controls_.sendMode == QLatin1String("Mutliple");
    if (!tmrSend_->isEnabled()) {
        std::int16_t interval = 0;
        std::int32_t count = 0;
        // Unreachable through the fields' checks; a sender that cannot run does not start.
        if (!shortNumber(controls_.sendTimeText, &interval) ||
            (multiple && !longNumber(controls_.multipleText, &count)))
            return;
        controls_.startCaption = QStringLiteral("Stop");
        controls_.sendModeEnabled = controls_.multipleEnabled = controls_.sendTimeEnabled = false;
        if (multiple) {
            sendCountLeft_ = count;
            multipleMode_ = true;
        }
        tmrSend_->setInterval(interval);
        tmrSend_->setEnabled(true);
    } else {
        controls_.startCaption = QStringLiteral("Start");
        controls_.sendModeEnabled = controls_.sendTimeEnabled = true;
        if (multiple) {
            controls_.multipleEnabled = true;
            multipleMode_ = false;
        }
        tmrSend_->setEnabled(false);
    }
    show();
}

void SerialMonitor::sendTick() {
    try {
        link_.SendText(index_, sendText_);
    } catch (const ControlError& error) {
        // The sender keeps running; the timer's next ticks pass while this box is open.
        if (error.number() == CommControl::PortNotOpen) portNotOpen(error);
        return;
    } catch (const std::exception&) {
        return;
    }
    // Only a send that threw nothing counts, as the failures above return first. With a count of 3
    // the ticks leave 2, 1 and 0, and the third stops the sender. In Continuous mode multipleMode_
    // is false and the count is not touched.
    if (multipleMode_ && --sendCountLeft_ <= 0) ToggleSend();
}

void SerialMonitor::asciiEdited(const QString& text) {
    controls_.asciiText = text;
    controls_.charCodeEnabled = !text.isEmpty();
    show();
}

// A code of 65 types "A"; a fraction is cut off, so 65.9 does too, and a negative code becomes 0.
// Above 255 only the box appears. The entry is emptied either way.
void SerialMonitor::charCode() {
    const double code = Basic::Val(controls_.asciiText);
    if (code > 255)
        MsgBox(QStringLiteral("Character Code Must Be 255 or Less"),
               MsgBoxStyle::Information | MsgBoxStyle::OKOnly,
               QStringLiteral("Velquin Intelligence - Invalid Character Code !"));
    else
        display_.typeIntoSendText(QChar(char16_t(std::max(code, 0.0))));
    controls_.asciiText.clear();
    controls_.charCodeEnabled = false;
    show();
}

void SerialMonitor::showSendFrame(bool shown) {
    controls_.sendFrameShown = shown;
    show();
}
