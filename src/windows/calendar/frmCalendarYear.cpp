/*
 * Shows a whole year as a grid of day labels and lets the user page, type a year or pick a day.
 * The labels are built once and reused: BuildYear renews calendar_ for the year of CurrentDate_,
 * refills the cells and hands over to SelectCell, which moves the highlight and turns the cell
 * back into a date. calendar_ must therefore be renewed before a cell is selected. The constructor
 * leaves the cells empty; the resize event that comes with showing the window fills them. Clicks
 * on days and Enter in the year field arrive through eventFilter.
 */
#include "frmCalendarYear.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "Basic.h"
#include "Clock.h"
#include "GuardedConnect.h"
#include "KeyCodes.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ThreeDControl.h"

namespace {

// The blanks in this text decide where the day columns stand: buildMonths measures it and centres
// each column under its letters.
const QString kWeekdayHeader = QStringLiteral("   SU     MO      TU      WE      TH      FR       SA");
// In column order, Sunday first. Each pair must occur in kWeekdayHeader, since its position there
// is looked up.
const QString kWeekdays[7] = {QStringLiteral("SU"), QStringLiteral("MO"), QStringLiteral("TU"),
                              QStringLiteral("WE"), QStringLiteral("TH"), QStringLiteral("FR"),
                              QStringLiteral("SA")};
const QString kMonthNames[YearCalendar::kMonths] = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

// The cells' backgrounds: button face, and the tool tip background for the selected day.
constexpr std::uint32_t kCellFace = 0x8000000Fu;
constexpr std::uint32_t kSelectedFace = 0x80000018u;

constexpr int kMargin = 8;
constexpr int kTopRowHeight = 30;
constexpr int kBlockColumns = 3;
constexpr int kBlockRows = 4;
constexpr int kBlockPadding = 6;
constexpr int kNameHeight = 20;
constexpr int kHeaderHeight = 16;
constexpr int kCellHeight = 16;
constexpr int kCellWidth = 22;
// Six weeks are the most a month can touch: 31 days starting on a Saturday need 6 + 31 = 37
// places, more than the 35 of five rows.
constexpr int kCellRows = 6;
// The key code that Text1_KeyUp waits for.
constexpr int kEnter = 13;

// Two arrows chasing each other round: bring back today.
QImage refreshPicture() {
    QImage picture(18, 18, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green(30, 130, 50);
    painter.setPen(QPen(green, 2));
    // Angles are in sixteenths of a degree: the arcs run from 30 to 180 and from 210 to 360
    // degrees, leaving two gaps of 30 degrees by the arrow heads.
    painter.drawArc(QRectF(3, 3, 12, 12), 30 * 16, 150 * 16);
    painter.drawArc(QRectF(3, 3, 12, 12), 210 * 16, 150 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawPolygon(QPolygonF({QPointF(14.5, 1.5), QPointF(16.5, 7.5), QPointF(10.5, 6.5)}));
    painter.drawPolygon(QPolygonF({QPointF(3.5, 16.5), QPointF(1.5, 10.5), QPointF(7.5, 11.5)}));
    return picture;
}

// Sets the window colour of the label's palette, which shows because buildMonths turns on
// autoFillBackground for the day cells.
void paintFace(QLabel* cell, std::uint32_t colour) {
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, Basic::ToQColor(colour));
    cell->setPalette(palette);
}

SSCommand* command(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* b = new SSCommand(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    return b;
}

}  // namespace

frmCalendarYear::frmCalendarYear(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmCalendarYear"));
    setWindowTitle(QStringLiteral("Year Calendar"));
    // The window's face is the button face its panels and buttons are drawn on.
    QPalette face = palette();
    face.setColor(QPalette::Window, Basic::ToQColor(ThreeDControl::kButtonFace));
    setPalette(face);
    // The months come first: buildMonths fixes the window's size from the measured header, and
    // buildTopRow places Refresh against the right edge with width().
    buildMonths();
    buildTopRow();
}

void frmCalendarYear::buildTopRow() {
    Command2 = command(this, "Command2", QStringLiteral("<<"), {kMargin, kMargin, 40, kTopRowHeight});
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Type a year and press Enter"));
    Text1->setAlignment(Qt::AlignCenter);
    // The top row runs from the left in steps with 4 pixels between: << from 8 to 48, the year
    // field from 52 to 122, >> from 126 to 166.
    Text1->setGeometry(kMargin + 44, kMargin, 70, kTopRowHeight);
    Text1->installEventFilter(this);
    Command3 = command(this, "Command3", QStringLiteral(">>"), {kMargin + 118, kMargin, 40, kTopRowHeight});
    cmdRefresh = command(this, "cmdRefresh", QStringLiteral("Refresh"),
                         {width() - kMargin - 110, kMargin, 110, kTopRowHeight});
    cmdRefresh->setPicture(refreshPicture());
    MainPanel = new SSPanel(QStringLiteral("Date"), this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setBevelOuter(Bevel::Inset);
    MainPanel->setFontBold(true);
    const int panelLeft = kMargin + 170;
    // The date panel takes what is left between >> and Refresh, so Refresh has to be placed before
    // it.
    MainPanel->setGeometry(panelLeft, kMargin, cmdRefresh->x() - 12 - panelLeft, kTopRowHeight);

    connectGuarded(Command2, &SSCommand::Click, this, &frmCalendarYear::Command2_Click);
    connectGuarded(Command3, &SSCommand::Click, this, &frmCalendarYear::Command3_Click);
    // Refresh shares the handler of the resize event, which goes back to today and refills the
    // year.
    connectGuarded(cmdRefresh, &SSCommand::Click, this, &frmCalendarYear::Form_Resize);
}

void frmCalendarYear::buildMonths() {
    QFont headerFont = font();
    headerFont.setPointSizeF(8);
    QFont nameFont = font();
    nameFont.setBold(true);
    const QFontMetrics header(headerFont);
    // Each day column sits under its weekday's letters in the header, however the blanks between them fall.
    std::array<int, 7> columnCentre{};
    // A column's centre is the width of the text before its letters plus half the width of the
    // letters. For Sunday that is three blanks plus half of SU, whatever font is in use.
    for (int d = 0; d < 7; ++d) {
        const int at = kWeekdayHeader.indexOf(kWeekdays[d]);
        columnCentre[d] =
            header.horizontalAdvance(kWeekdayHeader.left(at)) + header.horizontalAdvance(kWeekdays[d]) / 2;
    }
    // The extra half cell leaves room for the Saturday cells, which are centred on the last
    // letters and reach 11 pixels to the right of that centre.
    const int headerWidth = header.horizontalAdvance(kWeekdayHeader) + kCellWidth / 2;
    const int blockWidth = headerWidth + 2 * kBlockPadding;
    // One block is 20 + 16 + 6 * 16 + 2 * 6 = 144 pixels high, and four of them make up the grid's
    // height.
    const int blockHeight = kNameHeight + kHeaderHeight + kCellRows * kCellHeight + 2 * kBlockPadding;
    const int gridTop = kMargin + kTopRowHeight + kMargin;

    // Day cells are counted from 1. Slot 0 gets a hidden label so that SelectCell has one to reset
    // while SelectedCell_ is still 0.
    Label4[0] = new QLabel(this);
    Label4[0]->setObjectName(QStringLiteral("Label4_0"));
    Label4[0]->hide();
    for (int m = 1; m <= YearCalendar::kMonths; ++m) {
        // Months fill the grid row by row: for May, m = 5, the column is 4 % 3 = 1 and the row 4 /
        // 3 = 1, the middle block of the second row.
        const int left = kMargin + ((m - 1) % kBlockColumns) * blockWidth + kBlockPadding;
        const int top = gridTop + ((m - 1) / kBlockColumns) * blockHeight + kBlockPadding;
        QLabel* name = Label1[m - 1] = new QLabel(kMonthNames[m - 1], this);
        name->setObjectName(QStringLiteral("Label1_%1").arg(m - 1));
        name->setFont(nameFont);
        name->setAlignment(Qt::AlignCenter);
        name->setGeometry(left, top, headerWidth, kNameHeight);
        QLabel* weekdays = Label2[m - 1] = new QLabel(kWeekdayHeader, this);
        weekdays->setObjectName(QStringLiteral("Label2_%1").arg(m - 1));
        weekdays->setFont(headerFont);
        weekdays->setGeometry(left, top + kNameHeight, headerWidth, kHeaderHeight);
        for (int place = 1; place <= YearCalendar::kPlaces; ++place) {
            const int index = YearCalendar::cellOf(m, place);
            auto* cell = Label4[index] = new QLabel(this);
            cell->setObjectName(QStringLiteral("Label4_%1").arg(index));
            cell->setAlignment(Qt::AlignCenter);
            cell->setAutoFillBackground(true);
            cell->setFont(headerFont);
            paintFace(cell, kCellFace);
            // Places count from 1 along the weeks: place 10 lies in row 9 / 7 = 1 and column 9 % 7
            // = 2, the second Tuesday place.
            const int row = (place - 1) / 7, column = (place - 1) % 7;
            cell->setGeometry(left + columnCentre[column] - kCellWidth / 2,
                              top + kNameHeight + kHeaderHeight + row * kCellHeight, kCellWidth, kCellHeight);
            cell->installEventFilter(this);
            // eventFilter is given only the object, so this table leads from the label back to its
            // cell number.
            cellIndex_.insert(cell, index);
            // Cells stay hidden until BuildYear finds a day for them.
            cell->hide();
        }
    }

    // Dividing lines between the month blocks.
    const int gridWidth = kBlockColumns * blockWidth, gridHeight = kBlockRows * blockHeight;
    int line = 0;
    // Takes the next number for each line's object name, so the names follow the order of the
    // calls below.
    auto divider = [&](QFrame::Shape shape, const QRect& place) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Divider_%1").arg(line++));
        frame->setFrameShape(shape);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setGeometry(place);
    };
    // One line above the grid, then lines between neighbouring blocks: both loops start at 1,
    // which gives two upright and three level ones.
    divider(QFrame::HLine, {kMargin, gridTop - 2, gridWidth, 3});
    for (int c = 1; c < kBlockColumns; ++c)
        divider(QFrame::VLine, {kMargin + c * blockWidth - 1, gridTop + 4, 3, gridHeight - 8});
    for (int r = 1; r < kBlockRows; ++r)
        divider(QFrame::HLine, {kMargin + 4, gridTop + r * blockHeight - 1, gridWidth - 8, 3});
    setFixedSize(gridWidth + 2 * kMargin, gridTop + gridHeight + kMargin);
}

WindowInstance<frmCalendarYear>& frmCalendarYear::instance() {
    static WindowInstance<frmCalendarYear> window;
    return window;
}

frmCalendarYear* frmCalendarYear::open() {
    // Showing does not bring an already open window to the front, hence the raise and the
    // activation after it.
    frmCalendarYear* window = instance().get();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmCalendarYear::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The size is fixed, so this comes with the first showing rather than with dragging an edge,
    // and it gives the cells their first contents.
    RunGuarded([this] { Form_Resize(); });
}

void frmCalendarYear::Form_Resize() {
    CurrentDate_ = Clock::current().now().date();
    BuildYear();
}

void frmCalendarYear::showYear(int year) {
    // January 1 serves only to carry the year: BuildYear then selects today's month and day in it,
    // and SelectCell stores that date.
    CurrentDate_ = QDate(year, 1, 1);
    BuildYear();
}

void frmCalendarYear::BuildYear() {
    // Comes before everything else here, as the cell numbers and days below are asked of the new
    // year.
    calendar_ = YearCalendar(CurrentDate_.year());
    const QDate today = Clock::current().now().date();
    const int marked = calendar_.markedCell(today);
    for (int cell = 1; cell <= YearCalendar::kCells; ++cell) {
        QLabel* label = Label4[cell];
        const int day = calendar_.dayOfCell(cell);
        // Day 0 means the cell lies outside its month; it loses its text and is hidden, so a day
        // from the year shown before cannot remain.
        label->setText(day ? QString::number(day) : QString());
        QFont f = label->font();
        f.setBold(cell == marked);
        f.setUnderline(cell == marked);
        label->setFont(f);
        label->setVisible(day != 0);
    }
    // The marked cell gets bold, underlined text; the selection is a separate frame and colour,
    // which a click can move while the mark stays.
    SelectCell(calendar_.cellOfToday(today));
    Text1->setText(QString::number(calendar_.year()));
}

void frmCalendarYear::SelectCell(int cell) {
    // The old cell is reset before the new one is dressed, so selecting the same cell again still
    // leaves it highlighted.
    if (QLabel* previous = Label4[SelectedCell_]) {
        previous->setFrameStyle(QFrame::NoFrame);
        paintFace(previous, kCellFace);
    }
    QLabel* chosen = Label4[cell];
    chosen->setFrameStyle(QFrame::Box | QFrame::Plain);
    chosen->setLineWidth(1);
    paintFace(chosen, kSelectedFace);
    // A cell without a date leaves CurrentDate_ as it was, and the panel then repeats that date.
    if (const std::optional<QDate> date = calendar_.dateOfCell(cell)) CurrentDate_ = *date;
    MainPanel->setCaption(YearCalendar::dateCaption(CurrentDate_));
    SelectedCell_ = cell;
}

void frmCalendarYear::Command2_Click() {
    // CurrentDate_ carries the shown year even after a click on a day, so paging starts from what
    // is on screen.
    showYear(YearCalendar::stepYear(CurrentDate_.year(), -1));
}

void frmCalendarYear::Command3_Click() {
    showYear(YearCalendar::stepYear(CurrentDate_.year(), 1));
}

void frmCalendarYear::Text1_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    // Text that gives no year is ignored: the calendar stays and the typed text is left in the
    // field.
    if (const std::optional<int> year = YearCalendar::typedYear(Text1->text())) showYear(*year);
}

void frmCalendarYear::Label4_Click(int Index) {
    // Only a cell that shows a day can be clicked: the others are hidden.
    if (calendar_.dateOfCell(Index)) SelectCell(Index);
}

bool frmCalendarYear::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyRelease) {
        const int code = KeyCodes::keyCode(*static_cast<QKeyEvent*>(event));
        RunGuarded([&] { Text1_KeyUp(code); });
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto found = cellIndex_.constFind(watched);
        // The label that was pressed also gets the release when the mouse has moved away, so the
        // position is checked: letting go outside the cell selects nothing.
        if (found != cellIndex_.constEnd() && Label4[*found]->rect().contains(mouse->position().toPoint()))
            RunGuarded([&] { Label4_Click(*found); });
    }
    // Passed on even after it was handled, so the field and the labels still see their own events.
    return QWidget::eventFilter(watched, event);
}
