#include "OnScreenDialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

// The test function (and data row) running now, to tell whose wait a dialog belongs to.
QByteArray currentTest() {
    const char* function = QTest::currentTestFunction();
    const char* row = QTest::currentDataTag();
    return QByteArray(function ? function : "") + '(' + QByteArray(row ? row : "") + ')';
}

// One wait for a dialog: looks for it until it shows, acts on it once, then sees it close, each within the
// deadline. It ends itself.
class DialogWait : public QObject {
public:
    DialogWait(const char* what, std::function<QDialog*()> find, std::function<void(QDialog*)> action)
        : QObject(QCoreApplication::instance()),
          what_(what),
          find_(std::move(find)),
          action_(std::move(action)),
          test_(currentTest()) {
        // Waits come one after the other: one whose dialog has not come by the next is over.
        if (latest() && !latest()->over_ && !latest()->acted_)
            latest()->fail("no " + latest()->what_ + " showed before the next wait");
        latest() = this;
        open().append(this);
        connect(&poll_, &QTimer::timeout, this, &DialogWait::look);
        poll_.start(10);
    }
    ~DialogWait() override { open().removeAll(this); }

    // The test function is ending: the wait must be over by now.
    void endOfTest() {
        if (over_) return;
        if (acted_ && (!dialog_ || !dialog_->isVisible())) return finish();
        fail(acted_ ? "the " + what_ + " it acted on was still open when it ended"
                    : "no " + what_ + " showed before it ended");
    }

    static QList<DialogWait*>& open() {
        static QList<DialogWait*> waits;
        return waits;
    }

private:
    void look() {
        if (acted_ && (!dialog_ || !dialog_->isVisible())) return finish();
        if (currentTest() != test_) {
            // The function that waited has ended: its action must not run on a later function's dialog.
            return fail(acted_ ? "the " + what_ + " it acted on was still open when it ended"
                               : "no " + what_ + " showed before it ended");
        }
        if (!acted_) {
            QDialog* dialog = find_();
            if (!dialog) {
                if (deadline_.hasExpired()) fail("no " + what_ + " showed within " + seconds());
                return;
            }
            acted_ = true;
            dialog_ = dialog;
            deadline_.setRemainingTime(kDialogDeadlineMs);
            action_(dialog);
            return;
        }
        if (deadline_.hasExpired())
            fail("the " + what_ + " was still open " + seconds() + " after it acted on it");
    }

    static QPointer<DialogWait>& latest() {
        static QPointer<DialogWait> wait;
        return wait;
    }

    static QByteArray seconds() { return QByteArray::number(kDialogDeadlineMs / 1000) + " s"; }

    void fail(const QByteArray& message) {
        QTest::qFail(QByteArray(test_ + ": " + message).constData(), __FILE__, __LINE__);
        // Closed without an answer, so that the code that runs it returns.
        if (dialog_ && dialog_->isVisible()) dialog_->done(QDialog::Rejected);
        finish();
    }

    void finish() {
        over_ = true;
        poll_.stop();
        deleteLater();
    }

    QByteArray what_;
    std::function<QDialog*()> find_;
    std::function<void(QDialog*)> action_;
    QByteArray test_;
    QTimer poll_;
    QDeadlineTimer deadline_{kDialogDeadlineMs};
    bool acted_ = false;
    bool over_ = false;
    QPointer<QDialog> dialog_;
};

}  // namespace

QDialog* findVisibleModal(const QMetaObject& type) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog && dialog->isVisible() && dialog->isModal() && type.cast(dialog))
            return dialog;
    return nullptr;
}

void whenModalDialogShows(const char* what, std::function<QDialog*()> find,
                          std::function<void(QDialog*)> action) {
    new DialogWait(what, std::move(find), std::move(action));
}

void verifyDialogWaitsAreOver() {
    // A copy: a wait that ends removes itself once it is deleted.
    const QList<DialogWait*> waits = DialogWait::open();
    for (DialogWait* wait : waits) wait->endOfTest();
}
