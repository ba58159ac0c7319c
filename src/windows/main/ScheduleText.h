#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The texts of the scheduling panel: dates as the short date "M/d/yyyy", times as "HH:mm", and the rules the
// time boxes follow while the user types. A schedule is kept as these texts and compared through them, so
// every box is brought to one form before the timers read it.
namespace ScheduleText {

// "M/d/yyyy" (12/31/2026, 1/1/2027).
QString ShortDate(const QDate& date);
// A date typed as M/d/yy or M/d/yyyy ("/" or "-" between the parts, blanks around it allowed). A two-digit
// year 00-29 is 20xx and 30-99 is 19xx. Anything else, or a day the month does not have, gives nothing.
std::optional<QDate> ReadDate(const QString& text);

// "HH:mm", 24-hour, two digits each.
QString TimeText(const QTime& time);
// A time typed as H:m, H:mm or HH:mm, optionally with seconds and an AM/PM mark; nothing when it is not one.
std::optional<QTime> ReadTime(const QString& text);
// The form a time text is compared in: "HH:mm" when it reads as a time, else the trimmed text as it stands.
QString TimeKey(const QString& text);

// The scheduled moment has come: a date before today's always has; today's has once its time (whole
// minutes) is at or before the time of now. A date or time that does not read as one is never reached.
bool IsDateTimeReached(const QString& dateText, const QString& timeText, const QDateTime& now);

// What a character key does to a time box before the character itself is typed: a full box ("HH:mm") is
// emptied so the key starts a new time; after two digits the colon is put in for the user, so 2030 types as
// 20:30. A colon is never doubled: none is added after "9:", and a typed colon is dropped when the box
// already has one.
struct TimeKeyResult {
    QString text;     // the box's text before the key's character goes in
    bool changed;     // text differs from the box's and the caret goes to its end
    bool typeTheKey;  // false when the key's character is dropped
};
TimeKeyResult TimeBoxKeyPress(const QString& text, QChar key);

}  // namespace ScheduleText
