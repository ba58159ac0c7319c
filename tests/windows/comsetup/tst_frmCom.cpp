// The communication setup window against a real serial port: the link handed to it has the device side
// of a pseudo-terminal as its port, and the peer on the other side records what reaches the line. Controls
// are found by their names, as assistive tools find them.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

#include "Basic.h"
#include "CommControl.h"
#include "CommDevice.h"
#include "CommandStationLink.h"
#include "Globals.h"
#include "LinkOnPeer.h"
#include "MessageBox.h"
#include "ReceivedData.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "RegistryStore.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScopePicture.h"
#include "ScopeTrace.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "Timer.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmCom.h"

namespace {

const QString kSetupKey = QString::fromLatin1(RegistryStore::kComPortSetupKey);
// Title of the box that a byte sent to a closed port brings up.
const QString kNotOpenTitle = QStringLiteral("Velquin Intelligence - Communication Port is NOT Open");
const QString kNotOpenPrompt = QStringLiteral(
    "Communication Port Is Not Open. Please Open The Port to Connect to the\r\n"
    "Interface before activating digital devices.\r\n\r\n"
    " Use: 'Communication Setup' Menu for Port Setup!");

// Chooses an entry the way the user does: opens the list and clicks the entry.
void choose(QComboBox* box, const QString& text) {
    // An entry that is not in the list gives -1 and fails with its text, before a popup is opened
    // for nothing. A failed check returns from this helper only; the calling test runs on but
    // counts as failed.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->showPopup();
    QAbstractItemView* view = box->view();
    // Showing and hiding the popup can take some turns of the event loop, so both are waited for.
    // This means that choose() delivers pending events, which matters to a test that has queued
    // one.
    QTRY_VERIFY(view->isVisible());
    const QRect rect = view->visualRect(view->model()->index(index, 0));
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the view. A click makes the box emit activated(), which setCurrentIndex() alone does not
    // do.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

}  // namespace

// Each test runs between init() and cleanup(), which build and take down the registry, the link
// with its peer, the box recorder and the clock. The window itself is made on the first call of
// window(), so a test can change the registry or the port map before that and have the window load
// with it.
class tst_frmCom : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<TestRegistry> registry_;
    // Holds both ends of the line: the link the window works on and the peer that plays the
    // device. It is built on registry_, so it must be made after it and destroyed before it.
    std::unique_ptr<LinkOnPeer> line_;
    // Collects message boxes, so a test can count them and read their titles and prompts.
    std::unique_ptr<RecordingMessageBox> boxes_;
    // Timers in these tests move on when a test advances this clock, which makes the ticks exact.
    std::unique_ptr<VirtualClock> clock_;

    CommandStationLink& link() { return line_->link; }
    PseudoTerminalPeer& peer() { return line_->peer; }
    // The program's one window, made over the test's link as the program's set-up makes it.
    frmCom& window() { return *frmCom::instance().get(); }
    // The first call makes and loads the window, because it goes through window(). Registry values
    // meant for the load must be stored before any control is asked for.
    template <typename Control>
    Control& control(const char* name) {
        return windowControl<Control>(window(), name);
    }
    SSPanel& infoPanel1() { return control<SSPanel>("InfoPanel1"); }
    SSCommand& cmdOpen() { return control<SSCommand>("cmdOpen_0"); }
    SSCommand& cmdClose() { return control<SSCommand>("cmdClose_0"); }
    QComboBox& box(const char* name) { return control<QComboBox>(name); }

