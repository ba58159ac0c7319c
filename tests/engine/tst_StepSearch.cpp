/*
 * Drives a StepSearch over an in-memory route and checks which step becomes current, how far the
 * search has counted and how its two buttons stand. One test walks a fixed route with each kind in
 * turn; another plays lists of textual actions against a Script and compares seen() after each
 * action that has an expected text. The search works on the route and the running state it was
 * built with, so steps added, removed or cleared between two actions count in the next one. The
 * current item, the position, the buttons and the chosen kind all carry over from action to
 * action.
 */
#include <QtTest>

#include "MainState.h"
#include "MemoryRouteSteps.h"
#include "StepSearch.h"

namespace {

using Kind = StepSearch::Kind;

// A line is a row of fields parted by ';', and the search goes by the text before the first ';'.
// The fields after it only make the lines look like real steps.
const QString kTrain =
    QStringLiteral("Train/Engine #;3;Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF");
const QString kTurnout = QStringLiteral("Turnout #;12;Position-;Curve");
const QString kDecoder = QStringLiteral("Function Decoder #;7;F1;ON;F2;OFF;F3;OFF;F4;OFF");
const QString kWait = QStringLiteral("Wait Time-;5;Units-Seconds");
const QString kRemark = QStringLiteral("#;look out");

// The two numbers stored with each line are 0 here because the search does not depend on them;
// changesNoStep() gives them distinct values to show that they survive.
MemoryRouteSteps routeOf(const QStringList& lines) {
    MemoryRouteSteps route;
    for (const QString& line : lines) route.append(line, 0, 0);
    return route;
}

// What the user sees after an action: the list's current item, the count the search has reached, and the
// two buttons ("next lit" is the highlighted look).
QString seen(const StepSearch& search, const RouteSteps& route) {
    // The position is one past the last step looked at, so a first hit at step 1 reads "cur 1 pos
    // 2 search off next on lit". The highlight is shown apart from the enabled state because the
    // two can differ: "next off lit" is an expected result in one of the scripts.
    return QStringLiteral("cur %1 pos %2 search %3 next %4%5")
        .arg(route.current())
        .arg(search.position())
        .arg(search.searchEnabled() ? "on" : "off", search.nextEnabled() ? "on" : "off",
             search.nextHighlighted() ? " lit" : "");
}

// One action of a script: "search", "next", "kind <n>" (an option clicked), "none selected" (the next search
// runs with no option selected), "append <line>", "remove <index>", "clear", "run" / "stop".
struct Act {
    QString action;
    QString expected;  // seen() afterwards; empty: not checked
};

// A new Script has no current item (-1), position 0, Search enabled and Next disabled; the
// expected texts of the scripts count on that start.
struct Script {
    // The route and the state must be declared before the search: members are initialized in the
    // order they are declared, and the search is built from both.
    MemoryRouteSteps route;
    MainState state;
    StepSearch search{route, state};
    // With Train as the start value, a script that opens with "search" and clicks no option looks
    // for trains.
    std::optional<Kind> selected = Kind::Train;

    // Plays the actions in order on the same objects, so each expected text depends on all the
    // actions before it. An unknown action or a text that differs ends the run there, and the
    // message names the action by its number, counted from 1.
    void run(const QList<Act>& acts) {
        int n = 0;
        for (const Act& act : acts) {
            ++n;
            const QString& a = act.action;
            if (a == "search")
                search.searchFirst(selected);
            else if (a == "next")
                search.searchNext(selected);
            else if (a.startsWith("kind ")) {
                // The number after "kind " is the enum's integer value, which the kind() helper
                // below writes, so the scripts never spell out a number themselves.
                selected = Kind(a.mid(5).toInt());
                search.chooseKind(*selected);
            } else if (a == "none selected")
                selected.reset();
            else if (a.startsWith("append "))
                route.append(a.mid(7), 0, 0);
            else if (a.startsWith("remove "))
                route.remove(a.mid(7).toInt());
            else if (a == "clear")
                route.clear();
            else if (a == "run")
                state.RouteRunning = true;
            else if (a == "stop")
                state.RouteRunning = false;
            else
                QFAIL(qPrintable("unknown action " + a));
            // The check macros return from run() only, not from the test that called it, so a
            // caller should have nothing left to do after run().
            if (!act.expected.isEmpty())
                QVERIFY2(seen(search, route) == act.expected,
                         qPrintable(
                             QStringLiteral("after action %1 (%2): %3").arg(n).arg(a, seen(search, route))));
        }
    }
};

QString kind(Kind k) {
    return QStringLiteral("kind %1").arg(int(k));
}

}  // namespace

// Lets a list of actions travel through a QTest data column, which stores its values by meta type.
// The macro specializes a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Act>)

