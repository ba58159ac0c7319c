#include "MonthView.h"

#include <QPalette>
#include <QTextCharFormat>

#include "Basic.h"

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent) {
    setFirstDayOfWeek(Qt::Sunday);
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(this, &QCalendarWidget::clicked, this, &MonthView::DateClick);
    applyColours();
}

void MonthView::setValue(const QDate& date) {
    setSelectedDate(date);
}

void MonthView::setBackColor(std::uint32_t colour) {
    backColor_ = colour;
    applyColours();
}

void MonthView::setForeColor(std::uint32_t colour) {
    foreColor_ = colour;
    applyColours();
}

void MonthView::setShowWeekNumbers(bool on) {
    setVerticalHeaderFormat(on ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

void MonthView::applyColours() {
    // The days' area is drawn on the base colour; every day number, weekends included, in the text colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Basic::ToQColor(backColor_));
    colours.setColor(QPalette::AlternateBase, Basic::ToQColor(backColor_));
    colours.setColor(QPalette::Text, Basic::ToQColor(foreColor_));
    setPalette(colours);
    QTextCharFormat days;
    days.setForeground(Basic::ToQColor(foreColor_));
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) setWeekdayTextFormat(Qt::DayOfWeek(day), days);
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_MonthView.cpp"
