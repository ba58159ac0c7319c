/*
 * Checks message boxes at two levels. The style word functions are compared directly with a table,
 * while MsgBox is called for real, either with a recorder answering for the user or with a dialog
 * on screen. On-screen tests hand whenBoxShows a callback before they call MsgBox, because MsgBox
 * returns only once the box is answered. cleanup() runs after each test function and fails it if
 * an expected dialog stayed away.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "MessageBoxDialog.h"
#include "OnScreenDialog.h"
#include "OnScreenMessageBox.h"
#include "RecordingMessageBox.h"

using namespace MsgBoxAnswer;

class tst_MessageBox : public QObject {
    Q_OBJECT
private slots:
    // A dialog a function waited for and never saw fails that function, the last one too.
    void cleanup() { verifyDialogWaitsAreOver(); }

    void styleWord_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<int>("escape");
        QTest::addColumn<int>("defaultAnswer");
        QTest::newRow("OK") << 0 << QList<int>{OK} << OK << OK;
        QTest::newRow("OK/Cancel") << 1 << QList<int>{OK, Cancel} << Cancel << OK;
        // 512 asks for the third button, here Ignore. Without a Cancel button Esc has no answer,
        // which the table writes as 0.
        QTest::newRow("Abort/Retry/Ignore, third default")
            << 2 + 512 << QList<int>{Abort, Retry, Ignore} << 0 << Ignore;
        QTest::newRow("Yes/No/Cancel") << 3 << QList<int>{Yes, No, Cancel} << Cancel << Yes;
        // 292 is 4 + 32 + 256: Yes/No, the question icon and the second button as default, hence
        // No.
        QTest::newRow("Yes/No, question, second default") << 292 << QList<int>{Yes, No} << 0 << No;
        QTest::newRow("Retry/Cancel") << 5 + 16 << QList<int>{Retry, Cancel} << Cancel << Retry;
        // A third default in a box with one button falls back to the first button, OK.
        QTest::newRow("default beyond the buttons") << 512 << QList<int>{OK} << OK << OK;
    }
    void styleWord() {
        QFETCH(int, style);
        QFETCH(QList<int>, buttons);
        QFETCH(int, escape);
        QFETCH(int, defaultAnswer);
        QCOMPARE(messageBoxButtons(style), buttons);
        QCOMPARE(messageBoxEscapeAnswer(style), escape);
        QCOMPARE(messageBoxDefaultAnswer(style), defaultAnswer);
    }

    // A CR LF pair must become one break, not two.
    void lineBreaks() { QCOMPARE(messageBoxDisplayText("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd")); }

    void emptyTitleShowsTheProgramTitle() {
        RecordingMessageBox boxes;
        // Serves the first MsgBox only; the second gets no prepared answer and returns OK.
        boxes.answerNext(Yes);
        QCOMPARE(MsgBox("Sure?", 4), Yes);
        QCOMPARE(boxes.last().title, QStringLiteral("Solvanti"));
        QCOMPARE(MsgBox("x", 0, "Topic"), OK);
        QCOMPARE(boxes.last().title, QStringLiteral("Topic"));
    }

    void dialogShowsStyleAndAnswersTheClickedButton() {
        int answer = 0;
        whenBoxShows([](MessageBoxDialog* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Velquin Solvanti - Friendly Reminder"));
            QCOMPARE(box->text(), QStringLiteral("one\ntwo & three"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->buttons().size(), 2);
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("&No"));
            clickButton(box, "&Yes");
        });
        answer = MsgBox("one\r\ntwo & three", 292, "Velquin Solvanti - Friendly Reminder");
        QCOMPARE(answer, Yes);
    }

    void escapeFollowsTheStyle() {
        // A lone OK answers OK to Esc.
        whenBoxShows([](MessageBoxDialog* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QCOMPARE(MsgBox("a", 48), OK);
        // Yes/No ignores Esc and the close box; only a button answers.
        whenBoxShows([](MessageBoxDialog* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            // The refused close leaves MsgBox waiting, so the click on No below is what ends it.
            box->close();
            QVERIFY(box->isVisible());
            clickButton(box, "&No");
        });
        QCOMPARE(MsgBox("b", 4), No);
        // Yes/No/Cancel answers Cancel.
        whenBoxShows([](MessageBoxDialog* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QCOMPARE(MsgBox("c", 3), Cancel);
    }

    void timersKeepRunningWhileTheBoxIsOpen() {
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(5);
        whenBoxShows([&](MessageBoxDialog* box) {
            // Waits inside the open box, handling events until the 5 ms timer has fired three
            // times.
            QTRY_VERIFY(ticks >= 3);
            clickButton(box, "OK");
        });
        MsgBox("wait");
        QVERIFY(ticks >= 3);
    }
};

QTEST_MAIN(tst_MessageBox)
#include "tst_MessageBox.moc"
