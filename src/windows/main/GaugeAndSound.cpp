#include "GaugeAndSound.h"

#include <array>

#include "AGauge.h"
#include "Basic.h"
#include "Clock.h"
#include "Dashboard.h"
#include "FXImage.h"
#include "Globals.h"
#include "ProgramFolder.h"
#include "RouteFile.h"
#include "SSCommand.h"
#include "SoundPlayer.h"
#include "Timer.h"
#include "frmMain.h"

GaugeAndSound::GaugeAndSound(frmMain& main) : main_(main) {}

void GaugeAndSound::SpeedMeterSetup(std::int16_t& /*Speed*/) {
    const double fullScale = Globals::EnglishUnits ? 280.0 : 448.0;
    main_.dashboard().TargetSpeed = Basic::CInt(Globals::CurrentSpeed * fullScale / 14.0);
    const double value = main_.SpeedMeter->Value();
    if (value < main_.dashboard().TargetSpeed) {
        if (main_.RouteRunning) main_.SpeedUpTimer->setEnabled(true);
    } else if (value == main_.dashboard().TargetSpeed) {
        main_.SpeedMeter->setValue(main_.dashboard().TargetSpeed);
    } else if (main_.RouteRunning) {
        main_.SpeedDownTimer->setEnabled(true);
    }
}

void GaugeAndSound::StopTrainControls() {
    main_.OdometerTimer->setEnabled(false);
    main_.SpeedUpTimer->setEnabled(false);
    main_.SpeedDownTimer->setEnabled(false);
    Globals::CurrentSpeed = 0;
    std::int16_t unused = 0;
    SpeedMeterSetup(unused);
    main_.SpeedMeter->setValue(0);
    main_.dashboard().TargetSpeed = 0;
}

void GaugeAndSound::RandomizeMusicFile() {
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

void GaugeAndSound::StopSound() {
    soundEnabled_ = false;
    SoundPlayer::current().stop();
}

void GaugeAndSound::PlaySound(QString& FileName) {
    if (!Globals::SoundOn) {
        StopSound();
        return;
    }
    if (!RouteFile::IsFileThere(FileName)) return;
    // The device type follows the text after the path's first dot, as it always has; the player itself
    // decodes by the file's own suffix, so a program folder with a dot in its path still plays.
    const QString extension = main_.Parse(FileName, 2, QStringLiteral("."));
    soundEnabled_ = true;
    if (extension == QLatin1String("wav"))
        deviceType_ = SoundPlayer::Wave;
    else if (extension == QLatin1String("mid"))
        deviceType_ = SoundPlayer::Midi;
    SoundPlayer::current().play({deviceType_, FileName, soundLoop_});
}

void GaugeAndSound::showUnits(bool englishUnits) {
    AGauge& gauge = *main_.SpeedMeter;
    if (englishUnits) {
        gauge.setCaption(QStringLiteral("MPH"));
        gauge.setScaleMaximum(280);
        gauge.setScaleStep(50);
    } else {
        gauge.setCaption(QStringLiteral("Km/H"));
        gauge.setScaleMaximum(448);
        gauge.setScaleStep(64);
    }
    gauge.setValue(0);
}
