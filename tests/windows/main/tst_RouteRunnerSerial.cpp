#include <QtTest>

#include "CommControl.h"
#include "CoolList.h"
#include "Globals.h"
#include "PseudoTerminalPeer.h"
#include "RecordingMessageBox.h"
#include "RecordingSoundPlayer.h"
#include "RegistryStore.h"
#include "RouteRunner.h"
#include "SSCommand.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "WindowControl.h"
#include "frmCom.h"
#include "frmMain.h"

// The one run on real time: the main window's runner, the pacer, the communication window and the serial
// port control, with a pseudo-terminal as the command station.
class tst_RouteRunnerSerial : public QObject {
    Q_OBJECT
private slots:
    void aShortRouteReachesTheLineInOrderAndOnTime() {
        TestProgramFolder folder;
        TestRegistry registry;
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        RecordingMessageBox boxes;
        RecordingSoundPlayer sound;
        Globals::reset();
        registry.mapPort(peer.devicePath(), 3);
        RegistryStore().setString(QString::fromLatin1(RegistryStore::kComPortSetupKey),
                                  QStringLiteral("APort"), QStringLiteral("3"));

        frmMain main;
        frmCom& com = *frmCom::instance().get();
        com.cmdOpen[0]->click();
        QVERIFY(com.comPort[0]->PortOpen());
        QVERIFY(peer.waitForBytes(1, 2000));
        peer.clear();

        main.PowerIsOn = true;
        Globals::MomentumFactor = 150;
        Globals::TrainDirection = QStringLiteral("Forward");
        for (const char* line : {"Turnout #;5;Position-;Curve", "#;then a train",
                                 "Train/Engine #;12;Direction;Forward;Speed:;2;Function:;ON;Momentum;ON",
                                 "Function Decoder #;3;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF"})
            windowControl<CoolList>(main, "StepList").AddItem(QString::fromLatin1(line), 2, 10);
        main.CurrentRouteFile = folder.file(QStringLiteral("serial.txt"));
        main.RouteRunning = true;
        main.runner().RunRoute();

        QVERIFY(peer.waitForBytes(9, 2000));
        QCOMPARE(peer.bytes(), QByteArray("\x22\x05\x20\x11\x0c\x12\x0c\x45\x03", 9));
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.prompts().join(" | ")));
        // The pause before each byte: 300 ms within a command, the momentum factor after a train's address,
        // and the one-second step pause before a step's first byte (it ends at the first 50 ms poll past the
        // second: on a real clock the poll at 1000 ms already is).
        const QList<double> expected = {300, 300, 300 + 1000, 300, 150, 300, 150 + 1000, 300};
        const QList<PseudoTerminalPeer::Arrival> arrivals = peer.arrivals();
        for (int i = 1; i < arrivals.size(); ++i) {
            const double gap = arrivals[i].ms - arrivals[i - 1].ms;
            // Within what the far end's reader thread can tell on a busy test machine (a byte it reads late
            // shortens the gap after it, which is why a gap may look short); the benchmark measures the
            // accuracy itself, and the virtual clock the exact pauses.
            QVERIFY2(
                gap >= expected[i - 1] - 30 && gap <= expected[i - 1] + 100,
                qPrintable(
                    QStringLiteral("pause %1: %2 ms, expected %3").arg(i).arg(gap).arg(expected[i - 1])));
        }
        com.cmdClose[0]->click();
        delete frmCom::instance().existing();
    }
};

QTEST_MAIN(tst_RouteRunnerSerial)
#include "tst_RouteRunnerSerial.moc"
