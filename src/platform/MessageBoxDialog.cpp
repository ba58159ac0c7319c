/*
 * Builds a QMessageBox from a request and turns its outcome back into an answer code. The
 * constructor records which button stands for which answer, a click stores that answer, and run()
 * reads it once the modal loop ends. Esc and closing are intercepted for styles without an escape
 * answer.
 */
#include "MessageBoxDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "AnimatedCursorOverlay.h"

namespace {

QString captionOf(int answer) {
    switch (answer) {
        case MsgBoxAnswer::OK:
            return QStringLiteral("OK");
        case MsgBoxAnswer::Cancel:
            return QStringLiteral("Cancel");
        case MsgBoxAnswer::Abort:
            return QStringLiteral("&Abort");
        case MsgBoxAnswer::Retry:
            return QStringLiteral("&Retry");
        case MsgBoxAnswer::Ignore:
            return QStringLiteral("&Ignore");
        case MsgBoxAnswer::Yes:
            return QStringLiteral("&Yes");
        default:
            return QStringLiteral("&No");
    }
}

// The role never decides the answer, which comes from answers_.
QMessageBox::ButtonRole roleOf(int answer) {
    switch (answer) {
        case MsgBoxAnswer::OK:
        case MsgBoxAnswer::Yes:
        case MsgBoxAnswer::Retry:
            return QMessageBox::AcceptRole;
        case MsgBoxAnswer::Cancel:
        case MsgBoxAnswer::Abort:
            return QMessageBox::RejectRole;
        default:
            return QMessageBox::NoRole;
    }
}

QMessageBox::Icon iconOf(int style) {
    // The icon is a number in a field, not a set of bits: 48 contains both 16 and 32, so the whole
    // field is compared. Style 52 (YesNo plus Exclamation) masks to 48.
    switch (style & MsgBoxStyle::IconMask) {
        case MsgBoxStyle::Critical:
            return QMessageBox::Critical;
        case MsgBoxStyle::Question:
            return QMessageBox::Question;
        case MsgBoxStyle::Exclamation:
            return QMessageBox::Warning;
        case MsgBoxStyle::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(const MessageBoxRequest& request, QWidget* parent) : QMessageBox(parent) {
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(request.title);
    // With Qt's automatic format a prompt that looks like markup would be shown as rich text.
    setTextFormat(Qt::PlainText);
    setText(messageBoxDisplayText(request.prompt));
    setIcon(iconOf(request.style));
    // This must follow setIcon, which would put the standard icon back over the pixmap.
    if (!request.icon.isNull()) setIconPixmap(request.icon);
    if (!request.cursorFile.isEmpty()) AttachAniCursor(request.cursorFile, iconLabel(), 0, 0);
    const int defaultAnswer = messageBoxDefaultAnswer(request.style);
    for (int answer : messageBoxButtons(request.style)) {
        QPushButton* button = addButton(captionOf(answer), roleOf(answer));
        answers_.insert(button, answer);
        if (answer == defaultAnswer) setDefaultButton(button);
    }
    escapeAnswer_ = messageBoxEscapeAnswer(request.style);
    // With no escape button set, QMessageBox picks one itself, such as a lone reject-role Abort or
    // a lone NoRole No. The two event handlers below keep that choice from taking effect.
    if (escapeAnswer_ != 0) setEscapeButton(answers_.key(escapeAnswer_));
    connect(this, &QMessageBox::buttonClicked, this,
            [this](QAbstractButton* button) { answer_ = answers_.value(button, answer_); });
}

int MessageBoxDialog::run() {
    // A reused dialog must not return the answer of its previous run.
    answer_ = 0;
    exec();
    return answer_ != 0 ? answer_ : escapeAnswer_;
}

QLabel* MessageBoxDialog::iconLabel() const {
    // QMessageBox gives its icon label this internal object name; findChild returns null if no
    // child bears it.
    return findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
}

void MessageBoxDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && escapeAnswer_ == 0) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void MessageBoxDialog::closeEvent(QCloseEvent* event) {
    // Closing is refused only while no button has answered; after a click it goes through.
    if (escapeAnswer_ == 0 && answer_ == 0) {
        event->ignore();
        return;
    }
    if (answer_ == 0) answer_ = escapeAnswer_;
    QMessageBox::closeEvent(event);
}

int DialogMessageBoxService::show(const MessageBoxRequest& request) {
    MessageBoxDialog box(request, QApplication::activeWindow());
    return box.run();
}
