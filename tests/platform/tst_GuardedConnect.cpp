/*
 * Emits a signal into handlers that throw and checks that connectGuarded() turns each exception
 * into a message box instead of letting it reach the emitter. RecordingMessageBox stands in for
 * the screen and keeps the prompts. Source, Handler and the recorder are made anew in each
 * function, so the counts start at zero.
 */
#include <QtTest>

#include "ControlError.h"
#include "GuardedConnect.h"
#include "RecordingMessageBox.h"

namespace {

class Source : public QObject {
    Q_OBJECT
signals:
    void Click(int& value);
};

class Handler : public QObject {
    Q_OBJECT
public:
    int calls = 0;
    void failOnce(int& value) {
        ++calls;
        // Set before the throw, so that the argument is changed even by the call that fails.
        value = 7;
        if (calls == 1) throw ControlError(381, QStringLiteral("Invalid property array index"));
    }
    void noArguments() { ++calls; }
};

}  // namespace

// A window's handler that fails is reported at its own edge; the handler and its connection live on.
class tst_GuardedConnect : public QObject {
    Q_OBJECT
private slots:
    void aFailingHandlerIsReportedAndRunsAgain() {
        RecordingMessageBox boxes;
        Source source;
        Handler handler;
        connectGuarded(&source, &Source::Click, &handler, &Handler::failOnce);
        int value = 0;
        emit source.Click(value);
        QCOMPARE(boxes.prompts(), QStringList{"Run-time error '381':\r\n\r\nInvalid property array index"});
        emit source.Click(value);
        QCOMPARE(handler.calls, 2);
        QCOMPARE(value, 7);  // the handler's changes to the signal's arguments reach the sender
        // Still one box: the second call ran without failing.
        QCOMPARE(boxes.shown().size(), 1);
    }

    void handlersTakeFewerArgumentsOrACallable() {
        RecordingMessageBox boxes;
        Source source;
        Handler handler;
        connectGuarded(&source, &Source::Click, &handler, &Handler::noArguments);
        // A second connection to the same signal; its exception carries no number, so the prompt
        // has none, unlike '381' above.
        connectGuarded(&source, &Source::Click, &handler,
                       [](int&) { throw std::runtime_error("from a callable"); });
        int value = 0;
        emit source.Click(value);
        QCOMPARE(handler.calls, 1);
        QCOMPARE(boxes.prompts(), QStringList{"Run-time error:\r\n\r\nfrom a callable"});
    }
};

QTEST_MAIN(tst_GuardedConnect)
#include "tst_GuardedConnect.moc"
