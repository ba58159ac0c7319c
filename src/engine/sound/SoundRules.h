#pragma once

#include <QString>
#include <random>

// When and how a window plays its sounds: the main window's opening sound and run music, learn and play's
// click. Sounds play only while the settings' SoundOn is set; with it off, a request silences the player
// instead. The device type follows the text between the path's first and second dot ("wav" or "mid");
// any other text leaves the type as it was. A file that cannot be opened plays nothing and says nothing.
// No widget: each window keeps one of these and the sound player does the playing.
class SoundRules {
public:
    // Plays a .wav or .mid file, again and again while SoundLoop is set; with the sound off it stops the
    // player instead.
    void PlaySound(QString& FileName);
    // Silences the player (the end and the stop of a run).
    void StopSound();

    // Sounds repeat from the end of the main window's set-up on: only its opening sound plays once. Learn
    // and play never sets it: its click plays once.
    bool SoundLoop() const { return soundLoop_; }
    void setSoundLoop(bool on) { soundLoop_ = on; }

    // Picks the background music of a run, each of the four pieces equally often.
    void RandomizeMusicFile();
    // The music the last pick chose (a full path in the program folder).
    const QString& MusicFile() const { return musicFile_; }

    // The player's device type as PlaySound last set it (0 wave, 1 MIDI) and whether it is switched on.
    int soundDeviceType() const { return deviceType_; }
    bool soundEnabled() const { return soundEnabled_; }

private:
    bool soundEnabled_ = false;
    int deviceType_ = 0;
    bool soundLoop_ = false;
    std::mt19937 random_;
    QString musicFile_;
};
