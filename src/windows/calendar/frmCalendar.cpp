/*
 * Builds the calendar window in code and answers its clicks. The constructor stacks the controls
 * from top to bottom with a running offset, connects them, then sets the month view to the current
 * date. The month view holds the colours and the week number setting: each colour button reads its
 * colour, passes it through the one shared dialog and writes the result back. The week number
 * switch changes widths by a difference, so it depends on the sizes the constructor or the last
 * click left.
 */
#include "frmCalendar.h"

#include <QPainter>

#include "Basic.h"
#include "Clock.h"
#include "FXImage.h"
#include "GuardedConnect.h"
#include "MonthView.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScheduleText.h"
#include "ThreeDControl.h"
#include "frmCalendarYear.h"

namespace {

// Pixel layout: kInner is the width shared by the month view, the panel and the two colour
// buttons, with kMargin left on each side.
constexpr int kMargin = 8;
constexpr int kInner = 256;
constexpr int kMonthViewHeight = 196;
constexpr int kRowHeight = 28;
constexpr int kPictureSize = 36;
const QString kColorDialogTitle = QStringLiteral("Select Bacground Color");

// A calendar page with a red header and a grid of days: the year calendar.
QImage annualCalendarPicture() {
    QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
    picture.fill(QColor(236, 233, 216));
    QPainter painter(&picture);
    const QRect page(4, 5, 28, 27);
    painter.fillRect(page, Qt::white);
    painter.fillRect(QRect(page.left(), page.top(), page.width(), 8), QColor(200, 40, 40));
    painter.setPen(QColor(90, 90, 90));
    // drawRect with a one-pixel pen paints one pixel beyond the rectangle's width and height, so
    // the rectangle is shrunk by one to keep the outline on the white page.
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    // Four rows of five marks, each 3 by 2 pixels, stepping 5 across and 4 down: the last column
    // starts at x = 4 + 3 + 20 = 27 and the last row at y = 5 + 11 + 12 = 28, both still inside
    // the page.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column)
            painter.fillRect(QRect(page.left() + 3 + column * 5, page.top() + 11 + row * 4, 3, 2),
                             QColor(60, 60, 60));
    // The two rings the page hangs on.
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.drawLine(11, 2, 11, 8);
    painter.drawLine(24, 2, 24, 8);
    return picture;
}

// A negative count narrows the widget; the left edge and the height stay as they are.
void widen(QWidget* widget, int pixels) {
    widget->resize(widget->width() + pixels, widget->height());
}

}  // namespace

