/*
 * Puts the state shared by the windows back to its start values, most of them empty, zero or
 * false.
 */
#include "Globals.h"

namespace Globals {

void reset() {
    MsgText.clear();
    // Until this runs, NewLine is empty and message texts built with it have no line breaks.
    NewLine = QStringLiteral("\r\n");
    ComPortIndex = 0;
    MsgResult.clear();
    SetupFile.clear();
    SoundOn = false;
    FunctionKind.clear();
    EnglishUnits = false;
    TrainDirection.clear();
    LocoFunctionOn = false;
    TrainMomentum = QStringLiteral("OFF");
    MomentumFactor = 0;
    CurrentSpeed = 0;
    TurnoutPosition = QStringLiteral("Straight");
    DecoderF1 = DecoderF2 = DecoderF3 = DecoderF4 = false;
    DecoderF1Text.clear();
    DecoderF2Text.clear();
    DecoderF3Text.clear();
    DecoderF4Text.clear();
    Learning = 0;
    RunMode.clear();
    SchedulePowerControl = false;
    ShowStartInfo = false;
}

}  // namespace Globals
