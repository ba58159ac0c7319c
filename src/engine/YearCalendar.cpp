#include "YearCalendar.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "Basic.h"

YearCalendar::YearCalendar(int year) : year_(year) {
    for (int month = 1; month <= kMonths; ++month) {
        const QDate first(year, month, 1);
        // Sunday counts as the first day of the week: 0 empty places before a Sunday, 6 before a Saturday.
        offset_[month - 1] = first.dayOfWeek() % 7;
        days_[month - 1] = first.daysInMonth();
    }
}

int YearCalendar::dayOfCell(int cell) const {
    if (cell < 1 || cell > kCells) return 0;
    const int month = monthOfCell(cell);
    const int day = placeOfCell(cell) - MonthOffset(month);
    return day >= 1 && day <= daysInMonth(month) ? day : 0;
}

int YearCalendar::cellOfDay(int month, int day) const {
    return cellOf(month, MonthOffset(month) + day);
}

std::optional<QDate> YearCalendar::dateOfCell(int cell) const {
    const int day = dayOfCell(cell);
    if (day == 0) return std::nullopt;
    return QDate(year_, monthOfCell(cell), day);
}

int YearCalendar::cellOfToday(const QDate& today) const {
    const int month = today.month();
    return cellOfDay(month, std::min(today.day(), daysInMonth(month)));
}

int YearCalendar::markedCell(const QDate& today) const {
    return today.year() == year_ ? cellOfDay(today.month(), today.day()) : 0;
}

std::optional<int> YearCalendar::typedYear(const QString& text) {
    // Rounded as a double, so that a long number is simply out of range rather than an overflow.
    const double year = std::nearbyint(Basic::Val(text));
    if (!(year >= kFirstYear && year <= kLastTypedYear)) return std::nullopt;
    return int(year);
}

int YearCalendar::stepYear(int year, int step) {
    return std::clamp(year + step, kFirstYear, kLastYear);
}

QString YearCalendar::dateCaption(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dddd, MM - dd - yyyy"));
}
