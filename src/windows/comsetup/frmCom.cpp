#include "frmCom.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Basic.h"
#include "CommControl.h"
#include "CommDevice.h"
#include "CommandStationLink.h"
#include "ControlError.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "SSCommand.h"
#include "SSPanel.h"

const QString frmCom::kCaption = QStringLiteral("Velquin Solvanti- Serial Communication Setup ");

namespace {

const QString kOpenCaption = QStringLiteral("  Open Port");
const QString kCloseCaption = QStringLiteral(" Close Port");

// The settings boxes change only by a choice from their list: typed keys never reach them, so the text
// shown is always one the port was given.
class TypedKeyFilter : public QObject {
public:
    using QObject::QObject;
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

QComboBox* choiceBox(const QString& name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setReadOnly(true);
    box->addItems(items);
    auto* filter = new TypedKeyFilter(box);
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
    return box;
}

// Sets the text a box shows, keeping its list position on the matching entry (or none).
void setBoxText(QComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
    box->setEditText(text);
}

QFrame* lamp(const QString& name, const QString& colour, QWidget* parent) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setAccessibleName(name);
    shape->setFixedSize(12, 12);
    shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour));
    shape->hide();
    return shape;
}

QString elementName(const char* control, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(index);
}

}  // namespace

static_assert(frmCom::kPorts == CommandStationLink::kPorts);

frmCom::frmCom(CommandStationLink& link, QWidget* parent) : QMainWindow(parent), link_(link) {
    setObjectName(QStringLiteral("frmCom"));
    setWindowTitle(kCaption);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = file->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connectGuarded(mnuExit, &QAction::triggered, this, &frmCom::mnuExit_Click);
    connectGuarded(&link_, &CommandStationLink::PortOpened, this, &frmCom::showPortOpen);
    // Also a device that goes away while open, or a change that fails, leaves the port closed.
    connectGuarded(&link_, &CommandStationLink::PortClosed, this, &frmCom::showPortClosed);
    load();
}

frmCom::~frmCom() {
    // The port goes with the window, as an unload lets it go.
    if (loaded_) link_.release();
}

WindowInstance<frmCom>& frmCom::instance() {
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
    if (event->isAccepted()) unload();
}

void frmCom::ensureLoaded() {
    if (!loaded_) load();
}

void frmCom::load() {
    link_.ensureLoaded();
    buildControls();
    loaded_ = true;
    for (int i = 0; i < kPorts; ++i) {
        setBoxText(cmbBaudRate[i], QStringLiteral("2400"));
        setBoxText(cmbParity[i], QStringLiteral("None"));
        setBoxText(cmbDataBits[i], QStringLiteral("8"));
        setBoxText(cmbStopBits[i], QStringLiteral("2"));
        setBoxText(cmbHandShake[i], QStringLiteral("None"));
    }
    Init();
}

void frmCom::unload() {
    if (!loaded_) return;
    loaded_ = false;
    // The port goes with the window; closing it sends nothing.
    link_.release();
    comPort = {};
    // A handler of one of these controls may still be running (it let events run): the controls go once
    // it has returned, and it finds the window unloaded.
    if (controls_) {
        controls_->hide();
        controls_->deleteLater();
    }
    controls_ = nullptr;
    setCentralWidget(new QWidget(this));
    InfoPanel1 = nullptr;
    fraInputMode = nullptr;
    fraSend = nullptr;
    cmdPower = nullptr;
    InfoPanel2 = {};
    cmdOpen = {};
    cmdClose = {};
    cmdShowSend = {};
    cmbPort = {};
    cmbBaudRate = {};
    cmbParity = {};
    cmbDataBits = {};
    cmbStopBits = {};
    cmbHandShake = {};
    cmbParityReplace = {};
    lblParityReplace = {};
    optString = {};
    optBinary = {};
    txtRThreshold = {};
    shpCD = {};
    shpDSR = {};
    shpCTS = {};
    shpDTR = {};
    shpRTS = {};
    shpBreak = {};
    cmdSend = {};
}

