/*
 * Forwards play and stop requests to an output object on a worker thread, waiting for each to
 * finish. The end of a sound comes back as a queued signal, and a counter raised by every play and
 * stop tells a current end from an outdated one.
 */
#include "AudioSoundPlayer.h"

#include <QMediaDevices>

#include "AudioOutput.h"

AudioSoundPlayer::AudioSoundPlayer(QObject* parent) : QObject(parent) {}

AudioSoundPlayer::AudioSoundPlayer(const QAudioDevice& device, QObject* parent)
    : QObject(parent), fixedDevice_(device) {}

AudioSoundPlayer::~AudioSoundPlayer() {
    if (!output_) return;
    // Deleted on its own thread while that thread's event loop still runs; only then may the loop
    // quit.
    onOutputThread([this] { delete output_; });
    output_ = nullptr;
    thread_.quit();
    thread_.wait();
}

QAudioDevice AudioSoundPlayer::outputDevice() const {
    return fixedDevice_ ? *fixedDevice_ : QMediaDevices::defaultAudioOutput();
}

template <typename Work>
void AudioSoundPlayer::onOutputThread(Work work) {
    // Must not be called from the output's thread, where waiting for itself would deadlock.
    // Because the caller waits, the work may capture its locals by reference.
    QMetaObject::invokeMethod(output_, work, Qt::BlockingQueuedConnection);
}

void AudioSoundPlayer::play(const SoundRequest& request) {
    stop();
    const QAudioDevice device = outputDevice();
    if (device.isNull()) return;
    if (!output_) {
        // The thread is started only for the first sound: a program that plays none never has it.
        thread_.setObjectName(QStringLiteral("sound"));
        thread_.start();
        // Created without a parent, since Qt does not move an object that has one to another
        // thread.
        output_ = new AudioOutput;
        output_->moveToThread(&thread_);
        connect(output_, &AudioOutput::ended, this, &AudioSoundPlayer::outputEnded);
    }
    const quint64 generation = ++generation_;
    bool started = false;
    onOutputThread([&] { started = output_->start(device, request, generation); });
    playing_ = started;
}

void AudioSoundPlayer::outputEnded(quint64 generation) {
    // An end sent for sound 5 but delivered after the counter reached 7 must not mark the newer
    // sound as finished.
    if (generation == generation_) playing_ = false;
}

void AudioSoundPlayer::stop() {
    ++generation_;
    playing_ = false;
    if (output_) onOutputThread([this] { output_->stop(); });
}
