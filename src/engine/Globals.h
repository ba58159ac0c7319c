#pragma once

#include <QString>
#include <cstdint>

// The state the whole main program shares: step-entry defaults, the settings, the run mode, loop mode and
// the answer of the last message box. Every window reads and writes it directly.
namespace Globals {

inline QString MsgText;
inline QString NewLine = QStringLiteral("\r\n");
inline std::int16_t ComPortIndex = 0;
inline QString MsgResult;
inline bool LoopMode = false;
inline QString SetupFile;
inline bool SoundOn = false;
inline QString FunctionKind;
inline bool EnglishUnits = false;
inline QString TrainDirection;
inline bool LocoFunctionOn = false;
inline QString TimingMomentum = QStringLiteral("False");
inline QString TrainMomentum = QStringLiteral("OFF");
inline std::int32_t MomentumFactor = 0;
inline std::int16_t CurrentSpeed = 0;
inline QString TurnoutPosition = QStringLiteral("Straight");
inline bool DecoderF1 = false, DecoderF2 = false, DecoderF3 = false, DecoderF4 = false;
inline QString DecoderF1Text, DecoderF2Text, DecoderF3Text, DecoderF4Text;
inline std::int16_t Learning = 0;
inline QString RunMode;
inline bool SchedulePowerControl = false;
inline bool ShowStartInfo = false;
inline QString InstalledVersion, UpdateStatusText, ServerVersion;
inline std::int16_t DownloadSeconds = 0;

// Puts every variable back to its value at program start (tests start each case from here).
void reset();

}  // namespace Globals
