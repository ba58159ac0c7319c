/*
 * Checks that DragWindow makes a window follow the mouse, by sending it hand-made mouse events and
 * comparing its position after each step.
 */
#include <QtTest>

#include "WindowDrag.h"

using namespace Globals;

class tst_WindowDrag : public QObject {
    Q_OBJECT
private slots:
    void dragWindowFollowsTheMouseUntilRelease() {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        const QPoint grab = start + QPoint(30, 20);
        QCursor::setPos(grab);

        auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            // The local position is worked out anew at each send, because the window has moved
            // since the last one.
            QMouseEvent event(type, window.mapFromGlobal(global), global, Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(&window, &event);
        };
        send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        DragWindow(&window);
        send(QEvent::MouseMove, grab + QPoint(50, 40), Qt::LeftButton);
        QCOMPARE(window.pos(), start + QPoint(50, 40));
        // Offsets count from the grab point, not from the previous move: the window goes from
        // start + (50, 40) to start + (-10, 5).
        send(QEvent::MouseMove, grab + QPoint(-10, 5), Qt::LeftButton);
        QCOMPARE(window.pos(), start + QPoint(-10, 5));
        send(QEvent::MouseButtonRelease, grab + QPoint(-10, 5), Qt::NoButton);
        // A move after the release must leave the window where it was dropped.
        send(QEvent::MouseMove, grab + QPoint(80, 80), Qt::NoButton);
        QCOMPARE(window.pos(), start + QPoint(-10, 5));
    }
};

QTEST_MAIN(tst_WindowDrag)
#include "tst_WindowDrag.moc"
