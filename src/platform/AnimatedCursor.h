#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// An animated cursor file (".ani": a RIFF "ACON" file with an "anih" header, optional "rate" and "seq "
// chunks and a "LIST" "fram" of "icon" frames, each a small icon or cursor file) read into pictures and a
// play order. Every length and offset in the file is checked against the data; a file that is missing,
// cut short or inconsistent gives an empty cursor, never an error, because a cursor is only decoration.
class AnimatedCursor {
public:
    // Rates in the file count sixtieths of a second.
    static constexpr int kTicksPerSecond = 60;

    AnimatedCursor() = default;

    // Reads a file; "\" separates folders as well as "/", and a name that differs only in letter case is
    // found when the exact one is missing.
    static AnimatedCursor fromFile(const QString& path);
    static AnimatedCursor fromData(const QByteArray& data);

    // False for a file that gives no animation.
    bool isValid() const { return !steps_.isEmpty(); }

    int frameCount() const { return int(frames_.size()); }
    const QImage& frame(int index) const { return frames_.at(index); }
    // The smallest size that holds every frame.
    QSize size() const { return size_; }

    // One step of the play order: the frame it shows and how long it stays.
    int stepCount() const { return int(steps_.size()); }
    int stepFrame(int step) const { return steps_.at(step).frame; }
    // In sixtieths of a second, as stored.
    quint32 stepRate(int step) const { return steps_.at(step).rate; }
    // In milliseconds, rounded; capped at the largest int.
    int stepDurationMs(int step) const;

private:
    struct Step {
        int frame = 0;
        quint32 rate = 0;
    };
    QList<QImage> frames_;
    QList<Step> steps_;
    QSize size_;
};
