/*
 * Builds the serial port window, passes the user's choices to the CommandStationLink and shows
 * what the port and the SerialMonitor report. Port settings are gathered in PortSettings and
 * offered to the link through ApplySettings; reading and test sending belong to the monitor, which
 * calls back into the display methods here. The window object outlives its controls: load builds
 * controls and monitor, unload drops them and releases the port, and showing the window loads it
 * again. The control pointers are valid only while loaded_ is true, so methods that the link or
 * the monitor may call check it first.
 */
#include "frmCom.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "Basic.h"
#include "CommControl.h"
#include "CommDevice.h"
#include "CommandStationLink.h"
#include "ControlError.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "HelpPage.h"
#include "ProgramFolder.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScopePicture.h"
#include "ScopeTrace.h"
#include "SerialMonitor.h"

const QString frmCom::kCaption = QStringLiteral("Velquin Solvanti- Serial Communication Setup ");

namespace {

using Lamp = MonitorDisplay::Lamp;

const QString kOpenCaption = QStringLiteral("  Open Port");
const QString kCloseCaption = QStringLiteral(" Close Port");
const QString kHelpPage = QStringLiteral("\\Docs\\CommunicationSetup.HTM");

// The settings boxes change only by a choice from their list: typed keys never reach them, so the text
// shown is always one the port was given.
class TypedKeyFilter : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the event. Presses and releases are treated alike, and the decision
    // rests on the key alone, without a look at the modifiers.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_F4:
            case Qt::Key_Escape:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return false;  // moving through the list is choosing from it
            default:
                return true;
        }
    }
};

// The number fields take typed digits only: every other typed character is discarded, Backspace too;
// keys that type nothing (Delete, the arrows) still work.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace) return true;
        // Let through before the text is examined: Delete can carry a control character as its
        // text, which the loop below would take for a forbidden one.
        if (key->key() == Qt::Key_Delete) return false;
        // Keys without text, such as the arrows, give an empty string, so the loop finds nothing
        // and they pass. A typed 7 passes too, while a letter or a minus sign is swallowed.
        const QString typed = key->text();
        for (QChar c : typed)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return true;
        return false;
    }
};

// With the default index cmbPort becomes cmbPort_0, the first element of a control array.
QString elementName(const char* control, int index = 0) {
    return QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(index);
}

// Names a control, and gives the name to assistive tools where the control shows no caption of its own.
template <typename Control>
Control* named(Control* control, const QString& name, bool captioned = true) {
    control->setObjectName(name);
    if (!captioned) control->setAccessibleName(name);
    return control;
}

QComboBox* choiceBox(const QString& name, const QStringList& items, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name, false);
    // Editable but with a read-only line: the box can then show a text that is not in its list,
    // which a plain list box could not, and the user still cannot type one.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setReadOnly(true);
    box->addItems(items);
    auto* filter = new TypedKeyFilter(box);
    // The key focus may lie with the box or with its inner line edit, so the filter watches both.
    // The box owns it.
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
    return box;
}

// Starts with the text 0. The filter is a child of the field and goes with it.
QLineEdit* numberField(const QString& name, QWidget* parent, int width = 56, bool digitsOnly = true) {
    auto* field = named(new QLineEdit(QStringLiteral("0"), parent), name, false);
    field->setFixedWidth(width);
    if (digitsOnly) field->installEventFilter(new DigitsOnlyFilter(field));
    return field;
}

// Sets the text a box shows, keeping its list position on the matching entry (or none).
void setBoxText(QComboBox* box, const QString& text) {
    // The order matters: for a text not in the list, findText gives -1 and setting that index
    // empties the line, so the text is written afterwards. A baud rate of 57600, absent from the
    // list, is shown this way. Neither call emits activated, so the choice handlers do not run.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
    box->setEditText(text);
}

void setText(QLineEdit* field, const QString& text) {
    // Writing an equal text would still move the cursor to the end, which would disturb a user
    // typing in the field while the monitor refreshes it.
    if (field->text() != text) field->setText(text);
}

// One lamp: the stem of its object names, the slot it takes in lamps_, and its lit and unlit
// colours as style sheet values.
struct LampLook {
    const char* name;
    Lamp lamp;
    const char* bright;
    const char* dark;
};

// Every lamp is a dark shape that is always there and a bright one over it, shown while the lamp is lit.
const LampLook kLampLooks[] = {
    {"shpCD", Lamp::CD, "#ffff00", "#808000"},
    {"shpDSR", Lamp::DSR, "#ff0000", "#800000"},
    {"shpCTS", Lamp::CTS, "#00ff00", "#008000"},
    {"shpDTR", Lamp::DTR, "#ff0000", "#800000"},
    {"shpRTS", Lamp::RTS, "#00ff00", "#008000"},
    {"shpBreak", Lamp::Break, "#ff00ff", "#800080"},
    {"shpBreakEvent", Lamp::BreakEvent, "#ff00ff", "#800080"},
    {"shpRing", Lamp::Ring, "#ffff00", "#808000"},
    {"shpEOF", Lamp::EndOfFile, "#0000ff", "#000080"},
    {"shpDCB", Lamp::DCB, "#ff0000", "#800000"},
    {"shpTXFull", Lamp::TXFull, "#ff0000", "#800000"},
    {"shpRXOver", Lamp::RXOver, "#ff0000", "#800000"},
    {"shpCDTO", Lamp::CDTO, "#ff0000", "#800000"},
    {"shpDSRTO", Lamp::DSRTO, "#ff0000", "#800000"},
    {"shpCTSTO", Lamp::CTSTO, "#ff0000", "#800000"},
    {"shpOverRun", Lamp::OverRun, "#ff0000", "#800000"},
    {"shpParity", Lamp::Parity, "#ff0000", "#800000"},
    {"shpFrame", Lamp::Frame, "#ff0000", "#800000"},
    {"shpSThresh", Lamp::SThresh, "#ff0000", "#800000"},
};

// Half of this, 7 pixels, serves as the corner radius, which turns the square frame into a circle.
constexpr int kLampSize = 14;

