#include <QEnterEvent>
#include <QtTest>

#include "MainState.h"
#include "MemoryRouteSteps.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSOption.h"
#include "WindowControl.h"
#include "frmEditSearch.h"

namespace {

const QString kTrain =
    QStringLiteral("Train/Engine #;3;Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF");
const QString kRemark = QStringLiteral("#;look out");
const QString kWait = QStringLiteral("Wait Time-;5;Units-Seconds");
const QString kTurnout = QStringLiteral("Turnout #;12;Position-;Curve");

// The search window over a route in memory, opened the way the editor toolbar opens it, with a stand-in for
// the main window as its owner.
struct SearchRig {
    SearchRig() {
        main.setGeometry(123, 80, 800, 600);
        main.show();
        for (const QString& line : {kTrain, kRemark, kWait, kRemark, kTurnout}) route.append(line, 2, 10);
        window = frmEditSearch::open(route, state, &main);
    }
    ~SearchRig() { delete frmEditSearch::instance().existing(); }

    template <typename Control>
    Control* find(const char* name) {
        return &windowControl<Control>(*window, name);
    }
    SSCommand* search() { return find<SSCommand>("cmdSearch"); }
    SSCommand* next() { return find<SSCommand>("cmdSearchNext"); }
    // Search and Next: enabled or not, and Next's text style.
    QString buttons() {
        return QStringLiteral("search %1 next %2 style %3")
            .arg(search()->isEnabled() ? "on" : "off", next()->isEnabled() ? "on" : "off")
            .arg(next()->TextStyle());
    }

    QWidget main;
    MemoryRouteSteps route;
    MainState state;
    frmEditSearch* window = nullptr;
};

void hover(QWidget* widget, bool onto) {
    if (onto) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

}  // namespace

class tst_frmEditSearch : public QObject {
    Q_OBJECT
private slots:
    void loadsWithTrainStepsAtTheMainWindowsLeftEdge() {
        SearchRig rig;
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("Step Search"));
        QCOMPARE(rig.window->frameGeometry().left(), rig.main.frameGeometry().left());
        QVERIFY(rig.find<SSOption>("TrainOption")->Value());
        QCOMPARE(rig.find<SSFrame>("SearchFrame")->Caption(), QStringLiteral("Search Categories"));
        QCOMPARE(rig.search()->Caption(), QStringLiteral("    Search"));
        QCOMPARE(rig.next()->Caption(), QStringLiteral(">>> Next >>>"));
        QCOMPARE(rig.find<SSCommand>("cmdDone")->Caption(), QStringLiteral("    Done"));
        QCOMPARE(rig.find<SSOption>("WaitOption")->Caption(), QStringLiteral("Wait Time"));
        QCOMPARE(rig.buttons(), QStringLiteral("search on next off style 0"));
        // Train steps first: the first step.
        rig.search()->click();
        QCOMPARE(rig.route.current(), 0);
    }

    // The buttons walk the remarks of the route one after another and go back to idle at the end.
    void walksTheChosenKindThroughTheButtons() {
        SearchRig rig;
        rig.find<SSOption>("RemarkOption")->click();
        rig.search()->click();
        QCOMPARE(rig.route.current(), 1);
        QCOMPARE(rig.buttons(), QStringLiteral("search off next on style 3"));
        rig.next()->click();
        QCOMPARE(rig.route.current(), 3);
        rig.next()->click();
        QCOMPARE(rig.route.current(), 5);
        QCOMPARE(rig.buttons(), QStringLiteral("search off next on style 3"));
        rig.next()->click();
        QCOMPARE(rig.buttons(), QStringLiteral("search on next off style 0"));
        // Another option starts again at once, the route left as it is.
        rig.search()->click();
        QCOMPARE(rig.route.current(), 1);
        rig.find<SSOption>("WaitOption")->click();
        QCOMPARE(rig.buttons(), QStringLiteral("search on next off style 3"));
        rig.search()->click();
        QCOMPARE(rig.route.current(), 2);
        QCOMPARE(rig.route.count(), 5);
        QCOMPARE(rig.route.text(1), kRemark);
    }

    // Next keeps its highlight for the hits still to come when the pointer leaves it; Done's comes and goes
    // with the pointer, and goes when the pointer crosses the options' frame.
    void pointerLooks() {
        SearchRig rig;
        rig.search()->click();
        hover(rig.next(), true);
        hover(rig.next(), false);
        QCOMPARE(rig.next()->TextStyle(), 3);
        auto* done = rig.find<SSCommand>("cmdDone");
        hover(done, true);
        QCOMPARE(done->TextStyle(), 3);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(rig.find<SSFrame>("SearchFrame"), &move);
        QCOMPARE(done->TextStyle(), 0);
    }

    // Done unloads the window; the next opening starts with train steps and from the top again.
    void doneReleasesTheWindow() {
        SearchRig rig;
        rig.find<SSOption>("RemarkOption")->click();
        rig.search()->click();
        rig.find<SSCommand>("cmdDone")->click();
        QVERIFY(!frmEditSearch::instance().exists());
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rig.window = frmEditSearch::open(rig.route, rig.state, &rig.main);
        QVERIFY(rig.find<SSOption>("TrainOption")->Value());
        QVERIFY(!rig.find<SSOption>("RemarkOption")->Value());
        QCOMPARE(rig.buttons(), QStringLiteral("search on next off style 0"));
        rig.search()->click();
        QCOMPARE(rig.route.current(), 0);
    }

    // Opening again while open shows the same window, its walk where it was.
    void openingAgainKeepsTheWalk() {
        SearchRig rig;
        rig.search()->click();
        QCOMPARE(frmEditSearch::open(rig.route, rig.state, &rig.main), rig.window);
        QCOMPARE(rig.buttons(), QStringLiteral("search off next on style 3"));
    }

    // The window is the main window's: when the main window goes, so does the search over its route.
    void goesWithTheMainWindow() {
        auto main = std::make_unique<QWidget>();
        MemoryRouteSteps route;
        MainState state;
        frmEditSearch::open(route, state, main.get());
        QVERIFY(frmEditSearch::instance().exists());
        main.reset();
        QVERIFY(!frmEditSearch::instance().exists());
    }
};

QTEST_MAIN(tst_frmEditSearch)
#include "tst_frmEditSearch.moc"