class tst_StepSearch : public QObject {
    Q_OBJECT
private slots:
    // Each kind found one after another through a route of every kind of line, plain and indented; what is
    // not a plain step of the kind (indented steps, sensor, timing and initializing lines, another letter
    // case, a tag with more after it) is passed over.
    void eachKindFoundInTurn_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QList<int>>("hits");
        // Step 12 counts as a train although it has no ';' at all: the tag alone is enough. Step
        // 13 does the same for the remark.
        QTest::newRow("train") << Kind::Train << QList<int>{0, 12};
        QTest::newRow("turnout") << Kind::Turnout << QList<int>{1};
        QTest::newRow("function decoder") << Kind::FunctionDecoder << QList<int>{2};
        QTest::newRow("wait") << Kind::Wait << QList<int>{3};
        QTest::newRow("remark") << Kind::Remark << QList<int>{4, 13};
    }
    void eachKindFoundInTurn() {
        QFETCH(Kind, kind);
        QFETCH(QList<int>, hits);
        // The near misses differ from a tag in the text before the first ';': step 10 has a blank
        // after the '#', step 15 lacks the ';' after "Wait Time-", step 16 doubles the '#', and
        // steps 6 to 8 begin with blanks.
        MemoryRouteSteps route = routeOf({
            kTrain,                                                                      // 0
            kTurnout,                                                                    // 1
            kDecoder,                                                                    // 2
            kWait,                                                                       // 3
            kRemark,                                                                     // 4
            "Start Sensor #;4; Setup : Mode-;Triggered",                                 // 5
            "    " + kTrain,                                                             // 6
            "    " + kTurnout,                                                           // 7
            "    #;inside",                                                              // 8
            "End Sensor #;4; Setup : Mode-;Triggered",                                   // 9
            "Train/Engine # ;3;Time;12:00;Date;Daily;Speed;5;Function;ON;Momentum;OFF",  // 10 timing
            "Initializing Train/Engine #;3",                                             // 11
            "Train/Engine #",                                                            // 12 the tag alone
            "#",                                                                         // 13 an empty remark
            "turnout #;5;Position-;Straight",                                            // 14
            "Wait Time-5;Units-Seconds",                                                 // 15
            "##;two",                                                                    // 16
        });
        MainState state;
        StepSearch search(route, state);
        search.chooseKind(kind);
        search.searchFirst(kind);
        QCOMPARE(route.current(), hits.first());
        // A hit swaps the buttons: from here on only Next can carry the search further, until it
        // has run off the end.
        QVERIFY(search.nextEnabled() && search.nextHighlighted() && !search.searchEnabled());
        for (int i = 1; i < hits.size(); ++i) {
            search.searchNext(kind);
            QCOMPARE(route.current(), hits[i]);
        }
        // This call must still have steps to look at. If the route's last line were a hit, the
        // position would already equal the count and the call would reset the search instead of
        // clearing the current item, so keep a line of no kind at the end.
        search.searchNext(kind);
        QCOMPARE(route.current(), route.count());  // no further hit: no item current
        QCOMPARE(search.position(), route.count());
        QVERIFY(search.nextEnabled());
        // With the position at the count there is nothing left to look at, so this call only puts
        // the position back to 0 and hands over to Search again.
        search.searchNext(kind);
        QCOMPARE(search.position(), 0);
        QVERIFY(search.searchEnabled() && !search.nextEnabled() && !search.nextHighlighted());
    }

    void scripts_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<Act>>("acts");

        // The hits at 1 and 3 leave the position at 2 and 4. The next call looks at step 4,
        // misses, and ends with current and position both at the count, 5. The call after that
        // resets the position and the buttons but leaves the current item at 5.
        QTest::newRow("remarks at 1 and 3, then round again from the top")
            << QStringList{kTrain, kRemark, kWait, kRemark, kTurnout}
            << QList<Act>{{kind(Kind::Remark), "cur -1 pos 0 search on next off"},
                          {"search", "cur 1 pos 2 search off next on lit"},
                          {"next", "cur 3 pos 4 search off next on lit"},
                          {"next", "cur 5 pos 5 search off next on lit"},
                          {"next", "cur 5 pos 0 search on next off"},
                          {"search", "cur 1 pos 2 search off next on lit"}};

        // A search that misses changes neither button. Choosing a kind sets the position to 0,
        // turns Search on and Next off, but touches neither the current item nor the highlight, so
        // the "lit" from the remark's hit lasts through the choice of Wait and its miss.
        QTest::newRow("no step of the kind: no item current, Search stays, Next as it was")
            << QStringList{kTrain, kTurnout, kRemark}
            << QList<Act>{{kind(Kind::Wait), "cur -1 pos 0 search on next off"},
                          {"search", "cur 3 pos 3 search on next off"},
                          {kind(Kind::Remark), "cur 3 pos 0 search on next off"},
                          {"search", "cur 2 pos 3 search off next on lit"},
                          {kind(Kind::Wait), "cur 2 pos 0 search on next off lit"},
                          {"search", "cur 3 pos 3 search on next off lit"}};

        // The current item goes from -1 to 0 because a miss sets it to the count, which is 0 here.
        // It does not mean that a step 0 exists.
        QTest::newRow("empty list: nothing current, Next resets at once")
            << QStringList{}
            << QList<Act>{{"search", "cur 0 pos 0 search on next off"},
                          {"next", "cur 0 pos 0 search on next off"}};

        // Search walks from step 0 each time but adds to the position without clearing it: two
        // misses over two steps give 2, then 4. After three lines are appended the train at step 3
        // is the fourth step looked at, so 4 + 4 = 8. That is past the count of 5, and Next resets
        // although another train follows at step 4.
        QTest::newRow("searches without a hit count on, so the following Next resets at once")
            << QStringList{kTurnout, kWait}
            << QList<Act>{{"search", "cur 2 pos 2 search on next off"},
                          {"search", "cur 2 pos 4 search on next off"},
                          {"append " + kRemark, ""},
                          {"append " + kTrain, ""},
                          {"append " + kTrain, ""},
                          {"search", "cur 3 pos 8 search off next on lit"},
                          {"next", "cur 3 pos 0 search on next off"}};

        // The remark at step 0 is found rather than the train at step 1, so the kind chosen last
        // still holds when a search is given none.
        QTest::newRow("with no option selected the tag stays")
            << QStringList{kRemark, kTrain}
            << QList<Act>{{kind(Kind::Remark), ""},
                          {"none selected", ""},
                          {"search", "cur 0 pos 1 search off next on lit"}};

        // Next starts at position 1, passes the wait there and reaches the new train at step 2;
        // the count is read afresh on each call.
        QTest::newRow("steps added after the last hit are found by Next")
            << QStringList{kTrain, kWait}
            << QList<Act>{{"search", "cur 0 pos 1 search off next on lit"},
                          {"append " + kTrain, ""},
                          {"next", "cur 2 pos 3 search off next on lit"}};

        // After the removals only a wait and a train are left, and the current item has moved from
        // 2 to 1 with its step. The position stays 3, which is past the count of 2, so Next must
        // compare the two before it reads a step.
        QTest::newRow("steps removed under the position: Next resets instead of reading past the end")
            << QStringList{kTrain, kWait, kTrain, kWait, kTrain}
            << QList<Act>{{"search", "cur 0 pos 1 search off next on lit"},
                          {"next", "cur 2 pos 3 search off next on lit"},
                          {"remove 4", ""},
                          {"remove 3", ""},
                          {"remove 0", "cur 1 pos 3 search off next on lit"},
                          {"next", "cur 1 pos 0 search on next off"}};

        // Clearing the route leaves the position at 1, so Next begins at the second new step and
        // never looks at the train in step 0. It hits step 1, then misses the wait at step 2 and
        // ends at the count, 3.
        QTest::newRow("the route replaced: Next walks the new route from the position")
            << QStringList{kTrain, kWait, kWait}
            << QList<Act>{{"search", "cur 0 pos 1 search off next on lit"},
                          {"clear", ""},
                          {"append " + kTrain, ""},
                          {"append " + kTrain, ""},
                          {"append " + kWait, ""},
                          {"next", "cur 1 pos 2 search off next on lit"},
                          {"next", "cur 3 pos 3 search off next on lit"}};

        // Position 1 against a count of 0 makes Next reset. The Search after it takes the same
        // path as on a list that was empty from the start.
        QTest::newRow("the route cleared: Next resets, Search finds nothing")
            << QStringList{kTrain, kTrain}
            << QList<Act>{{"search", "cur 0 pos 1 search off next on lit"},
                          {"clear", ""},
                          {"next", "cur 0 pos 0 search on next off"},
                          {"search", "cur 0 pos 0 search on next off"}};

        // The runner decides a train's direction from the current step, so a search while a route runs
        // must not move it.
        QTest::newRow("while a route runs the search leaves the list alone")
            << QStringList{kWait, kTrain}
            << QList<Act>{{"run", ""},
                          {"search", "cur -1 pos 0 search on next off"},
                          {"next", "cur -1 pos 0 search on next off"},
                          {"stop", ""},
                          {"search", "cur 1 pos 2 search off next on lit"}};
    }
    // The lines go into the route after the search was built on it, which works because the search
    // reads the route at each action.
    void scripts() {
        QFETCH(QStringList, lines);
        QFETCH(QList<Act>, acts);
        Script script;
        for (const QString& line : lines) script.route.append(line, 0, 0);
        script.run(acts);
    }

    // The search reads the steps and sets the current one only: texts and icons stay as they were.
    void changesNoStep() {
        MemoryRouteSteps route;
        // The numbers differ between the steps and from each other, so a swapped or overwritten
        // one would show in the comparison.
        route.append(kWait, 7, 15);
        route.append(kRemark, 8, 16);
        const auto before = route.steps;
        MainState state;
        StepSearch search(route, state);
        search.chooseKind(Kind::Remark);
        search.searchFirst(Kind::Remark);
        // The remark is the last step, so the position is already 2, the count, and this call
        // takes the reset path; the one after it starts from position 0. Both paths are thus
        // covered by the comparison.
        search.searchNext(Kind::Remark);
        search.searchNext(Kind::Remark);
        QCOMPARE(route.steps, before);
    }
};

// Runs the tests under an application object without a GUI, so nothing used here may need a
// window. The .moc included next is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_StepSearch)
#include "tst_StepSearch.moc"