// A lamp and, under or beside it, its label.
QWidget* lampWithLabel(const LampLook& look, const QString& label, std::array<QFrame*, 19>& lamps,
                       QWidget* parent, bool labelBelow = true) {
    auto* cell = new QWidget(parent);
    auto* layout = labelBelow ? static_cast<QBoxLayout*>(new QVBoxLayout(cell))
                              : static_cast<QBoxLayout*>(new QHBoxLayout(cell));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* socket = new QWidget(cell);
    socket->setFixedSize(kLampSize, kLampSize);
    const QString shape =
        QStringLiteral("background-color: %1; border: 1px solid #202020; border-radius: %2px;");
    // The dark frame is created before the bright one at the same place. Later siblings lie on
    // top, so the bright one covers it when shown.
    auto* dark = named(new QFrame(socket), QStringLiteral("%1Dark_0").arg(QLatin1String(look.name)), false);
    dark->setGeometry(0, 0, kLampSize, kLampSize);
    dark->setStyleSheet(shape.arg(QLatin1String(look.dark)).arg(kLampSize / 2));
    auto* bright = named(new QFrame(socket), elementName(look.name), false);
    bright->setGeometry(0, 0, kLampSize, kLampSize);
    bright->setStyleSheet(shape.arg(QLatin1String(look.bright)).arg(kLampSize / 2));
    bright->hide();
    // Only the bright frame is remembered: showLamp lights a lamp by showing it and darkens it by
    // hiding it.
    lamps[size_t(look.lamp)] = bright;
    layout->addWidget(socket, 0, Qt::AlignHCenter);
    // The lamps beside the line buttons pass an empty label, as the button already names the line.
    if (!label.isEmpty()) {
        auto* text = new QLabel(label, cell);
        text->setAlignment(Qt::AlignHCenter);
        layout->addWidget(text, 0, Qt::AlignHCenter);
    }
    return cell;
}

// Finds the look by lamp, so the order of the table is free. A lamp without an entry would get the
// first one's look and, with it, that lamp's slot.
const LampLook& lookOf(Lamp lamp) {
    for (const LampLook& look : kLampLooks)
        if (look.lamp == lamp) return look;
    return kLampLooks[0];
}

// Frames carry the plain name, without the index that elementName adds.
QGroupBox* frame(const char* name, const QString& caption, QWidget* parent) {
    return named(new QGroupBox(caption, parent), QString::fromLatin1(name));
}

}  // namespace

// Port numbers are checked here against this class's count and then used with the link, so the two
// counts must agree.
static_assert(frmCom::kPorts == CommandStationLink::kPorts);

