// The communication setup window against a real serial port: the link's port is the device side of a
// pseudo-terminal, and the peer on the other side records what reaches the line.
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
#include "MessageBox.h"
#include "PseudoTerminalPeer.h"
#include "RecordingMessageBox.h"
#include "RegistryStore.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "VirtualClock.h"
#include "frmCom.h"

namespace {

const QString kSetupKey = QString::fromLatin1(RegistryStore::kComPortSetupKey);
const QString kNotOpenTitle = QStringLiteral("Velquin Intelligence - Communication Port is NOT Open");
const QString kNotOpenPrompt = QStringLiteral(
    "Communication Port Is Not Open. Please Open The Port to Connect to the\r\n"
    "Interface before activating digital devices.\r\n\r\n"
    " Use: 'Communication Setup' Menu for Port Setup!");

frmCom& window() {
    return *frmCom::instance().get();
}

CommandStationLink& link() {
    return CommandStationLink::current();
}

// Chooses an entry the way the user does: opens the list and clicks the entry.
void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QRect rect = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

}  // namespace

class tst_frmCom : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<TestRegistry> registry_;
    std::unique_ptr<PseudoTerminalPeer> peer_;
    std::unique_ptr<RecordingMessageBox> boxes_;
    std::unique_ptr<VirtualClock> clock_;

    // The peer as COM3, the port the registry names; the window not loaded yet.
    void usePeerAsPort3() {
        registry_->mapPort(peer_->devicePath(), 3);
        RegistryStore().setString(kSetupKey, QStringLiteral("APort"), QStringLiteral("3"));
    }

    void openPort() {
        window().cmdOpen[0]->click();
        QVERIFY(link().port(0).PortOpen());
        QVERIFY(peer_->waitForBytes(1, 2000));  // the power-off byte of every opening
        peer_->clear();
        boxes_->clear();
    }

    QString registryText(const QString& name) const {
        return RegistryStore().stringValue(kSetupKey, name).value_or(QStringLiteral("<none>"));
    }

