// The communication setup window against a real serial port: the link handed to it has the device side
// of a pseudo-terminal as its port, and the peer on the other side records what reaches the line. Controls
// are found by their names, as assistive tools find them.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "Basic.h"
#include "CommControl.h"
#include "CommDevice.h"
#include "CommandStationLink.h"
#include "Globals.h"
#include "LinkOnPeer.h"
#include "MessageBox.h"
#include "RecordingMessageBox.h"
#include "RegistryStore.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmCom.h"

namespace {

const QString kSetupKey = QString::fromLatin1(RegistryStore::kComPortSetupKey);
const QString kNotOpenTitle = QStringLiteral("Velquin Intelligence - Communication Port is NOT Open");
const QString kNotOpenPrompt = QStringLiteral(
    "Communication Port Is Not Open. Please Open The Port to Connect to the\r\n"
    "Interface before activating digital devices.\r\n\r\n"
    " Use: 'Communication Setup' Menu for Port Setup!");

// Chooses an entry the way the user does: opens the list and clicks the entry.
void choose(QComboBox* box, const QString& text) {
    // findText gives -1 for an entry that is not listed. The check then leaves only this helper:
    // the calling test is marked as failed but goes on.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // A click in the list makes the box emit activated(), which setting the index from code would
    // not do.
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // view itself.
    const QRect rect = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

}  // namespace

// Each test drives the one frmCom instance over the link in line_ and compares what the window
// shows with the state of the port, the bytes at the peer and the values in the registry. The
// window is made on first use, so whatever it reads while loading, such as stored settings and
// mapped ports, has to be in place before the first call of window(), control() or box().
class tst_frmCom : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<TestRegistry> registry_;
    std::unique_ptr<LinkOnPeer> line_;
    std::unique_ptr<RecordingMessageBox> boxes_;
    std::unique_ptr<VirtualClock> clock_;

    CommandStationLink& link() { return line_->link; }
    PseudoTerminalPeer& peer() { return line_->peer; }
    // The program's one window, made over the test's link as the program's set-up makes it.
    frmCom& window() { return *frmCom::instance().get(); }
    template <typename Control>
    Control& control(const char* name) {
        // Goes through window(), so asking for a control is enough to make and load the form.
        return windowControl<Control>(window(), name);
    }
    SSPanel& infoPanel1() { return control<SSPanel>("InfoPanel1"); }
    SSCommand& cmdOpen() { return control<SSCommand>("cmdOpen_0"); }
    SSCommand& cmdClose() { return control<SSCommand>("cmdClose_0"); }
    QComboBox& box(const char* name) { return control<QComboBox>(name); }

