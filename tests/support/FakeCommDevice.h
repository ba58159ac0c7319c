#pragma once

// Header only: the support library does not link the link layer, only the tests that include this do.

#include <QByteArray>
#include <QString>
#include <memory>

#include "CommControl.h"
#include "CommDevice.h"
#include "ControlError.h"

// A serial port without a device, for tests of the command station link and its monitor. What reaches
// the line and how the port behaves is kept in a FakeLine the test holds, so it outlives the ports the link
// makes and lets go:
//     auto line = std::make_shared<FakeLine>();
//     link.setPortFactory(FakeCommDevice::factory(line));
//     ... link.OpenPort(0); link.CommandSend(7);
//     QCOMPARE(line->written, QByteArray("\x61\x07", 2));
// The far end's side is the device's: receive() brings bytes in, raise() any communication event, and
// the modem lines are set on the device (line->device).
struct FakeLine {
    QByteArray written;
    bool refuseOpen = false;     // opening fails as a port taken by another program does
    bool vanishOnWrite = false;  // the device goes away under the next write
    bool refuseLines = false;    // the line toggles and the input length fail as a device without them
    int openings = 0;
    class FakeCommDevice* device = nullptr;  // the port made last
};

class FakeCommDevice : public CommDevice {
public:
    explicit FakeCommDevice(std::shared_ptr<FakeLine> line) : line_(std::move(line)) { line_->device = this; }
    ~FakeCommDevice() override {
        if (line_->device == this) line_->device = nullptr;
    }

    static std::function<std::unique_ptr<CommDevice>()> factory(std::shared_ptr<FakeLine> line) {
        return [line] { return std::make_unique<FakeCommDevice>(line); };
    }

    std::int16_t CommPort() const override { return commPort_; }
    void setCommPort(std::int16_t number) override {
        if (open_) throw ControlError(CommControl::PortAlreadyOpen, QStringLiteral("Port already open"));
        commPort_ = number;
    }
    const QString& Settings() const override { return settings_; }
    void setSettings(const QString& settings) override {
        if (!CommControl::parseSettings(settings, nullptr)) throw ControlError::invalidPropertyValue();
        settings_ = settings;
    }
    bool PortOpen() const override { return open_; }
    void setPortOpen(bool open) override {
        if (open && line_->refuseOpen)
            throw ControlError(CommControl::HardwareNotAvailable,
                               QStringLiteral("The hardware is not available"));
        if (open && !open_) ++line_->openings;
        open_ = open;
    }
    void Output(const QByteArray& bytes) override {
        if (open_ && line_->vanishOnWrite) {
            line_->vanishOnWrite = false;
            vanish();
        }
        if (!open_)
            throw ControlError(CommControl::PortNotOpen,
                               QStringLiteral("Operation valid only when the port is open"));
        line_->written.append(bytes);
    }
    using CommDevice::Output;

    std::int32_t InputMode() const override { return inputMode_; }
    void setInputMode(std::int32_t mode) override { inputMode_ = mode; }
    std::int16_t Handshaking() const override { return handshaking_; }
    void setHandshaking(std::int16_t mode) override { handshaking_ = mode; }
    std::int16_t RThreshold() const override { return rThreshold_; }
    void setRThreshold(std::int16_t threshold) override { rThreshold_ = threshold; }
    const QString& ParityReplace() const override { return parityReplace_; }
    void setParityReplace(const QString& replacement) override { parityReplace_ = replacement; }

    int InBufferCount() const override {
        requireOpen();
        return int(received_.size());
    }
    QByteArray Input() override {
        requireOpen();
        const QByteArray taken = inputLen_ == 0 ? received_ : received_.left(inputLen_);
        received_.remove(0, taken.size());
        return taken;
    }
    std::int16_t InputLen() const override { return inputLen_; }
    void setInputLen(std::int16_t length) override {
        if (line_->refuseLines || length < 0) throw ControlError::invalidPropertyValue();
        inputLen_ = length;
    }
    void setKeepReceived(bool keep) override { keepReceived = keep; }
    bool CDHolding() const override {
        requireOpen();
        return cd;
    }
    bool CTSHolding() const override {
        requireOpen();
        return cts;
    }
    bool DSRHolding() const override {
        requireOpen();
        return dsr;
    }
    bool DTREnable() const override { return dtr_; }
    void setDTREnable(bool on) override { dtr_ = refused(on); }
    bool RTSEnable() const override { return rts_; }
    void setRTSEnable(bool on) override { rts_ = refused(on); }
    bool Break() const override { return break_; }
    void setBreak(bool on) override { break_ = refused(on); }
    std::int16_t CommEvent() const override { return commEvent_; }

    // The far end: bytes come in (with the receive event at the threshold), any event is raised.
    void receive(const QByteArray& bytes) {
        received_.append(bytes);
        if (rThreshold_ > 0 && received_.size() >= rThreshold_) raise(EvReceive);
    }
    void raise(int event) {
        commEvent_ = std::int16_t(event);
        emit OnComm();
    }
    // The modem lines coming in, and whether a reader keeps every byte.
    bool cd = false, cts = false, dsr = false;
    bool keepReceived = false;

    // The device goes away while open.
    void vanish() {
        open_ = false;
        emit PortLost();
    }

private:
    void requireOpen() const {
        if (!open_)
            throw ControlError(CommControl::PortNotOpen,
                               QStringLiteral("Operation valid only when the port is open"));
    }
    bool refused(bool on) const {
        if (line_->refuseLines) throw ControlError::invalidPropertyValue();
        return on;
    }

    std::shared_ptr<FakeLine> line_;
    QByteArray received_;
    std::int16_t inputLen_ = 0;
    std::int16_t commEvent_ = 0;
    bool dtr_ = false, rts_ = false, break_ = false;
    std::int16_t commPort_ = CommControl::kDefaultCommPort;
    QString settings_ = CommControl::kDefaultSettings;
    bool open_ = false;
    std::int32_t inputMode_ = 0;
    std::int16_t handshaking_ = 0;
    std::int16_t rThreshold_ = 0;
    QString parityReplace_ = QStringLiteral("?");
};
