#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "MonitorDisplay.h"
#include "WindowInstance.h"

class CommDevice;
class CommandStationLink;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class SSCommand;
class SSPanel;
class ScopePicture;
class SerialMonitor;

// The communication setup window: shows the command station link's port, changes its line settings, and
// is a small monitor of the line (lamps for the modem lines, line events and port errors, the bytes
// received as characters and bit patterns, a plot of their frames, the line toggles and a test sender).
// The link owns the port and is handed in; the window opens and closes the port and chooses its settings,
// and the monitor's decisions are SerialMonitor's: the window shows and forwards. Its controls are its
// own; tests and assistive tools find each by its object name.
//
// File Exit and the close box unload the window: its controls and its monitor go and it releases the link,
// which closes the port without sending anything; the window's variables stay. The next use of the link
// or of the window finds the port closed, with the settings read back from the registry store.
class frmCom : public QMainWindow, private MonitorDisplay {
    Q_OBJECT

public:
    // The port elements the window serves: the control arrays have this one element.
    static constexpr int kPorts = 1;

    // The window over the program's link, which outlives it. Making the window loads it.
    explicit frmCom(CommandStationLink& link, QWidget* parent = nullptr);
    ~frmCom() override;

    // The program's one communication setup window, created (and loaded) on first use; the program's
    // set-up tells it which link it shows.
    static WindowInstance<frmCom>& instance();

    // True while the controls and the port exist (between a load and an unload).
    bool isLoaded() const { return loaded_; }
    // Loads the window when it is unloaded; a loaded window is left as it is.
    void ensureLoaded();

    // The window's caption, as it has always read (with its trailing blank).
    static const QString kCaption;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Line settings of one port as the combo boxes chose them; Parity is one lower-case letter.
    struct PortSetting {
        QString Baud, Parity, DataBits, StopBits;
    };
    struct ScopeSetting {
        std::uint32_t TraceColour = 0;
    };

    void load();
    void unload();
    void buildControls();
    QWidget* buildSettings(QWidget* parent);
    QWidget* buildLinesAndReading(QWidget* parent);
    QWidget* buildErrors(QWidget* parent);
    QWidget* buildReceived(QWidget* parent);
    QGroupBox* buildSender(QWidget* parent);
    void connectHandlers(int Index);
    void connectMonitor(int Index);

    // The per-port set-up that every load runs: fills the controls from the link's port.
    void Init();
    void ApplySettings(int Index);
    void SetInputMode(int Index, std::int32_t mode);
    void SetRThreshold(int Index, std::int16_t threshold);
    void SetHandshaking(int Index, std::int16_t mode);
    void ShowPortInfo(int Index);

    void cmdSend_Click(int Index);
    void cmdOpen_Click(int Index);
    void cmdClose_Click(int Index);
    void cmdPower_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void cmbPort_Click(int Index);
    void cmbBaudRate_Click(int Index);
    void cmbParity_Click(int Index);
    void cmbDataBits_Click(int Index);
    void cmbStopBits_Click(int Index);
    void cmbHandShake_Click(int Index);
    void cmbParityReplace_Click(int Index);
    void optString_Click(int Index);
    void optBinary_Click(int Index);
    void cmdAscii_Click(int Index);

    // The port state line and buttons, without hiding the window.
    void showPortClosed(int Index);
    void showPortOpen(int Index);
    // The plot's frame layout follows the line settings.
    void showScopeFrame(int Index);

    // What the monitor shows (MonitorDisplay).
    void showLamp(Lamp lamp, bool lit) override;
    void appendError(const QString& text) override;
    void appendData(const QStringList& lines) override;
    void removeOldestData(int count) override;
    void clearLists() override;
    void showScope(const ScopeTrace& trace) override;
    void showControls(const Controls& controls) override;
    void typeIntoSendText(QChar character) override;

    CommandStationLink& link_;
    bool loaded_ = false;
    QPointer<QWidget> controls_;
    // The monitor of the loaded window's port; it goes with the controls.
    std::unique_ptr<SerialMonitor> monitor_;

    // Window variables: they keep their values across unloads.
    bool Initialised = false;
    bool ScopeEnabled = false;
    std::vector<PortSetting> PortSettings;
    std::vector<ScopeSetting> ScopeStyle;
    QStringList AvailablePorts;

    // Controls: they exist while the window is loaded (nullptr while unloaded). The ports are the link's.
    // The one element of each control array serves port element 0.
    std::array<CommDevice*, kPorts> comPort{};
    SSPanel* InfoPanel1 = nullptr;
    SSPanel* InfoPanel2 = nullptr;
    SSCommand* HelpPanel = nullptr;
    SSCommand* cmdOpen = nullptr;
    SSCommand* cmdClose = nullptr;
    QPushButton* cmdShowSend = nullptr;
    QComboBox* cmbPort = nullptr;
    QComboBox* cmbBaudRate = nullptr;
    QComboBox* cmbParity = nullptr;
    QComboBox* cmbDataBits = nullptr;
    QComboBox* cmbStopBits = nullptr;
    QComboBox* cmbHandShake = nullptr;
    QComboBox* cmbParityReplace = nullptr;
    QGroupBox* fraInputMode = nullptr;
    QRadioButton* optString = nullptr;
    QRadioButton* optBinary = nullptr;
    QRadioButton* optStringOut = nullptr;
    QRadioButton* optBinaryOut = nullptr;
    QPushButton* cmdDTR = nullptr;
    QPushButton* cmdRTS = nullptr;
    QPushButton* cmdBreak = nullptr;
    QCheckBox* chkRThreshold = nullptr;
    QLineEdit* txtRThreshold = nullptr;
    QPushButton* cmdApplyRThresh = nullptr;
    QCheckBox* chkPoll = nullptr;
    QLineEdit* txtPoll = nullptr;
    QLineEdit* txtBuffer = nullptr;
    QPushButton* cmdApplyPoll = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optCount = nullptr;
    QLineEdit* txtCount = nullptr;
    QListWidget* lstErrors = nullptr;
    QListWidget* lstData = nullptr;
    ScopePicture* picScope = nullptr;
    std::array<QLabel*, 48> lblScope{};
    QPushButton* cmdReceive = nullptr;
    QPushButton* cmdClear = nullptr;
    // The lamps: the bright shape of each, hidden while the lamp is out, in the order of Lamp.
    std::array<QFrame*, 19> lamps_{};
    QGroupBox* fraSend = nullptr;
    QLineEdit* txtSend = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdPower = nullptr;
    QComboBox* cmbMultiSend = nullptr;
    QLineEdit* txtSendTime = nullptr;
    QLineEdit* txtMultiple = nullptr;
    QPushButton* cmdMultiSend = nullptr;
    QLineEdit* txtAscii = nullptr;
    QPushButton* cmdAscii = nullptr;
    QPushButton* cmdSettings = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuAbout = nullptr;
};