void frmCom::buildControls() {
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("frmComControls"));
    controls_ = root;
    auto* rootLayout = new QVBoxLayout(root);

    InfoPanel1 = new SSPanel(QStringLiteral("Communication Port Is Closed"), root);
    InfoPanel1->setObjectName(QStringLiteral("InfoPanel1"));
    InfoPanel1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    rootLayout->addWidget(InfoPanel1);
    auto* grid = new QGridLayout(InfoPanel1);
    grid->setContentsMargins(12, 30, 12, 12);

    const int i = 0;  // the window serves one port
    const auto label = [&](const QString& text, int row, int column) {
        auto* caption = new QLabel(text, InfoPanel1);
        grid->addWidget(caption, row, column);
        return caption;
    };

    cmbPort[i] = choiceBox(elementName("cmbPort", i), {}, InfoPanel1);
    cmbBaudRate[i] = choiceBox(elementName("cmbBaudRate", i),
                               {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                                "28800", "38400", "56000", "115200", "128000", "256000"},
                               InfoPanel1);
    cmbParity[i] =
        choiceBox(elementName("cmbParity", i), {"None", "Even", "Odd", "Mark", "Space"}, InfoPanel1);
    cmbDataBits[i] = choiceBox(elementName("cmbDataBits", i), {"4", "5", "6", "7", "8"}, InfoPanel1);
    cmbStopBits[i] = choiceBox(elementName("cmbStopBits", i), {"1", "2"}, InfoPanel1);
    cmbHandShake[i] =
        choiceBox(elementName("cmbHandShake", i), {"None", "XOn/XOff", "RTS/CTS", "Both"}, InfoPanel1);
    label(QStringLiteral("Port"), 0, 0);
    grid->addWidget(cmbPort[i], 1, 0);
    label(QStringLiteral("Baud Rate"), 0, 1);
    grid->addWidget(cmbBaudRate[i], 1, 1);
    label(QStringLiteral("Parity"), 0, 2);
    grid->addWidget(cmbParity[i], 1, 2);
    label(QStringLiteral("Data Bits"), 2, 0);
    grid->addWidget(cmbDataBits[i], 3, 0);
    label(QStringLiteral("Stop Bits"), 2, 1);
    grid->addWidget(cmbStopBits[i], 3, 1);
    label(QStringLiteral("Hand Shaking"), 2, 2);
    grid->addWidget(cmbHandShake[i], 3, 2);

    InfoPanel2[i] = new SSPanel(QStringLiteral("Port Information"), InfoPanel1);
    InfoPanel2[i]->setObjectName(elementName("InfoPanel2", i));
    InfoPanel2[i]->setBevelOuter(Bevel::Inset);
    InfoPanel2[i]->setMinimumSize(440, 28);
    grid->addWidget(InfoPanel2[i], 4, 0, 1, 3);

    cmdOpen[i] = new SSCommand(kOpenCaption, InfoPanel1);
    cmdOpen[i]->setObjectName(elementName("cmdOpen", i));
    cmdOpen[i]->setMinimumSize(110, 30);
    cmdClose[i] = new SSCommand(kCloseCaption, InfoPanel1);
    cmdClose[i]->setObjectName(elementName("cmdClose", i));
    cmdClose[i]->setMinimumSize(110, 30);
    // Both are available as the window loads; the closing one only looks unavailable.
    cmdClose[i]->setForeColor(0x80000011u);
    grid->addWidget(cmdOpen[i], 5, 0);
    grid->addWidget(cmdClose[i], 5, 2);

    // Controls that the window carries but does not show.
    cmbParityReplace[i] = choiceBox(elementName("cmbParityReplace", i), {}, root);
    cmbParityReplace[i]->hide();
    lblParityReplace[i] = new QLabel(QStringLiteral("Parity Replace"), root);
    lblParityReplace[i]->setObjectName(elementName("lblParityReplace", i));
    lblParityReplace[i]->hide();

    fraInputMode = new QGroupBox(QStringLiteral("Input"), root);
    fraInputMode->setObjectName(QStringLiteral("fraInputMode"));
    auto* inputLayout = new QVBoxLayout(fraInputMode);
    optString[i] = new QRadioButton(QStringLiteral("String"), fraInputMode);
    optString[i]->setObjectName(elementName("optString", i));
    optBinary[i] = new QRadioButton(QStringLiteral("Binary"), fraInputMode);
    optBinary[i]->setObjectName(elementName("optBinary", i));
    inputLayout->addWidget(optString[i]);
    inputLayout->addWidget(optBinary[i]);
    fraInputMode->hide();

    txtRThreshold[i] = new QLineEdit(QStringLiteral("0"), root);
    txtRThreshold[i]->setObjectName(elementName("txtRThreshold", i));
    txtRThreshold[i]->setAccessibleName(txtRThreshold[i]->objectName());
    txtRThreshold[i]->setEnabled(false);
    txtRThreshold[i]->hide();

    shpCD[i] = lamp(elementName("shpCD", i), QStringLiteral("yellow"), root);
    shpDSR[i] = lamp(elementName("shpDSR", i), QStringLiteral("red"), root);
    shpCTS[i] = lamp(elementName("shpCTS", i), QStringLiteral("lime"), root);
    shpDTR[i] = lamp(elementName("shpDTR", i), QStringLiteral("red"), root);
    shpRTS[i] = lamp(elementName("shpRTS", i), QStringLiteral("lime"), root);
    shpBreak[i] = lamp(elementName("shpBreak", i), QStringLiteral("magenta"), root);

    cmdShowSend[i] = new QPushButton(QStringLiteral("Send Data"), root);
    cmdShowSend[i]->setObjectName(elementName("cmdShowSend", i));
    cmdShowSend[i]->setEnabled(false);
    cmdShowSend[i]->hide();

    fraSend = new QGroupBox(QStringLiteral("Data To Send"), root);
    fraSend->setObjectName(QStringLiteral("fraSend"));
    auto* sendLayout = new QVBoxLayout(fraSend);
    cmdSend[i] = new QPushButton(QStringLiteral("Send"), fraSend);
    cmdSend[i]->setObjectName(elementName("cmdSend", i));
    cmdSend[i]->hide();
    cmdPower = new QPushButton(QStringLiteral("OFF"), fraSend);
    cmdPower->setObjectName(QStringLiteral("cmdPower"));
    sendLayout->addWidget(cmdSend[i]);
    sendLayout->addWidget(cmdPower);
    fraSend->hide();

    comPort[i] = &link_.port(i);
    connectHandlers(i);
    setCentralWidget(root);
}

