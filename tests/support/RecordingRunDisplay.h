#pragma once

// Header only: the support library does not link the engine, only the tests that include this do.

#include <QStringList>

#include "RunDisplay.h"

// What a run would show, kept for the engine's tests: the captions as they stand now, and every call in
// order ("lock", "unlock", "running", "idle", "ended", "stopped", "resume offered"...) for the tests of
// what the operator sees and when.
class RecordingRunDisplay : public RunDisplay {
public:
    QString info, routeCaption, notice;
    bool waiting = false;
    bool running = false;
    bool locked = false;
    bool scheduleBoxesLocked = false;
    int progressRange = 0, progress = 0;
    int musicStarts = 0, musicStops = 0;
    bool musicOn = false;
    QStringList calls;
    // Every caption the information panel was given, in order.
    QStringList infos;

    void showInfo(const QString& caption) override {
        info = caption;
        infos << caption;
    }
    void showRouteCaption(const QString& caption) override { routeCaption = caption; }
    void showRunNotice(const QString& caption) override { notice = caption; }
    void showSpeed() override { calls << QStringLiteral("speed"); }
    void showDirection(bool forward) override {
        calls << (forward ? QStringLiteral("forward") : QStringLiteral("reverse"));
    }
    void showWaiting(bool on) override { waiting = on; }
    void setProgressRange(int steps) override { progressRange = steps; }
    void setProgress(int stepsDone) override { progress = stepsDone; }
    void showTrainsStopping() override { calls << QStringLiteral("trains stopping"); }
    void showTrainsStopped() override { calls << QStringLiteral("trains stopped"); }
    void lockEditing(bool on, EditorLock scope) override {
        locked = on;
        scheduleBoxesLocked = on && scope == EditorLock::WithScheduleBoxes;
        calls << (on ? QStringLiteral("lock") : QStringLiteral("unlock")) +
                     (scope == EditorLock::KeepScheduleBoxes ? QStringLiteral(" editor") : QString());
    }
    void showWindowForRun(bool minimised) override {
        calls << (minimised ? QStringLiteral("minimised") : QStringLiteral("normal"));
    }
    void startRunMusic() override {
        ++musicStarts;
        musicOn = true;
    }
    void stopRunMusic() override {
        ++musicStops;
        musicOn = false;
    }
    void showRunning() override {
        running = true;
        calls << QStringLiteral("running");
    }
    void showRunIdle() override { calls << QStringLiteral("idle"); }
    void showRunEnded() override {
        running = false;
        calls << QStringLiteral("ended");
    }
    void showRunStopped() override {
        running = false;
        calls << QStringLiteral("stopped");
    }
    void offerResume() override { calls << QStringLiteral("resume offered"); }
    void enableExecute() override { calls << QStringLiteral("execute enabled"); }
    void enableLoop() override { calls << QStringLiteral("loop enabled"); }
};