    // The peer is COM3 and the registry names it; unless a test maps another, no other port exists.
    void openPort() {
        // click() acts on an enabled button even while the window is not shown, so no test has to
        // show the window first.
        cmdOpen().click();
        QVERIFY(link().port(0).PortOpen());
        QVERIFY(peer().waitForBytes(1, 5000));  // the power-off byte of every opening
        // Waits until the link too has noted the byte. Tests that look at SendBuffer afterwards
        // start from 97.
        QTRY_COMPARE(link().SendBuffer, QString(QChar(97)));
        // With the power-off byte and any boxes forgotten, the tests count bytes and boxes from
        // zero after the opening.
        peer().clear();
        boxes_->clear();
    }
    // Unloads the window and lets its controls go.
    void unloadWindow() {
        // Closing unloads the window but keeps the object, so references to the window stay valid
        // afterwards. References to its controls do not.
        window().close();
        // Objects given to deleteLater() wait for the event loop. Sending the deferred deletions
        // by hand removes them now, so a later lookup by name cannot find an old control.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString registryText(const QString& name) const {
        return RegistryStore().stringValue(kSetupKey, name).value_or(QStringLiteral("<none>"));
    }
    // Takes effect when the window or the port is next loaded, so it is called before window().
    void usePort(int number) {
        RegistryStore().setString(kSetupKey, QStringLiteral("APort"), QString::number(number));
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so no row sees the
    // state another one left.
    void init() {
        folder_ = std::make_unique<TestProgramFolder>(false);
        registry_ = std::make_unique<TestRegistry>();
        line_ = std::make_unique<LinkOnPeer>(*registry_);
        // A skip here drops the test before the window exists; cleanup() still has to cope with
        // members that were not yet made, which reset() on an empty pointer allows.
        if (!peer().isOpen()) QSKIP("no pseudo-terminal on this machine");
        boxes_ = std::make_unique<RecordingMessageBox>();
        clock_ = std::make_unique<VirtualClock>();
        Globals::reset();
        // The maker calls link() only when the window is made, so it picks up the link of the
        // current test.
        frmCom::instance().setMaker([this] { return new frmCom(link()); });
    }

    void cleanup() {
        // The order matters: the window works on the link, so it goes first, together with its
        // deferred deletions, while the link, the clock and the box recorder still exist.
        delete frmCom::instance().existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The maker reaches line_ through this object. It is taken out before line_ is reset, so
        // no window can be made over a link that is gone.
        frmCom::instance().setMaker({});
        // From here the members go in the reverse order of init(), each one before those it was
        // built after.
        clock_.reset();
        boxes_.reset();
        line_.reset();
        registry_.reset();
        folder_.reset();
    }

    // ---- Opening and closing ----

    void openPortSendsPowerOffAndHides() {
        frmCom& com = window();
        com.show();
        cmdOpen().click();
        QVERIFY(peer().waitForBytes(1, 5000));
        // Exactly one byte, 97 or 0x61, may reach the line; a second one would fail the
        // comparison.
        QCOMPARE(peer().bytes(), QByteArray(1, char(97)));
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Open"));
        QCOMPARE(infoPanel1().ForeColor(), Basic::RGB(0, 255, 0));
        QVERIFY(!cmdOpen().isEnabled());
        QVERIFY(cmdClose().isEnabled());
        // Enabled and visible are separate states: the send button becomes usable with the open
        // port although it is not seen. Later tests rely on this when they click it.
        QVERIFY(control<QPushButton>("cmdShowSend_0").isEnabled());
        QVERIFY(!control<QPushButton>("cmdShowSend_0").isVisible());
        // A successful opening hides the window, whereas a failed one leaves it up, as the next
        // test checks.
        QVERIFY(!com.isVisible());
        QVERIFY(boxes_->shown().isEmpty());
    }

    void aPortThatCannotBeOpenedChangesNothing_data() {
        QTest::addColumn<bool>("taken");
        QTest::newRow("no such device") << false;
        QTest::newRow("taken by another program") << true;
    }
    void aPortThatCannotBeOpenedChangesNothing() {
        QFETCH(bool, taken);
        // Declared outside the branch so that it holds the port until the test ends; inside, it
        // would release it before the window tries.
        CommControl other;
        if (taken) {
            // 3 is the number of the peer's own port, so the window finds its port in use.
            other.setCommPort(3);
            other.setPortOpen(true);
        } else {
            // Port 4 is known to the registry map, but its path leads to no device, so it is the
            // opening that fails and not the lookup.
            registry_->mapPort(QStringLiteral("/nonexistent/ttyGone"), 4);
            usePort(4);
        }
        frmCom& com = window();
        com.show();
        cmdOpen().click();
        QVERIFY(!link().port(0).PortOpen());
        // The caption carries no port number here, unlike the one shown after an open port is
        // closed.
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port Is Closed"));
        QVERIFY(cmdOpen().isEnabled());
        QVERIFY(!control<QPushButton>("cmdShowSend_0").isEnabled());
        QVERIFY(com.isVisible());
        QVERIFY(boxes_->shown().isEmpty());
        // Proving that nothing was sent needs a wait that runs out; 50 ms keeps the test short.
        QVERIFY(!peer().waitForBytes(1, 50));
    }

    void closePortSendsNothingAndLaterBytesBringTheBox() {
        openPort();
        frmCom& com = window();
        com.show();
        QFrame& cts = control<QFrame>("shpCTS_0");
        // Lit by hand, because the pseudo-terminal raises no such line itself and the closing
        // would have nothing to put out.
        cts.show();
        cmdClose().click();
        QVERIFY(!link().port(0).PortOpen());
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Closed"));
        QCOMPARE(infoPanel1().ForeColor(), Basic::RGB(255, 0, 0));
        // isHidden() tells the lamp's own state. isVisible() would be false anyway, since closing
        // the port hides the whole window.
        QVERIFY(cts.isHidden());
        QVERIFY(cmdOpen().isEnabled());
        QVERIFY(!cmdClose().isEnabled());
        QVERIFY(!control<QPushButton>("cmdShowSend_0").isEnabled());
        QVERIFY(!com.isVisible());
        link().CommandSend(33);
        link().CommandSend(12);
        // Each refused byte brings its own box, so two bytes give two boxes.
        QTRY_COMPARE(boxes_->shown().size(), 2);
        QVERIFY(!peer().waitForBytes(1, 50));
    }

    void vanishedPeerLeavesThePortClosed() {
        openPort();
        window();
        peer().vanish();
        // Nobody clicks Close here. The port has to notice the lost peer while events run, so the
        // test waits for the closed state instead of checking it at once.
        QVERIFY(QTest::qWaitFor([&] { return !link().port(0).PortOpen(); }));
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Closed"));
        QVERIFY(cmdOpen().isEnabled());
        // Sending afterwards must not open the port again: each byte only brings the box, and the
        // caption stays on closed.
        link().CommandSend(5);
        link().CommandSend(6);
        QTRY_COMPARE(boxes_->shown().size(), 2);
        QCOMPARE(boxes_->last().title, kNotOpenTitle);
        QVERIFY(!link().port(0).PortOpen());
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Closed"));
    }

    void powerButtonNamesTheNextByte() {
        openPort();
        QPushButton& power = control<QPushButton>("cmdPower");
        // The caption names what the next click sends. After the power-off byte of the opening it
        // still reads OFF, so the first click sends 0x61 again and turns it to ON; the second
        // sends 0x60 and turns it back.
        QCOMPARE(power.text(), QStringLiteral("OFF"));
        power.click();
        QVERIFY(peer().waitForBytes(1, 5000));
        QCOMPARE(power.text(), QStringLiteral("ON"));
        power.click();
        QVERIFY(peer().waitForBytes(2, 5000));
        QCOMPARE(power.text(), QStringLiteral("OFF"));
        // Both bytes are compared at once, which checks their order as well: 0x61 for off, then
        // 0x60 for on.
        QCOMPARE(peer().bytes(), QByteArray("\x61\x60", 2));
    }

    // The hidden Send button writes the last byte again, through the link's writer like every byte.
    void sendWritesTheLastByteAgain() {
        openPort();
        link().CommandSend(42);
        QVERIFY(peer().waitForBytes(1, 5000));
        // The byte's arrival at the peer does not prove that the link has noted it, so the test
        // also waits for SendBuffer before it asks for a repeat.
        QTRY_COMPARE(link().SendBuffer, QString(QChar(42)));
        control<QPushButton>("cmdSend_0").click();
        QVERIFY(peer().waitForBytes(2, 5000));
        // 0x2a is 42, once from the link and once from the button.
        QCOMPARE(peer().bytes(), QByteArray("\x2a\x2a", 2));
    }

    // ---- Life cycle ----

    void unloadClosesThePortAndTheNextUseReloads_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("File Exit") << true;
        QTest::newRow("close box") << false;
    }
    void unloadClosesThePortAndTheNextUseReloads() {
        QFETCH(bool, byMenu);
        openPort();
        // Kept as a pointer to show further down that the same object is loaded again and no
        // second window is made.
        frmCom* com = &window();
        com->show();
        if (byMenu)
            windowControl<QAction>(*com, "mnuExit").trigger();
        else
            com->close();
        QVERIFY(!com->isLoaded());
        QVERIFY(!com->isVisible());
        QCOMPARE(frmCom::instance().existing(), com);     // the instance is kept
        QCOMPARE(link().SendBuffer, QString(QChar(97)));  // and so are its variables
        QVERIFY(!peer().waitForBytes(1, 50));             // closing sent nothing
        // The old controls must be gone before the reload, or the lookups below could find them
        // beside the new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Settings changed meanwhile are read back at the reload.
        RegistryStore().setString(kSetupKey, QStringLiteral("ASettings"), QStringLiteral("9600,e,7,1"));
        // Sending alone makes the port again, with the settings just stored, while the window
        // stays unloaded. Port and window therefore load separately, and the window follows at
        // show() below.
        link().CommandSend(3);
        QTRY_COMPARE(boxes_->shown().size(), 1);  // the port made again, closed
        QVERIFY(!com->isLoaded());                // the byte needs no window
        QVERIFY(!com->isVisible());
        QCOMPARE(link().port(0).Settings(), QStringLiteral("9600,e,7,1"));
        com->show();
        QVERIFY(com->isLoaded());
        // The letter e of the stored settings comes back as the entry Even.
        QCOMPARE(box("cmbParity_0").currentText(), QStringLiteral("Even"));
        QCOMPARE(box("cmbPort_0").count(), 1);  // each entry once: COM3
        // A reload that added to an old list would double this to 446.
        QCOMPARE(box("cmbParityReplace_0").count(), 223);
        QCOMPARE(frmCom::instance().existing(), com);
    }

