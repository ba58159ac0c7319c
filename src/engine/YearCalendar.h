#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The year calendar's grid and dates, without a window. A year is twelve month blocks of 37 day cells
// each, numbered through the year: cell 37 × (m − 1) + c is place c (1 to 37, seven to a row under the
// weekday header) of month m. Day 1 of a month sits after as many empty places as its weekday counts from
// Sunday, so a month starting on a Sunday has it in place 1 and a 31-day month starting on a Saturday fills
// places 7 to 37. Cell 0 belongs to no month.
class YearCalendar {
public:
    static constexpr int kPlaces = 37;
    static constexpr int kMonths = 12;
    static constexpr int kCells = kPlaces * kMonths;  // cells 1 to 444
    // The years the calendar shows: the year field takes 100 to 9998, and >> may go one further.
    static constexpr int kFirstYear = 100;
    static constexpr int kLastYear = 9999;
    static constexpr int kLastTypedYear = 9998;

    explicit YearCalendar(int year);

    int year() const { return year_; }
    // Empty places before day 1 of month m (1 to 12): 0 to 6.
    int MonthOffset(int month) const { return offset_[month - 1]; }
    int daysInMonth(int month) const { return days_[month - 1]; }

    static int cellOf(int month, int place) { return kPlaces * (month - 1) + place; }
    // The month a cell 1 to 444 belongs to.
    static int monthOfCell(int cell) { return (cell + kPlaces - 1) / kPlaces; }
    static int placeOfCell(int cell) { return cell - kPlaces * (monthOfCell(cell) - 1); }

    // The day a cell shows in this year, or 0 for a cell left empty (before day 1, after the last day, or
    // cell 0).
    int dayOfCell(int cell) const;
    // The cell of a day of this year (the day must exist in the month).
    int cellOfDay(int month, int day) const;
    // The date a shown cell stands for; nothing for an empty cell.
    std::optional<QDate> dateOfCell(int cell) const;

    // The day selected when the year is built: today's month and day in this year. 29 February in a year
    // without one gives 28 February, the last day the month has, rather than a day of March.
    int cellOfToday(const QDate& today) const;
    // The cell marked as today (bold and underlined): today's cell, only in today's year; 0 in other years.
    int markedCell(const QDate& today) const;

    // The year a text typed into the year field names: the number it starts with (blanks skipped), rounded
    // to a whole number with halves going to the even one; nothing unless 100 to 9998.
    static std::optional<int> typedYear(const QString& text);
    // The year one before or after, kept within the years the calendar shows.
    static int stepYear(int year, int step);

    // The caption of the date panel: "Wednesday, 12 - 17 - 2026".
    static QString dateCaption(const QDate& date);

private:
    int year_;
    std::array<int, kMonths> offset_{};
    std::array<int, kMonths> days_{};
};
