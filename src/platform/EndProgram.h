#pragma once

#include <functional>

// Ending the program the way its windows expect: whatever must be let go first (the serial port) is let go,
// then the process ends at once, even from inside a handler that is waiting and letting events run, where
// leaving the event loop would only happen after the wait.
namespace EndProgram {

using Hook = std::function<void()>;

// Adds work to run before the process ends, in the order added; answers an id for removeHook.
int addHook(Hook hook);
void removeHook(int id);

// Tests record the ending instead of ending; an empty function puts the real ending back.
void setTerminator(std::function<void(int exitCode)> terminator);

// What a window asks before it ends the program (the main window: whether to save a route with unsaved
// edits). A question answers false to keep the program running. An end from a signal asks nothing.
using Question = std::function<bool()>;
int addQuestion(Question question);
void removeQuestion(int id);
// Asks the questions in the order added, until one keeps the program running; answers whether it may end.
bool mayEnd();

}  // namespace EndProgram

// Runs the hooks, then ends the process with exit code 0. It returns only when a test replaced the
// ending, so callers return right after it.
void endProgram();

// The end a window asks for (its close box, Exit): EndProgram::mayEnd(), then endProgram(). Answers false
// when the program goes on; it returns true only when a test replaced the ending.
bool endProgramFromWindow();
