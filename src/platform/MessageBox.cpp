/*
 * Turns a style word into buttons, default and Esc answers, and sends each MsgBox call as one
 * request to the current service. The style helpers all start from messageBoxButtons, so they
 * cannot disagree about which buttons a box has. The installed service and the title are
 * process-wide state.
 */
#include "MessageBox.h"

#include "MessageBoxDialog.h"

namespace {
MessageBoxService* installedService = nullptr;
// The title is built on first use, so it is ready even for calls made during static
// initialisation.
QString& titleStore() {
    static QString title = QStringLiteral("Solvanti");
    return title;
}
}  // namespace

QList<int> messageBoxButtons(int style) {
    using namespace MsgBoxAnswer;
    switch (style & MsgBoxStyle::ButtonMask) {
        case MsgBoxStyle::OKCancel:
            return {OK, Cancel};
        case MsgBoxStyle::AbortRetryIgnore:
            return {Abort, Retry, Ignore};
        case MsgBoxStyle::YesNoCancel:
            return {Yes, No, Cancel};
        case MsgBoxStyle::YesNo:
            return {Yes, No};
        case MsgBoxStyle::RetryCancel:
            return {Retry, Cancel};
        default:
            return {OK};
    }
}

int messageBoxEscapeAnswer(int style) {
    const QList<int> buttons = messageBoxButtons(style);
    if (buttons.contains(MsgBoxAnswer::Cancel)) return MsgBoxAnswer::Cancel;
    if (buttons == QList<int>{MsgBoxAnswer::OK}) return MsgBoxAnswer::OK;
    return 0;
}

int messageBoxDefaultAnswer(int style) {
    const QList<int> buttons = messageBoxButtons(style);
    // Style 260 (YesNo plus DefaultButton2) gives index 1, so No; with DefaultButton3 index 2 is
    // past the two buttons and the first, Yes, is used.
    const int index = (style & MsgBoxStyle::DefaultMask) >> 8;
    return buttons.value(index < buttons.size() ? index : 0);
}

QString messageBoxDisplayText(const QString& prompt) {
    QString text = prompt;
    // Pairs go first; otherwise the next step would turn each CR LF into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

MessageBoxService& MessageBoxService::current() {
    static DialogMessageBoxService dialogs;
    return installedService ? *installedService : dialogs;
}

void MessageBoxService::setCurrent(MessageBoxService* service) {
    // Only the pointer is kept, so the service must outlive its installation.
    installedService = service;
}

QString programTitle() {
    return titleStore();
}

void setProgramTitle(const QString& title) {
    titleStore() = title;
}

int MsgBox(const QString& prompt, int style, const QString& title, const QString& cursorFile) {
    MessageBoxRequest request{prompt, style, title.isEmpty() ? programTitle() : title, cursorFile, QPixmap()};
    return MessageBoxService::current().show(request);
}
