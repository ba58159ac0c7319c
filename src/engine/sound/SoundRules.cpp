#include "SoundRules.h"

#include <algorithm>
#include <array>

#include "Clock.h"
#include "Globals.h"
#include "ParseStrings.h"
#include "ProgramFolder.h"
#include "SharedProcedures.h"
#include "SoundPlayer.h"

void SoundRules::RandomizeMusicFile() {
    static const std::array<const char*, 4> music{"/Media/Sounds/ThePinkPanther.mid",
                                                  "/Media/Sounds/HotelCalifornia.mid",
                                                  "/Media/Sounds/BackSnd1.wav", "/Media/Sounds/BackSnd2.wav"};
    // Seeded from the clock at every draw, mixed with what the generator held: two runs started within
    // one tick of the clock still get independent draws.
    const Clock& clock = Clock::current();
    const auto now = std::uint64_t(clock.now().toMSecsSinceEpoch()) ^ std::uint64_t(clock.tickCount()) << 20;
    random_.seed(std::uint32_t(random_() ^ now ^ (now >> 32)));
    const double uniform = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    const int drawn = std::min(int(4 * uniform), 3) + 1;
    musicFile_ = ProgramFolder::file(QString::fromLatin1(music[size_t(drawn - 1)]));
}

void SoundRules::StopSound() {
    soundEnabled_ = false;
    SoundPlayer::current().stop();
}

void SoundRules::PlaySound(QString& FileName) {
    if (!Globals::SoundOn) {
        StopSound();
        return;
    }
    if (!Globals::CanOpenFile(FileName)) return;
    // The device type follows the text after the path's first dot, as it always has; the player itself
    // decodes by the file's own suffix, so a program folder with a dot in its path still plays.
    const QString extension = ParseString(FileName, 2, QStringLiteral("."));
    soundEnabled_ = true;
    if (extension == QLatin1String("wav"))
        deviceType_ = SoundPlayer::Wave;
    else if (extension == QLatin1String("mid"))
        deviceType_ = SoundPlayer::Midi;
    SoundPlayer::current().play({deviceType_, FileName, soundLoop_});
}
