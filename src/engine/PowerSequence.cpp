#include "PowerSequence.h"

#include "CommandPacer.h"
#include "MainState.h"
#include "PowerDisplay.h"
#include "RouteRunner.h"
#include "RunTimeError.h"
#include "Timer.h"

PowerSequence::PowerSequence(MainState& state, PowerDisplay& display, RouteRunner& runner, Timer& onTimer,
                             Timer& offTimer)
    : state_(state), display_(display), runner_(runner), onTimer_(onTimer), offTimer_(offTimer) {
    // An error escaping a tick is reported at the tick, never unwound through the signal dispatch.
    QObject::connect(&onTimer_, &Timer::Tick, &onTimer_, [this] { RunGuarded([this] { OnTimer_Timer(); }); });
    QObject::connect(&offTimer_, &Timer::Tick, &offTimer_,
                     [this] { RunGuarded([this] { OffTimer_Timer(); }); });
}

void PowerSequence::SystemPowerOn() {
    startPowerOn();
}

void PowerSequence::SystemPowerOff() {
    startPowerOff();
}

void PowerSequence::PowerCmd_Click() {
    if (!state_.PowerIsOn) {
        startPowerOn();
    } else {
        startPowerOff();
        // A run in progress sees the cleared flag at its next test; this call only returns at once.
        runner_.RunRoute();
    }
}

// The two sequences share the lamp counter, so a sequence that is still running when the other one starts
// is ended first: its byte is never sent, and only the sequence that completes puts its byte on the line.
void PowerSequence::startPowerOn() {
    offTimer_.setEnabled(false);
    state_.PowerIsOn = true;
    display_.showPowerSwitching(true);
    ledCount_ = kLamps;
    onTimer_.setEnabled(true);
}

void PowerSequence::startPowerOff() {
    onTimer_.setEnabled(false);
    state_.PowerIsOn = false;
    display_.showPowerSwitching(false);

    state_.RunBlinkPhase = false;
    display_.showExecuteAtRest();
    state_.RouteRunning = false;

    for (int lamp = 0; lamp < kLamps; ++lamp) display_.setPowerLamp(lamp, true);
    ledCount_ = -1;
    offTimer_.setEnabled(true);
}

void PowerSequence::OnTimer_Timer() {
    --ledCount_;
    if (state_.PowerIsOn && ledCount_ >= 0 && ledCount_ < kLamps) display_.setPowerLamp(ledCount_, true);
    if (ledCount_ <= 0) {
        onTimer_.setEnabled(false);
        ledCount_ = -1;
        display_.enablePowerButton();
        sendPowerByte(kPowerOnByte);
    }
}

void PowerSequence::OffTimer_Timer() {
    ++ledCount_;
    if (!state_.PowerIsOn && ledCount_ >= 0 && ledCount_ < kLamps) display_.setPowerLamp(ledCount_, false);
    if (ledCount_ >= kLamps - 1) {
        offTimer_.setEnabled(false);
        ledCount_ = -1;
        display_.enablePowerButton();
        sendPowerByte(kPowerOffByte);
    }
}

// The power byte takes its turn on the line like any command, so it never lands between the bytes of a
// speed or turnout command that is in one of its pauses.
void PowerSequence::sendPowerByte(int value) {
    CommandPacer::current().send({CommandByte{value, 0}});
}
