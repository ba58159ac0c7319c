#include "EndProgram.h"

#include <QList>
#include <cstdio>
#include <cstdlib>

namespace {

struct Entry {
    int id;
    EndProgram::Hook hook;
};

QList<Entry>& hooks() {
    static QList<Entry> list;
    return list;
}

struct QuestionEntry {
    int id;
    EndProgram::Question question;
};

QList<QuestionEntry>& questions() {
    static QList<QuestionEntry> list;
    return list;
}

std::function<void(int)>& terminator() {
    static std::function<void(int)> replacement;
    return replacement;
}

int nextId = 1;
bool ending = false;

}  // namespace

namespace EndProgram {

int addHook(Hook hook) {
    const int id = nextId++;
    hooks().append({id, std::move(hook)});
    return id;
}

void removeHook(int id) {
    hooks().removeIf([id](const Entry& entry) { return entry.id == id; });
}

void setTerminator(std::function<void(int)> replacement) {
    terminator() = std::move(replacement);
}

int addQuestion(Question question) {
    const int id = nextId++;
    questions().append({id, std::move(question)});
    return id;
}

void removeQuestion(int id) {
    questions().removeIf([id](const QuestionEntry& entry) { return entry.id == id; });
}

bool mayEnd() {
    // A window may go away while another one's question is open, taking its question with it: each is
    // looked up again before it is asked.
    QList<int> ids;
    for (const QuestionEntry& entry : questions()) ids.append(entry.id);
    for (const int id : ids) {
        Question question;
        for (const QuestionEntry& entry : questions())
            if (entry.id == id) question = entry.question;
        if (question && !question()) return false;
    }
    return true;
}

}  // namespace EndProgram

void endProgram() {
    // A hook that itself ends the program must not run the hooks a second time.
    if (ending) return;
    ending = true;
    const QList<Entry> toRun = hooks();
    for (const Entry& entry : toRun) {
        // One failing hook must not keep the program from ending or the others from running.
        try {
            entry.hook();
        } catch (...) {
        }
    }
    ending = false;
    if (terminator()) {
        terminator()(0);
        return;
    }
    // The process ends here, not through the event loop: destructors of windows that are still waiting
    // further up the stack must not run.
    std::fflush(nullptr);
    std::_Exit(0);
}

bool endProgramFromWindow() {
    if (!EndProgram::mayEnd()) return false;
    endProgram();
    return true;
}
