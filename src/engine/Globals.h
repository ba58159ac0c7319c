#pragma once

#include <QString>
#include <cstdint>

// The state that the main program's windows share with each other, and the one place that lists it. Each
// variable here is read or written by more than one window (or by a window and the command station link);
// state that one window or one class uses alone is that one's own. Every user reads and writes it directly.
namespace Globals {

// Message boxes: the text of the next box and the answer of the last extended box, for the main window,
// the communication window, learn and play, the general setup and the information windows; the line break
// of their texts.
inline QString MsgText;
inline QString NewLine = QStringLiteral("\r\n");
inline QString MsgResult;
// The port the communication window chose, which the command station link opens.
inline std::int16_t ComPortIndex = 0;
// The settings: read at start-up, changed and written by the general setup window, used by the runner,
// the scheduler, the speed gauge, the sounds and learn and play.
inline QString SetupFile;
inline bool SoundOn = false;
inline QString FunctionKind;
inline bool EnglishUnits = false;
inline std::int32_t MomentumFactor = 0;
inline QString RunMode;
inline bool SchedulePowerControl = false;
// Whether the getting-started window opens at start-up; that window changes it.
inline bool ShowStartInfo = false;
// The entry state of the step being built or run: the step editor, the device commands, the runner and
// learn and play share it.
inline QString TrainDirection;
inline bool LocoFunctionOn = false;
inline QString TrainMomentum = QStringLiteral("OFF");
inline std::int16_t CurrentSpeed = 0;
inline QString TurnoutPosition = QStringLiteral("Straight");
inline bool DecoderF1 = false, DecoderF2 = false, DecoderF3 = false, DecoderF4 = false;
inline QString DecoderF1Text, DecoderF2Text, DecoderF3Text, DecoderF4Text;
// Learn and play is recording; the main window's set-up clears it.
inline std::int16_t Learning = 0;

// Puts every variable back to its value at program start (tests start each case from here).
void reset();

}  // namespace Globals