void frmCom::connectHandlers(int i) {
    connectGuarded(cmdOpen[i], &SSCommand::Click, this, [this, i] { cmdOpen_Click(i); });
    connectGuarded(cmdClose[i], &SSCommand::Click, this, [this, i] { cmdClose_Click(i); });
    connectGuarded(cmdSend[i], &QPushButton::clicked, this, [this, i] { cmdSend_Click(i); });
    connectGuarded(cmdPower, &QPushButton::clicked, this, &frmCom::cmdPower_Click);
    connectGuarded(cmbPort[i], &QComboBox::activated, this, [this, i] { cmbPort_Click(i); });
    connectGuarded(cmbBaudRate[i], &QComboBox::activated, this, [this, i] { cmbBaudRate_Click(i); });
    connectGuarded(cmbParity[i], &QComboBox::activated, this, [this, i] { cmbParity_Click(i); });
    connectGuarded(cmbDataBits[i], &QComboBox::activated, this, [this, i] { cmbDataBits_Click(i); });
    connectGuarded(cmbStopBits[i], &QComboBox::activated, this, [this, i] { cmbStopBits_Click(i); });
    connectGuarded(cmbHandShake[i], &QComboBox::activated, this, [this, i] { cmbHandShake_Click(i); });
    connectGuarded(cmbParityReplace[i], &QComboBox::activated, this,
                   [this, i] { cmbParityReplace_Click(i); });
    connectGuarded(optString[i], &QRadioButton::clicked, this, [this, i] { optString_Click(i); });
    connectGuarded(optBinary[i], &QRadioButton::clicked, this, [this, i] { optBinary_Click(i); });
}