frmCalendar::frmCalendar(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    // The window's face is the button face its panels and buttons are drawn on.
    QPalette face = palette();
    face.setColor(QPalette::Window, Basic::ToQColor(ThreeDControl::kButtonFace));
    setPalette(face);

    MonthView1 = new MonthView(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setAccessibleName(QStringLiteral("MonthView1"));
    MonthView1->setGeometry(kMargin, kMargin, kInner, kMonthViewHeight);

    // The offset moves past each control plus a gap: the panel at 8 + 196 + 6 = 210, the buttons
    // at 244 and 276, the picture at 310. Changing a height here moves everything below it.
    int top = kMargin + kMonthViewHeight + 6;
    DatePanel = new SSPanel(QStringLiteral("Selected Date"), this);
    DatePanel->setObjectName(QStringLiteral("DatePanel"));
    DatePanel->setBevelOuter(Bevel::Inset);
    DatePanel->setFontBold(true);
    DatePanel->setGeometry(kMargin, top, kInner, kRowHeight);
    top += kRowHeight + 6;
    cmdForeColor = new SSCommand(QStringLiteral("Text Color"), this);
    cmdForeColor->setObjectName(QStringLiteral("cmdForeColor"));
    cmdForeColor->setGeometry(kMargin, top, kInner, kRowHeight);
    top += kRowHeight + 4;
    cmdBackColor = new SSCommand(QStringLiteral("Background Color"), this);
    cmdBackColor->setObjectName(QStringLiteral("cmdBackColor"));
    cmdBackColor->setGeometry(kMargin, top, kInner, kRowHeight);
    top += kRowHeight + 6;
    AnnualCalendar = new FXImage(this);
    AnnualCalendar->setObjectName(QStringLiteral("AnnualCalendar"));
    AnnualCalendar->setAccessibleName(QStringLiteral("AnnualCalendar"));
    AnnualCalendar->setToolTip(QStringLiteral("Annual Calendar"));
    AnnualCalendar->setPicture(annualCalendarPicture());
    AnnualCalendar->setCursor(Qt::PointingHandCursor);
    AnnualCalendar->setGeometry(kMargin, top, kPictureSize, kPictureSize);
    WeekCheck = new SSCheck(QStringLiteral("Show Weeks"), this);
    WeekCheck->setObjectName(QStringLiteral("WeekCheck"));
    // Centred on the picture's height: (36 - 22) / 2 = 7 pixels below its top.
    WeekCheck->setGeometry(kMargin + kPictureSize + 12, top + (kPictureSize - 22) / 2, 150, 22);
    // With the picture at 310 the window is 256 + 16 = 272 wide and 310 + 36 + 8 = 354 high.
    setFixedSize(kInner + 2 * kMargin, top + kPictureSize + kMargin);

    connectGuarded(MonthView1, &MonthView::DateClick, this, &frmCalendar::MonthView1_DateClick);
    connectGuarded(AnnualCalendar, &FXImage::Click, this, &frmCalendar::AnnualCalendar_Click);
    connectGuarded(cmdBackColor, &SSCommand::Click, this, &frmCalendar::cmdBackColor_Click);
    connectGuarded(cmdForeColor, &SSCommand::Click, this, &frmCalendar::cmdForeColor_Click);
    connectGuarded(WeekCheck, &SSCheck::Click, this, &frmCalendar::WeekCheck_Click);

    // Load
    MonthView1->setValue(Clock::current().now().date());
}

WindowInstance<frmCalendar>& frmCalendar::instance() {
    static WindowInstance<frmCalendar> window;
    return window;
}

void frmCalendar::MonthView1_DateClick(const QDate& DateClicked) {
    DatePanel->setCaption(ScheduleText::ShortDate(DateClicked));
}

void frmCalendar::AnnualCalendar_Click() {
    frmCalendarYear::open();
}

void frmCalendar::cmdBackColor_Click() {
    // Both colour buttons share this dialog, so each sets the title, starting colour and flags
    // again before showing it; otherwise the other button's colour would still be there.
    CommonDialog1.DialogTitle = kColorDialogTitle;
    CommonDialog1.Color = MonthView1->BackColor();
    CommonDialog1.Flags = ColorDialog::kStartOnColor;
    // A false result leaves the month view's colour untouched.
    if (!CommonDialog1.ShowColor()) return;
    MonthView1->setBackColor(CommonDialog1.Color);
}

void frmCalendar::cmdForeColor_Click() {
    CommonDialog1.DialogTitle = kColorDialogTitle;
    CommonDialog1.Color = MonthView1->ForeColor();
    CommonDialog1.Flags = ColorDialog::kStartOnColor;
    if (!CommonDialog1.ShowColor()) return;
    MonthView1->setForeColor(CommonDialog1.Color);
}

void frmCalendar::WeekCheck_Click(int value) {
    if (value == 2) return;  // greyed is set only by code
    const bool on = value == 1;
    MonthView1->setShowWeekNumbers(on);
    // The month view grows with its column of week numbers, and the panel, buttons and window with it.
    const int pixels = Basic::TwipsToPixels(kWeekNumbersTwips) * (on ? 1 : -1);
    // The picture and the check box keep their size, as they stand at the left and need no more
    // room.
    for (QWidget* widget : {static_cast<QWidget*>(MonthView1), static_cast<QWidget*>(DatePanel),
                            static_cast<QWidget*>(cmdBackColor), static_cast<QWidget*>(cmdForeColor)})
        widen(widget, pixels);
    // The width is fixed, so it must be set anew. It changes by the same pixels as the controls,
    // which keeps the right margin at 8; two changes in the same direction would add up.
    setFixedWidth(width() + pixels);
}