// The link is held by reference and is not owned: it must outlive the window, whose destructor
// still calls it.
frmCom::frmCom(CommandStationLink& link, QWidget* parent) : QMainWindow(parent), link_(link) {
    setObjectName(QStringLiteral("frmCom"));
    setWindowTitle(kCaption);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = file->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    QMenu* information = menuBar()->addMenu(QStringLiteral("&Information"));
    information->setObjectName(QStringLiteral("mnuInformation"));
    mnuAbout = information->addAction(QStringLiteral("&Help"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connectGuarded(mnuExit, &QAction::triggered, this, &frmCom::mnuExit_Click);
    connectGuarded(mnuAbout, &QAction::triggered, this, &frmCom::mnuAbout_Click);
    // The link's signals are connected once, here, and stay connected through unloading; the
    // handlers return early while the window has no controls. The controls' own connections are
    // made anew by each load.
    connectGuarded(&link_, &CommandStationLink::PortOpened, this, &frmCom::showPortOpen);
    // Also a device that goes away while open, or a change that fails, leaves the port closed.
    connectGuarded(&link_, &CommandStationLink::PortClosed, this, &frmCom::showPortClosed);
    load();
}

frmCom::~frmCom() {
    // The monitor holds references to the link and to this window as its display, so it goes while
    // both are still whole. Deleting it also takes it off its parent's list of children, so the
    // controls do not delete it a second time.
    monitor_.reset();
    // The port goes with the window, as an unload lets it go.
    if (loaded_) link_.release();
}

WindowInstance<frmCom>& frmCom::instance() {
    // Closing does not do away with this window: closeEvent unloads it, and the same object builds
    // its controls again at the next showing.
    static WindowInstance<frmCom> window(WindowInstanceBase::OnClose::Keep);
    return window;
}

void frmCom::setVisible(bool visible) {
    // Showing an unloaded window loads it first, as every other use does.
    if (visible) ensureLoaded();
    QMainWindow::setVisible(visible);
}

void frmCom::closeEvent(QCloseEvent* event) {
    // Nothing holds the window open: File Exit and the close box both unload it.
    QMainWindow::closeEvent(event);
    // A close that was refused leaves the window loaded, with its port and monitor running.
    if (event->isAccepted()) unload();
}

void frmCom::ensureLoaded() {
    if (!loaded_) load();
}

void frmCom::load() {
    // The link comes first, because buildControls takes the address of its port and Init reads
    // that port's settings.
    link_.ensureLoaded();
    buildControls();
    // Set before Init, since ShowPortInfo returns without writing anything while the window counts
    // as unloaded.
    loaded_ = true;
    // Starting texts; Init then puts the port's own values over them.
    setBoxText(cmbBaudRate, QStringLiteral("2400"));
    setBoxText(cmbParity, QStringLiteral("None"));
    setBoxText(cmbDataBits, QStringLiteral("8"));
    setBoxText(cmbStopBits, QStringLiteral("2"));
    setBoxText(cmbHandShake, QStringLiteral("None"));
    Init();
    // Created after Init, so filling the boxes does not reach it, and after the controls it
    // reports to, since it takes this window as its display.
    monitor_ = std::make_unique<SerialMonitor>(link_, 0, static_cast<MonitorDisplay&>(*this));
    // The monitor now has two holders, the unique pointer and the parent widget. unload therefore
    // takes it off the parent before handing it to deleteLater.
    monitor_->setParent(controls_);
    monitor_->setScopeEnabled(ScopeEnabled);
    // Init could not do this, because showScopeFrame returns at once while there is no monitor.
    showScopeFrame(0);
    connectMonitor(0);
    // Brings the fresh controls into line with the monitor's starting state, including whether the
    // sender's frame is shown.
    showControls(monitor_->controls());
}

void frmCom::unload() {
    if (!loaded_) return;
    // Cleared before anything is taken down, so a call from the monitor or the link during the
    // steps below finds the window unloaded and touches no control.
    loaded_ = false;
    // The monitor and its timers go first: a running test sender stops here.
    if (monitor_) {
        monitor_->stop();
        // Without this, deleting the controls would delete the monitor as their child, at a moment
        // set by them and not by its own deleteLater.
        monitor_->setParent(nullptr);
        // A handler of the monitor may still be running (it let events run): it goes once that is over.
        monitor_.release()->deleteLater();
    }
    // The port goes with the window; closing it sends nothing.
    link_.release();
    // ShowPortInfo takes a null entry as a port that is not connected and returns.
    comPort = {};
    // A handler of one of these controls may still be running (it let events run): the controls go once
    // it has returned, and it finds the window unloaded.
    if (controls_) {
        controls_->hide();
        controls_->deleteLater();
    }
    controls_ = nullptr;
    // The control pointers dangle from here on: every use of them asks isLoaded first.
    setCentralWidget(new QWidget(this));
}

// ---------------------------------------------------------------------------------------------------------
// Building the window

void frmCom::buildControls() {
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("frmComControls"));
    // Everything the window builds hangs below this one widget, so unload can remove the lot by
    // deleting it.
    controls_ = root;
    auto* rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(8, 8, 8, 8);
    rootLayout->setSpacing(6);

    // The settings panel, and the test sender's frame in the same place over it when it is shown.
    auto* top = new QGridLayout;
    // The same grid cell twice: the two panels overlap, and showControls raises the sender when it
    // is to be seen. The settings stay in place beneath it.
    top->addWidget(buildSettings(root), 0, 0);
    top->addWidget(buildSender(root), 0, 0);
    rootLayout->addLayout(top);
    rootLayout->addWidget(buildLinesAndReading(root));
    rootLayout->addWidget(buildErrors(root));
    // The stretch gives any extra height to the received data, while the rows above keep theirs.
    rootLayout->addWidget(buildReceived(root), 1);

    // Controls that the window carries but does not show.
    cmbParityReplace = choiceBox(elementName("cmbParityReplace"), {}, root);
    cmbParityReplace->hide();
    named(new QLabel(QStringLiteral("Parity Replace"), root), elementName("lblParityReplace"))->hide();
    fraInputMode = frame("fraInputMode", QStringLiteral("Input"), root);
    auto* inputLayout = new QVBoxLayout(fraInputMode);
    optString = named(new QRadioButton(QStringLiteral("String"), fraInputMode), elementName("optString"));
    optBinary = named(new QRadioButton(QStringLiteral("Binary"), fraInputMode), elementName("optBinary"));
    inputLayout->addWidget(optString);
    inputLayout->addWidget(optBinary);
    fraInputMode->hide();
    cmdShowSend = named(new QPushButton(QStringLiteral("Send Data"), root), elementName("cmdShowSend"));
    // showPortOpen and showPortClosed switch this button on and off with the port, although it
    // stays hidden.
    cmdShowSend->setEnabled(false);
    cmdShowSend->hide();
    // Two frames of the window's first design lie under the panels, their captions never changed.
    frame("fraSettings", QStringLiteral("Port 5 Settings 57600, Even, 8, 2, String, XOn/XOff"), root)->hide();
    frame("fraPort", QStringLiteral("Communication Port Is Closed"), root)->hide();

    // Port 0 is the one the controls are connected to. The pointer refers to the link's own object
    // and is cleared by unload.
    comPort[0] = &link_.port(0);
    connectHandlers(0);
    setCentralWidget(root);
}

QWidget* frmCom::buildSettings(QWidget* parent) {
    InfoPanel1 = named(new SSPanel(QStringLiteral("Communication Port Is Closed"), parent),
                       QStringLiteral("InfoPanel1"));
    InfoPanel1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* grid = new QGridLayout(InfoPanel1);
    // The wide top margin keeps the boxes clear of the panel's caption, which is drawn along its
    // upper edge.
    grid->setContentsMargins(12, 28, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);

    cmbPort = choiceBox(elementName("cmbPort"), {}, InfoPanel1);
    cmbBaudRate = choiceBox(elementName("cmbBaudRate"),
                            {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "28800",
                             "38400", "56000", "115200", "128000", "256000"},
                            InfoPanel1);
    cmbParity = choiceBox(elementName("cmbParity"), {"None", "Even", "Odd", "Mark", "Space"}, InfoPanel1);
    cmbDataBits = choiceBox(elementName("cmbDataBits"), {"4", "5", "6", "7", "8"}, InfoPanel1);
    cmbStopBits = choiceBox(elementName("cmbStopBits"), {"1", "2"}, InfoPanel1);
    cmbHandShake =
        choiceBox(elementName("cmbHandShake"), {"None", "XOn/XOff", "RTS/CTS", "Both"}, InfoPanel1);
    // Counts the boxes as they are placed. It ends at 6, which then serves as the width of the
    // information panel and as the column of the three buttons.
    int column = 0;
    for (auto [caption, box] :
         {std::pair{"Port", cmbPort}, std::pair{"Baud Rate", cmbBaudRate}, std::pair{"Parity", cmbParity},
          std::pair{"Data Bits", cmbDataBits}, std::pair{"Stop Bits", cmbStopBits},
          std::pair{"Hand Shaking", cmbHandShake}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), InfoPanel1);
        label->setBuddy(box);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        box->setMinimumWidth(column == 0 ? 70 : 96);
        ++column;
    }

    InfoPanel2 =
        named(new SSPanel(QStringLiteral("Port Information"), InfoPanel1), elementName("InfoPanel2"));
    InfoPanel2->setBevelOuter(Bevel::Inset);
    InfoPanel2->setMinimumSize(440, 26);
    // Spans the six box columns below the boxes, leaving the column to the right for the buttons.
    grid->addWidget(InfoPanel2, 2, 0, 1, column);

    HelpPanel = named(new SSCommand(QStringLiteral("Help"), InfoPanel1), QStringLiteral("HelpPanel"));
    HelpPanel->setMinimumSize(110, 26);
    cmdOpen = named(new SSCommand(kOpenCaption, InfoPanel1), elementName("cmdOpen"));
    cmdOpen->setMinimumSize(110, 26);
    cmdClose = named(new SSCommand(kCloseCaption, InfoPanel1), elementName("cmdClose"));
    cmdClose->setMinimumSize(110, 26);
    // Both are available as the window loads; the closing one only looks unavailable.
    cmdClose->setForeColor(0x80000011u);
    grid->addWidget(HelpPanel, 0, column, Qt::AlignTop);
    grid->addWidget(cmdOpen, 1, column);
    grid->addWidget(cmdClose, 2, column);
    // The last box column takes the spare width, so the buttons stay at the right edge.
    grid->setColumnStretch(column - 1, 1);
    return InfoPanel1;
}