    void showingAnUnloadedWindowLoadsIt() {
        frmCom& com = window();
        // The object outlives the unloading, so com can still be asked and shown.
        unloadWindow();
        QVERIFY(!com.isLoaded());
        com.show();
        QVERIFY(com.isLoaded());
        QVERIFY(com.isVisible());
        QCOMPARE(com.windowTitle(), QStringLiteral("Velquin Solvanti- Serial Communication Setup "));
        QVERIFY(cmdOpen().isVisible());
        QCOMPARE(cmdOpen().Caption(), QStringLiteral("  Open Port"));
        QCOMPARE(cmdClose().Caption(), QStringLiteral(" Close Port"));
    }

    // ---- Settings and the registry store ----

    void firstRunStoresThePortsOwnSettings() {
        // The test registry names port 3. Without that value the window starts as on a machine
        // where it has not run before.
        RegistryStore().deleteValue(kSetupKey, QStringLiteral("APort"));
        window();
        QCOMPARE(registryText(QStringLiteral("ASettings")), QStringLiteral("2400,n,8,2"));
        // With no number stored, the port's own 1 is written back, together with its settings.
        QCOMPARE(registryText(QStringLiteral("APort")), QStringLiteral("1"));
        // Looks into the stored text itself and so also fixes the form in which a value is
        // written.
        QVERIFY(registry_->read().contains("\"ASettings\"=\"2400,n,8,2\"\n"));
        // Port 1 is shown although the map holds only port 3: the box displays the port's number
        // whether or not a device is there.
        QCOMPARE(box("cmbPort_0").currentText(), QStringLiteral("1"));
        QCOMPARE(box("cmbBaudRate_0").currentText(), QStringLiteral("2400"));
        QCOMPARE(box("cmbParity_0").currentText(), QStringLiteral("None"));
        QCOMPARE(box("cmbDataBits_0").currentText(), QStringLiteral("8"));
        QCOMPARE(box("cmbStopBits_0").currentText(), QStringLiteral("2"));
        QCOMPARE(box("cmbHandShake_0").currentText(), QStringLiteral("None"));
        QCOMPARE(control<SSPanel>("InfoPanel2_0").Caption(),
                 QStringLiteral("Port 1 Settings : 2400,n,8,2, String Input, HandShaking : None"));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void storedSettingsWinAtLoad() {
        RegistryStore store;
        // The four parts are baud rate, parity letter, data bits and stop bits. All four differ
        // from the port's own 2400,n,8,2, so a part that was not read shows up.
        store.setString(kSetupKey, QStringLiteral("ASettings"), QStringLiteral("19200,o,7,1"));
        store.setString(kSetupKey, QStringLiteral("APort"), QStringLiteral("12"));
        window();
        // No device is mapped to port 12. Loading only takes the number over and does not open
        // anything.
        QCOMPARE(link().port(0).CommPort(), 12);
        QCOMPARE(box("cmbPort_0").currentText(), QStringLiteral("12"));
        QCOMPARE(box("cmbBaudRate_0").currentText(), QStringLiteral("19200"));
        QCOMPARE(box("cmbParity_0").currentText(), QStringLiteral("Odd"));
        QCOMPARE(box("cmbDataBits_0").currentText(), QStringLiteral("7"));
        QCOMPARE(box("cmbStopBits_0").currentText(), QStringLiteral("1"));
        // The window took the parts apart as the port reads them: choosing the port again stores them whole.
        choose(&box("cmbPort_0"), QStringLiteral("3"));
        // The port choice writes the settings as well. They must come out as they went in, so no
        // part was lost between the text, the boxes and the text again.
        QCOMPARE(registryText(QStringLiteral("ASettings")), QStringLiteral("19200,o,7,1"));
    }

    void eachChoiceIsStored_data() {
        // Each row changes one part, and the expected text keeps the other three at 2400,n,8,2. A
        // choice that disturbed a neighbouring part would fail.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("settings");
        QTest::newRow("baud") << "cmbBaudRate_0"
                              << "9600"
                              << "9600,n,8,2";
        QTest::newRow("parity mark") << "cmbParity_0"
                                     << "Mark"
                                     << "2400,m,8,2";
        QTest::newRow("parity even") << "cmbParity_0"
                                     << "Even"
                                     << "2400,e,8,2";
        QTest::newRow("data bits") << "cmbDataBits_0"
                                   << "7"
                                   << "2400,n,7,2";
        QTest::newRow("stop bits") << "cmbStopBits_0"
                                   << "1"
                                   << "2400,n,8,1";
    }
    void eachChoiceIsStored() {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        QFETCH(QString, settings);
        frmCom& com = window();
        com.show();
        choose(&box(qPrintable(name)), entry);
        // The same text must be found in three places: in the port, in the registry and in the
        // info panel.
        QCOMPARE(link().port(0).Settings(), settings);
        QCOMPARE(registryText(QStringLiteral("ASettings")), settings);
        QCOMPARE(registryText(QStringLiteral("APort")), QStringLiteral("3"));
        QCOMPARE(control<SSPanel>("InfoPanel2_0").Caption(),
                 QStringLiteral("Port 3 Settings : %1, String Input, HandShaking : None").arg(settings));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void choosingAPortStoresItsNumber() {
        // A second port gives the window something other than 3 to start on, so that choosing 3 is
        // a real change.
        registry_->mapPort(QStringLiteral("/nonexistent/ttyOther"), 7);
        usePort(7);
        frmCom& com = window();
        com.show();
        // Set to a value other than 0 so that the reset made by the choice can be seen.
        Globals::ComPortIndex = 5;
        choose(&box("cmbPort_0"), QStringLiteral("3"));
        QCOMPARE(link().port(0).CommPort(), 3);
        QCOMPARE(registryText(QStringLiteral("APort")), QStringLiteral("3"));
        QCOMPARE(Globals::ComPortIndex, 0);
        cmdOpen().click();
        QVERIFY(peer().waitForBytes(1, 5000));  // the chosen port is the one opened
    }

    void anOpenPortIsOpenAgainAfterAChange() {
        openPort();
        frmCom& com = window();
        com.show();
        // A change closes the open port and opens it again. The port must be found open afterwards
        // without a click on Open.
        choose(&box("cmbBaudRate_0"), QStringLiteral("9600"));
        QVERIFY(link().port(0).PortOpen());
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Open"));
        choose(&box("cmbHandShake_0"), QStringLiteral("XOn/XOff"));
        QVERIFY(link().port(0).PortOpen());
        QCOMPARE(control<SSPanel>("InfoPanel2_0").Caption(),
                 QStringLiteral("Port 3 Settings : 9600,n,8,2, String Input, HandShaking : XOn/XOff"));
        link().CommandSend(42);
        QVERIFY(peer().waitForBytes(1, 5000));
        // The 42 stands alone, so reopening after a change sent no power-off byte, unlike an
        // opening by the button.
        QCOMPARE(peer().bytes(), QByteArray(1, char(42)));
        // The line settings a choice does not store are the port's own again after a reload.
        unloadWindow();
        // Shows the difference after the reload: the baud rate was stored and stays at 9600, the
        // handshaking was not and returns to None.
        com.show();
        QCOMPARE(box("cmbHandShake_0").currentText(), QStringLiteral("None"));
        QCOMPARE(link().port(0).Settings(), QStringLiteral("9600,n,8,2"));
    }

    void unloadingInTheMiddleOfAChangeIsSafe() {
        openPort();
        frmCom& com = window();
        com.show();
        // The change lets pending events run between closing and reopening the port; one of them unloads
        // the window.
        QMetaObject::invokeMethod(
            &com, [&com] { com.close(); }, Qt::QueuedConnection);
        // choose() would not do here, because it runs the event loop while it waits for the popup
        // and would deliver the queued close before the change begins. Setting the index and
        // emitting activated() by hand starts the change with the close still pending.
        QComboBox& baud = box("cmbBaudRate_0");
        const int index = baud.findText(QStringLiteral("9600"));
        baud.setCurrentIndex(index);
        emit baud.activated(index);
        // No event loop ran in this test since the close was queued, so an unloaded window proves
        // that the close arrived inside the change.
        QVERIFY(!com.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The change had closed the port when the window went. It must not go on to open it again
        // or send anything.
        QVERIFY(!peer().waitForBytes(1, 50));
        link().CommandSend(9);  // reloads, port closed
        QTRY_COMPARE(boxes_->shown().size(), 1);
        QVERIFY(!link().port(0).PortOpen());
    }

    void aChangeThatFailsShowsThePortClosed_data() {
        // The failure comes from two sides: port 4 has no device behind it, and a serial line on
        // this platform carries 5 to 8 data bits, so 4 are refused.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::newRow("port with no device") << "cmbPort_0"
                                             << "4";
        QTest::newRow("frame the line cannot carry") << "cmbDataBits_0"
                                                     << "4";
    }
    void aChangeThatFailsShowsThePortClosed() {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        // Mapping the number puts 4 into the port list; without it choose() would find no such
        // entry.
        registry_->mapPort(QStringLiteral("/nonexistent/ttyNone"), 4);
        openPort();
        frmCom& com = window();
        com.show();
        choose(&box(qPrintable(name)), entry);
        QVERIFY(!link().port(0).PortOpen());
        // Only the end is compared because the number differs: the first row has moved to port 4,
        // the second stays on port 3.
        QVERIFY(infoPanel1().Caption().endsWith(QStringLiteral(" Is Closed")));
        QVERIFY(cmdOpen().isEnabled());
        QVERIFY(!cmdClose().isEnabled());
        QVERIFY(boxes_->shown().isEmpty());  // the failed change itself says nothing
        // The failure shows up for the user with the next byte, which brings the box for a closed
        // port.
        link().CommandSend(1);
        QTRY_COMPARE(boxes_->shown().size(), 1);
    }

    void portsAreListedInTextOrder_data() {
        // Rows give the ports mapped besides the peer's 3 and the list expected. Entries sort as
        // text, so 10 comes before 2 and 33 after 3.
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("1 3 10 2") << QList<int>{2, 10, 1} << QStringList{"1", "10", "2", "3"};
        QTest::newRow("33") << QList<int>{33} << QStringList{"3", "33"};
        QTest::newRow("the peer alone") << QList<int>{} << QStringList{"3"};
    }
    void portsAreListedInTextOrder() {
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, listed);
        for (int number : numbers)
            registry_->mapPort(QStringLiteral("/nonexistent/tty%1").arg(number), number);
        // This call makes the window, which fills the list, so the ports had to be mapped above
        // it.
        QComboBox& ports = box("cmbPort_0");
        QStringList items;
        for (int k = 0; k < ports.count(); ++k) items.append(ports.itemText(k));
        QCOMPARE(items, listed);
        QCOMPARE(ports.currentText(), QStringLiteral("3"));  // the port's own number stays shown
    }

    void typedKeysChangeNothing_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"cmbPort_0", "cmbBaudRate_0", "cmbParity_0", "cmbDataBits_0",
                                 "cmbStopBits_0", "cmbHandShake_0"})
            QTest::newRow(name) << name;
    }
    void typedKeysChangeNothing() {
        QFETCH(QString, name);
        // Gives the port list an entry beginning with 9, so the key 9 typed below would find
        // something to select if it were let through.
        registry_->mapPort(QStringLiteral("/nonexistent/tty9"), 9);
        frmCom& com = window();
        com.show();
        QComboBox& combo = box(qPrintable(name));
        // The shown entry, the stored text and the info panel are recorded first, since a key
        // could change one of them without the others.
        const QString before = combo.currentText();
        const QByteArray stored = registry_->read();
        const QString info = control<SSPanel>("InfoPanel2_0").Caption();
        combo.setFocus();
        // A plain QComboBox would react to several of these keys: characters search for an entry,
        // Home goes to the first one and Space opens the list.
        QTest::keyClicks(&combo, QStringLiteral("9X"));
        QTest::keyClick(&combo, Qt::Key_Backspace);
        QTest::keyClick(&combo, Qt::Key_Delete);
        QTest::keyClick(&combo, Qt::Key_Home);
        QTest::keyClick(&combo, Qt::Key_Space);
        QCOMPARE(combo.currentText(), before);
        QCOMPARE(registry_->read(), stored);
        QCOMPARE(control<SSPanel>("InfoPanel2_0").Caption(), info);
        QCOMPARE(link().port(0).Settings(), QStringLiteral("2400,n,8,2"));
    }

    void unwritableStoreBringsTheErrorBoxes() {
        // Under a regular file no folder can be made, whoever runs the test.
        QTemporaryDir dir;
        // The file takes the place where the store's folder would have to be. This works for an
        // administrator too, whom a mere lack of write permission would not stop.
        QFile blocker(dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("SOLVANTI_REGISTRY",
                QFile::encodeName(dir.filePath(QStringLiteral("plain-file/registry.txt"))));

        // Making the window is enough: the first load tries to store the settings and reports the
        // failure once.
        window();
        QCOMPARE(boxes_->shown().size(), 1);
        QCOMPARE(boxes_->last().title, QStringLiteral("System Error Trap !"));
        QCOMPARE(
            boxes_->last().prompt,
            QStringLiteral("1001 Could Not Create Registry Key\r Error Generated By VerifySettings() Sub"));
        QCOMPARE(boxes_->last().style, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly);

        // The load's box is dropped so that the next comparison sees only the one from the choice.
        boxes_->clear();
        window().show();
        choose(&box("cmbBaudRate_0"), QStringLiteral("9600"));
        QCOMPARE(boxes_->prompts(),
                 QStringList{"1001 Could Not Open Registry Key\r Error Generated By UpdateSettings() Sub"});
        QCOMPARE(link().port(0).Settings(), QStringLiteral("9600,n,8,2"));  // the port took it all the same
        choose(&box("cmbParity_0"), QStringLiteral("Space"));
        // The box is not limited to the first failure; each choice that cannot be stored brings
        // another.
        QCOMPARE(boxes_->shown().size(), 2);
    }
    // ---- The monitor ----

    // Every control of the monitor is there under its name, in its design state.
    void theMonitorAsTheWindowLoads() {
        frmCom& com = window();
        com.show();
        for (const char* frameName : {"fraHolding", "fraOutput", "fraLineControl", "fraLineDetect",
                                      "fraRThreshold", "fraPoll", "fraInputLen", "fraComError", "fraReceive"})
            QVERIFY2(control<QGroupBox>(frameName).isVisible(), frameName);
        // These four are hidden in their own right, which isHidden() tells apart from being unseen
        // through a hidden parent.
        for (const char* hiddenName : {"fraInputMode", "fraSend", "fraSettings", "fraPort"})
            QVERIFY2(control<QGroupBox>(hiddenName).isHidden(), hiddenName);
        for (const char* lamp :
             {"shpCD_0", "shpDSR_0", "shpCTS_0", "shpDTR_0", "shpRTS_0", "shpBreak_0", "shpBreakEvent_0",
              "shpRing_0", "shpEOF_0", "shpDCB_0", "shpTXFull_0", "shpRXOver_0", "shpCDTO_0", "shpDSRTO_0",
              "shpCTSTO_0", "shpOverRun_0", "shpParity_0", "shpFrame_0", "shpSThresh_0"}) {
            QVERIFY2(control<QFrame>(lamp).isHidden(), lamp);  // out: the bright shape hidden
            // Each lamp is a pair of shapes, and the dark one's name comes from the bright one's:
            // shpCD_0 gives shpCDDark_0. The dark shape stays visible when the bright one is
            // hidden.
            QVERIFY2(
                control<QFrame>(qPrintable(QString::fromLatin1(lamp).replace("_0", "Dark_0"))).isVisible(),
                lamp);
        }
        QVERIFY(control<QRadioButton>("optBinaryOut_0").isChecked());
        QVERIFY(!control<QCheckBox>("chkRThreshold_0").isChecked());
        QVERIFY(!control<QCheckBox>("chkPoll_0").isChecked());
        for (const char* field : {"txtRThreshold_0", "txtPoll_0", "txtBuffer_0", "txtCount_0",
                                  "txtSendTime_0", "txtMultiple_0"}) {
            QCOMPARE(control<QLineEdit>(field).text(), QStringLiteral("0"));
            // The fields start disabled; the check boxes and options of their frames make them
            // available, as the digit test further down goes through.
            QVERIFY2(!control<QLineEdit>(field).isEnabled(), field);
        }
        for (const char* button : {"cmdApplyRThresh_0", "cmdApplyPoll_0", "cmdMultiSend_0", "cmdAscii_0"})
            QVERIFY2(!control<QPushButton>(button).isEnabled(), button);
        QVERIFY(control<QRadioButton>("optAll_0").isChecked());
        QCOMPARE(box("cmbMultiSend_0").currentText(), QStringLiteral("Once"));
        QCOMPARE(control<QPushButton>("cmdMultiSend_0").text(), QStringLiteral("Start"));
        // One label for each bit position of the plot, with a dash while nothing has been read.
        for (int i = 0; i < 48; ++i)
            QCOMPARE(control<QLabel>(qPrintable(QStringLiteral("lblScope_%1").arg(i))).text(),
                     QStringLiteral("-"));
        QCOMPARE(control<ScopePicture>("picScope_0").size(), QSize(ScopeTrace::kWidth, ScopeTrace::kHeight));
        // These two have no interval until the user gives one, whereas the two below come with a
        // fixed 250 ms.
        for (const char* timer : {"tmrPoll", "tmrSend"}) {
            QVERIFY(!control<Timer>(timer).isEnabled());
            QCOMPARE(control<Timer>(timer).interval(), 0);
        }
        for (const char* timer : {"tmrLineDetect", "tmrErrors"}) {
            QVERIFY(!control<Timer>(timer).isEnabled());
            QCOMPARE(control<Timer>(timer).interval(), 250);
        }
        QCOMPARE(control<QAction>("mnuAbout").text(), QStringLiteral("&Help"));
        // The window fits on a 1024 x 768 screen.
        QVERIFY(com.minimumSizeHint().width() <= 1024 && com.minimumSizeHint().height() <= 700);
    }

    // The far end sends; "Receive" reads the port into the list, two bytes a character in text input, and
    // the plot draws the last four in the trace colour.
    void bytesFromTheFarEndReachTheListAndThePlot() {
        openPort();
        frmCom& com = window();
        com.show();
        peer().send("ABCDE");
        // Waits for the whole message. A click after the first bytes would read a part of it and
        // change how the lines are split.
        QTRY_COMPARE(link().port(0).InBufferCount(), 5);
        control<QPushButton>("cmdReceive_0").click();
        QListWidget& data = control<QListWidget>("lstData_0");
        // Five characters become ten bytes, and a line holds four, so there are lines of four,
        // four and two.
        QCOMPARE(data.count(), 3);
        // A is 0x41, or 0100,0001. The zero byte that follows each character is listed with a
        // carriage return between the brackets.
        QCOMPARE(data.item(0)->text(),
                 QStringLiteral("(A)0100,0001 (\r)0000,0000 (B)0100,0010 (\r)0000,0000 "));
        QCOMPARE(data.item(2)->text(), QStringLiteral("(E)0100,0101 (\r)0000,0000 "));
        // The plot: D, 0, E, 0 in 8 data bits, no parity, two stop bits.
        const QImage& plot = control<ScopePicture>("picScope_0").image();
        const QColor trace = Basic::ToQColor(Basic::RGB(14, 181, 228));
        // Low bits are drawn at the space level and high bits at the mark level. A frame opens
        // with a low start bit, so the plot begins at the space level.
        QCOMPARE(plot.pixelColor(1, ScopeTrace::kSpaceY), trace);                      // the start bit of D
        // D is 0x44, or 0100,0100, and goes out lowest bit first, so the bit after the start bit
        // is low as well.
        QCOMPARE(plot.pixelColor(10, ScopeTrace::kSpaceY), trace);                     // D's bit 0 is a 0
        QCOMPARE(plot.pixelColor(ScopeTrace::kWidth - 1, ScopeTrace::kMarkY), trace);  // the idle line
        QVERIFY(plot.pixelColor(10, ScopeTrace::kMarkY) != trace);
        QCOMPARE(control<QLabel>("lblScope_0").text(), QStringLiteral("S"));
        // A frame has one start bit, eight data bits and two stop bits, 11 in all. Four frames use
        // the labels 0 to 43, so 43 is the last stop bit and 44 keeps its dash.
        QCOMPARE(control<QLabel>("lblScope_43").text(), QStringLiteral("s"));
        QCOMPARE(control<QLabel>("lblScope_44").text(), QStringLiteral("-"));

        control<QPushButton>("cmdClear_0").click();
        QCOMPARE(data.count(), 0);
        QCOMPARE(control<QLabel>("lblScope_0").text(), QStringLiteral("-"));
        // Clear has to wipe the drawing as well as the list and the labels.
        QVERIFY(control<ScopePicture>("picScope_0").image().pixelColor(1, ScopeTrace::kSpaceY) != trace);
        QVERIFY(boxes_->shown().isEmpty());
    }

    // The received data list holds the newest 10,000 lines at most, across reads, and Clear empties it.
    void theListHoldsTheNewestLinesAndClearEmptiesIt() {
        openPort();
        frmCom& com = window();
        com.show();
        QListWidget& data = control<QListWidget>("lstData_0");
        QPushButton& receive = control<QPushButton>("cmdReceive_0");
        // In text input, 24,000 characters read as 12,000 lines of two characters each.
        QByteArray sent(24000, Qt::Uninitialized);
        // Repeats A to Z, so neighbouring lines differ and a shift by one line would be noticed.
        for (int i = 0; i < sent.size(); ++i) sent[i] = char('A' + i % 26);
        QStringList all;
        // The first read passes the bound by itself; the second adds three lines to a list that is
        // already full.
        for (const QByteArray& part : {sent, QByteArray("abcde")}) {
            // Sent from a second thread because a pseudo-terminal buffers only a limited amount: a
            // large send can block until this thread's event loop takes bytes off the line.
            std::thread far([&] { peer().send(part); });
            QTRY_COMPARE_WITH_TIMEOUT(link().port(0).InBufferCount(), int(part.size()), 20000);
            // The thread uses part by reference, so it must have ended before the loop moves on.
            far.join();
            receive.click();
            all << ReceivedData::lines(ReceivedData::asRead(part, 0));
            QCOMPARE(data.count(), 10000);
            QStringList rows;
            for (int row = 0; row < data.count(); ++row) rows << data.item(row)->text();
            QVERIFY(rows == all.mid(all.size() - 10000));
        }
        control<QPushButton>("cmdClear_0").click();
        QCOMPARE(data.count(), 0);
        // Afresh: the next read's lines are all there.
        peer().send("xyz");
        QTRY_COMPARE(link().port(0).InBufferCount(), 3);
        receive.click();
        // Three characters make a line of two and a line of one.
        QCOMPARE(data.count(), 2);
        QVERIFY(boxes_->shown().isEmpty());
    }

    // A line the user picked stays picked while it is in the list; once the bound drops it, no other line
    // shows as picked in its place.
    void aPickedLineDroppedByTheBoundLeavesNothingPicked_data() {
        // The second read drops the rows 0 to 19, so 19 and 20 are the two sides of the edge, and
        // 0 and 9999 the ends of the list.
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the oldest line") << 0 << false;
        QTest::newRow("the last line to go") << 19 << false;
        QTest::newRow("the first line to stay") << 20 << true;
        QTest::newRow("the newest line") << 9999 << true;
    }
    void aPickedLineDroppedByTheBoundLeavesNothingPicked() {
        QFETCH(int, picked);
        QFETCH(bool, kept);
        openPort();
        frmCom& com = window();
        com.show();
        QListWidget& data = control<QListWidget>("lstData_0");
        QPushButton& receive = control<QPushButton>("cmdReceive_0");
        // In text input, each character is two bytes: 20,000 characters fill the list, 40 more drop 20 lines.
        const auto read = [&](int characters, char first) {
            // Sends the given number of characters, waits until they are all in the port's buffer
            // and reads them with one click, so the number of lines added is exact.
            QByteArray part(characters, Qt::Uninitialized);
            for (int i = 0; i < part.size(); ++i) part[i] = char(first + i % 26);
            std::thread far([&] { peer().send(part); });
            QTRY_COMPARE_WITH_TIMEOUT(link().port(0).InBufferCount(), characters, 20000);
            far.join();
            receive.click();
        };
        read(20000, 'A');
        QCOMPARE(data.count(), 10000);
        QListWidgetItem* item = data.item(picked);
        // A click needs a place inside the viewport, and row 9999 lies far below it at first.
        data.scrollToItem(item);
        QTest::mouseClick(data.viewport(), Qt::LeftButton, {}, data.visualItemRect(item).center());
        QCOMPARE(data.selectedItems(), QList<QListWidgetItem*>{item});
        // Copied now, because the item itself may be gone after the next read.
        const QString text = item->text();

        read(40, 'a');
        QCOMPARE(data.count(), 10000);
        if (kept) {
            QCOMPARE(data.selectedItems().size(), 1);
            // The line moves up by the 20 rows dropped above it: 20 becomes 0 and 9999 becomes
            // 9979.
            QCOMPARE(data.currentRow(), picked - 20);
            QCOMPARE(data.selectedItems().first()->text(), text);
        } else {
            QCOMPARE(data.selectedItems(), QList<QListWidgetItem*>{});
            // The current row has to be cleared along with the selection; left as a number, it
            // would point at a line the user did not pick.
            QCOMPARE(data.currentRow(), -1);
        }
        QVERIFY(boxes_->shown().isEmpty());
    }

    // A peer that writes 10,000 bytes at full speed while polling is on: the window keeps running, and
    // every byte arrives in the list, in order.
    void tenThousandBytesWhilePollingArriveWholeAndInOrder() {
        openPort();
        frmCom& com = window();
        com.show();
        control<QCheckBox>("chkPoll_0").click();
        QTest::keyClicks(&control<QLineEdit>("txtPoll_0"), QStringLiteral("1"));
        QTest::keyClicks(&control<QLineEdit>("txtBuffer_0"), QStringLiteral("1"));
        control<QPushButton>("cmdApplyPoll_0").click();
        QVERIFY(control<Timer>("tmrPoll").isEnabled());

        QByteArray sent(10000, Qt::Uninitialized);
        // Gives values from 1 to 255 and passes through all of them before repeating, as 7 and 255
        // have no common factor: i = 36 gives 253 and i = 37 gives 5. Zero is left out, so a sent
        // byte cannot be mistaken for the zero that text input adds.
        for (int i = 0; i < sent.size(); ++i) sent[i] = char(1 + (i * 7) % 255);
        // Written by the sending thread and read by the loop below, hence atomic.
        std::atomic<bool> done = false;
        std::thread far([&] {
            peer().send(sent);
            done = true;
        });
        QListWidget& data = control<QListWidget>("lstData_0");
        QByteArray listed;
        QStringList strange;
        int taken = 0;
        // Bounds the loop, so lost bytes end in a failed comparison and not in a test that hangs.
        QDeadlineTimer deadline(60000);
        // Two listed bytes are expected for each one sent. The sender must be finished too, so
        // that join() below does not wait.
        while ((listed.size() < 2 * sent.size() || !done) && !deadline.hasExpired()) {
            // Each step lets the poll timer tick, and a tick reads whatever has arrived by then.
            clock_->advance(Timer::kShortestInterval);
            // Only rows added since the last round are parsed. Even if each read brought a single
            // character, there would be 10,000 lines, which is the list's bound, so no row drops
            // off and the index stays right.
            for (; taken < data.count(); ++taken) {
                // Each entry is 13 characters: "(", the character, ")", eight bits with a comma, a blank.
                const QString line = data.item(taken)->text();
                for (qsizetype at = 0; at + 13 <= line.size(); at += 13) {
                    bool ok = false;
                    // Skips the bracketed character and takes nine places, such as 0100,0001.
                    // Without the comma that is 01000001, read in base 2 as 65. Text that is no
                    // binary number clears ok and marks the line as strange.
                    listed.append(char(line.mid(at + 3, 9).remove(u',').toInt(&ok, 2)));
                    if (!ok) strange << line;
                }
                if (line.size() % 13 != 0) strange << line;
            }
        }
        far.join();
        QVERIFY2(strange.isEmpty(), qPrintable(strange.join(u'|')));
        QByteArray bytes;
        // Every second byte is the added zero, so the characters sit at the even places.
        for (qsizetype i = 0; i < listed.size(); i += 2)
            bytes.append(listed[i]);  // text input: two a character
        // The sizes are compared first, so lost bytes are reported as a number before the contents
        // are looked at.
        QCOMPARE(bytes.size(), sent.size());
        QVERIFY(bytes == sent);
        // The list follows the reads: its last line is in view.
        QVERIFY(data.viewport()->rect().intersects(data.visualItemRect(data.item(data.count() - 1))));
        QVERIFY(boxes_->shown().isEmpty());
    }

    // The number fields take digits only; Backspace is discarded too, Delete still works. Each field is
    // made available the user's way first.
    void numberFieldsTakeDigitsOnly_data() {
        // enabledBy names the button that makes the field available. "Mutliple" is instead the
        // entry to choose in the send list, spelled as the list has it, and an empty text means
        // that no such step is needed.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("enabledBy");
        QTest::newRow("threshold") << "txtRThreshold_0"
                                   << "chkRThreshold_0";
        QTest::newRow("poll interval") << "txtPoll_0"
                                       << "chkPoll_0";
        QTest::newRow("input length") << "txtCount_0"
                                      << "optCount_0";
        QTest::newRow("send interval") << "txtSendTime_0"
                                       << "Mutliple";
        QTest::newRow("iterations") << "txtMultiple_0"
                                    << "Mutliple";
        QTest::newRow("character code") << "txtAscii_0"
                                        << "";
    }
    void numberFieldsTakeDigitsOnly() {
        QFETCH(QString, field);
        QFETCH(QString, enabledBy);
        openPort();
        window().show();
        // The character code and send fields belong to the sender, which this button shows. It is
        // enabled by the open port, so the click works although the button is hidden.
        control<QPushButton>("cmdShowSend_0").click();
        if (enabledBy == QLatin1String("Mutliple"))
            choose(&box("cmbMultiSend_0"), enabledBy);
        else if (!enabledBy.isEmpty())
            control<QAbstractButton>(qPrintable(enabledBy)).click();
        QLineEdit& edit = control<QLineEdit>(qPrintable(field));
        QVERIFY(edit.isEnabled());
        // Selecting first makes the typed digits replace the 0 that the field starts with.
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("1a2-3 x"));
        // The letters, the minus sign and the blank are left out one by one, while the digits
        // around them stay.
        QCOMPARE(edit.text(), QStringLiteral("123"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("123"));
        // Delete removes the character after the cursor, so the cursor is first moved to the
        // front; 123 then becomes 23.
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("23"));
        QVERIFY(boxes_->shown().isEmpty());
    }

    // The poll count alone takes any typed text; "Apply" refuses what is no number, in its own box.
    void thePollCountIsCheckedAtApply() {
        // No port is opened here, as the entry is checked without one.
        window().show();
        control<QCheckBox>("chkPoll_0").click();
        QTest::keyClicks(&control<QLineEdit>("txtPoll_0"), QStringLiteral("5"));
        QLineEdit& count = control<QLineEdit>("txtBuffer_0");
        count.selectAll();
        QTest::keyClicks(&count, QStringLiteral("x1"));
        QCOMPARE(count.text(), QStringLiteral("x1"));
        control<QPushButton>("cmdApplyPoll_0").click();
        QCOMPARE(boxes_->prompts(), QStringList{"The Poll Buffer Property Must Have A Numeric Value."});
        QCOMPARE(boxes_->last().title, QStringLiteral("Velquin Intelligence - Invalid Data Entry !"));
        // A refused entry starts nothing, and Apply stays enabled so that the user can correct the
        // field and try again.
        QVERIFY(!control<Timer>("tmrPoll").isEnabled());
        QVERIFY(control<QPushButton>("cmdApplyPoll_0").isEnabled());
    }

    // The test sender, shown by the (hidden) "Send Data" button, writes through the link's one writer.
    void theTestSenderWritesToTheLine() {
        openPort();
        frmCom& com = window();
        com.show();
        control<QPushButton>("cmdShowSend_0").click();
        QVERIFY(control<QGroupBox>("fraSend").isVisible());
        QTest::keyClicks(&control<QLineEdit>("txtSend_0"), QStringLiteral("hi"));
        // 33 is the code of the exclamation mark, which the button appends to the text; the code
        // field is emptied for the next one.
        QTest::keyClicks(&control<QLineEdit>("txtAscii_0"), QStringLiteral("33"));
        control<QPushButton>("cmdAscii_0").click();
        QCOMPARE(control<QLineEdit>("txtSend_0").text(), QStringLiteral("hi!"));
        QCOMPARE(control<QLineEdit>("txtAscii_0").text(), QString());
        choose(&box("cmbMultiSend_0"), QStringLiteral("Mutliple"));
        QLineEdit& iterations = control<QLineEdit>("txtMultiple_0");
        iterations.selectAll();
        QTest::keyClicks(&iterations, QStringLiteral("2"));
        QLineEdit& interval = control<QLineEdit>("txtSendTime_0");
        interval.selectAll();
        QTest::keyClicks(&interval, QStringLiteral("40"));
        control<QPushButton>("cmdMultiSend_0").click();
        QCOMPARE(control<QPushButton>("cmdMultiSend_0").text(), QStringLiteral("Stop"));
        // Nothing goes out at the start itself: the first sending comes with the first tick at 40
        // ms, so at 39 ms the line is still quiet.
        clock_->advance(39);
        QVERIFY(!peer().waitForBytes(1, 50));
        // Brings the clock to 80 ms, which covers the ticks at 40 and 80 and with them both
        // iterations of three bytes.
        clock_->advance(41);
        QVERIFY(peer().waitForBytes(6, 5000));
        QCOMPARE(peer().bytes(), QByteArray("hi!hi!"));
        // After the last iteration the sender stops by itself and the button offers a new start.
        QCOMPARE(control<QPushButton>("cmdMultiSend_0").text(), QStringLiteral("Start"));
        control<QPushButton>("cmdSettings_0").click();
        QVERIFY(control<QGroupBox>("fraSend").isHidden());
    }

    // The sender runs until the window unloads; closing the port does not stop it.
    void unloadingStopsTheTestSender() {
        openPort();
        window().show();
        control<QPushButton>("cmdShowSend_0").click();
        QTest::keyClicks(&control<QLineEdit>("txtSend_0"), QStringLiteral("z"));
        choose(&box("cmbMultiSend_0"), QStringLiteral("Continuous"));
        // Continuous has no count to run out, so only the unloading below ends this run.
        control<QPushButton>("cmdMultiSend_0").click();
        clock_->advance(Timer::kShortestInterval);  // an interval of 1 ms ticks as often as timers can
        QVERIFY(peer().waitForBytes(1, 5000));
        cmdClose().click();
        clock_->advance(Timer::kShortestInterval);
        QTRY_COMPARE(boxes_->shown().size(), 1);  // still running: its tick finds the port closed
        unloadWindow();
        // Long enough for several more ticks. The box count staying at 1 shows that the timer
        // stopped with the window.
        clock_->advance(100);
        QCOMPARE(boxes_->shown().size(), 1);
        // The one z went out before the port was closed; the later tick brought a box and no byte.
        QCOMPARE(peer().bytes(), QByteArray("z"));
    }

    void linesAndLampsOnTheRealLine() {
        openPort();
        window().show();
        // A pseudo-terminal has no modem lines: the toggles light their lamps and report nothing.
        control<QPushButton>("cmdDTR_0").click();
        QVERIFY(control<QFrame>("shpDTR_0").isVisible());
        // The same button switches the line off again, so the lamp follows each click.
        control<QPushButton>("cmdDTR_0").click();
        QVERIFY(control<QFrame>("shpDTR_0").isHidden());
        control<QPushButton>("cmdBreak_0").click();
        QVERIFY(control<QFrame>("shpBreak_0").isVisible());
        // The end-of-file character lights its lamp for a moment.
        peer().send(QByteArray(1, '\x1a'));
        // The byte crosses a real line, so its lamp is waited for. Going out is tied to the
        // virtual clock and can be checked at once after 250 ms.
        QTRY_VERIFY(control<QFrame>("shpEOF_0").isVisible());
        clock_->advance(250);
        QVERIFY(control<QFrame>("shpEOF_0").isHidden());
        // Closing the port puts the line lamps out.
        cmdClose().click();
        // The break was still on when the port closed, so the closing itself must have put its
        // lamp out.
        QVERIFY(control<QFrame>("shpBreak_0").isHidden());
        QVERIFY(boxes_->shown().isEmpty());
    }

    void helpOpensTheWindowsPage() {
        // Stands in for the real shell and has to exist before the clicks, so that they are
        // recorded and open nothing on the machine.
        RecordingShell shell;
        window().show();
        control<SSCommand>("HelpPanel").click();
        control<QAction>("mnuAbout").trigger();
        QCOMPARE(shell.opened().size(), 2);
        // The panel and the menu entry lead to the same page. Only the end of the path is
        // compared, because the folder in front of it depends on the test run.
        for (const QString& opened : shell.opened())
            QVERIFY2(opened.endsWith(QStringLiteral("Docs/CommunicationSetup.HTM")), qPrintable(opened));
        QVERIFY(boxes_->shown().isEmpty());
    }
};

// Supplies main() for this test program. The moc file is included after the class because Q_OBJECT
// stands in a source file and not in a header.
QTEST_MAIN(tst_frmCom)
#include "tst_frmCom.moc"
