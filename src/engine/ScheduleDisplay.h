#pragma once

#include <QString>

// The scheduling panel as the engine's route scheduler reads and draws it; the main window implements it.
// The scheduler decides what happens and when; the panel keeps the boxes and decides how things look.
class ScheduleDisplay {
public:
    virtual ~ScheduleDisplay() = default;

    // The panel's boxes as the user left them: the one-time start date, the start and stop times, and the
    // route file's name that the status texts show.
    virtual QString startDateText() const = 0;
    virtual QString startTimeText() const = 0;
    virtual QString stopTimeText() const = 0;
    virtual QString routeFileText() const = 0;
    // A check puts a box's text right (today's date, a time in its stored form).
    virtual void setStartDateText(const QString& text) = 0;
    virtual void setStartTimeText(const QString& text) = 0;
    virtual void setStopTimeText(const QString& text) = 0;

    // The launch button as the armed schedule's stop button, its lamps lit and the resume lamp off; the
    // schedule's own resume button is disabled meanwhile.
    virtual void showArmed() = 0;
    // The same, armed by the schedule's resume button: the resume lamp is on instead.
    virtual void showArmedToResume() = 0;
    // A scheduled run begins: the launch button stays the stop button and the lamps are lit.
    virtual void showScheduledRun() = 0;
    // The schedule is off: the launch button at rest and the lamps out.
    virtual void showDisarmed() = 0;
    // After a stop by hand the schedule's resume button is offered.
    virtual void offerResume() = 0;
    // Execute, while a scheduled run goes on, as the button that stops it (blinking); at rest afterwards.
    virtual void showExecuteForScheduledRun(bool running) = 0;
    // The dashboard's speed controls come to rest and the launch button shows " Start" again.
    virtual void stopTrainControls() = 0;
    // Daily mode has no start date: its box is disabled.
    virtual void showDailyMode(bool daily) = 0;
};
