#pragma once

#include <QList>
#include <functional>

#include "MessageBox.h"

// Test message box: records every box instead of showing it and answers from a script; with the script
// empty it answers the box's default button. Installs itself for its lifetime.
class RecordingMessageBox : public MessageBoxService {
public:
    RecordingMessageBox();
    ~RecordingMessageBox() override;

    int show(const MessageBoxRequest& request) override;

    void answerNext(int answer) { script_.append(answer); }
    // Runs while the box would be open (for checking what timers do meanwhile).
    void whileOpen(std::function<void(const MessageBoxRequest&)> action) { whileOpen_ = std::move(action); }

    const QList<MessageBoxRequest>& shown() const { return shown_; }
    QStringList prompts() const;
    // The prompts of the boxes shown under one title (the bug report's, say), and of all the others.
    QStringList promptsTitled(const QString& title) const;
    QStringList promptsNotTitled(const QString& title) const;
    const MessageBoxRequest& last() const { return shown_.last(); }
    void clear() { shown_.clear(); }

private:
    QList<MessageBoxRequest> shown_;
    QList<int> script_;
    std::function<void(const MessageBoxRequest&)> whileOpen_;
};