private slots:
    void init() {
        folder_ = std::make_unique<TestProgramFolder>();
        registry_ = std::make_unique<TestRegistry>();
        peer_ = std::make_unique<PseudoTerminalPeer>();
        if (!peer_->isOpen()) QSKIP("no pseudo-terminal on this machine");
        boxes_ = std::make_unique<RecordingMessageBox>();
        clock_ = std::make_unique<VirtualClock>();
        Globals::reset();
    }

    void cleanup() {
        delete frmCom::instance().existing();
        link().release();
        clock_.reset();
        boxes_.reset();
        peer_.reset();
        registry_.reset();
        folder_.reset();
    }

    // ---- Opening and closing ----

    void openPortSendsPowerOffAndHides() {
        usePeerAsPort3();
        frmCom& com = window();
        com.show();
        com.cmdOpen[0]->click();
        QVERIFY(peer_->waitForBytes(1, 2000));
        QCOMPARE(peer_->bytes(), QByteArray(1, char(97)));
        QCOMPARE(com.InfoPanel1->Caption(), QStringLiteral("Communication Port 3 Is Open"));
        QCOMPARE(com.InfoPanel1->ForeColor(), Basic::RGB(0, 255, 0));
        QVERIFY(!com.cmdOpen[0]->isEnabled());
        QVERIFY(com.cmdClose[0]->isEnabled());
        QVERIFY(com.cmdShowSend[0]->isEnabled());
        QVERIFY(!com.cmdShowSend[0]->isVisible());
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
        CommControl other;
        if (taken) {
            usePeerAsPort3();
            other.setCommPort(3);
            other.setPortOpen(true);
        } else {
            registry_->mapPort(QStringLiteral("/nonexistent/ttyGone"), 3);
            RegistryStore().setString(kSetupKey, QStringLiteral("APort"), QStringLiteral("3"));
        }
        frmCom& com = window();
        com.show();
        com.cmdOpen[0]->click();
        QVERIFY(!link().port(0).PortOpen());
        QCOMPARE(com.InfoPanel1->Caption(), QStringLiteral("Communication Port Is Closed"));
        QVERIFY(com.cmdOpen[0]->isEnabled());
        QVERIFY(!com.cmdShowSend[0]->isEnabled());
        QVERIFY(com.isVisible());
        QVERIFY(boxes_->shown().isEmpty());
        QVERIFY(!peer_->waitForBytes(1, 50));
    }

    void closePortSendsNothingAndLaterBytesBringTheBox() {
        usePeerAsPort3();
        openPort();
        frmCom& com = window();
        com.show();
        com.shpCTS[0]->show();
        com.cmdClose[0]->click();
        QVERIFY(!link().port(0).PortOpen());
        QCOMPARE(com.InfoPanel1->Caption(), QStringLiteral("Communication Port 3 Is Closed"));
        QCOMPARE(com.InfoPanel1->ForeColor(), Basic::RGB(255, 0, 0));
        QVERIFY(com.shpCTS[0]->isHidden());
        QVERIFY(com.cmdOpen[0]->isEnabled());
        QVERIFY(!com.cmdClose[0]->isEnabled());
        QVERIFY(!com.cmdShowSend[0]->isEnabled());
        QVERIFY(!com.isVisible());
        link().CommandSend(33);
        link().CommandSend(12);
        QCOMPARE(boxes_->shown().size(), 2);
        QVERIFY(!peer_->waitForBytes(1, 50));
    }

    void vanishedPeerLeavesThePortClosed_data() {
        QTest::addColumn<bool>("eventsFirst");
        QTest::newRow("noticed while idle") << true;
        QTest::newRow("noticed by the next byte") << false;
    }
    void vanishedPeerLeavesThePortClosed() {
        QFETCH(bool, eventsFirst);
        usePeerAsPort3();
        openPort();
        frmCom& com = window();
        peer_->vanish();
        if (eventsFirst) {
            QVERIFY(QTest::qWaitFor([&] { return !link().port(0).PortOpen(); }));
            QCOMPARE(com.InfoPanel1->Caption(), QStringLiteral("Communication Port 3 Is Closed"));
            QVERIFY(com.cmdOpen[0]->isEnabled());
        }
        link().CommandSend(5);
        link().CommandSend(6);
        QVERIFY(!link().port(0).PortOpen());
        QCOMPARE(boxes_->shown().size(), 2);
        QCOMPARE(boxes_->last().title, kNotOpenTitle);
        QCOMPARE(com.InfoPanel1->Caption(), QStringLiteral("Communication Port 3 Is Closed"));
    }

    void powerButtonNamesTheNextByte() {
        usePeerAsPort3();
        openPort();
        frmCom& com = window();
        QCOMPARE(com.cmdPower->text(), QStringLiteral("OFF"));
        com.cmdPower->click();
        QVERIFY(peer_->waitForBytes(1, 2000));
        QCOMPARE(com.cmdPower->text(), QStringLiteral("ON"));
        com.cmdPower->click();
        QVERIFY(peer_->waitForBytes(2, 2000));
        QCOMPARE(com.cmdPower->text(), QStringLiteral("OFF"));
        QCOMPARE(peer_->bytes(), QByteArray("\x61\x60", 2));
    }

    // ---- Life cycle ----

    void unloadClosesThePortAndTheNextUseReloads_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("File Exit") << true;
        QTest::newRow("close box") << false;
    }
    void unloadClosesThePortAndTheNextUseReloads() {
        QFETCH(bool, byMenu);
        usePeerAsPort3();
        openPort();
        frmCom* com = &window();
        com->show();
        if (byMenu)
            com->mnuExit->trigger();
        else
            com->close();
        QVERIFY(!com->isLoaded());
        QVERIFY(!com->isVisible());
        QCOMPARE(frmCom::instance().existing(), com);     // the instance is kept
        QCOMPARE(link().SendBuffer, QString(QChar(97)));  // and so are its variables
        QVERIFY(!peer_->waitForBytes(1, 50));             // closing sent nothing

        // Settings changed meanwhile are read back at the reload.
        RegistryStore().setString(kSetupKey, QStringLiteral("ASettings"), QStringLiteral("9600,e,7,1"));
        link().CommandSend(3);
        QVERIFY(!com->isLoaded());  // the byte needs no window
        QVERIFY(!com->isVisible());
        QCOMPARE(boxes_->shown().size(), 1);  // the port made again, closed
        QCOMPARE(link().port(0).Settings(), QStringLiteral("9600,e,7,1"));
        com->show();
        QVERIFY(com->isLoaded());
        QCOMPARE(com->cmbParity[0]->currentText(), QStringLiteral("Even"));
        QCOMPARE(com->cmbPort[0]->count(), com->AvailablePorts.size());  // each entry once
        QCOMPARE(com->cmbParityReplace[0]->count(), 223);
        QCOMPARE(frmCom::instance().existing(), com);
    }

    void showingAnUnloadedWindowLoadsIt() {
        frmCom& com = window();
        com.close();
        QVERIFY(!com.isLoaded());
        com.show();
        QVERIFY(com.isLoaded());
        QVERIFY(com.isVisible());
        QCOMPARE(com.windowTitle(), QStringLiteral("Velquin Solvanti- Serial Communication Setup "));
        QVERIFY(com.cmdOpen[0]->isVisible());
        QCOMPARE(com.cmdOpen[0]->Caption(), QStringLiteral("  Open Port"));
        QCOMPARE(com.cmdClose[0]->Caption(), QStringLiteral(" Close Port"));
    }

    // ---- Settings and the registry store ----

    void firstRunStoresThePortsOwnSettings() {
        frmCom& com = window();
        QCOMPARE(registryText(QStringLiteral("ASettings")), QStringLiteral("2400,n,8,2"));
        QCOMPARE(registryText(QStringLiteral("APort")), QStringLiteral("1"));
        QVERIFY(registry_->read().contains("\"ASettings\"=\"2400,n,8,2\"\n"));
        QCOMPARE(com.cmbPort[0]->currentText(), QStringLiteral("1"));
        QCOMPARE(com.cmbBaudRate[0]->currentText(), QStringLiteral("2400"));
        QCOMPARE(com.cmbParity[0]->currentText(), QStringLiteral("None"));
        QCOMPARE(com.cmbDataBits[0]->currentText(), QStringLiteral("8"));
        QCOMPARE(com.cmbStopBits[0]->currentText(), QStringLiteral("2"));
        QCOMPARE(com.cmbHandShake[0]->currentText(), QStringLiteral("None"));
        QCOMPARE(com.InfoPanel2[0]->Caption(),
                 QStringLiteral("Port 1 Settings : 2400,n,8,2, String Input, HandShaking : None"));
        QCOMPARE(com.ScopeStyle[0].TraceColour, Basic::RGB(14, 181, 228));
        QVERIFY(com.Initialised);
        QVERIFY(com.ScopeEnabled);
        QVERIFY(boxes_->shown().isEmpty());
    }

    void storedSettingsWinAtLoad() {
        RegistryStore store;
        store.setString(kSetupKey, QStringLiteral("ASettings"), QStringLiteral("19200,o,7,1"));
        store.setString(kSetupKey, QStringLiteral("APort"), QStringLiteral("12"));
        frmCom& com = window();
        QCOMPARE(link().port(0).CommPort(), 12);
        QCOMPARE(com.cmbPort[0]->currentText(), QStringLiteral("12"));
        QCOMPARE(com.cmbBaudRate[0]->currentText(), QStringLiteral("19200"));
        QCOMPARE(com.cmbParity[0]->currentText(), QStringLiteral("Odd"));
        QCOMPARE(com.PortSettings[0].Parity, QStringLiteral("o"));
        QCOMPARE(com.PortSettings[0].DataBits, QStringLiteral("7"));
        QCOMPARE(com.cmbStopBits[0]->currentText(), QStringLiteral("1"));
    }

    void eachChoiceIsStored_data() {
        QTest::addColumn<QString>("box");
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
        QFETCH(QString, box);
        QFETCH(QString, entry);
        QFETCH(QString, settings);
        frmCom& com = window();
        com.show();
        choose(com.findChild<QComboBox*>(box), entry);
        QCOMPARE(link().port(0).Settings(), settings);
        QCOMPARE(registryText(QStringLiteral("ASettings")), settings);
        QCOMPARE(registryText(QStringLiteral("APort")), QStringLiteral("1"));
        QCOMPARE(com.InfoPanel2[0]->Caption(),
                 QStringLiteral("Port 1 Settings : %1, String Input, HandShaking : None").arg(settings));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void choosingAPortStoresItsNumber() {
        registry_->mapPort(peer_->devicePath(), 3);
        frmCom& com = window();
        com.show();
        Globals::ComPortIndex = 5;
        choose(com.cmbPort[0], QStringLiteral("3"));
        QCOMPARE(link().port(0).CommPort(), 3);
        QCOMPARE(registryText(QStringLiteral("APort")), QStringLiteral("3"));
        QCOMPARE(Globals::ComPortIndex, 0);
        com.cmdOpen[0]->click();
        QVERIFY(peer_->waitForBytes(1, 2000));  // the chosen port is the one opened
    }

    void anOpenPortIsOpenAgainAfterAChange() {
        usePeerAsPort3();
        openPort();
        frmCom& com = window();
        com.show();
        choose(com.cmbBaudRate[0], QStringLiteral("9600"));
        QVERIFY(link().port(0).PortOpen());
        QCOMPARE(com.InfoPanel1->Caption(), QStringLiteral("Communication Port 3 Is Open"));
        choose(com.cmbHandShake[0], QStringLiteral("XOn/XOff"));
        QVERIFY(link().port(0).PortOpen());
        QCOMPARE(com.InfoPanel2[0]->Caption(),
                 QStringLiteral("Port 3 Settings : 9600,n,8,2, String Input, HandShaking : XOn/XOff"));
        link().CommandSend(42);
        QVERIFY(peer_->waitForBytes(1, 2000));
        QCOMPARE(peer_->bytes(), QByteArray(1, char(42)));
        // The line settings a choice does not store are the port's own again after a reload.
        com.close();
        com.show();
        QCOMPARE(com.cmbHandShake[0]->currentText(), QStringLiteral("None"));
        QCOMPARE(link().port(0).Settings(), QStringLiteral("9600,n,8,2"));
    }

    void unloadingInTheMiddleOfAChangeIsSafe() {
        usePeerAsPort3();
        openPort();
        frmCom& com = window();
        com.show();
        // The change lets pending events run between closing and reopening the port; one of them unloads
        // the window.
        QMetaObject::invokeMethod(
            &com, [&com] { com.close(); }, Qt::QueuedConnection);
        com.cmbBaudRate[0]->setCurrentIndex(com.cmbBaudRate[0]->findText(QStringLiteral("9600")));
        com.cmbBaudRate_Click(0);
        QVERIFY(!com.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!peer_->waitForBytes(1, 50));
        link().CommandSend(9);  // reloads, port closed
        QCOMPARE(boxes_->shown().size(), 1);
        QVERIFY(!link().port(0).PortOpen());
    }

    void aChangeThatFailsShowsThePortClosed_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entry");
        QTest::newRow("port with no device") << "cmbPort_0"
                                             << "4";
        QTest::newRow("frame the line cannot carry") << "cmbDataBits_0"
                                                     << "4";
    }
    void aChangeThatFailsShowsThePortClosed() {
        QFETCH(QString, box);
        QFETCH(QString, entry);
        registry_->mapPort(QStringLiteral("/nonexistent/ttyNone"), 4);
        usePeerAsPort3();
        openPort();
        frmCom& com = window();
        com.show();
        choose(com.findChild<QComboBox*>(box), entry);
        QVERIFY(!link().port(0).PortOpen());
        QVERIFY(com.InfoPanel1->Caption().endsWith(QStringLiteral(" Is Closed")));
        QVERIFY(com.cmdOpen[0]->isEnabled());
        QVERIFY(!com.cmdClose[0]->isEnabled());
        QVERIFY(boxes_->shown().isEmpty());  // the failed change itself says nothing
        link().CommandSend(1);
        QCOMPARE(boxes_->shown().size(), 1);
    }

    void portsAreListedInTextOrder_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("1 2 10") << QList<int>{2, 10, 1} << QStringList{"1", "10", "2"};
        QTest::newRow("one") << QList<int>{33} << QStringList{"33"};
        QTest::newRow("none") << QList<int>{} << QStringList{};
    }
    void portsAreListedInTextOrder() {
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, listed);
        for (int number : numbers)
            registry_->mapPort(QStringLiteral("/nonexistent/tty%1").arg(number), number);
        frmCom& com = window();
        QCOMPARE(com.AvailablePorts, listed);
        QStringList items;
        for (int k = 0; k < com.cmbPort[0]->count(); ++k) items.append(com.cmbPort[0]->itemText(k));
        QCOMPARE(items, listed);
        QCOMPARE(com.cmbPort[0]->currentText(), QStringLiteral("1"));  // the port's own number stays shown
    }

    void typedKeysChangeNothing_data() {
        QTest::addColumn<QString>("box");
        for (const char* name : {"cmbPort_0", "cmbBaudRate_0", "cmbParity_0", "cmbDataBits_0",
                                 "cmbStopBits_0", "cmbHandShake_0"})
            QTest::newRow(name) << name;
    }
    void typedKeysChangeNothing() {
        QFETCH(QString, box);
        registry_->mapPort(QStringLiteral("/nonexistent/tty9"), 9);
        frmCom& com = window();
        com.show();
        QComboBox* combo = com.findChild<QComboBox*>(box);
        QVERIFY(combo);
        const QString before = combo->currentText();
        const QByteArray stored = registry_->read();
        const QString info = com.InfoPanel2[0]->Caption();
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("9X"));
        QTest::keyClick(combo, Qt::Key_Backspace);
        QTest::keyClick(combo, Qt::Key_Delete);
        QTest::keyClick(combo, Qt::Key_Home);
        QTest::keyClick(combo, Qt::Key_Space);
        QCOMPARE(combo->currentText(), before);
        QCOMPARE(registry_->read(), stored);
        QCOMPARE(com.InfoPanel2[0]->Caption(), info);
        QCOMPARE(link().port(0).Settings(), QStringLiteral("2400,n,8,2"));
    }

    void unwritableStoreBringsTheErrorBoxes() {
        // Under a regular file no folder can be made, whoever runs the test.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("SOLVANTI_REGISTRY",
                QFile::encodeName(dir.filePath(QStringLiteral("plain-file/registry.txt"))));

        frmCom& com = window();
        QCOMPARE(boxes_->shown().size(), 1);
        QCOMPARE(boxes_->last().title, QStringLiteral("System Error Trap !"));
        QCOMPARE(
            boxes_->last().prompt,
            QStringLiteral("1001 Could Not Create Registry Key\r Error Generated By VerifySettings() Sub"));
        QCOMPARE(boxes_->last().style, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly);

        boxes_->clear();
        com.show();
        choose(com.cmbBaudRate[0], QStringLiteral("9600"));
        QCOMPARE(boxes_->prompts(),
                 QStringList{"1001 Could Not Open Registry Key\r Error Generated By UpdateSettings() Sub"});
        QCOMPARE(link().port(0).Settings(), QStringLiteral("9600,n,8,2"));  // the port took it all the same
        choose(com.cmbParity[0], QStringLiteral("Space"));
        QCOMPARE(boxes_->shown().size(), 2);
    }
};

QTEST_MAIN(tst_frmCom)
#include "tst_frmCom.moc"