void frmCom::cmdSend_Click(int) {
    // Sends the last byte again, through the link's one writer like every other byte.
    if (!link_.SendBuffer.isEmpty()) link_.CommandSend(link_.SendBuffer.at(0).unicode());
}

// ---- Opening and closing ----

void frmCom::showPortOpen(int Index) {
    if (!loaded_ || Index < 0 || Index >= kPorts) return;
    InfoPanel1->setCaption(QStringLiteral("Communication Port ") + cmbPort[0]->currentText() +
                           QStringLiteral(" Is Open"));
    InfoPanel1->setForeColor(Basic::RGB(0, 255, 0));
    cmdOpen[Index]->setEnabled(false);
    cmdOpen[Index]->setForeColor(0x80000011u);
    cmdClose[Index]->setEnabled(true);
    cmdClose[Index]->setForeColor(ThreeDControl::kButtonText);
    cmdShowSend[Index]->setEnabled(true);
}

void frmCom::showPortClosed(int Index) {
    if (!loaded_ || Index < 0 || Index >= kPorts) return;
    InfoPanel1->setCaption(QStringLiteral("Communication Port ") + cmbPort[0]->currentText() +
                           QStringLiteral(" Is Closed"));
    InfoPanel1->setForeColor(Basic::RGB(255, 0, 0));
    for (auto* shapes : {&shpRTS, &shpDTR, &shpCTS, &shpDSR, &shpCD, &shpBreak}) (*shapes)[Index]->hide();
    cmdOpen[Index]->setEnabled(true);
    cmdOpen[Index]->setForeColor(ThreeDControl::kButtonText);
    cmdClose[Index]->setEnabled(false);
    cmdClose[Index]->setForeColor(0x80000011u);
    cmdShowSend[Index]->setEnabled(false);
}

void frmCom::cmdOpen_Click(int Index) {
    // The link shows the port open and sends track power off; a port that cannot be opened changes
    // nothing.
    if (link_.OpenPort(Index)) hide();
}

void frmCom::cmdClose_Click(int Index) {
    if (link_.ClosePort(Index)) hide();
}

void frmCom::cmdPower_Click() {
    if (cmdPower->text() == QLatin1String("ON")) {
        cmdPower->setText(QStringLiteral("OFF"));
        link_.PowerOn();
    } else if (cmdPower->text() == QLatin1String("OFF")) {
        cmdPower->setText(QStringLiteral("ON"));
        link_.PowerOff();
    }
}

void frmCom::mnuExit_Click() {
    close();
}

// ---- Port settings ----

void frmCom::Init() {
    AvailablePorts = link_.EnumeratePorts();
    for (int i = 0; i < kPorts; ++i) {
        const auto cover = [i](auto& list) {
            if (list.size() < size_t(i + 1)) list.resize(i + 1);
        };
        cover(PortSettings);
        cover(ScopeStyle);
        cover(PollCount);
        cover(SendCountLeft);
        cover(MultipleMode);
        // The link read the port's settings back from the registry store as it loaded.
        const CommDevice& p = link_.port(i);
        setBoxText(cmbParityReplace[i], p.ParityReplace());
        setBoxText(cmbPort[i], QString::number(p.CommPort()));
        ScopeStyle[i].TraceColour = Basic::RGB(14, 181, 228);

        // The port holds only settings it accepted, so they always read; the port's own reading is used.
        PortSetting& s = PortSettings[i];
        CommControl::LineSettings parsed;
        if (CommControl::parseSettings(p.Settings(), &parsed)) {
            s.Baud = QString::number(parsed.baud);
            s.Parity = QString(QChar(parsed.parity));
            s.DataBits = QString::number(parsed.dataBits);
            s.StopBits = parsed.stopBits;
        }
        setBoxText(cmbBaudRate[i], s.Baud);
        static const QHash<QString, QString> parityNames{
            {"n", "None"}, {"o", "Odd"}, {"e", "Even"}, {"s", "Space"}, {"m", "Mark"}};
        setBoxText(cmbParity[i], parityNames.value(s.Parity));
        setBoxText(cmbDataBits[i], s.DataBits);
        setBoxText(cmbStopBits[i], s.StopBits);

        cmbHandShake[i]->setCurrentIndex(p.Handshaking());
        cmbHandShake_Click(i);
        if (p.InputMode() != 0) {
            optBinary[i]->setChecked(true);
            optBinary_Click(i);
        } else {
            optString[i]->setChecked(true);
            optString_Click(i);
        }
        txtRThreshold[i]->setText(QString::number(p.RThreshold()));
        // Filling a list must not change the text the box shows.
        const QString shownPort = cmbPort[i]->currentText();
        cmbPort[i]->addItems(AvailablePorts);
        setBoxText(cmbPort[i], shownPort);
        const QString shownReplacement = cmbParityReplace[i]->currentText();
        for (int code = 33; code <= 255; ++code) cmbParityReplace[i]->addItem(QString(QChar(code)));
        setBoxText(cmbParityReplace[i], shownReplacement);
        ShowPortInfo(i);
    }
    Initialised = true;
    ScopeEnabled = true;
}

