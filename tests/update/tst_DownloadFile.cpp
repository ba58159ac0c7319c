/*
 * Runs DownloadFile against a local HTTP server and checks what it leaves behind: the callback's
 * answer, the file in the folder, the message boxes and the requests the server saw. Each
 * DownloadRig starts with an old copy of the file, so a test can tell a replaced file from an
 * untouched one. Network traffic runs in real time through the event loop, while the stall timeout
 * runs on the virtual clock and passes only when a test advances it.
 */
#include <QtTest>
#include <optional>

#include "DownloadFile.h"
#include "LocalHttpServer.h"
#include "RecordingMessageBox.h"
#include "TransferControl.h"
#include "VirtualClock.h"

using Response = LocalHttpServer::Response;
// Qt's test data columns take only types known to its meta type system; this makes Response one
// for addColumn and QFETCH.
Q_DECLARE_METATYPE(LocalHttpServer::Response)

namespace {

// Longer than kNew, so writing over it without truncating would leave its tail in the file and
// show up in the comparison.
const QByteArray kOld = "Version=4.00\r\nFilesize1=1000.5\r\nFilesize2=1 MB\r\n";
const QByteArray kNew = "Version=4.10\r\n";

QByteArray readFile(const QString& path) {
    QFile file(path);
    // The marker keeps a missing file apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One download into a folder that holds an old copy of the file, on the virtual clock.
struct DownloadRig {
    // Declared first, so the clock is installed before the control is built and outlives it when
    // the rig is destroyed.
    VirtualClock clock;
    RecordingMessageBox boxes;
    LocalHttpServer server;
    QTemporaryDir folder;
    TransferControl control;
    // Empty until the callback has run, which tells "not finished" from "finished without a file".
    std::optional<bool> result;

    DownloadRig() {
        QFile old(target());
        if (!old.open(QIODevice::WriteOnly) || old.write(kOld) != kOld.size())
            qFatal("cannot write the old file");
    }
    QString target() const { return folder.filePath(QStringLiteral("SOLVUpdate.inf")); }
    QString url(const QString& path = QStringLiteral("/fernwick/solv/SOLVUpdate.inf")) const {
        return server.address() + path;
    }
    bool start(const QString& address) {
        // The return value only says whether the download was taken on; the outcome comes later
        // through the callback. The callback writes into this rig, so the rig must stay where it
        // is until then.
        return DownloadFile(control, address, folder.path(), [this](bool written) { result = written; });
    }
    bool finished() {
        // The ten seconds are real time. Waiting here does not move the virtual clock, so a slow
        // machine does not run into the stall timeout.
        return QTest::qWaitFor([this] { return result.has_value(); }, 10000);
    }
    // Only the file the download writes: no temporary file left behind.
    QStringList files() const {
        // Hidden files are listed as well, or a temporary file whose name starts with a dot would
        // go unnoticed.
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

}  // namespace

class tst_DownloadFile : public QObject {
    Q_OBJECT
private slots:
    void replacesTheWholeFile();
    void failureLeavesTheOldFile_data();
    void failureLeavesTheOldFile();
    void followsRedirectsOnTheSameServerOnly();
    void aStalledServerRunsIntoTheTimeout();
    void refusesWhileBusyWithoutAWord();
    void namesTheFileAfterTheAddress();
    void destroyingTheControlDropsTheDownload();
};

void tst_DownloadFile::replacesTheWholeFile() {
    DownloadRig rig;
    rig.server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"), LocalHttpServer::ok(kNew));
    QVERIFY(rig.start(rig.url()));
    // The answer comes from the event loop, never from inside the call.
    QVERIFY(!rig.result.has_value());
    QVERIFY(rig.control.StillExecuting());
    QVERIFY(rig.finished());
    QCOMPARE(*rig.result, true);
    QVERIFY(!rig.control.StillExecuting());
    // A shorter file leaves nothing of the longer one it replaced.
    QCOMPARE(readFile(rig.target()), kNew);
    QCOMPARE(rig.files(), QStringList(QStringLiteral("SOLVUpdate.inf")));
    QVERIFY(rig.boxes.shown().isEmpty());
    QCOMPARE(rig.server.requests(), QStringList(QStringLiteral("/fernwick/solv/SOLVUpdate.inf")));
}

void tst_DownloadFile::failureLeavesTheOldFile_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<qint64>("largest");
    const qint64 plenty = TransferControl::kLargestDownload;
    QTest::newRow("404") << LocalHttpServer::status(404, "<html>Not Found</html>") << plenty;
    QTest::newRow("500") << LocalHttpServer::status(500, "<html>Server Error</html>") << plenty;
    QTest::newRow("body cut short") << LocalHttpServer::cutShort(kNew, 5) << plenty;
    QTest::newRow("empty body") << LocalHttpServer::ok(QByteArray()) << plenty;
    // The body has 14 bytes and the limit is 13, so a single byte too many is enough to fail.
    QTest::newRow("over the size limit") << LocalHttpServer::ok(kNew) << qint64(kNew.size() - 1);
    // Names under .invalid never resolve, so this row would fail even if the redirect were
    // followed. That it is not followed is checked with a live server in
    // followsRedirectsOnTheSameServerOnly.
    QTest::newRow("redirect to another server")
        << LocalHttpServer::redirect("http://localhost.invalid/fernwick/solv/SOLVUpdate.inf") << plenty;
}

void tst_DownloadFile::failureLeavesTheOldFile() {
    QFETCH(Response, response);
    QFETCH(qint64, largest);
    DownloadRig rig;
    rig.control.setLargestDownload(largest);
    rig.server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"), response);
    QVERIFY(rig.start(rig.url()));
    QVERIFY(rig.finished());
    QCOMPARE(*rig.result, false);
    QCOMPARE(readFile(rig.target()), kOld);
    QCOMPARE(rig.files(), QStringList(QStringLiteral("SOLVUpdate.inf")));
    // One message, the information box with the program's title.
    QCOMPARE(rig.boxes.prompts(), QStringList(QString::fromLatin1(kDownloadFailed)));
    QCOMPARE(rig.boxes.last().style, MsgBoxStyle::Information);
    QCOMPARE(rig.boxes.last().title, programTitle());
    // A single request also shows that a failed download is not tried again.
    QCOMPARE(rig.server.requests(), QStringList(QStringLiteral("/fernwick/solv/SOLVUpdate.inf")));
    QVERIFY(!rig.control.StillExecuting());
}

void tst_DownloadFile::followsRedirectsOnTheSameServerOnly() {
    DownloadRig rig;
    rig.server.serve(QStringLiteral("/old/SOLVUpdate.inf"),
                     LocalHttpServer::redirect("/fernwick/solv/SOLVUpdate.inf", 301));
    rig.server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"), LocalHttpServer::ok(kNew));
    QVERIFY(rig.start(rig.url(QStringLiteral("/old/SOLVUpdate.inf"))));
    QVERIFY(rig.finished());
    QCOMPARE(*rig.result, true);
    QCOMPARE(readFile(rig.target()), kNew);
    // Both addresses are asked for, in this order, and the file is written under the name both
    // share.
    QCOMPARE(rig.server.requests(), QStringList({QStringLiteral("/old/SOLVUpdate.inf"),
                                                 QStringLiteral("/fernwick/solv/SOLVUpdate.inf")}));

    // The same host on another port is another server.
    LocalHttpServer other;
    // The other server offers a good file, so following the redirect would succeed and change the
    // old copy. Its empty request list shows that it was not even asked.
    other.serve(QStringLiteral("/SOLVUpdate.inf"), LocalHttpServer::ok(kNew + "Filesize2=elsewhere\r\n"));
    DownloadRig away;
    away.server.serve(
        QStringLiteral("/fernwick/solv/SOLVUpdate.inf"),
        LocalHttpServer::redirect((other.address() + QStringLiteral("/SOLVUpdate.inf")).toLatin1()));
    QVERIFY(away.start(away.url()));
    QVERIFY(away.finished());
    QCOMPARE(*away.result, false);
    QCOMPARE(readFile(away.target()), kOld);
    QVERIFY(other.requests().isEmpty());

    // A redirect that goes round in circles ends.
    DownloadRig circle;
    circle.server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"),
                        LocalHttpServer::redirect("/fernwick/solv/SOLVUpdate.inf"));
    QVERIFY(circle.start(circle.url()));
    QVERIFY(circle.finished());
    QCOMPARE(*circle.result, false);
    // The first request is not a redirect, hence the one on top: a limit of 3 would give 4
    // requests.
    QCOMPARE(circle.server.requests().size(), TransferControl::kMostRedirects + 1);
}

void tst_DownloadFile::aStalledServerRunsIntoTheTimeout() {
    DownloadRig rig;
    rig.server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"), LocalHttpServer::stall());
    QVERIFY(rig.start(rig.url()));
    // The request has to reach the server before time is moved, so that the timeout strikes a
    // transfer that is waiting for its answer.
    QVERIFY(QTest::qWaitFor([&] { return rig.server.requests().size() == 1; }, 10000));
    // Stops 100 ms short of the timeout; the next 200 ms end 100 ms past it, so both sides of the
    // limit are checked.
    rig.clock.advance(TransferControl::kStallTimeout - 100);
    QVERIFY(!rig.result.has_value());
    QVERIFY(rig.control.StillExecuting());
    rig.clock.advance(200);
    // No waiting is needed: advance() fires the timer and handles events before it returns.
    QVERIFY(rig.result.has_value());
    QCOMPARE(*rig.result, false);
    QCOMPARE(rig.boxes.prompts(), QStringList(QString::fromLatin1(kDownloadFailed)));
    QCOMPARE(readFile(rig.target()), kOld);
    // The stalled connection is given up.
    QVERIFY(QTest::qWaitFor([&] { return rig.server.openConnections() == 0; }, 10000));
}

void tst_DownloadFile::refusesWhileBusyWithoutAWord() {
    DownloadRig rig;
    rig.server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"), LocalHttpServer::ok(kNew));
    rig.server.serve(QStringLiteral("/fernwick/solv/CurrentVersion.inf"), LocalHttpServer::ok(kNew));
    QVERIFY(rig.start(rig.url()));
    bool secondCalledBack = false;
    // The refusal shows only in the return value: the second callback is never called, no box
    // appears and the server sees no second request. The first download goes on undisturbed.
    QVERIFY(!DownloadFile(rig.control, rig.url(QStringLiteral("/fernwick/solv/CurrentVersion.inf")),
                          rig.folder.path(), [&](bool) { secondCalledBack = true; }));
    QVERIFY(rig.finished());
    QCOMPARE(*rig.result, true);
    QVERIFY(!secondCalledBack);
    QVERIFY(rig.boxes.shown().isEmpty());
    QCOMPARE(rig.server.requests(), QStringList(QStringLiteral("/fernwick/solv/SOLVUpdate.inf")));
}

void tst_DownloadFile::namesTheFileAfterTheAddress() {
    QCOMPARE(DownloadFileName(QStringLiteral("http://h/fernwick/solv/SOLVUpdate.inf")),
             QStringLiteral("SOLVUpdate.inf"));
    // The .exe ending is dropped from the name, while .inf above is kept.
    QCOMPARE(DownloadFileName(QStringLiteral("http://h/fernwick/solv/Solvanti.exe")),
             QStringLiteral("Solvanti"));
    QCOMPARE(DownloadFileName(QStringLiteral("http://h/fernwick/solv/")), QString());

    // An address that names no file writes nothing.
    DownloadRig rig;
    // The server does answer this address with a body, so the failure comes from the missing name
    // and not from a 404.
    rig.server.serve(QStringLiteral("/fernwick/solv/"), LocalHttpServer::ok(kNew));
    QVERIFY(rig.start(rig.url(QStringLiteral("/fernwick/solv/"))));
    QVERIFY(rig.finished());
    QCOMPARE(*rig.result, false);
    QCOMPARE(rig.files(), QStringList(QStringLiteral("SOLVUpdate.inf")));
}

void tst_DownloadFile::destroyingTheControlDropsTheDownload() {
    DownloadRig rig;
    rig.server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"), LocalHttpServer::stall());
    // A control of its own, because the rig's lives until the rig itself ends and could not be
    // destroyed halfway.
    auto control = std::make_unique<TransferControl>();
    bool calledBack = false;
    QVERIFY(DownloadFile(*control, rig.url(), rig.folder.path(), [&](bool) { calledBack = true; }));
    QVERIFY(QTest::qWaitFor([&] { return rig.server.requests().size() == 1; }, 10000));
    control.reset();
    // Twice the timeout, so that a timer left over from the destroyed control would have fired by
    // now and called back or shown a box.
    rig.clock.advance(2 * TransferControl::kStallTimeout);
    QVERIFY(QTest::qWaitFor([&] { return rig.server.openConnections() == 0; }, 10000));
    QVERIFY(!calledBack);
    QVERIFY(rig.boxes.shown().isEmpty());
    QCOMPARE(readFile(rig.target()), kOld);
}

// Runs on QCoreApplication, which is enough for the event loop and the network, so no display is
// needed.
QTEST_GUILESS_MAIN(tst_DownloadFile)
#include "tst_DownloadFile.moc"
