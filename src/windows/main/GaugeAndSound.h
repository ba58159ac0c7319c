#pragma once

#include <QString>
#include <cstdint>
#include <random>

class frmMain;

// The speed gauge's target and the sounds and background music of the main window. The needle itself is
// moved towards the target by the dashboard's needle timers; sounds go through the sound player.
class GaugeAndSound {
public:
    explicit GaugeAndSound(frmMain& main);

    // Sets the gauge's target from CurrentSpeed (20 per speed step in MPH, 32 in Km/H) and, while a route
    // runs, starts the needle timer that moves towards it. Speed is not read.
    void SpeedMeterSetup(std::int16_t& Speed);
    // Puts the gauge and its timers back to rest, the speed at zero.
    void StopTrainControls();
    // Picks the background music of a run, each of the four pieces equally often.
    void RandomizeMusicFile();
    // The music the last pick chose.
    const QString& MusicFile() const { return musicFile_; }
    // Plays a .wav or .mid file, again and again while SoundLoop is set; with the sound off it stops the
    // player instead, and a file that cannot be opened plays nothing and says nothing.
    void PlaySound(QString& FileName);
    // Sounds repeat from the end of the window's set-up on: only the opening sound plays once.
    bool SoundLoop() const { return soundLoop_; }
    void setSoundLoop(bool on) { soundLoop_ = on; }
    // Silences the player (the end and the stop of a run).
    void StopSound();
    // The speed gauge's units as the settings give them (MPH, or Km/H), its needle at rest.
    void showUnits(bool englishUnits);

    // The player's device type as PlaySound last set it (0 wave, 1 MIDI) and whether it is switched on.
    int soundDeviceType() const { return deviceType_; }
    bool soundEnabled() const { return soundEnabled_; }

private:
    frmMain& main_;
    bool soundEnabled_ = false;
    int deviceType_ = 0;
    std::mt19937 random_;
    QString musicFile_;
    bool soundLoop_ = false;
};
