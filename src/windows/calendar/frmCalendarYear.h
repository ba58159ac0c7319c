#pragma once

#include <QDate>
#include <QHash>
#include <QWidget>
#include <array>

#include "WindowInstance.h"
#include "YearCalendar.h"

class QLabel;
class QLineEdit;
class SSCommand;
class SSPanel;

// "Year Calendar": a whole year as twelve month blocks of day cells (YearCalendar numbers them and knows
// their dates), with the year paged by << and >>, typed into the year field, or brought back to today by
// Refresh. Today's month and day are selected in whatever year is shown; a click selects another day.
class frmCalendarYear : public QWidget {
    Q_OBJECT
public:
    explicit frmCalendarYear(QWidget* parent = nullptr);

    // The one year window: created on first use and released when it closes.
    static WindowInstance<frmCalendarYear>& instance();
    // Shows the year window, loading it first when it is not open.
    static frmCalendarYear* open();

    // The date shown in the date panel; its year is the year shown.
    QDate CurrentDate() const { return CurrentDate_; }
    // The highlighted cell (0 before any).
    int SelectedCell() const { return SelectedCell_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopRow();
    void buildMonths();
    // Puts every cell of the year of CurrentDate in place, marks today, selects today's month and day.
    void BuildYear();
    void SelectCell(int cell);
    void Form_Resize();
    void Command2_Click();
    void Command3_Click();
    void Text1_KeyUp(int KeyCode);
    void Label4_Click(int Index);
    void showYear(int year);

    QDate CurrentDate_;
    int SelectedCell_ = 0;
    YearCalendar calendar_{2000};

    SSPanel* MainPanel = nullptr;
    SSCommand* Command2 = nullptr;
    SSCommand* Command3 = nullptr;
    SSCommand* cmdRefresh = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QLabel*, YearCalendar::kMonths> Label1{};
    std::array<QLabel*, YearCalendar::kMonths> Label2{};
    std::array<QLabel*, YearCalendar::kCells + 1> Label4{};
    // The cell number of each day cell, for its clicks.
    QHash<const QObject*, int> cellIndex_;
};
