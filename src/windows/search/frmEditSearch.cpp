/*
 * Builds the small step search window and turns its controls into calls on a StepSearch, which
 * decides what is searched and which buttons are of use. Clicking a category option hands its kind
 * to the search, while Search and Next pass along whichever option is set at that moment. After
 * each of these calls showButtons copies the search's answers back onto the two buttons, so the
 * window keeps no search state of its own. Construction runs from the frame to its options and
 * then to the buttons, because each takes its place from the one before.
 */
#include "frmEditSearch.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include "Basic.h"
#include "GuardedConnect.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSOption.h"
#include "ThreeDControl.h"

namespace {

// Short enough to sit over the main window's menus, toolbar and tabs without covering the steps.
constexpr int kWidth = 392;
// Has to hold the frame, the button row and their margins: 8 + 96 + 8 + 30 + 8 = 150, where 96 is
// three option rows of 22 plus 30. A further option row or a taller button means raising this too.
constexpr int kHeight = 150;
constexpr int kMargin = 8;
constexpr int kOptionHeight = 22;
constexpr int kButtonHeight = 30;

using Kind = StepSearch::Kind;

// A magnifying glass, for the Search button.
QImage searchPicture() {
    QImage picture(18, 18, QImage::Format_ARGB32);
    // A new QImage starts with uninitialised pixels, so it is cleared before anything is drawn on
    // it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    painter.setBrush(QColor(200, 230, 250));
    painter.drawEllipse(QRectF(2, 2, 10, 10));
    painter.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // Drawn after the lens so that the handle lies over its rim. The round cap reaches 1.5 past
    // the end point, to 17.5, which is still inside the 18 pixel picture.
    painter.drawLine(QPointF(11.5, 11.5), QPointF(16, 16));
    return picture;
}

// A tick, for the Done button.
QImage donePicture() {
    QImage picture(18, 18, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 130, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(7, 14), QPointF(15, 4)}));
    return picture;
}

SSCommand* button(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* b = new SSCommand(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    return b;
}

}  // namespace

