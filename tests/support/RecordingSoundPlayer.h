#pragma once

#include <QList>

#include "SoundPlayer.h"

// Test sound player: records every start and stop instead of making a sound. Installs itself for its
// lifetime.
class RecordingSoundPlayer : public SoundPlayer {
public:
    RecordingSoundPlayer();
    ~RecordingSoundPlayer() override;

    void play(const SoundRequest& request) override;
    void stop() override;
    bool isPlaying() const override { return playing_; }

    const QList<SoundRequest>& played() const { return played_; }
    const SoundRequest& last() const { return played_.last(); }
    int stops() const { return stops_; }
    void clear() {
        played_.clear();
        stops_ = 0;
    }

private:
    QList<SoundRequest> played_;
    int stops_ = 0;
    bool playing_ = false;
};
