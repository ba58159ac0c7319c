/*
 * Keeps the requests in order with a playing flag that only stop() turns off, so no sound ends by
 * itself.
 */
#include "RecordingSoundPlayer.h"

RecordingSoundPlayer::RecordingSoundPlayer() {
    SoundPlayer::setCurrent(this);
}

RecordingSoundPlayer::~RecordingSoundPlayer() {
    SoundPlayer::setCurrent(nullptr);
}

void RecordingSoundPlayer::play(const SoundRequest& request) {
    played_.append(request);
    playing_ = true;
}

void RecordingSoundPlayer::stop() {
    ++stops_;
    playing_ = false;
}