frmEditSearch::frmEditSearch(RouteSteps& route, const MainState& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      search_(route, state) {
    setObjectName(QStringLiteral("frmEditSearch"));
    setWindowTitle(QStringLiteral("Step Search"));
    // The window's face is the button face its panels and buttons are drawn on.
    QPalette face = palette();
    face.setColor(QPalette::Window, Basic::ToQColor(ThreeDControl::kButtonFace));
    setPalette(face);
    setFixedSize(kWidth, kHeight);

    const int inner = kWidth - 2 * kMargin;
    SearchFrame = new SSFrame(QStringLiteral("Search Categories"), this);
    SearchFrame->setObjectName(QStringLiteral("SearchFrame"));
    SearchFrame->setGeometry(kMargin, kMargin, inner, 3 * kOptionHeight + 30);
    // The frame hears the pointer crossing it, so that Done's highlight goes even when its own leave is
    // missed.
    SearchFrame->setMouseTracking(true);
    // The filter only sees moves made without a pressed button because mouse tracking was switched
    // on above.
    SearchFrame->installEventFilter(this);
    TrainOption = option("TrainOption", QStringLiteral("Train/Engine #"), Kind::Train, 0);
    TurnoutOption = option("TurnoutOption", QStringLiteral("Turnout #"), Kind::Turnout, 1);
    FunctionOption = option("FunctionOption", QStringLiteral("Function Decoder #"), Kind::FunctionDecoder, 2);
    WaitOption = option("WaitOption", QStringLiteral("Wait Time"), Kind::Wait, 3);
    RemarkOption = option("RemarkOption", QStringLiteral("Remark"), Kind::Remark, 4);

    // QRect's bottom() is top + height - 1, hence the + 1: the frame covers 8 to 103, so the
    // buttons start at 112.
    const int buttonsTop = SearchFrame->geometry().bottom() + 1 + kMargin;
    // Three equal buttons with two gaps: (376 - 16) / 3 = 120, which puts them at x 8, 136 and
    // 264. Done is placed from the right edge, so pixels lost to the division would widen the gap
    // before it.
    const int third = (inner - 2 * kMargin) / 3;
    cmdSearch =
        button(this, "cmdSearch", QStringLiteral("    Search"), {kMargin, buttonsTop, third, kButtonHeight});
    cmdSearch->setPicture(searchPicture());
    cmdSearchNext = button(this, "cmdSearchNext", QStringLiteral(">>> Next >>>"),
                           {kMargin + third + kMargin, buttonsTop, third, kButtonHeight});
    cmdDone = button(this, "cmdDone", QStringLiteral("    Done"),
                     {kWidth - kMargin - third, buttonsTop, third, kButtonHeight});
    cmdDone->setPicture(donePicture());

    connectGuarded(cmdSearch, &SSCommand::Click, this, &frmEditSearch::SearchForCommandLine);
    connectGuarded(cmdSearchNext, &SSCommand::Click, this, &frmEditSearch::SearchNext);
    connectGuarded(cmdDone, &SSCommand::Click, this, [this] { close(); });
    // The pointer leaving Next takes the hover look away; a Next with hits still to walk keeps its own.
    connectGuarded(cmdSearchNext, &SSCommand::MouseOut, this, &frmEditSearch::showButtons);

    // Load: train steps first, Next plain and not yet of use, at the main window's left edge (and its top).
    TrainOption->setValue(true);
    // Called directly so that the buttons match search_ from the start, without relying on the
    // option above having raised Click.
    showButtons();
    if (mainWindow) {
        // frameGeometry and move both count the title bar and border, so the outer corners of the
        // two windows coincide.
        const QRect main = mainWindow->frameGeometry();
        move(main.left(), main.top());
    }
}

WindowInstance<frmEditSearch>& frmEditSearch::instance() {
    static WindowInstance<frmEditSearch> window;
    return window;
}

frmEditSearch* frmEditSearch::open(RouteSteps& route, const MainState& state, QWidget* mainWindow) {
    frmEditSearch* window = instance().get(route, state, mainWindow);
    // For a window that is already visible show changes nothing, so raise and activateWindow are
    // what bring it to the front.
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

SSOption* frmEditSearch::option(const char* name, const QString& caption, StepSearch::Kind kind, int row) {
    auto* o = new SSOption(caption, SearchFrame);
    o->setObjectName(QLatin1String(name));
    // Two columns: the three device kinds, then wait and remark.
    const int columnWidth = (SearchFrame->width() - 24) / 2;
    o->setGeometry(12 + (row / 3) * columnWidth, 22 + (row % 3) * kOptionHeight, columnWidth - 4,
                   kOptionHeight);
    // kind is captured by value, since the handler runs long after this call has returned.
    connectGuarded(o, &SSOption::Click, this, [this, kind] {
        search_.chooseKind(kind);
        showButtons();
    });
    return o;
}

// Asks the controls each time instead of remembering the last click. The first set option in the
// table's order wins, and with none set the search receives an empty optional.
std::optional<StepSearch::Kind> frmEditSearch::selectedKind() const {
    const std::pair<SSOption*, Kind> options[] = {{TrainOption, Kind::Train},
                                                  {TurnoutOption, Kind::Turnout},
                                                  {FunctionOption, Kind::FunctionDecoder},
                                                  {WaitOption, Kind::Wait},
                                                  {RemarkOption, Kind::Remark}};
    for (const auto& [o, kind] : options)
        if (o->Value()) return kind;
    return std::nullopt;
}

void frmEditSearch::SearchForCommandLine() {
    search_.searchFirst(selectedKind());
    showButtons();
}

void frmEditSearch::SearchNext() {
    search_.searchNext(selectedKind());
    showButtons();
}

// Has to follow each call that may change search_, because the buttons do not watch it themselves.
void frmEditSearch::showButtons() {
    cmdSearch->setEnabled(search_.searchEnabled());
    cmdSearchNext->setEnabled(search_.nextEnabled());
    cmdSearchNext->setTextStyle(search_.nextHighlighted() ? TextStyles::Highlighted : TextStyles::Plain);
}

bool frmEditSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchFrame && event->type() == QEvent::MouseMove)
        cmdDone->setTextStyle(TextStyles::Plain);
    // The base implementation returns false, so the frame still receives the move it was being
    // watched for.
    return QWidget::eventFilter(watched, event);
}
