/*
 * Puts three clickable choices and an Exit button over a picture and passes what the user picks to
 * a RouteLauncher, which does the launching. The constructor builds the controls, connects them
 * and then checks the picture files; resizeEvent places everything again for each new size. The
 * window keeps no launch state of its own: choices, Exit and closing all end in calls on
 * launcher_, which also supplies the transitions played behind the welcome text.
 */
#include "frmConfirmAutoRoute.h"

#include <QCloseEvent>
#include <QDir>
#include <algorithm>

#include "ControlNames.h"
#include "EndProgram.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "SSCommand.h"
#include "SharedProcedures.h"

using namespace ControlNames;

namespace {

FXLabel* choice(QWidget* parent, const char* name, const char* caption, std::uint32_t colour) {
    auto* label = named(new FXLabel(QLatin1String(caption), parent), QLatin1String(name));
    label->setFont(typeface(10.5, true));
    label->setForeColor(colour);
    label->setBackColor(0xE8ECEE);
    label->setHoverHighlight(true);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

// All controls exist and are connected before the picture check near the end, so an early return
// still leaves a complete window that lacks only its picture. The resize above the controls is
// harmless to resizeEvent, which uses them: Qt holds back the resize event of a hidden widget
// until it is shown.
frmConfirmAutoRoute::frmConfirmAutoRoute(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmConfirmAutoRoute"));
    setWindowTitle(QStringLiteral("Auto-Route Launcher"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);

    // Starts with an empty Target, which setTarget replaces later. The callback lets the launcher
    // take the window down, and goes through instance() so that the shared holder does the
    // unloading.
    launcher_ = std::make_unique<RouteLauncher>(RouteLauncher::Target{}, [] { instance().unload(); });

    FXImage1 = nameless(new FXImage(this), QStringLiteral("FXImage1"));
    FXImage1->setShowEdge(false);
    FXLabel1 = named(new FXLabel(this), QStringLiteral("FXLabel1"));
    FXLabel1->setFont(typeface(17, true));
    FXLabel1->setForeColor(0x6B2A00);
    FXLabel1->setBackColor(0xE8ECEE);
    cmdNoChange =
        choice(this, "cmdNoChange", "Click Here to leave Velquin Solvanti Main Window OPEN", 0x006400);
    cmdSystemTray =
        choice(this, "cmdSystemTray", "Click Here to Minimize Velquin Solvanti to the System Tray", 0x8B0000);
    cmdTaskBar =
        choice(this, "cmdTaskBar", "Click Here to Minimize Velquin Solvanti to the Task Bar", 0x00008B);
    cmdCancel = named(new SSCommand(QStringLiteral("Exit"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Emergency Power Shut Down"));
    cmdCancel->setFont(typeface(10, true));
    cmdCancel->setForeColor(0x0000C0);

    // The handlers look up launcher_ at the moment of the click, so a target set after
    // construction is the one they use.
    connectGuarded(cmdNoChange, &FXLabel::Click, this,
                   [this] { launcher_->launch(RouteLauncher::Mode::NoChange); });
    connectGuarded(cmdSystemTray, &FXLabel::Click, this,
                   [this] { launcher_->launch(RouteLauncher::Mode::SystemTray); });
    connectGuarded(cmdTaskBar, &FXLabel::Click, this,
                   [this] { launcher_->launch(RouteLauncher::Mode::TaskBar); });
    connectGuarded(cmdCancel, &SSCommand::Click, this, [this] { launcher_->cancel(); });
    connectGuarded(FXImage1, &FXImage::Click, this, &frmConfirmAutoRoute::FXImage1_Click);
    connectGuarded(FXLabel1, &FXLabel::Click, this, &frmConfirmAutoRoute::FXLabel1_Click);

    // Load.
    QDir::setCurrent(ProgramFolder::path());
    move(0, 0);
    // Sets a first size for the picture; resizeEvent repeats this when the window is shown and on
    // each later change.
    FXImage1->setGeometry(0, 0, width(), height());
    FXLabel1->setCaption(QStringLiteral("Welcome to\rVelquin Solvanti\rAuto-Route Launcher"));
    // A False here does not prove that the program is ending, because the user may have kept a
    // route with unsaved edits. LoadPicture is then skipped and the window stays usable.
    if (!picturesPresent()) return;
    FXImage1->LoadPicture(ProgramFolder::file(QLatin1String(kPicture)));
}

frmConfirmAutoRoute::~frmConfirmAutoRoute() = default;

WindowInstance<frmConfirmAutoRoute>& frmConfirmAutoRoute::instance() {
    static WindowInstance<frmConfirmAutoRoute> window;
    return window;
}

// Checks the files in table order and stops at the first one missing, so the user sees one message
// even when both are absent: FXFIRE1.BMP is then the one named.
bool frmConfirmAutoRoute::picturesPresent() {
    const struct {
        const char* path;
        const char* message;
    } needed[] = {
        {"/Media/Images/fxfire1.bmp", "ERROR: Cannot locate FXFIRE1.BMP"},
        {"/Media/Images/granite.bmp", "ERROR: Cannot locate GRANITE.BMP"},
    };
    for (const auto& picture : needed) {
        if (Globals::FileIsPresent(ProgramFolder::file(QLatin1String(picture.path)))) continue;
        MsgBox(QLatin1String(picture.message), MsgBoxStyle::OKOnly, QStringLiteral("FXTools Message"));
        // A route with unsaved edits is asked about first; kept, the program goes on without the picture.
        endProgramFromWindow();
        return false;
    }
    return true;
}

void frmConfirmAutoRoute::setTarget(RouteLauncher::Target target) {
    launcher_->setTarget(std::move(target));
}

// Touches only the welcome text, whatever the name suggests; the three choices and Exit stay as
// they are.
void frmConfirmAutoRoute::CmdsVisible(bool visible) {
    FXLabel1->setVisible(visible);
}

// At 560 x 420 the block is min(504, 640) = 504 wide and 104 + 24 + 138 + 36 = 302 high, so left
// is 28 and top is (420 - 36 - 20 - 302) / 2 = 31. The choices then start at y 159, 223 and 287,
// and Exit stands at 422, 364. At a width of 800 the block stops at 640 and left becomes 80.
void frmConfirmAutoRoute::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FXImage1->setGeometry(0, 0, width(), height());
    // The texts stand as one block in the middle of the picture, the choices one under the other, Exit at
    // the bottom right; on a larger window the block keeps its width and stays in the middle.
    const int margin = 28;
    const int welcomeHeight = 104, choiceHeight = 46, gap = 18, exitHeight = 36;
    const int blockWidth = std::min(width() - 2 * margin, 640);
    const int blockHeight = welcomeHeight + 24 + 3 * choiceHeight + 2 * gap;
    const int left = (width() - blockWidth) / 2;
    const int top = std::max(22, (height() - exitHeight - 20 - blockHeight) / 2);
    FXLabel1->setGeometry(left + 40, top, blockWidth - 80, welcomeHeight);
    int y = top + welcomeHeight + 24;
    for (FXLabel* label : {cmdNoChange, cmdSystemTray, cmdTaskBar}) {
        label->setGeometry(left, y, blockWidth, choiceHeight);
        y += choiceHeight + gap;
    }
    cmdCancel->setGeometry(width() - margin - 110, height() - 20 - exitHeight, 110, exitHeight);
    FXImage1->setEffectOn(true);
}

// Runs for every close, with or without a choice made before, so telling the two apart is left to
// the launcher. The close is accepted in either case.
void frmConfirmAutoRoute::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { launcher_->closed(); });
    event->accept();
}

// Brings the welcome text back after CmdsVisible(false); raise puts it above the picture, which
// fills the whole window.
void frmConfirmAutoRoute::FXImage1_Click() {
    FXLabel1->show();
    FXLabel1->raise();
}

// The text is hidden only while the transition is being started and is visible again when the
// handler returns.
void frmConfirmAutoRoute::FXLabel1_Click() {
    FXImage1->setEffectOn(false);
    FXLabel1->hide();
    FXImage1->setEffectOn(true);
    startNextTransition();
    FXLabel1->show();
}

// The launcher decides which transition is next, so the window needs no counter. Effect, steps and
// delay are set before StartTransition so that the run begins with the new preset.
void frmConfirmAutoRoute::startNextTransition() {
    const RouteLauncher::Transition preset = RouteLauncher::transition(launcher_->nextTransition());
    FXImage1->setTransitionEffect(preset.effect);
    FXImage1->setTransitionSteps(preset.steps);
    FXImage1->setTransitionDelay(preset.frameDelay);
    FXImage1->StartTransition();
}
