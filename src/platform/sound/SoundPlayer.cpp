#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include "AudioSoundPlayer.h"

namespace {
SoundPlayer* installedPlayer = nullptr;
}

SoundPlayer::FileKind SoundPlayer::fileKind(const QString& fileName, int deviceType) {
    QString name = fileName;
    name.replace(u'\\', u'/');
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0) return FileKind::Wave;
    if (suffix.compare(QLatin1String("mid"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("midi"), Qt::CaseInsensitive) == 0)
        return FileKind::Midi;
    return deviceType == Midi ? FileKind::Midi : FileKind::Wave;
}

SoundPlayer& SoundPlayer::current() {
    if (installedPlayer) return *installedPlayer;
    // Created on first use, so a program that never plays a sound never touches the audio system; it
    // belongs to the application, so its audio output goes away before the application does.
    static QPointer<AudioSoundPlayer> audio;
    if (!audio) audio = new AudioSoundPlayer(QCoreApplication::instance());
    return *audio;
}

void SoundPlayer::setCurrent(SoundPlayer* player) {
    installedPlayer = player;
}