QWidget* frmCom::buildLinesAndReading(QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);

    auto* holding = frame("fraHolding", QStringLiteral("Holding"), area);
    auto* holdingLayout = new QHBoxLayout(holding);
    for (auto [look, label] :
         {std::pair{Lamp::CD, "CD"}, std::pair{Lamp::DSR, "DSR"}, std::pair{Lamp::CTS, "CTS"}})
        holdingLayout->addWidget(lampWithLabel(lookOf(look), QString::fromLatin1(label), lamps_, holding));

    auto* output = frame("fraOutput", QStringLiteral("Output"), area);
    auto* outputLayout = new QVBoxLayout(output);
    // Radio buttons with the same parent exclude each other, so these two need a frame of their
    // own; together with another pair in one parent they would form a single group of four.
    optStringOut = named(new QRadioButton(QStringLiteral("String"), output), elementName("optStringOut"));
    optBinaryOut = named(new QRadioButton(QStringLiteral("Binary"), output), elementName("optBinaryOut"));
    // Receiving starts out binary. The choice is read from optStringOut at each press of Receive,
    // so changing it has no effect before that.
    optBinaryOut->setChecked(true);
    outputLayout->addWidget(optStringOut);
    outputLayout->addWidget(optBinaryOut);

    auto* toggles = frame("fraLineControl", QStringLiteral("Line Toggle"), area);
    auto* togglesLayout = new QHBoxLayout(toggles);
    cmdDTR = named(new QPushButton(QStringLiteral("DTR"), toggles), elementName("cmdDTR"));
    cmdRTS = named(new QPushButton(QStringLiteral("RTS"), toggles), elementName("cmdRTS"));
    cmdBreak = named(new QPushButton(QStringLiteral("BREAK"), toggles), elementName("cmdBreak"));
    for (auto [button, lamp] :
         {std::pair{cmdDTR, Lamp::DTR}, std::pair{cmdRTS, Lamp::RTS}, std::pair{cmdBreak, Lamp::Break}}) {
        button->setFixedWidth(64);
        togglesLayout->addWidget(button);
        // The lamp stands to the right of its button and shows the state of the line, which the
        // monitor reports through showLamp.
        togglesLayout->addWidget(lampWithLabel(lookOf(lamp), QString(), lamps_, toggles));
    }

    auto* detection = frame("fraLineDetect", QStringLiteral("Detection"), area);
    auto* detectionLayout = new QHBoxLayout(detection);
    for (auto [look, label] : {std::pair{Lamp::BreakEvent, "Break"}, std::pair{Lamp::Ring, "Ring"},
                               std::pair{Lamp::EndOfFile, "EOF"}})
        detectionLayout->addWidget(
            lampWithLabel(lookOf(look), QString::fromLatin1(label), lamps_, detection));

    grid->addWidget(holding, 0, 0);
    grid->addWidget(toggles, 0, 1);
    grid->addWidget(detection, 0, 2);
    grid->addWidget(output, 0, 3);

    auto* threshold = frame("fraRThreshold", QStringLiteral("Receive Threshold"), area);
    auto* thresholdLayout = new QGridLayout(threshold);
    chkRThreshold = named(new QCheckBox(QStringLiteral("Enable"), threshold), elementName("chkRThreshold"));
    // Digits can be typed here, but the field is still text: the monitor is given what was typed
    // and Apply hands it the decision.
    txtRThreshold = numberField(elementName("txtRThreshold"), threshold);
    cmdApplyRThresh =
        named(new QPushButton(QStringLiteral("Apply"), threshold), elementName("cmdApplyRThresh"));
    thresholdLayout->addWidget(chkRThreshold, 0, 0, 1, 2);
    thresholdLayout->addWidget(txtRThreshold, 1, 0);
    thresholdLayout->addWidget(cmdApplyRThresh, 1, 1);

    auto* poll = frame("fraPoll", QStringLiteral("Poll Port"), area);
    auto* pollLayout = new QGridLayout(poll);
    chkPoll = named(new QCheckBox(QStringLiteral("Enable"), poll), elementName("chkPoll"));
    txtPoll = numberField(elementName("txtPoll"), poll);
    // The poll count alone takes any text: Apply checks it.
    txtBuffer = numberField(elementName("txtBuffer"), poll, 56, false);
    cmdApplyPoll = named(new QPushButton(QStringLiteral("Apply"), poll), elementName("cmdApplyPoll"));
    auto* pollLabel = new QLabel(QStringLiteral("Time Interval "), poll);
    pollLabel->setBuddy(txtPoll);
    auto* bufferLabel = new QLabel(QStringLiteral("Read When Buffer Has A Count Of :    "), poll);
    bufferLabel->setBuddy(txtBuffer);
    pollLayout->addWidget(chkPoll, 0, 0);
    pollLayout->addWidget(pollLabel, 0, 1, Qt::AlignRight);
    pollLayout->addWidget(txtPoll, 0, 2);
    pollLayout->addWidget(bufferLabel, 1, 0, 1, 2);
    pollLayout->addWidget(txtBuffer, 1, 2);
    pollLayout->addWidget(cmdApplyPoll, 1, 3);

    auto* length = frame("fraInputLen", QStringLiteral("Read x Characters At A Time"), area);
    auto* lengthLayout = new QGridLayout(length);
    optAll = named(new QRadioButton(QStringLiteral("ALL"), length), elementName("optAll"));
    optCount = named(new QRadioButton(QStringLiteral("Count Of"), length), elementName("optCount"));
    txtCount = numberField(elementName("txtCount"), length);
    optAll->setChecked(true);
    lengthLayout->addWidget(optAll, 0, 0);
    lengthLayout->addWidget(optCount, 1, 0);
    lengthLayout->addWidget(txtCount, 1, 1);

    auto* reading = new QHBoxLayout;
    reading->addWidget(threshold);
    reading->addWidget(poll, 1);
    reading->addWidget(length);
    // The second row is a layout of its own across the four columns above, so its three frames
    // need not line up with them.
    grid->addLayout(reading, 1, 0, 1, 4);
    return area;
}

QWidget* frmCom::buildErrors(QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* errors = frame("fraComError", QStringLiteral("Port Errors"), area);
    auto* errorsLayout = new QHBoxLayout(errors);
    for (auto [look, label] :
         {std::pair{Lamp::DCB, "DCB"}, std::pair{Lamp::TXFull, "TX"}, std::pair{Lamp::RXOver, "RX"},
          std::pair{Lamp::CDTO, "CD"}, std::pair{Lamp::DSRTO, "DSR"}, std::pair{Lamp::CTSTO, "CTS"},
          std::pair{Lamp::OverRun, "Loss"}, std::pair{Lamp::Parity, "Parity"},
          std::pair{Lamp::Frame, "Frame"}, std::pair{Lamp::SThresh, "Send"}})
        errorsLayout->addWidget(lampWithLabel(lookOf(look), QString::fromLatin1(label), lamps_, errors));
    lstErrors = named(new QListWidget(area), elementName("lstErrors"), false);
    lstErrors->setUniformItemSizes(true);
    // Asked for after the lamps are in place, as the frame's size hint grows with them; the list
    // then stands as high as the frame beside it.
    lstErrors->setFixedHeight(errors->sizeHint().height());
    layout->addWidget(errors);
    layout->addWidget(lstErrors, 1);
    return area;
}

