#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <cstdint>

// The month view: one month of days to pick from, with the month and year to page through. Weeks start on
// Sunday. Value is the selected date; BackColor and ForeColor (&HBBGGRR, system colours allowed) are the
// colours of the days' area and of the day numbers; ShowWeekNumbers adds a column of week numbers at the
// left. A click on a day raises DateClick with that date.
class MonthView : public QCalendarWidget {
    Q_OBJECT
    Q_PROPERTY(QDate Value READ Value WRITE setValue)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool ShowWeekNumbers READ ShowWeekNumbers WRITE setShowWeekNumbers)

public:
    // The window's own colours: window background behind, window text for the days.
    static constexpr std::uint32_t kWindowBackground = 0x80000005u;
    static constexpr std::uint32_t kWindowText = 0x80000008u;

    explicit MonthView(QWidget* parent = nullptr);

    QDate Value() const { return selectedDate(); }
    void setValue(const QDate& date);

    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t colour);
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t colour);

    bool ShowWeekNumbers() const { return verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader; }
    void setShowWeekNumbers(bool on);

signals:
    void DateClick(const QDate& DateClicked);

private:
    void applyColours();

    std::uint32_t backColor_ = kWindowBackground;
    std::uint32_t foreColor_ = kWindowText;
};
