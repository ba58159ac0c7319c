#pragma once

#include <QDate>
#include <QWidget>

#include "ColorDialog.h"
#include "WindowInstance.h"

class FXImage;
class MonthView;
class SSCheck;
class SSCommand;
class SSPanel;

// "Calendar": a month view, the date last clicked in it, its text and background colours chosen through
// the colour dialog, and week numbers switched on and off. Its picture opens the year calendar. Nothing is
// stored: each opening starts at today with the design colours.
class frmCalendar : public QWidget {
    Q_OBJECT
public:
    // Showing week numbers widens the date panel, the two colour buttons and the window by 370 twips.
    static constexpr int kWeekNumbersTwips = 370;

    explicit frmCalendar(QWidget* parent = nullptr);

    // The one calendar window: created on first use and released when it closes.
    static WindowInstance<frmCalendar>& instance();

private:
    void MonthView1_DateClick(const QDate& DateClicked);
    void AnnualCalendar_Click();
    void cmdBackColor_Click();
    void cmdForeColor_Click();
    void WeekCheck_Click(int value);

    FXImage* AnnualCalendar = nullptr;
    SSPanel* DatePanel = nullptr;
    MonthView* MonthView1 = nullptr;
    ColorDialog CommonDialog1;
    SSCommand* cmdForeColor = nullptr;
    SSCommand* cmdBackColor = nullptr;
    SSCheck* WeekCheck = nullptr;
};