QWidget* frmCom::buildReceived(QWidget* parent) {
    auto* received = frame("fraReceive", QStringLiteral("Data Received"), parent);
    auto* layout = new QGridLayout(received);
    layout->setHorizontalSpacing(10);

    auto* plot = new QWidget(received);
    auto* plotLayout = new QVBoxLayout(plot);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotLayout->setSpacing(1);
    picScope = named(new ScopePicture(plot), elementName("picScope"), false);
    plotLayout->addWidget(picScope);
    // One label under each bit cell of the plot.
    auto* labels = new QWidget(plot);
    // As wide as the plot, so that the label positions below match its bit cells.
    labels->setFixedSize(ScopeTrace::kWidth, 12);
    QFont small = labels->font();
    small.setPixelSize(8);
    for (int i = 0; i < int(lblScope.size()); ++i) {
        auto* label = named(new QLabel(QStringLiteral("-"), labels), elementName("lblScope", i));
        label->setFont(small);
        label->setAlignment(Qt::AlignCenter);
        // Label i starts at i times the cell width, where ScopePicture draws the vertical line of
        // that cell.
        label->setGeometry(i * ScopeTrace::kCell, 0, ScopeTrace::kCell, 12);
        lblScope[size_t(i)] = label;
    }
    plotLayout->addWidget(labels);

    cmdReceive = named(new QPushButton(QStringLiteral("Receive"), received), elementName("cmdReceive"));
    cmdClear = named(new QPushButton(QStringLiteral("Clear"), received), elementName("cmdClear"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdReceive);
    buttons->addWidget(cmdClear);
    buttons->addStretch(1);

    lstData = named(new QListWidget(received), elementName("lstData"), false);
    lstData->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Lines of one height: a list of many thousand is laid out without measuring each.
    lstData->setUniformItemSizes(true);
    lstData->setMinimumHeight(120);
    // Room for a whole line of four bytes.
    lstData->setMinimumWidth(
        lstData->fontMetrics().horizontalAdvance(QStringLiteral("(A)0100,0001 ").repeated(4)) +
        lstData->verticalScrollBar()->sizeHint().width() + 12);

    layout->addWidget(plot, 0, 0, Qt::AlignTop);
    layout->addLayout(buttons, 0, 1);
    // The list runs over both rows, and the second row alone stretches: the list grows with the
    // window while plot and buttons stay at the top.
    layout->addWidget(lstData, 0, 2, 2, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);
    return received;
}

QGroupBox* frmCom::buildSender(QWidget* parent) {
    fraSend = frame("fraSend", QStringLiteral("Data To Send"), parent);
    // The frame lies over the settings panel, which would show through it without a background of
    // its own.
    fraSend->setAutoFillBackground(true);
    auto* grid = new QGridLayout(fraSend);
    txtSend = named(new QLineEdit(fraSend), elementName("txtSend"), false);
    cmdSend = named(new QPushButton(QStringLiteral("Send"), fraSend), elementName("cmdSend"));
    cmdSend->hide();
    // The caption is also the state: cmdPower_Click reads it to decide what to send, so it must
    // remain one of the two words tested there.
    cmdPower = named(new QPushButton(QStringLiteral("OFF"), fraSend), QStringLiteral("cmdPower"));
    // The chosen entry's text is passed to the monitor as it stands, so these words are more than
    // labels: changing one here changes what sendModeChosen receives.
    cmbMultiSend = choiceBox(elementName("cmbMultiSend"), {"Once", "Mutliple", "Continuous"}, fraSend);
    setBoxText(cmbMultiSend, QStringLiteral("Once"));
    txtSendTime = numberField(elementName("txtSendTime"), fraSend);
    txtMultiple = numberField(elementName("txtMultiple"), fraSend);
    cmdMultiSend = named(new QPushButton(QStringLiteral("Start"), fraSend), elementName("cmdMultiSend"));
    txtAscii = numberField(elementName("txtAscii"), fraSend, 48);
    // Unlike the other number fields this one starts empty, so the 0 that numberField puts in is
    // taken out again.
    txtAscii->clear();
    cmdAscii = named(new QPushButton(QStringLiteral("Char Code"), fraSend), elementName("cmdAscii"));
    cmdSettings = named(new QPushButton(QStringLiteral("Settings"), fraSend), elementName("cmdSettings"));
    auto* intervalLabel = new QLabel(QStringLiteral("Interval"), fraSend);
    intervalLabel->setBuddy(txtSendTime);
    auto* iterationsLabel = new QLabel(QStringLiteral("Iterations"), fraSend);
    iterationsLabel->setBuddy(txtMultiple);
    grid->addWidget(txtSend, 0, 0, 1, 7);
    grid->addWidget(cmdSend, 0, 7);
    grid->setColumnStretch(6, 1);
    grid->addWidget(cmbMultiSend, 1, 0);
    grid->addWidget(intervalLabel, 1, 1);
    grid->addWidget(txtSendTime, 1, 2);
    grid->addWidget(iterationsLabel, 1, 3);
    grid->addWidget(txtMultiple, 1, 4);
    grid->addWidget(cmdMultiSend, 1, 5);
    grid->addWidget(txtAscii, 2, 0);
    grid->addWidget(cmdAscii, 2, 1, 1, 2);
    grid->addWidget(cmdPower, 2, 4);
    grid->addWidget(cmdSettings, 2, 5);
    // Hidden until the monitor's state says otherwise; showControls decides from then on.
    fraSend->hide();
    return fraSend;
}

// The lambdas carry the port index, so the handlers are written for any port. The controls are
// renewed by each load, so this runs once for each set of them.
void frmCom::connectHandlers(int i) {
    connectGuarded(cmdOpen, &SSCommand::Click, this, [this, i] { cmdOpen_Click(i); });
    connectGuarded(cmdClose, &SSCommand::Click, this, [this, i] { cmdClose_Click(i); });
    connectGuarded(HelpPanel, &SSCommand::Click, this, &frmCom::mnuAbout_Click);
    connectGuarded(cmdSend, &QPushButton::clicked, this, [this, i] { cmdSend_Click(i); });
    connectGuarded(cmdPower, &QPushButton::clicked, this, &frmCom::cmdPower_Click);
    // activated is emitted for a choice by the user and not for a change made in code, so filling
    // the boxes from the port does not send the settings straight back to it.
    connectGuarded(cmbPort, &QComboBox::activated, this, [this, i] { cmbPort_Click(i); });
    connectGuarded(cmbBaudRate, &QComboBox::activated, this, [this, i] { cmbBaudRate_Click(i); });
    connectGuarded(cmbParity, &QComboBox::activated, this, [this, i] { cmbParity_Click(i); });
    connectGuarded(cmbDataBits, &QComboBox::activated, this, [this, i] { cmbDataBits_Click(i); });
    connectGuarded(cmbStopBits, &QComboBox::activated, this, [this, i] { cmbStopBits_Click(i); });
    connectGuarded(cmbHandShake, &QComboBox::activated, this, [this, i] { cmbHandShake_Click(i); });
    connectGuarded(cmbParityReplace, &QComboBox::activated, this, [this, i] { cmbParityReplace_Click(i); });
    // clicked likewise stays silent when setChecked is called, which is why Init calls these two
    // handlers itself.
    connectGuarded(optString, &QRadioButton::clicked, this, [this, i] { optString_Click(i); });
    connectGuarded(optBinary, &QRadioButton::clicked, this, [this, i] { optBinary_Click(i); });
}

// The monitor's controls hand each user action to the monitor.
void frmCom::connectMonitor(int i) {
    // The monitor is the context of most connections below, so these end with it and none can
    // reach a deleted monitor.
    SerialMonitor* m = monitor_.get();
    connectGuarded(chkRThreshold, &QCheckBox::clicked, m, &SerialMonitor::rThresholdTicked);
    // textEdited reports typing but not setText, so when showControls writes the monitor's value
    // into the field, the monitor is not told of its own change.
    connectGuarded(txtRThreshold, &QLineEdit::textEdited, m, &SerialMonitor::rThresholdEdited);
    connectGuarded(cmdApplyRThresh, &QPushButton::clicked, m, &SerialMonitor::applyRThreshold);
    connectGuarded(chkPoll, &QCheckBox::clicked, m, &SerialMonitor::pollTicked);
    connectGuarded(txtPoll, &QLineEdit::textEdited, m, &SerialMonitor::pollEdited);
    connectGuarded(txtBuffer, &QLineEdit::textEdited, m, &SerialMonitor::bufferEdited);
    connectGuarded(cmdApplyPoll, &QPushButton::clicked, m, &SerialMonitor::applyPoll);
    connectGuarded(optAll, &QRadioButton::clicked, m, &SerialMonitor::inputAllChosen);
    connectGuarded(optCount, &QRadioButton::clicked, m, &SerialMonitor::inputCountChosen);
    connectGuarded(txtCount, &QLineEdit::textEdited, m, &SerialMonitor::countEdited);
    connectGuarded(cmdReceive, &QPushButton::clicked, m,
                   [this, m] { m->receive(optStringOut->isChecked()); });
    connectGuarded(cmdClear, &QPushButton::clicked, m, &SerialMonitor::clear);
    connectGuarded(cmdDTR, &QPushButton::clicked, m, &SerialMonitor::toggleDTR);
    connectGuarded(cmdRTS, &QPushButton::clicked, m, &SerialMonitor::toggleRTS);
    connectGuarded(cmdBreak, &QPushButton::clicked, m, &SerialMonitor::toggleBreak);
    connectGuarded(cmbMultiSend, &QComboBox::activated, m,
                   [this, m] { m->sendModeChosen(cmbMultiSend->currentText()); });
    connectGuarded(txtMultiple, &QLineEdit::textEdited, m, &SerialMonitor::multipleEdited);
    connectGuarded(txtSendTime, &QLineEdit::textEdited, m, &SerialMonitor::sendTimeEdited);
    connectGuarded(cmdMultiSend, &QPushButton::clicked, m, &SerialMonitor::ToggleSend);
    // textChanged is used here because the text also changes from code, through typeIntoSendText,
    // and the monitor has to follow that as well.
    connectGuarded(txtSend, &QLineEdit::textChanged, m, &SerialMonitor::sendTextChanged);
    connectGuarded(txtAscii, &QLineEdit::textEdited, m, &SerialMonitor::asciiEdited);
    // Goes through this window first, since the focus must move to the send text before the
    // monitor acts.
    connectGuarded(cmdAscii, &QPushButton::clicked, this, [this, i] { cmdAscii_Click(i); });
    // Settings hides the sender's frame, which uncovers the settings panel beneath; cmdShowSend
    // does the opposite.
    connectGuarded(cmdSettings, &QPushButton::clicked, m, [m] { m->showSendFrame(false); });
    connectGuarded(cmdShowSend, &QPushButton::clicked, m, [m] { m->showSendFrame(true); });
}

void frmCom::cmdSend_Click(int) {
    // Sends the last byte again, through the link's one writer like every other byte.
    if (!link_.SendBuffer.isEmpty()) link_.CommandSend(link_.SendBuffer.at(0).unicode());
}

void frmCom::cmdAscii_Click(int) {
    txtSend->setFocus();
    monitor_->charCode();
}

void frmCom::mnuAbout_Click() {
    HelpPage::open(ProgramFolder::file(kHelpPage));
}

// ---------------------------------------------------------------------------------------------------------
// What the monitor shows

void frmCom::showLamp(Lamp lamp, bool lit) {
    if (!loaded_) return;
    // lamps_ is indexed by the enum value and filled while the controls are built, so it must not
    // be touched in an unloaded window.
    lamps_[size_t(lamp)]->setVisible(lit);
}

void frmCom::appendError(const QString& text) {
    if (loaded_) lstErrors->addItem(text);
}

void frmCom::appendData(const QStringList& lines) {
    if (!loaded_) return;
    lstData->addItems(lines);
    // Once a read: scrolling after each line would take seconds for a full buffer.
    lstData->scrollToBottom();
}

void frmCom::removeOldestData(int count) {
    if (!loaded_) return;
    // Left to itself, the view hands the pick of a removed line on to the line after it, a line the user
    // never picked, and then to another with every read.
    QItemSelectionModel* picked = lstData->selectionModel();
    // The rows about to be removed are 0 to count - 1. With a count of 10 a pick on row 9 goes,
    // while one on row 10 stays and ends up on row 0.
    const auto goes = [count](const QModelIndex& index) { return index.isValid() && index.row() < count; };
    const QModelIndexList selected = picked->selectedIndexes();
    // Done before the removal, while the row numbers still fit. One doomed line is enough to clear
    // the whole pick, current line included.
    if (goes(picked->currentIndex()) || std::any_of(selected.begin(), selected.end(), goes)) picked->clear();
    // In one go: row by row, each removal would be told to the view on its own.
    if (count >= lstData->count())
        lstData->clear();
    else
        lstData->model()->removeRows(0, count);
}

void frmCom::clearLists() {
    if (!loaded_) return;
    lstData->clear();
    lstErrors->clear();
}

void frmCom::showScope(const ScopeTrace& trace) {
    if (!loaded_) return;
    // Init fills the first ScopeStyle entry before the monitor is created, so the colour is there
    // by the time a trace arrives.
    picScope->showTrace(trace, ScopeStyle.at(0).TraceColour);
    // Where the trace has fewer labels than there are cells, value gives an empty text, which also
    // wipes what the label showed before.
    for (int i = 0; i < int(lblScope.size()); ++i) lblScope[size_t(i)]->setText(trace.labels().value(i));
}

// Writes the monitor's whole state into the controls, so the monitor need not say what changed.
// The signals connected to these controls are those of user actions, so nothing here is sent back
// as a new one.
void frmCom::showControls(const Controls& c) {
    if (!loaded_) return;
    chkRThreshold->setChecked(c.rThresholdTicked);
    txtRThreshold->setEnabled(c.rThresholdTextEnabled);
    setText(txtRThreshold, c.rThresholdText);
    cmdApplyRThresh->setEnabled(c.applyRThresholdEnabled);
    chkPoll->setChecked(c.pollTicked);
    txtPoll->setEnabled(c.pollTextsEnabled);
    txtBuffer->setEnabled(c.pollTextsEnabled);
    setText(txtPoll, c.pollText);
    setText(txtBuffer, c.bufferText);
    cmdApplyPoll->setEnabled(c.applyPollEnabled);
    (c.inputAll ? optAll : optCount)->setChecked(true);
    txtCount->setEnabled(c.countTextEnabled);
    setText(txtCount, c.countText);
    // The mode is set by its text, which keeps the list position on the matching entry.
    setBoxText(cmbMultiSend, c.sendMode);
    cmbMultiSend->setEnabled(c.sendModeEnabled);
    txtMultiple->setEnabled(c.multipleEnabled);
    setText(txtMultiple, c.multipleText);
    txtSendTime->setEnabled(c.sendTimeEnabled);
    setText(txtSendTime, c.sendTimeText);
    cmdMultiSend->setEnabled(c.startEnabled);
    cmdMultiSend->setText(c.startCaption);
    setText(txtAscii, c.asciiText);
    cmdAscii->setEnabled(c.charCodeEnabled);
    fraSend->setVisible(c.sendFrameShown);
    // The frame shares its place with the settings panel and has to be brought to the front to
    // cover it.
    if (c.sendFrameShown) fraSend->raise();
}

void frmCom::typeIntoSendText(QChar character) {
    // Goes in at the cursor and replaces any selected text, as a typed character would.
    if (loaded_) txtSend->insert(QString(character));
}

// ---------------------------------------------------------------------------------------------------------
// Opening and closing

void frmCom::showPortOpen(int Index) {
    // The link can report a port while the window is unloaded; without this check the lines below
    // would use deleted controls.
    if (!loaded_ || Index < 0 || Index >= kPorts) return;
    // Names the port by the number in the box, not by Index, which is merely its place in the
    // array.
    InfoPanel1->setCaption(QStringLiteral("Communication Port ") + cmbPort->currentText() +
                           QStringLiteral(" Is Open"));
    InfoPanel1->setForeColor(Basic::RGB(0, 255, 0));
    // The two buttons exclude each other while a port is open or closed, and text colour and
    // enabled state are changed together; showPortClosed sets the reverse.
    cmdOpen->setEnabled(false);
    cmdOpen->setForeColor(0x80000011u);
    cmdClose->setEnabled(true);
    cmdClose->setForeColor(ThreeDControl::kButtonText);
    cmdShowSend->setEnabled(true);
}

void frmCom::showPortClosed(int Index) {
    if (!loaded_ || Index < 0 || Index >= kPorts) return;
    InfoPanel1->setCaption(QStringLiteral("Communication Port ") + cmbPort->currentText() +
                           QStringLiteral(" Is Closed"));
    InfoPanel1->setForeColor(Basic::RGB(255, 0, 0));
    // These six show the state of the lines, which means nothing once the port is closed. The
    // detection and error lamps are left as they were, so the last events can still be read.
    for (Lamp lamp : {Lamp::RTS, Lamp::DTR, Lamp::CTS, Lamp::DSR, Lamp::CD, Lamp::Break})
        showLamp(lamp, false);
    cmdOpen->setEnabled(true);
    cmdOpen->setForeColor(ThreeDControl::kButtonText);
    cmdClose->setEnabled(false);
    cmdClose->setForeColor(0x80000011u);
    cmdShowSend->setEnabled(false);
}

void frmCom::cmdOpen_Click(int Index) {
    // The link shows the port open and sends track power off; a port that cannot be opened changes
    // nothing.
    if (link_.OpenPort(Index)) hide();
}

void frmCom::cmdClose_Click(int Index) {
    // Hiding is not closing: no close event comes, so the controls and the monitor stay loaded. A
    // false result keeps the window on screen.
    if (link_.ClosePort(Index)) hide();
}

void frmCom::cmdPower_Click() {
    // The caption names what the next click does. It starts as OFF, so the first click sends power
    // off and changes it to ON; the click after that sends power on and changes it back.
    if (cmdPower->text() == QLatin1String("ON")) {
        cmdPower->setText(QStringLiteral("OFF"));
        link_.PowerOn();
    } else if (cmdPower->text() == QLatin1String("OFF")) {
        cmdPower->setText(QStringLiteral("ON"));
        link_.PowerOff();
    }
}

void frmCom::mnuExit_Click() {
    // Takes the same way as the close box, through closeEvent, which does the unloading.
    close();
}

// ---------------------------------------------------------------------------------------------------------
// Port settings

void frmCom::Init() {
    // Asked anew at each load, so ports that appeared since the last one are offered.
    AvailablePorts = link_.EnumeratePorts();
    for (int i = 0; i < kPorts; ++i) {
        // Grows a list until it has an entry i and never shrinks it: an empty list gets one entry
        // for i = 0, and entries from an earlier load are kept.
        const auto cover = [i](auto& list) {
            if (list.size() < size_t(i + 1)) list.resize(i + 1);
        };
        cover(PortSettings);
        cover(ScopeStyle);
        // The link read the port's settings back from the registry store as it loaded.
        const CommDevice& p = link_.port(i);
        setBoxText(cmbParityReplace, p.ParityReplace());
        setBoxText(cmbPort, QString::number(p.CommPort()));
        ScopeStyle[i].TraceColour = Basic::RGB(14, 181, 228);

        // The port holds only settings it accepted, so they always read; the port's own reading is used.
        PortSetting& s = PortSettings[i];
        CommControl::LineSettings parsed;
        // Splits the port's one settings string into the parts the boxes change singly: 9600,n,8,1
        // becomes 9600, n, 8 and 1. ApplySettings joins them again, so a choice in one box keeps
        // the other three.
        if (CommControl::parseSettings(p.Settings(), &parsed)) {
            s.Baud = QString::number(parsed.baud);
            s.Parity = QString(QChar(parsed.parity));
            s.DataBits = QString::number(parsed.dataBits);
            s.StopBits = parsed.stopBits;
        }
        setBoxText(cmbBaudRate, s.Baud);
        static const QHash<QString, QString> parityNames{
            {"n", "None"}, {"o", "Odd"}, {"e", "Even"}, {"s", "Space"}, {"m", "Mark"}};
        // The port knows parity by a letter and the box by a word: n is shown as None. A letter
        // not in the table gives an empty text.
        setBoxText(cmbParity, parityNames.value(s.Parity));
        setBoxText(cmbDataBits, s.DataBits);
        setBoxText(cmbStopBits, s.StopBits);

        // The list stands in the order of the handshaking numbers, so the number is the index: 0
        // is None and 3 is Both.
        cmbHandShake->setCurrentIndex(p.Handshaking());
        // Setting the index does not run the handler, so it is called here. It hands the port its
        // own mode again and, if that is accepted, refreshes the information panel.
        cmbHandShake_Click(i);
        if (p.InputMode() != 0) {
            optBinary->setChecked(true);
            optBinary_Click(i);
        } else {
            optString->setChecked(true);
            optString_Click(i);
        }
        txtRThreshold->setText(QString::number(p.RThreshold()));
        // Filling a list must not change the text the box shows.
        const QString shownPort = cmbPort->currentText();
        cmbPort->addItems(AvailablePorts);
        // With the list filled, this also finds the entry that matches the shown port; before that
        // there was none to mark.
        setBoxText(cmbPort, shownPort);
        const QString shownReplacement = cmbParityReplace->currentText();
        // Starts after the control characters and the blank, at the exclamation mark, and gives
        // 255 - 33 + 1 = 223 entries.
        for (int code = 33; code <= 255; ++code) cmbParityReplace->addItem(QString(QChar(code)));
        setBoxText(cmbParityReplace, shownReplacement);
        // Comes last, because the panel's text takes the handshaking words from the box filled
        // above.
        ShowPortInfo(i);
    }
    // Set at the end, as the input mode handlers called above pass a mode on to the port only once
    // this is true.
    Initialised = true;
    ScopeEnabled = true;
}

void frmCom::ApplySettings(int Index) {
    if (Index < 0 || Index >= int(PortSettings.size())) return;
    const PortSetting& s = PortSettings[Index];
    // Joins the parts in the order the port expects, such as 9600,n,8,1. The port number is not
    // part of this string and is passed separately.
    const QString settings = s.Baud + u',' + s.Parity + u',' + s.DataBits + u',' + s.StopBits;
    showScopeFrame(Index);
    // When the link refuses, the method ends here: the panel goes on showing the port's own
    // settings, and UpdateSettings is not reached.
    if (!link_.ApplySettings(Index, settings, cmbPort->currentText())) return;
    ShowPortInfo(Index);
    link_.UpdateSettings(Index);
}

void frmCom::showScopeFrame(int Index) {
    // There is no monitor while Init runs or after unload, and then there is no scope to tell.
    if (!monitor_ || Index < 0 || Index >= int(PortSettings.size())) return;
    const PortSetting& s = PortSettings[Index];
    // The trace is drawn from the same parity, data bits and stop bits as the port uses, so it is
    // told of them at each change. A data bits text that is no number would count as 0.
    monitor_->setScopeFrame({s.Parity, s.DataBits.toInt(), s.StopBits});
}

void frmCom::SetInputMode(int Index, std::int32_t mode) {
    // The panel is rewritten only after the link accepted the mode, so it does not announce one
    // the port does not have.
    if (link_.SetInputMode(Index, mode)) ShowPortInfo(Index);
}

void frmCom::SetRThreshold(int Index, std::int16_t threshold) {
    link_.SetRThreshold(Index, threshold);
}

void frmCom::SetHandshaking(int Index, std::int16_t mode) {
    if (link_.SetHandshaking(Index, mode)) ShowPortInfo(Index);
}

void frmCom::ShowPortInfo(int Index) {
    // Besides the range, the entry itself is tested: buildControls sets only port 0, and unload
    // clears it.
    if (!loaded_ || Index < 0 || Index >= kPorts || !comPort[Index]) return;
    const CommDevice& p = *comPort[Index];
    // Most of the text is read back from the port rather than from the boxes, so it shows what the
    // port really took; the handshaking words alone come from the box.
    InfoPanel2->setCaption(
        QStringLiteral("Port ") + QString::number(p.CommPort()) + QStringLiteral(" Settings : ") +
        p.Settings() + QStringLiteral(", ") +
        (p.InputMode() == 1 ? QStringLiteral("Binary Input, ") : QStringLiteral("String Input, ")) +
        QStringLiteral("HandShaking : ") + cmbHandShake->currentText());
}

// ---- Choices in the settings boxes ----

void frmCom::cmbPort_Click(int Index) {
    // The chosen number is not kept in PortSettings: ApplySettings reads it from the box.
    ApplySettings(Index);
    // This is the place in the port array, not the number chosen: picking port 3 here still stores
    // 0.
    Globals::ComPortIndex = std::int16_t(Index);
}

void frmCom::cmbBaudRate_Click(int Index) {
    PortSettings.at(Index).Baud = cmbBaudRate->currentText();
    ApplySettings(Index);
}

void frmCom::cmbParity_Click(int Index) {
    // The first letter in lower case is the port's code: Even becomes e and Mark becomes m. The
    // five names begin with different letters, and Init turns the letter back into the name.
    PortSettings.at(Index).Parity = cmbParity->currentText().left(1).toLower();
    ApplySettings(Index);
}

void frmCom::cmbDataBits_Click(int Index) {
    PortSettings.at(Index).DataBits = cmbDataBits->currentText();
    ApplySettings(Index);
}

void frmCom::cmbStopBits_Click(int Index) {
    PortSettings.at(Index).StopBits = cmbStopBits->currentText();
    ApplySettings(Index);
}

void frmCom::cmbHandShake_Click(int Index) {
    // The position in the list is the mode itself, so RTS/CTS sends 2. Reordering the list would
    // change what the port is told.
    SetHandshaking(Index, std::int16_t(cmbHandShake->currentIndex()));
}

void frmCom::cmbParityReplace_Click(int Index) {
    // Set on the port directly, without ApplySettings, as the replacement character is not part of
    // the settings string.
    link_.port(Index).setParityReplace(cmbParityReplace->currentText());
}

void frmCom::optString_Click(int Index) {
    // Init calls this to match the button it ticks; until Initialised is set the mode came from
    // the port and is not written back.
    if (Initialised) SetInputMode(Index, 0);
}

void frmCom::optBinary_Click(int Index) {
    if (Initialised) SetInputMode(Index, 1);
}
