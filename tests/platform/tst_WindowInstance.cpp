/*
 * Checks when a WindowInstance makes, keeps and lets go of its window. Asking whether a window
 * exists must not make one, while reaching through the holder does; a close or an unload then
 * empties the holder unless the window refuses or the holder was told to keep it. QPointers watch
 * the objects themselves, because leaving the holder and being deleted are separate moments.
 */
#include <QCloseEvent>
#include <QtTest>

#include "WindowInstance.h"

namespace {
class Window : public QWidget {
public:
    bool refuseClose = false;
    int value = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        // An ignored close event makes close() return false and leaves the window visible.
        if (refuseClose) event->ignore();
    }
};
}  // namespace

class tst_WindowInstance : public QObject {
    Q_OBJECT
private slots:
    void createdOnFirstUseAndReleasedOnClose() {
        WindowInstance<Window> window;
        QVERIFY(!window.exists());
        QVERIFY(!window.existing());
        window->value = 7;
        QVERIFY(window.exists());
        QCOMPARE(window.get()->value, 7);
        window->show();

        QPointer<Window> first = window.get();
        first->close();
        // Gone from the holder at once, although the object itself is deleted only back in the event loop.
        QVERIFY(!window.exists());
        QVERIFY(first);
        // The arrow makes a second window while the first still lives; 0 instead of 7 shows that
        // it is a fresh one.
        QCOMPARE(window->value, 0);
        QVERIFY(window.get() != first.data());
        QTRY_VERIFY(!first);
        QVERIFY(window.exists());
        window.unload();
        QVERIFY(!window.exists());
    }

    void unloadOfAWindowNeverShown() {
        WindowInstance<Window> window;
        QPointer<Window> loaded = window.get();
        window.unload();
        QVERIFY(!window.exists());
        QTRY_VERIFY(!loaded);
    }

    void refusedCloseKeepsTheInstance() {
        WindowInstance<Window> window;
        window->refuseClose = true;
        window->show();
        QVERIFY(!window->close());
        QVERIFY(window.exists());
        QVERIFY(window->isVisible());
        window->refuseClose = false;
        window.unload();
        QVERIFY(!window.exists());
    }

    void keptWindowSurvivesItsClose() {
        WindowInstance<Window> window(WindowInstanceBase::OnClose::Keep);
        window->value = 3;
        window->show();
        QPointer<Window> kept = window.get();
        window.unload();
        // Delivers pending deferred deletions now, so a window wrongly scheduled for deletion
        // would be gone before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept);
        QVERIFY(!kept->isVisible());
        QCOMPARE(window.get(), kept.data());
        QCOMPARE(window->value, 3);
        // Deleting the window from outside must empty the holder too, leaving no dangling pointer.
        delete kept.data();
        QVERIFY(!window.exists());
    }
};

QTEST_MAIN(tst_WindowInstance)
#include "tst_WindowInstance.moc"
