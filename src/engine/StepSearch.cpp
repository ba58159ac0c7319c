/*
 * Walks a route's steps for one kind of step and makes each hit the route's current step.
 * chooseKind resets the count, searchFirst walks from the top and searchNext carries on from
 * position_. Both searches do nothing while a route runs.
 */
#include "StepSearch.h"

#include "MainState.h"
#include "ParseStrings.h"
#include "RouteSteps.h"

QString StepSearch::tagOf(Kind kind) {
    switch (kind) {
        case Kind::Train:
            return QStringLiteral("Train/Engine #");
        case Kind::Turnout:
            return QStringLiteral("Turnout #");
        case Kind::FunctionDecoder:
            return QStringLiteral("Function Decoder #");
        case Kind::Wait:
            return QStringLiteral("Wait Time-");
        case Kind::Remark:
            return QStringLiteral("#");
    }
    return QString();
}

bool StepSearch::matches(const QString& line, const QString& tag) {
    return ParseString(line, 1, QStringLiteral(";")) == tag;
}

StepSearch::StepSearch(RouteSteps& route, const MainState& state)
    : route_(route), state_(state), tag_(tagOf(Kind::Train)) {}

void StepSearch::chooseKind(Kind kind) {
    position_ = 0;
    tag_ = tagOf(kind);
    nextEnabled_ = false;
    searchEnabled_ = true;
}

void StepSearch::useSelected(std::optional<Kind> selected) {
    if (selected) tag_ = tagOf(*selected);
}

int StepSearch::walkFrom(int from) {
    const int count = route_.count();
    for (int i = from; i < count; ++i) {
        // Counted before the test, so a hit is already behind the position. With hits at 0 and 3
        // of four steps, a first search from position 0 leaves 1; Next then finds 3 and leaves 4.
        ++position_;
        if (matches(route_.text(i), tag_)) return i;
    }
    return count;
}

void StepSearch::searchFirst(std::optional<Kind> selected) {
    if (state_.RouteRunning) return;
    useSelected(selected);
    const int found = walkFrom(0);
    if (found < route_.count()) {
        nextEnabled_ = true;
        nextHighlighted_ = true;
        searchEnabled_ = false;
    }
    route_.setCurrent(found);
}

void StepSearch::searchNext(std::optional<Kind> selected) {
    if (state_.RouteRunning) return;
    useSelected(selected);
    // With 4 of 4 steps passed, this press only resets; the route's current step stays.
    if (position_ >= route_.count()) {
        searchEnabled_ = true;
        nextEnabled_ = false;
        nextHighlighted_ = false;
        position_ = 0;
        return;
    }
    route_.setCurrent(walkFrom(position_));
}
