#include "PowerSequence.h"

#include "CommandPacer.h"
#include "FXImage.h"
#include "GuardedConnect.h"
#include "LedBar.h"
#include "RouteRunner.h"
#include "SSCommand.h"
#include "Timer.h"
#include "frmMain.h"

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlack = 0x000000;
}  // namespace

PowerSequence::PowerSequence(frmMain& main) : main_(main) {
    connectGuarded(main.PowerCmd, &SSCommand::Click, this, &PowerSequence::PowerCmd_Click);
    connectGuarded(main.OnTimer, &Timer::Tick, this, &PowerSequence::OnTimer_Timer);
    connectGuarded(main.OffTimer, &Timer::Tick, this, &PowerSequence::OffTimer_Timer);
}

void PowerSequence::SystemPowerOn() {
    startPowerOn();
}

void PowerSequence::SystemPowerOff() {
    startPowerOff();
}

void PowerSequence::PowerCmd_Click() {
    if (!main_.PowerIsOn) {
        startPowerOn();
    } else {
        startPowerOff();
        // A run in progress sees the cleared flag at its next test; this call only
        // returns at once.
        main_.runner().RunRoute();
    }
}

// The two sequences share the lamp counter, so a sequence that is still running
// when the other one starts is ended first: its byte is never sent, and only
// the sequence that completes puts its byte on the line.
void PowerSequence::startPowerOn() {
    main_.OffTimer->setEnabled(false);
    main_.PowerIsOn = true;
    main_.PowerCmd->setCaption(QStringLiteral("Turn Power OFF"));
    main_.PowerCmd->setForeColor(kWhite);
    main_.PowerCmd->setEnabled(false);
    main_.PowerLedCount = kLamps;
    main_.OnTimer->setEnabled(true);
}

void PowerSequence::startPowerOff() {
    main_.OnTimer->setEnabled(false);
    main_.PowerIsOn = false;
    main_.PowerCmd->setCaption(QStringLiteral("Turn Power ON"));
    main_.PowerCmd->setForeColor(kGreen);
    main_.PowerCmd->setEnabled(false);

    main_.RunButtonTimer->setEnabled(false);
    main_.RunBlinkPhase = false;
    main_.cmdExecute->setPicture(main_.RunOnPic->Picture());
    main_.cmdExecute->setForeColor(kBlack);
    main_.cmdExecute->setCaption(QStringLiteral(" Execute"));
    main_.RouteRunning = false;

    for (int lamp = 0; lamp < kLamps; ++lamp) main_.PowerLED->setLamp(lamp, true);
    main_.PowerLedCount = -1;
    main_.OffTimer->setEnabled(true);
}

void PowerSequence::OnTimer_Timer() {
    --main_.PowerLedCount;
    if (main_.PowerIsOn && main_.PowerLedCount >= 0 && main_.PowerLedCount < kLamps)
        main_.PowerLED->setLamp(main_.PowerLedCount, true);
    if (main_.PowerLedCount <= 0) {
        main_.OnTimer->setEnabled(false);
        main_.PowerLedCount = -1;
        main_.PowerCmd->setEnabled(true);
        sendPowerByte(kPowerOnByte);
    }
}

void PowerSequence::OffTimer_Timer() {
    ++main_.PowerLedCount;
    if (!main_.PowerIsOn && main_.PowerLedCount >= 0 && main_.PowerLedCount < kLamps)
        main_.PowerLED->setLamp(main_.PowerLedCount, false);
    if (main_.PowerLedCount >= kLamps - 1) {
        main_.OffTimer->setEnabled(false);
        main_.PowerLedCount = -1;
        main_.PowerCmd->setEnabled(true);
        sendPowerByte(kPowerOffByte);
    }
}

// The power byte takes its turn on the line like any command, so it never lands
// between the bytes of a speed or turnout command that is in one of its pauses.
void PowerSequence::sendPowerByte(int value) {
    CommandPacer::current().send({CommandByte{value, 0}});
}
