#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "WindowInstance.h"

class CommDevice;
class CommandStationLink;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SSCommand;
class SSPanel;

// The communication setup window: shows the command station link's port and changes its line settings.
// The link owns the port and is handed in; the window opens and closes the port and chooses its settings.
// Its controls are its own; tests and assistive tools find each by its object name.
//
// File Exit and the close box unload the window: its controls go and it releases the link, which closes
// the port without sending anything; the window's variables stay. The next use of the link or of the
// window finds the port closed, with the settings read back from the registry store.
class frmCom : public QMainWindow {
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
    void connectHandlers(int Index);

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
    void cmbPort_Click(int Index);
    void cmbBaudRate_Click(int Index);
    void cmbParity_Click(int Index);
    void cmbDataBits_Click(int Index);
    void cmbStopBits_Click(int Index);
    void cmbHandShake_Click(int Index);
    void cmbParityReplace_Click(int Index);
    void optString_Click(int Index);
    void optBinary_Click(int Index);

    // The port state line and buttons, without hiding the window.
    void showPortClosed(int Index);
    void showPortOpen(int Index);

    CommandStationLink& link_;
    bool loaded_ = false;
    QPointer<QWidget> controls_;

    // Window variables: they keep their values across unloads.
    bool Initialised = false;
    bool ScopeEnabled = false;
    std::vector<PortSetting> PortSettings;
    std::vector<ScopeSetting> ScopeStyle;
    std::vector<std::int32_t> PollCount;
    std::vector<std::int32_t> SendCountLeft;
    std::vector<bool> MultipleMode;
    QStringList AvailablePorts;

    // Controls: they exist while the window is loaded (nullptr while unloaded). The ports are the link's.
    std::array<CommDevice*, kPorts> comPort{};
    SSPanel* InfoPanel1 = nullptr;
    std::array<SSPanel*, kPorts> InfoPanel2{};
    std::array<SSCommand*, kPorts> cmdOpen{};
    std::array<SSCommand*, kPorts> cmdClose{};
    std::array<QPushButton*, kPorts> cmdShowSend{};
    std::array<QComboBox*, kPorts> cmbPort{};
    std::array<QComboBox*, kPorts> cmbBaudRate{};
    std::array<QComboBox*, kPorts> cmbParity{};
    std::array<QComboBox*, kPorts> cmbDataBits{};
    std::array<QComboBox*, kPorts> cmbStopBits{};
    std::array<QComboBox*, kPorts> cmbHandShake{};
    std::array<QComboBox*, kPorts> cmbParityReplace{};
    std::array<QLabel*, kPorts> lblParityReplace{};
    QGroupBox* fraInputMode = nullptr;
    std::array<QRadioButton*, kPorts> optString{};
    std::array<QRadioButton*, kPorts> optBinary{};
    std::array<QLineEdit*, kPorts> txtRThreshold{};
    // The line lamps: the bright shape of each, hidden while the lamp is out.
    std::array<QFrame*, kPorts> shpCD{}, shpDSR{}, shpCTS{}, shpDTR{}, shpRTS{}, shpBreak{};
    QGroupBox* fraSend = nullptr;
    std::array<QPushButton*, kPorts> cmdSend{};
    QPushButton* cmdPower = nullptr;
    QAction* mnuExit = nullptr;
};
