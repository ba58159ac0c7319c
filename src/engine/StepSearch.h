#pragma once

#include <QString>
#include <optional>

class RouteSteps;
struct MainState;

// The step search's rules: it finds the plain steps of one kind in the route one after another and makes
// each found step the route's current step; a miss leaves no step current (the current index is set to the
// step count). It reads the route afresh on every search, so steps added, removed or a whole route loaded
// while the search window is open are simply what the next search walks. It changes no step.
//
// The position counts the steps the searches have stepped past since the last reset, not the index of the
// last hit: a search without a hit still counts on, so a later Next may find it is past the end at once.
class StepSearch {
public:
    enum class Kind { Train, Turnout, FunctionDecoder, Wait, Remark };

    // The tag field 1 of a step of the kind carries: "Train/Engine #", "Turnout #", "Function Decoder #",
    // "Wait Time-" or "#".
    static QString tagOf(Kind kind);
    // Field 1 of the line is the tag exactly: indented steps, sensor steps, timing steps (whose tag ends in
    // a blank) and initializing steps never match.
    static bool matches(const QString& line, const QString& tag);

    // state: while a route runs the runner reads the current step to decide what it sends, so the search
    // then leaves the route alone.
    StepSearch(RouteSteps& route, const MainState& state);

    // An option chosen: the search starts again from the top for its kind.
    void chooseKind(Kind kind);
    // Search, from the top, counting on from the position. selected: the first option selected now, if any;
    // with none the tag stays as it was.
    void searchFirst(std::optional<Kind> selected);
    // Next: the following step of the kind after the position; past the end, back to idle instead.
    void searchNext(std::optional<Kind> selected);

    const QString& tag() const { return tag_; }
    int position() const { return position_; }

    // What the window's two buttons show.
    bool searchEnabled() const { return searchEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }
    // Next is highlighted (text style 3) while there are further hits to walk.
    bool nextHighlighted() const { return nextHighlighted_; }

private:
    void useSelected(std::optional<Kind> selected);
    // Walks from index from to the end, counting each step passed; the found index, or count() on a miss.
    int walkFrom(int from);

    RouteSteps& route_;
    const MainState& state_;
    QString tag_;
    int position_ = 0;
    bool searchEnabled_ = true;
    bool nextEnabled_ = false;
    bool nextHighlighted_ = false;
};
