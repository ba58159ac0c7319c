// The communication setup window's buttons while the route engine is in the middle of a command: their
// bytes take the same road as the engine's and wait for the whole command, pauses included, on a real
// line (the link's port on a pseudo-terminal, the peer recording what arrives).
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "CommDevice.h"
#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "Globals.h"
#include "LinkOnPeer.h"
#include "RecordingMessageBox.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "WindowControl.h"
#include "frmCom.h"

class tst_frmComOnTheLine : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<TestRegistry> registry_;
    std::unique_ptr<LinkOnPeer> line_;
    std::unique_ptr<RecordingMessageBox> boxes_;

private slots:
    void init() {
        folder_ = std::make_unique<TestProgramFolder>(false);
        registry_ = std::make_unique<TestRegistry>();
        line_ = std::make_unique<LinkOnPeer>(*registry_);
        if (!line_->peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        boxes_ = std::make_unique<RecordingMessageBox>();
        Globals::reset();
        frmCom::instance().setMaker([this] { return new frmCom(line_->link); });
    }

    void cleanup() {
        delete frmCom::instance().existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmCom::instance().setMaker({});
        boxes_.reset();
        line_.reset();
        registry_.reset();
        folder_.reset();
    }

    // The Power button (the next switch is off) and the hidden Send button (the last byte on the line
    // again), pressed as soon as a turnout command's address is on the line: their byte lands after the
    // solenoid byte, never between the address and the rest.
    void aButtonPressedDuringACommandWaitsForTheWholeCommand_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<char>("byte");
        QTest::newRow("Power") << "cmdPower" << char(97);
        QTest::newRow("Send") << "cmdSend_0" << char(33);
    }
    void aButtonPressedDuringACommandWaitsForTheWholeCommand() {
        QFETCH(QString, button);
        QFETCH(char, byte);
        LinkOnPeer& line = *line_;
        QVERIFY(line.open());
        frmCom& com = *frmCom::instance().get();
        com.show();
        auto& pressed = windowControl<QPushButton>(com, qPrintable(button));
        PacerOnWriter writer(line.link);
        // Pressed once the address is on the line and the link shows it as the last byte sent.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (line.peer.bytes().isEmpty() || line.link.SendBuffer != QString(QChar(33))) return;
            poll.stop();
            pressed.click();
        });
        poll.start(1);
        CommandPacer::current().send({{33, 300}, {5, 300}, {32, 0}});
        QVERIFY(!poll.isActive());  // pressed while the command ran
        QVERIFY(line.peer.waitForBytes(4, 5000));
        QCOMPARE(line.peer.bytes(), QByteArray("\x21\x05\x20", 3) + byte);
        QVERIFY(!line.peer.waitForBytes(5, 50));
        QVERIFY(boxes_->shown().isEmpty());
    }
};

QTEST_MAIN(tst_frmComOnTheLine)
#include "tst_frmComOnTheLine.moc"
