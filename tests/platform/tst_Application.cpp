/*
 * Checks that an exception leaving a widget's event handler ends in a critical message box and
 * that the program goes on handling events. The mouse and the key handler throw different types,
 * and main creates the Application itself because that is the object under test.
 */
#include <QWidget>
#include <QtTest>

#include "Application.h"
#include "ControlError.h"
#include "RecordingMessageBox.h"

namespace {
class FailingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { throw ControlError::invalidArrayIndex(); }
    void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("disk gone"); }
};
}  // namespace

class tst_Application : public QObject {
    Q_OBJECT
private slots:
    void anEscapedErrorIsShownAndTheProgramGoesOn() {
        RecordingMessageBox boxes;
        FailingWidget widget;
        widget.show();
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().prompt,
                 QStringLiteral("Run-time error '381':\r\n\r\nInvalid property array index"));
        QCOMPARE(boxes.last().style, MsgBoxStyle::Critical);
        // The second error is no ControlError, so its own text has to reach the box.
        QTest::keyClick(&widget, Qt::Key_A);
        QCOMPARE(boxes.shown().size(), 2);
        QVERIFY(boxes.last().prompt.endsWith(QStringLiteral("disk gone")));
        QVERIFY(widget.isVisible());
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    tst_Application test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_Application.moc"
