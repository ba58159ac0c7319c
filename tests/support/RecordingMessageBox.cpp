/*
 * Answers message boxes without showing them. Each request is recorded first, then the whileOpen_
 * action runs, and only then is the answer chosen, so the action can already see the box in
 * shown() and can still script its answer.
 */
#include "RecordingMessageBox.h"

RecordingMessageBox::RecordingMessageBox() {
    MessageBoxService::setCurrent(this);
}

RecordingMessageBox::~RecordingMessageBox() {
    // Another service installed in the meantime stays in place.
    if (&MessageBoxService::current() == this) MessageBoxService::setCurrent(nullptr);
}

int RecordingMessageBox::show(const MessageBoxRequest& request) {
    shown_.append(request);
    if (whileOpen_) whileOpen_(request);
    // Answers are used up in order: after answerNext(6) and answerNext(7), the third box gets its
    // default.
    if (!script_.isEmpty()) return script_.takeFirst();
    return messageBoxDefaultAnswer(request.style);
}

QStringList RecordingMessageBox::prompts() const {
    QStringList list;
    for (const MessageBoxRequest& request : shown_) list.append(request.prompt);
    return list;
}

QStringList RecordingMessageBox::promptsTitled(const QString& title) const {
    QStringList list;
    for (const MessageBoxRequest& request : shown_)
        if (request.title == title) list.append(request.prompt);
    return list;
}

QStringList RecordingMessageBox::promptsNotTitled(const QString& title) const {
    QStringList list;
    for (const MessageBoxRequest& request : shown_)
        if (request.title != title) list.append(request.prompt);
    return list;
}
