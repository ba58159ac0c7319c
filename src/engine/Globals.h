#pragma once

#include <QString>
#include <cstdint>

// The state that the main program's windows share with each other, and the one place that lists it. Each
// variable here is read or written by more than one window (or by a window and the command station link);
// state that one window or one class uses alone is that one's own. Every user reads and writes it directly.
// The start values are set in one place, reset(), which the program's start runs.
namespace Globals {

// Message boxes: the text of the next box and the answer of the last extended box, for the main window,
// the communication window, learn and play, the general setup and the information windows; the line break
// of their texts.
inline QString MsgText;
inline QString NewLine;
inline QString MsgResult;
// The port the communication window chose, which the command station link opens.
inline std::int16_t ComPortIndex;
// The settings: read at start-up, changed and written by the general setup window, used by the runner,
// the scheduler, the speed gauge, the sounds and learn and play.
inline QString SetupFile;
inline bool SoundOn;
inline QString FunctionKind;
inline bool EnglishUnits;
inline std::int32_t MomentumFactor;
inline QString RunMode;
inline bool SchedulePowerControl;
// Whether the getting-started window opens at start-up; that window changes it.
inline bool ShowStartInfo;
// The entry state of the step being built or run: the step editor, the device commands, the runner and
// learn and play share it.
inline QString TrainDirection;
inline bool LocoFunctionOn;
inline QString TrainMomentum;
inline std::int16_t CurrentSpeed;
inline QString TurnoutPosition;
inline bool DecoderF1, DecoderF2, DecoderF3, DecoderF4;
inline QString DecoderF1Text, DecoderF2Text, DecoderF3Text, DecoderF4Text;
// Learn and play is recording; the main window's set-up clears it.
inline std::int16_t Learning;

// Gives every variable its value at program start (tests start each case from here).
void reset();

}  // namespace Globals