    // The peer is COM3 and the registry names it; unless a test maps another, no other port exists.
    void openPort() {
        // The opening byte has to be seen both at the peer and in SendBuffer before the peer is
        // cleared; otherwise it could still be on its way and be counted as the test's own. After
        // this call a test counts its bytes and boxes from zero.
        cmdOpen().click();
        QVERIFY(link().port(0).PortOpen());
        QVERIFY(peer().waitForBytes(1, 5000));  // the power-off byte of every opening
        QTRY_COMPARE(link().SendBuffer, QString(QChar(97)));
        peer().clear();
        boxes_->clear();
    }
    // Unloads the window and lets its controls go.
    void unloadWindow() {
        // Closing unloads the form but keeps the object. Controls have to be looked up by name
        // again afterwards, as earlier references may point to deleted ones.
        window().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString registryText(const QString& name) const {
        return RegistryStore().stringValue(kSetupKey, name).value_or(QStringLiteral("<none>"));
    }
    void usePort(int number) {
        // Takes effect when the stored settings are next read, so tests call it before they first
        // use the window.
        RegistryStore().setString(kSetupKey, QStringLiteral("APort"), QString::number(number));
    }

private slots:
    void init() {
        folder_ = std::make_unique<TestProgramFolder>();
        registry_ = std::make_unique<TestRegistry>();
        // The link on the peer is built on the registry, so the registry is made first and
        // destroyed after it.
        line_ = std::make_unique<LinkOnPeer>(*registry_);
        // Without a pseudo-terminal nothing could be observed on the line, so the case is skipped.
        if (!peer().isOpen()) QSKIP("no pseudo-terminal on this machine");
        boxes_ = std::make_unique<RecordingMessageBox>();
        clock_ = std::make_unique<VirtualClock>();
        // These variables outlive a case, so each one starts from their start values.
        Globals::reset();
        // Has to be set before the first use of the window, so that the form is built over this
        // test's link.
        frmCom::instance().setMaker([this] { return new frmCom(link()); });
    }

    void cleanup() {
        // existing() is used because get() would make a window in a case that never had one;
        // deleting null does nothing. The form goes first because it works on the link inside
        // line_.
        delete frmCom::instance().existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The maker captures this test object and its link, so it must not stay behind once they
        // are going away.
        frmCom::instance().setMaker({});
        // Destroyed in the reverse order of init(), which keeps the registry alive until the link
        // is gone.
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
        // Exactly one byte, 97, has reached the line.
        QCOMPARE(peer().bytes(), QByteArray(1, char(97)));
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Open"));
        QCOMPARE(infoPanel1().ForeColor(), Basic::RGB(0, 255, 0));
        QVERIFY(!cmdOpen().isEnabled());
        QVERIFY(cmdClose().isEnabled());
        QVERIFY(control<QPushButton>("cmdShowSend_0").isEnabled());
        // isVisible() also takes the parent windows into account, so the button reads as not
        // visible once the form has hidden itself.
        QVERIFY(!control<QPushButton>("cmdShowSend_0").isVisible());
        QVERIFY(!com.isVisible());
        QVERIFY(boxes_->shown().isEmpty());
    }

    // Two ways to fail: COM4 is mapped to a path that does not exist, or a second control has
    // opened COM3 before the form tries.
    void aPortThatCannotBeOpenedChangesNothing_data() {
        QTest::addColumn<bool>("taken");
        QTest::newRow("no such device") << false;
        QTest::newRow("taken by another program") << true;
    }
    void aPortThatCannotBeOpenedChangesNothing() {
        QFETCH(bool, taken);
        // Lives until the end of the test, so in the second row COM3 stays taken during the whole
        // attempt.
        CommControl other;
        if (taken) {
            other.setCommPort(3);
            other.setPortOpen(true);
        } else {
            registry_->mapPort(QStringLiteral("/nonexistent/ttyGone"), 4);
            usePort(4);
        }
        frmCom& com = window();
        com.show();
        cmdOpen().click();
        QVERIFY(!link().port(0).PortOpen());
        // This caption has no port number, unlike the "Communication Port 3 Is Closed" that a real
        // closing leaves, so the failed attempt has not rewritten it.
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port Is Closed"));
        QVERIFY(cmdOpen().isEnabled());
        QVERIFY(!control<QPushButton>("cmdShowSend_0").isEnabled());
        QVERIFY(com.isVisible());
        QVERIFY(boxes_->shown().isEmpty());
        // To show that nothing was sent, the test has to wait a little; 50 ms gives a stray byte
        // time to arrive.
        QVERIFY(!peer().waitForBytes(1, 50));
    }

    void closePortSendsNothingAndLaterBytesBringTheBox() {
        openPort();
        frmCom& com = window();
        com.show();
        QFrame& cts = control<QFrame>("shpCTS_0");
        // Shown by hand, so that finding it hidden afterwards is the work of the closing.
        cts.show();
        cmdClose().click();
        QVERIFY(!link().port(0).PortOpen());
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Closed"));
        QCOMPARE(infoPanel1().ForeColor(), Basic::RGB(255, 0, 0));
        // isHidden() looks at the control's own state. isVisible() would be false in any case,
        // because the form hides as well.
        QVERIFY(cts.isHidden());
        QVERIFY(cmdOpen().isEnabled());
        QVERIFY(!cmdClose().isEnabled());
        QVERIFY(!control<QPushButton>("cmdShowSend_0").isEnabled());
        QVERIFY(!com.isVisible());
        // Each byte sent to a closed port brings a box of its own: two sends, two boxes, and
        // nothing on the line.
        link().CommandSend(33);
        link().CommandSend(12);
        QTRY_COMPARE(boxes_->shown().size(), 2);
        QVERIFY(!peer().waitForBytes(1, 50));
    }

    void vanishedPeerLeavesThePortClosed() {
        openPort();
        window();
        peer().vanish();
        // qWaitFor processes events while it waits, which gives the link the chance to notice the
        // loss and close the port.
        QVERIFY(QTest::qWaitFor([&] { return !link().port(0).PortOpen(); }));
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Closed"));
        QVERIFY(cmdOpen().isEnabled());
        // Sending must not open the port again; the checks below find it closed and the caption
        // unchanged.
        link().CommandSend(5);
        link().CommandSend(6);
        QTRY_COMPARE(boxes_->shown().size(), 2);
        QCOMPARE(boxes_->last().title, kNotOpenTitle);
        QVERIFY(!link().port(0).PortOpen());
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Closed"));
    }

    // The caption tells what the next click sends. With OFF the click writes 0x61, which is the 97
    // of every openPort(), and the caption turns to ON; with ON it writes 0x60 and the caption
    // turns back to OFF.
    void powerButtonNamesTheNextByte() {
        openPort();
        QPushButton& power = control<QPushButton>("cmdPower");
        QCOMPARE(power.text(), QStringLiteral("OFF"));
        power.click();
        QVERIFY(peer().waitForBytes(1, 5000));
        QCOMPARE(power.text(), QStringLiteral("ON"));
        power.click();
        QVERIFY(peer().waitForBytes(2, 5000));
        QCOMPARE(power.text(), QStringLiteral("OFF"));
        QCOMPARE(peer().bytes(), QByteArray("\x61\x60", 2));
    }

    // The hidden Send button writes the last byte again, through the link's writer like every byte.
    void sendWritesTheLastByteAgain() {
        openPort();
        link().CommandSend(42);
        QVERIFY(peer().waitForBytes(1, 5000));
        // Makes sure that 42, and not the 97 from the opening, is the last byte when the button is
        // clicked.
        QTRY_COMPARE(link().SendBuffer, QString(QChar(42)));
        control<QPushButton>("cmdSend_0").click();
        QVERIFY(peer().waitForBytes(2, 5000));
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
        // Kept as a pointer, to prove after the unload and again after the reload that it is still
        // the same object.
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
        // Lets the old controls go, so that the checks after the reload look at newly made ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Settings changed meanwhile are read back at the reload.
        RegistryStore().setString(kSetupKey, QStringLiteral("ASettings"), QStringLiteral("9600,e,7,1"));
        link().CommandSend(3);
        QTRY_COMPARE(boxes_->shown().size(), 1);  // the port made again, closed
        QVERIFY(!com->isLoaded());                // the byte needs no window
        QVERIFY(!com->isVisible());
        // The port has the new settings before any window is loaded; show() then fills the boxes
        // from them, and the letter e appears as Even.
        QCOMPARE(link().port(0).Settings(), QStringLiteral("9600,e,7,1"));
        com->show();
        QVERIFY(com->isLoaded());
        QCOMPARE(box("cmbParity_0").currentText(), QStringLiteral("Even"));
        QCOMPARE(box("cmbPort_0").count(), 1);  // each entry once: COM3
        QCOMPARE(box("cmbParityReplace_0").count(), 223);
        QCOMPARE(frmCom::instance().existing(), com);
    }

    void showingAnUnloadedWindowLoadsIt() {
        frmCom& com = window();
        // The form was loaded when it was made, so it is unloaded first; after that, show() alone
        // has to bring it back.
        unloadWindow();
        QVERIFY(!com.isLoaded());
        com.show();
        QVERIFY(com.isLoaded());
        QVERIFY(com.isVisible());
        // The comparison is exact, so the trailing space here and the leading spaces in the button
        // captions belong to the texts.
        QCOMPARE(com.windowTitle(), QStringLiteral("Velquin Solvanti- Serial Communication Setup "));
        QVERIFY(cmdOpen().isVisible());
        QCOMPARE(cmdOpen().Caption(), QStringLiteral("  Open Port"));
        QCOMPARE(cmdClose().Caption(), QStringLiteral(" Close Port"));
    }

    // ---- Settings and the registry store ----

    void firstRunStoresThePortsOwnSettings() {
        // The fixture names COM3. Without that value the load falls back on the port's own number,
        // 1, and writes number and settings to the registry.
        RegistryStore().deleteValue(kSetupKey, QStringLiteral("APort"));
        window();
        QCOMPARE(registryText(QStringLiteral("ASettings")), QStringLiteral("2400,n,8,2"));
        QCOMPARE(registryText(QStringLiteral("APort")), QStringLiteral("1"));
        // Looks into the registry's text itself, so the value is checked as it is written and not
        // only as RegistryStore reads it back.
        QVERIFY(registry_->read().contains("\"ASettings\"=\"2400,n,8,2\"\n"));
        // Number 1 is shown although no such port is mapped: the box follows the port, not the
        // list of devices.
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
        // Differs from the port's own 2400,n,8,2 in all four parts, so each box below shows
        // whether its part was taken from the store.
        store.setString(kSetupKey, QStringLiteral("ASettings"), QStringLiteral("19200,o,7,1"));
        store.setString(kSetupKey, QStringLiteral("APort"), QStringLiteral("12"));
        window();
        QCOMPARE(link().port(0).CommPort(), 12);
        // Port 12 is not mapped either, yet the stored number stays and is not replaced by a
        // listed one.
        QCOMPARE(box("cmbPort_0").currentText(), QStringLiteral("12"));
        QCOMPARE(box("cmbBaudRate_0").currentText(), QStringLiteral("19200"));
        QCOMPARE(box("cmbParity_0").currentText(), QStringLiteral("Odd"));
        QCOMPARE(box("cmbDataBits_0").currentText(), QStringLiteral("7"));
        QCOMPARE(box("cmbStopBits_0").currentText(), QStringLiteral("1"));
        // The window took the parts apart as the port reads them: choosing the port again stores them whole.
        choose(&box("cmbPort_0"), QStringLiteral("3"));
        QCOMPARE(registryText(QStringLiteral("ASettings")), QStringLiteral("19200,o,7,1"));
    }

    // Each row changes one part of 2400,n,8,2 and expects the others to stay. Choosing Mark, for
    // example, replaces n by m and gives 2400,m,8,2. The handshake has no row because it is not
    // part of this text.
    void eachChoiceIsStored_data() {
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
        QCOMPARE(link().port(0).Settings(), settings);
        QCOMPARE(registryText(QStringLiteral("ASettings")), settings);
        // The port number was not chosen here and must still be 3 after the settings are stored.
        QCOMPARE(registryText(QStringLiteral("APort")), QStringLiteral("3"));
        QCOMPARE(control<SSPanel>("InfoPanel2_0").Caption(),
                 QStringLiteral("Port 3 Settings : %1, String Input, HandShaking : None").arg(settings));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void choosingAPortStoresItsNumber() {
        // Starts on port 7, so that choosing 3 is a real change.
        registry_->mapPort(QStringLiteral("/nonexistent/ttyOther"), 7);
        usePort(7);
        frmCom& com = window();
        com.show();
        // Any value other than 0 would do; it shows that the choice sets the index back to 0.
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
        choose(&box("cmbBaudRate_0"), QStringLiteral("9600"));
        QVERIFY(link().port(0).PortOpen());
        QCOMPARE(infoPanel1().Caption(), QStringLiteral("Communication Port 3 Is Open"));
        choose(&box("cmbHandShake_0"), QStringLiteral("XOn/XOff"));
        QVERIFY(link().port(0).PortOpen());
        QCOMPARE(control<SSPanel>("InfoPanel2_0").Caption(),
                 QStringLiteral("Port 3 Settings : 9600,n,8,2, String Input, HandShaking : XOn/XOff"));
        link().CommandSend(42);
        QVERIFY(peer().waitForBytes(1, 5000));
        // Only 42 has arrived since openPort() cleared the peer, so reopening after the two
        // changes did not send the power-off byte again.
        QCOMPARE(peer().bytes(), QByteArray(1, char(42)));
        // The line settings a choice does not store are the port's own again after a reload.
        unloadWindow();
        com.show();
        // The handshake falls back to None while the 9600 comes back from the registry, because
        // only the settings text and the port number are stored.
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
        // choose() cannot be used here: it runs the event loop while it waits for the list, and
        // the queued close would then come before the change instead of in the middle of it.
        QComboBox& baud = box("cmbBaudRate_0");
        const int index = baud.findText(QStringLiteral("9600"));
        baud.setCurrentIndex(index);
        // setCurrentIndex does not emit activated(), so the signal is sent by hand. It is a direct
        // call, and the whole change runs before the next line.
        emit baud.activated(index);
        // The test has processed no events itself since queuing the close, so an unloaded window
        // shows that the close ran inside the change.
        QVERIFY(!com.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!peer().waitForBytes(1, 50));
        link().CommandSend(9);  // reloads, port closed
        QTRY_COMPARE(boxes_->shown().size(), 1);
        // The interrupted change must not have opened the port again after the window was gone.
        QVERIFY(!link().port(0).PortOpen());
    }

    // In both rows the port closes for the change and cannot be opened again: COM4 leads to a path
    // that does not exist, and a terminal line carries 5 to 8 data bits, so 4 is refused.
    void aChangeThatFailsShowsThePortClosed_data() {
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
        // Mapped before openPort(), which makes the window, so that the list of ports contains 4.
        registry_->mapPort(QStringLiteral("/nonexistent/ttyNone"), 4);
        openPort();
        frmCom& com = window();
        com.show();
        choose(&box(qPrintable(name)), entry);
        QVERIFY(!link().port(0).PortOpen());
        // Only the end is compared, since the port number in the caption may differ between the
        // rows.
        QVERIFY(infoPanel1().Caption().endsWith(QStringLiteral(" Is Closed")));
        QVERIFY(cmdOpen().isEnabled());
        QVERIFY(!cmdClose().isEnabled());
        QVERIFY(boxes_->shown().isEmpty());  // the failed change itself says nothing
        link().CommandSend(1);
        QTRY_COMPARE(boxes_->shown().size(), 1);
    }

    // The numbers are sorted as text, character by character, so 10 comes before 2. The peer's 3
    // is in each list although the rows do not map it.
    void portsAreListedInTextOrder_data() {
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
        // The first use of the window in this test; the ports mapped above are there when it fills
        // its list.
        QComboBox& ports = box("cmbPort_0");
        QStringList items;
        for (int k = 0; k < ports.count(); ++k) items.append(ports.itemText(k));
        QCOMPARE(items, listed);
        // The entry is selected by its text and not by its place: 3 is last in the first row and
        // first in the other two.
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
        // With COM9 mapped, a typed 9 matches an entry in the port list as well as 9600 in the
        // baud list, so keys that did have an effect would show.
        registry_->mapPort(QStringLiteral("/nonexistent/tty9"), 9);
        frmCom& com = window();
        com.show();
        QComboBox& combo = box(qPrintable(name));
        const QString before = combo.currentText();
        // The whole text is kept, so a write to any value would be noticed.
        const QByteArray stored = registry_->read();
        const QString info = control<SSPanel>("InfoPanel2_0").Caption();
        combo.setFocus();
        QTest::keyClicks(&combo, QStringLiteral("9X"));
        QTest::keyClick(&combo, Qt::Key_Backspace);
        QTest::keyClick(&combo, Qt::Key_Delete);
        // Home would jump to the first entry in an ordinary combo box.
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
        QFile blocker(dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Set before the window is made, because the load already tries to store the settings.
        qputenv("SOLVANTI_REGISTRY",
                QFile::encodeName(dir.filePath(QStringLiteral("plain-file/registry.txt"))));

        window();
        // Loading tries once to write the missing settings, and that one failure brings one box.
        QCOMPARE(boxes_->shown().size(), 1);
        QCOMPARE(boxes_->last().title, QStringLiteral("System Error Trap !"));
        QCOMPARE(
            boxes_->last().prompt,
            QStringLiteral("1001 Could Not Create Registry Key\r Error Generated By VerifySettings() Sub"));
        QCOMPARE(boxes_->last().style, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly);

        boxes_->clear();
        window().show();
        choose(&box("cmbBaudRate_0"), QStringLiteral("9600"));
        // One choice brings exactly one box. It names another routine than the load did, and
        // speaks of opening the key instead of creating it.
        QCOMPARE(boxes_->prompts(),
                 QStringList{"1001 Could Not Open Registry Key\r Error Generated By UpdateSettings() Sub"});
        QCOMPARE(link().port(0).Settings(), QStringLiteral("9600,n,8,2"));  // the port took it all the same
        choose(&box("cmbParity_0"), QStringLiteral("Space"));
        // The boxes were last cleared before the first choice, so two in all means that the second
        // failure is reported again.
        QCOMPARE(boxes_->shown().size(), 2);
    }
};

QTEST_MAIN(tst_frmCom)
#include "tst_frmCom.moc"
