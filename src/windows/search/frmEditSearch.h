#pragma once

#include <QWidget>
#include <optional>

#include "StepSearch.h"
#include "WindowInstance.h"

class RouteSteps;
class SSCommand;
class SSFrame;
class SSOption;
struct MainState;

// "Step Search": finds the steps of one kind in the route one after another and makes each the step
// list's current item (StepSearch decides; the window shows its options and buttons). It belongs to the
// main window, whose route it walks: closing the main window takes it away too.
class frmEditSearch : public QWidget {
    Q_OBJECT
public:
    // route and state are the main window's; mainWindow is its owner, whose left edge it takes.
    frmEditSearch(RouteSteps& route, const MainState& state, QWidget* mainWindow);

    // The one search window: created on first use and released when it closes.
    static WindowInstance<frmEditSearch>& instance();
    // Shows the search window, loading it first when it is not open.
    static frmEditSearch* open(RouteSteps& route, const MainState& state, QWidget* mainWindow);

    // Search: the first step of the chosen kind from the top. Next: the following one.
    void SearchForCommandLine();
    void SearchNext();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SSOption* option(const char* name, const QString& caption, StepSearch::Kind kind, int top);
    std::optional<StepSearch::Kind> selectedKind() const;
    void showButtons();

    StepSearch search_;

    SSFrame* SearchFrame = nullptr;
    SSOption* TrainOption = nullptr;
    SSOption* TurnoutOption = nullptr;
    SSOption* FunctionOption = nullptr;
    SSOption* WaitOption = nullptr;
    SSOption* RemarkOption = nullptr;
    SSCommand* cmdSearch = nullptr;
    SSCommand* cmdSearchNext = nullptr;
    SSCommand* cmdDone = nullptr;
};
