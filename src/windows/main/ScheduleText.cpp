/*
 * Converts between the panel's texts and Qt dates and times, and decides what a typed key does to
 * a time box. The readers trim the text, match its form and then check the ranges, returning
 * nullopt on failure. IsDateTimeReached builds on both readers, and the functions keep no state
 * between calls beyond their compiled patterns.
 */
#include "ScheduleText.h"

#include <QRegularExpression>

namespace ScheduleText {

QString ShortDate(const QDate& date) {
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

std::optional<QDate> ReadDate(const QString& text) {
    // The \2 demands the same separator twice, so 1/2/26 matches and 1/2-26 does not.
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})([/-])(\d{1,2})\2(\d{1,2}|\d{4})$)"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const int month = match.captured(1).toInt();
    const int day = match.captured(3).toInt();
    int year = match.captured(4).toInt();
    // The number of digits typed decides, not the value: "26" becomes 2026, but "0026" stays year
    // 26.
    if (match.captured(4).size() <= 2) year += year < 30 ? 2000 : 1900;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString TimeText(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm"));
}

std::optional<QTime> ReadTime(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(?:([AaPp])[Mm]?)?$)"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    const QString mark = match.captured(4).toUpper();
    if (!mark.isEmpty()) {
        if (hour > 12) return std::nullopt;
        // Twelve counts as zero before the P adds its 12 hours, so 12:15 AM gives 00:15 and 12:15
        // PM gives 12:15.
        if (hour == 12) hour = 0;
        if (mark == QLatin1String("P")) hour += 12;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return QTime(hour, minute, second);
}

QString TimeKey(const QString& text) {
    const std::optional<QTime> time = ReadTime(text);
    return time ? TimeText(*time) : text.trimmed();
}

bool IsDateTimeReached(const QString& dateText, const QString& timeText, const QDateTime& now) {
    const std::optional<QDate> date = ReadDate(dateText);
    if (!date) return false;
    const QDate today = now.date();
    if (*date < today) return true;
    if (*date > today) return false;
    const std::optional<QTime> time = ReadTime(timeText);
    if (!time) return false;
    // Zero-padded texts sort in time order. Seconds fall away on both sides, so 08:05:30 is
    // already reached at 08:05:00.
    return TimeText(*time) <= TimeText(now.time());
}

TimeKeyResult TimeBoxKeyPress(const QString& text, QChar key) {
    TimeKeyResult result{text, false, true};
    // Editing keys (Backspace, Enter, Tab, Esc) leave the box as it is.
    if (key.unicode() < 32 || key.unicode() == 127) return result;
    // Emptying comes before the colon test, so a colon typed after "20:30" is accepted into the
    // now empty box.
    if (result.text.size() >= 5) {
        result.text.clear();
        result.changed = true;
    }
    const bool hasColon = result.text.contains(QLatin1Char(':'));
    if (key == QLatin1Char(':')) {
        result.typeTheKey = !hasColon;
        return result;
    }
    if (result.text.size() == 2 && !hasColon) {
        result.text += QLatin1Char(':');
        result.changed = true;
    }
    return result;
}

}  // namespace ScheduleText