void frmCom::ApplySettings(int Index) {
    if (Index < 0 || Index >= int(PortSettings.size())) return;
    const PortSetting& s = PortSettings[Index];
    const QString settings = s.Baud + u',' + s.Parity + u',' + s.DataBits + u',' + s.StopBits;
    if (!link_.ApplySettings(Index, settings, cmbPort[Index]->currentText())) return;
    ShowPortInfo(Index);
    link_.UpdateSettings(Index);
}

void frmCom::SetInputMode(int Index, std::int32_t mode) {
    if (link_.SetInputMode(Index, mode)) ShowPortInfo(Index);
}

void frmCom::SetRThreshold(int Index, std::int16_t threshold) {
    link_.SetRThreshold(Index, threshold);
}

void frmCom::SetHandshaking(int Index, std::int16_t mode) {
    if (link_.SetHandshaking(Index, mode)) ShowPortInfo(Index);
}

void frmCom::ShowPortInfo(int Index) {
    if (!loaded_ || Index < 0 || Index >= kPorts || !comPort[Index]) return;
    const CommDevice& p = *comPort[Index];
    InfoPanel2[Index]->setCaption(
        QStringLiteral("Port ") + QString::number(p.CommPort()) + QStringLiteral(" Settings : ") +
        p.Settings() + QStringLiteral(", ") +
        (p.InputMode() == 1 ? QStringLiteral("Binary Input, ") : QStringLiteral("String Input, ")) +
        QStringLiteral("HandShaking : ") + cmbHandShake[Index]->currentText());
}

// ---- Choices in the settings boxes ----

void frmCom::cmbPort_Click(int Index) {
    ApplySettings(Index);
    Globals::ComPortIndex = std::int16_t(Index);
}

void frmCom::cmbBaudRate_Click(int Index) {
    PortSettings.at(Index).Baud = cmbBaudRate[Index]->currentText();
    ApplySettings(Index);
}

void frmCom::cmbParity_Click(int Index) {
    PortSettings.at(Index).Parity = cmbParity[Index]->currentText().left(1).toLower();
    ApplySettings(Index);
}

void frmCom::cmbDataBits_Click(int Index) {
    PortSettings.at(Index).DataBits = cmbDataBits[Index]->currentText();
    ApplySettings(Index);
}

void frmCom::cmbStopBits_Click(int Index) {
    PortSettings.at(Index).StopBits = cmbStopBits[Index]->currentText();
    ApplySettings(Index);
}

void frmCom::cmbHandShake_Click(int Index) {
    SetHandshaking(Index, std::int16_t(cmbHandShake[Index]->currentIndex()));
}

void frmCom::cmbParityReplace_Click(int Index) {
    link_.port(Index).setParityReplace(cmbParityReplace[Index]->currentText());
}

void frmCom::optString_Click(int Index) {
    if (Initialised) SetInputMode(Index, 0);
}

void frmCom::optBinary_Click(int Index) {
    if (Initialised) SetInputMode(Index, 1);
}
