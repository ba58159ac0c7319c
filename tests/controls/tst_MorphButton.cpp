// The button as its windows see it: the events a user's mouse, keys and access keys raise and their order,
// the hover pair, check-box behaviour, painting held back and forced, the design settings with their 23
// keys, design-time behaviour and the layout of caption and picture.
#include <QAccessible>
#include <QtTest>

#include "MorphButton.h"
#include "PropertyBag.h"
#include "VirtualClock.h"

namespace {

// The button's colours keep red in the lowest byte and blue in the third, the reverse of QRgb, so
// an expected colour must pass through here before it is compared with a pixel. 0x0000A0 becomes
// red 160, and 0xFF0000 becomes pure blue. qRgb also sets alpha to 255, which matches the opaque
// pixels that shown() returns.
QRgb qtRgb(unsigned c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A 6 x 4 bitmap: the mask colour all round a 4 x 2 block of two colours, dark on the left, light on the
// right.
constexpr unsigned kMask = 0xC0C0C0, kDarkPixel = 0x0000A0, kLightPixel = 0xF0F0F0;
QImage picture() {
    // RGB32 carries no alpha, so the only thing that can make part of this picture transparent is
    // the mask colour of its border.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(qtRgb(kMask));
    // Rows 1 and 2 and columns 1 to 4 are filled, leaving a border one pixel wide. Columns 1 and 2
    // are dark, 3 and 4 light. The pixel tests below rely on these positions, for example (1, 1)
    // dark and (4, 2) light.
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 5; ++x) image.setPixel(x, y, qtRgb(x < 3 ? kDarkPixel : kLightPixel));
    return image;
}

}  // namespace

// QtTest runs init before each test slot, and before each row of a data-driven one, and cleanup
// after it. A slot therefore starts with a new window and button, while the test object itself,
// and with it the log, lives through the whole run.
class tst_MorphButton : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<QWidget> window;
    // The window owns this button and the two focus widgets as their parent. These raw pointers
    // dangle once cleanup has reset the window, and init must set them again before they are used.
    MorphButton* button = nullptr;
    QWidget* before = nullptr;
    QWidget* after = nullptr;
    // Handlers append here in the order the signals arrive, with their arguments as numbers, so
    // one comparison checks events, values and order together.
    QStringList log;

    // Converting to RGB32 gives the grabs one format with full alpha, so that whole images and
    // single pixels can be compared directly with each other and with qRgb values.
    QImage shown() { return button->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QPoint centre() const { return button->rect().center(); }
    // Both steps matter. setPos moves the real cursor, which the hover timer goes by, while
    // mouseMove delivers the event to the button. With the event alone, the next timer check could
    // find the pointer elsewhere and end the hover.
    void pointAt(QPoint local) {
        QCursor::setPos(button->mapToGlobal(local));
        QTest::mouseMove(button, local);
    }
    // The point (5, 5) lies outside the button and both focus widgets, and the move goes to the
    // window. The button hears nothing of it, so callers must advance the clock before the hover
    // is over.
    void pointAway() {
        QCursor::setPos(window->mapToGlobal(QPoint(5, 5)));
        QTest::mouseMove(window.get(), QPoint(5, 5));
    }

private slots:
    void init() {
        // The clock is made before the window and destroyed after it, so the button lives entirely
        // within the clock's lifetime. Tests move its hover timing only through clock->advance,
        // not by waiting.
        clock = std::make_unique<VirtualClock>();
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        // Creation order sets the focus chain: this widget, then the button, then the one after
        // it. arrowsMoveTheFocus depends on that order, so keep the three constructions in
        // sequence.
        before = new QWidget(window.get());
        before->setGeometry(0, 150, 10, 10);
        before->setFocusPolicy(Qt::StrongFocus);
        button = new MorphButton(window.get());
        // Local coordinates run from 0 to 99 across and 0 to 23 down, so the point (150, 10) used
        // in later tests is well past the right edge.
        button->setGeometry(50, 50, 100, 24);
        // A new button has type 2. Setting 3 here matters to the cut corner test and to the stored
        // BTYPE value checked in everyKeyIsWrittenInOrder.
        button->setButtonType(3);
        after = new QWidget(window.get());
        after->setGeometry(200, 150, 10, 10);
        after->setFocusPolicy(Qt::StrongFocus);
        // The test object is shared by all slots, so entries from the slot before would otherwise
        // still be in the list.
        log.clear();
        connect(button, &MorphButton::Click, this, [this] { log << "Click"; });
        // Builds one handler for both mouse signals. The signal's arguments are non-const
        // references, so the lambda must take them as such. It records button and shift state and
        // ignores the two position values. The name is kept as a pointer, which is enough because
        // string literals are passed.
        auto mouse = [this](const char* name) {
            return [this, name](int& b, int& s, float&, float&) {
                log << QString("%1 %2 %3").arg(name).arg(b).arg(s);
            };
        };
        connect(button, &MorphButton::MouseDown, this, mouse("MouseDown"));
        connect(button, &MorphButton::MouseUp, this, mouse("MouseUp"));
        connect(button, &MorphButton::KeyDown, this,
                [this](int& code, int& shift) { log << QString("KeyDown %1 %2").arg(code).arg(shift); });
        connect(button, &MorphButton::KeyUp, this,
                [this](int& code, int& shift) { log << QString("KeyUp %1 %2").arg(code).arg(shift); });
        connect(button, &MorphButton::KeyPress, this,
                [this](int& ascii) { log << QString("KeyPress %1").arg(ascii); });
        connect(button, &MorphButton::MouseOver, this, [this] { log << "MouseOver"; });
        connect(button, &MorphButton::MouseOut, this, [this] { log << "MouseOut"; });
        // Parks the cursor before the window appears. Even if the window opens at the screen's
        // origin, the button starts 50 pixels in, so no hover is under way when a test begins.
        QCursor::setPos(0, 0);
        window->show();
        window->activateWindow();
        // Keyboard focus takes effect only in an active window. If activation fails, QtTest skips
        // the test slot instead of letting its focus checks fail for an unrelated reason.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Focus starts on another widget, so tests can compare the button without and with focus
        // and decide themselves when it gains it.
        before->setFocus();
    }
    void cleanup() {
        window.reset();
        clock.reset();
    }

    // ---- mouse ----

    void leftClickRaisesClickAfterMouseUp() {
        QTest::mousePress(button, Qt::LeftButton, Qt::ShiftModifier, centre());
        // The state has to be read between press and release, since it is back to normal once the
        // release has been handled.
        QCOMPARE(button->LastState(), MorphButton::kPressed);
        QTest::mouseRelease(button, Qt::LeftButton, Qt::ShiftModifier, centre());
        QCOMPARE(log, QStringList({"MouseDown 1 1", "MouseUp 1 1", "Click"}));
        QCOMPARE(button->LastState(), MorphButton::kNormal);
    }

    void rightAndMiddleButtonsNeverClick() {
        // Focus is given before the paint count is read, so that a repaint caused by gaining focus
        // is not counted against the right press.
        button->setFocus();
        const int paints = button->paintCount();
        QTest::mousePress(button, Qt::RightButton, {}, centre());
        QTest::mouseRelease(button, Qt::RightButton, {}, centre());
        // A right press neither draws pressed nor draws released.
        QCOMPARE(button->paintCount(), paints);
        // The middle button differs from the right one: it does draw the button pressed, yet it
        // raises no Click either. In the log the buttons are 1 for left, 2 for right and 4 for
        // middle.
        QTest::mousePress(button, Qt::MiddleButton, {}, centre());
        QCOMPARE(button->LastState(), MorphButton::kPressed);
        QTest::mouseRelease(button, Qt::MiddleButton, {}, centre());
        QCOMPARE(log, QStringList({"MouseDown 2 0", "MouseUp 2 0", "MouseDown 4 0", "MouseUp 4 0"}));
    }

    void releaseOffTheButtonDoesNotClick() {
        QTest::mousePress(button, Qt::LeftButton, {}, centre());
        // x = 150 is beyond the last column, 99. The release is still reported as MouseUp, but the
        // Click that would follow it over the button is missing.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(150, 10));
        QCOMPARE(log, QStringList({"MouseDown 1 0", "MouseUp 1 0"}));
    }

    // The second press of a double click comes as a double-click event, not as a press.
    void doubleClickReportsThePressButClicksOnce() {
        QTest::mouseClick(button, Qt::LeftButton, {}, centre());
        // On a widget this call sends just the double-click event, with no release. That is why
        // the button is still pressed on the next line and the release is sent separately. The
        // second press adds a MouseDown and its release a MouseUp, but no second Click.
        QTest::mouseDClick(button, Qt::LeftButton, {}, centre());
        QCOMPARE(button->LastState(), MorphButton::kPressed);
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre());
        QCOMPARE(log, QStringList({"MouseDown 1 0", "MouseUp 1 0", "Click", "MouseDown 1 0", "MouseUp 1 0"}));
        QCOMPARE(button->LastState(), MorphButton::kNormal);
        // The button must not keep the mouse after the last release, or later clicks elsewhere
        // would still go to it.
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    // The same through the window, as the desktop delivers it.
    void doubleClickThroughTheWindow() {
        // On a window handle the same call sends the whole press and release sequence, and Qt
        // finds the child widget itself. The position is therefore in window coordinates: the
        // centre of the button's geometry is (99, 61).
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(log, QStringList({"MouseDown 1 0", "MouseUp 1 0", "Click", "MouseDown 1 0", "MouseUp 1 0"}));
        log.clear();
        // With the right button the second press is not reported at all, only its release, which
        // gives one MouseDown and two MouseUps.
        QTest::mouseDClick(window->windowHandle(), Qt::RightButton, {}, button->geometry().center());
        QCOMPARE(log, QStringList({"MouseDown 2 0", "MouseUp 2 0", "MouseUp 2 0"}));
    }

    void pressDraggedOffAndBack() {
        QTest::mousePress(button, Qt::LeftButton, {}, centre());
        QCOMPARE(button->LastState(), MorphButton::kPressed);
        // Cursor and event are moved together, so the button gets the same answer whichever of the
        // two it goes by. While the left button is held, the pressed look follows the pointer off
        // and back on, and the release still clicks because it happens inside.
        QCursor::setPos(button->mapToGlobal(QPoint(150, 10)));
        QTest::mouseMove(button, QPoint(150, 10));
        QCOMPARE(button->LastState(), MorphButton::kNormal);
        QCursor::setPos(button->mapToGlobal(centre()));
        QTest::mouseMove(button, centre());
        QCOMPARE(button->LastState(), MorphButton::kPressed);
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre());
        QCOMPARE(log.last(), QString("Click"));
    }

    // ---- hover ----

    void hoverPairAndTheTimerThatEndsIt() {
        pointAt(centre());
        const int paints = button->paintCount();
        pointAt(centre() + QPoint(3, 0));
        // A move over a hovered button costs no paint.
        QCOMPARE(button->paintCount(), paints);
        QCOMPARE(log, QStringList({"MouseOver"}));
        QVERIFY(button->IsOver());
        // Later in this test 20 is enough for the timer to notice that the pointer has gone.
        // Advancing 50 with the pointer still inside therefore gives it time to check, and nothing
        // may be raised.
        clock->advance(50);
        QCOMPARE(log, QStringList({"MouseOver"}));
        // The pointer leaves without a move reaching the button.
        QCursor::setPos(window->mapToGlobal(QPoint(5, 5)));
        // No event told the button that the pointer left, so MouseOut can only come from the timer
        // that the clock now fires.
        clock->advance(20);
        QCOMPARE(log, QStringList({"MouseOver", "MouseOut"}));
        QVERIFY(!button->IsOver());
        // The timer has to stop itself once the hover has ended, otherwise an idle button would go
        // on checking the cursor.
        QCOMPARE(clock->activeTimers(), 0);
    }

    void disabledThroughItsWidgetSide() {
        // MorphButton has a setEnabled of its own that hides the one in QWidget, which is not
        // virtual. The cast calls the base version, as generic Qt code would, and the button's own
        // Enabled must follow.
        static_cast<QWidget*>(button)->setEnabled(false);
        QVERIFY(!button->Enabled());
        const QImage disabled = shown();
        static_cast<QWidget*>(button)->setEnabled(true);
        QVERIFY(button->Enabled());
        // A disabled window keeps the button's own setting and look.
        window->setEnabled(false);
        QVERIFY(button->Enabled());
        QVERIFY(shown() != disabled);
        window->setEnabled(true);
    }

    void disabledUnderThePointerStillRaisesMouseOut() {
        pointAt(centre());
        // The pointer does not move here: disabling alone ends the hover. MouseOut must have been
        // raised by the time the clock has advanced 20, although Qt sends no mouse events to a
        // disabled widget.
        button->setEnabled(false);
        clock->advance(20);
        QCOMPARE(log, QStringList({"MouseOver", "MouseOut"}));
    }

    void cutCornerIsNotOverTheButton() {
        // Look 3 cuts its corners: the window beneath has the pointer there.
        pointAt(QPoint(0, 1));
        QCOMPARE(log, QStringList());
        pointAt(QPoint(2, 2));
        QCOMPARE(log, QStringList({"MouseOver"}));
    }

    // ---- keys, access keys and focus ----

    void spaceClicksOnRelease() {
        button->setFocus();
        QTest::keyPress(button, Qt::Key_Space);
        QCOMPARE(button->LastState(), MorphButton::kPressed);
        QTest::keyRelease(button, Qt::Key_Space);
        // The space bar keeps the same order as the mouse: Click comes last, after the event for
        // the release.
        QCOMPARE(log, QStringList({"KeyDown 32 0", "KeyPress 32", "KeyUp 32 0", "Click"}));
        QCOMPARE(button->LastState(), MorphButton::kNormal);
    }

    void onlySpaceClicks() {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Escape);
        QTest::keyClick(button, Qt::Key_A);
        QVERIFY(!log.contains("Click"));
        // A space pressed elsewhere and released here does not click either.
        QTest::keyRelease(button, Qt::Key_Space);
        QVERIFY(!log.contains("Click"));
    }

    void arrowsMoveTheFocus() {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Right);
        // Right moves to the next widget in the focus chain and Up to the previous one. The log
        // shows that KeyDown is still raised for an arrow, with 39 as the code for Right, although
        // the key also moves the focus.
        QCOMPARE(QApplication::focusWidget(), after);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(log.first(), QString("KeyDown 39 0"));
    }

    void focusMarkComesAndGoes() {
        // Look 9 inverts the pixels under its focus mark. The XOR flips the three colour bytes and
        // leaves alpha alone, so 0xFFD4D0C8 would become 0xFF2B2F37.
        button->setButtonType(9);
        const QImage without = shown();
        button->setFocus();
        const QImage with = shown();
        QVERIFY(with != without);
        QCOMPARE(with.pixel(3, 3), without.pixel(3, 3) ^ 0x00FFFFFFu);
        after->setFocus();
        QCOMPARE(shown(), without);
        // With the mark switched off, a focused button must look exactly like the unfocused one
        // grabbed at the start.
        button->setShowFocusRect(false);
        button->setFocus();
        QCOMPARE(shown(), without);
    }

    void accessKeys_data() {
        // An empty key means that the caption has no access key. Expected keys are in lower case,
        // whatever the caption uses. In "&&&x" the first two ampersands make a literal one and the
        // third marks the x.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("first letter") << "&Save"
                                      << "s";
        QTest::newRow("inside, lower case") << "Save &As"
                                            << "a";
        QTest::newRow("doubled only: a plain ampersand") << "Fish && Chips"
                                                         << "";
        QTest::newRow("doubled, then a single one") << "A && B &Go"
                                                    << "g";
        QTest::newRow("doubled, then doubled again") << "A && B && &C"
                                                     << "";
        QTest::newRow("three in a row") << "&&&x"
                                        << "x";
        QTest::newRow("ampersand last") << "Save&"
                                        << "";
        QTest::newRow("too short") << "&"
                                   << "";
        QTest::newRow("none") << "Save"
                              << "";
    }
    void accessKeys() {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        button->setCaption(caption);
        QCOMPARE(button->AccessKey(), key);
    }

    void accessKeyClicksAndTogglesLikeALeftClick() {
        button->setCaption("&Go");
        button->setCheckBoxBehaviour(true);
        // The key goes to the window, not the button, and the button does not have the focus, so
        // the click has to come through the access key. In check-box mode it also toggles Value
        // from false to true.
        QTest::keyClick(window.get(), Qt::Key_G, Qt::AltModifier);
        QCOMPARE(log.count("Click"), 1);
        QVERIFY(button->Value());
        // The new caption has no ampersand, so the old access key must be given up: the second
        // Alt+G leaves the count at 1.
        button->setCaption("Stop");
        QTest::keyClick(window.get(), Qt::Key_G, Qt::AltModifier);
        QCOMPARE(log.count("Click"), 1);
    }

    void assistiveToolsSeeAButtonTheyCanPress() {
        button->setCaption("Fish && &Chips");
        // The interface is fetched once and reused below. Role and action names must therefore be
        // worked out from the button's current state when asked, not fixed when the interface is
        // created.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        // The name drops the access-key marker and turns the doubled ampersand into one, so "Fish
        // && &Chips" reads as "Fish & Chips".
        QCOMPARE(face->text(QAccessible::Name), QString("Fish & Chips"));
        QAccessibleActionInterface* actions = face->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // QTRY_COMPARE keeps the event loop running until the log matches, so the click may also
        // arrive after doAction has returned. It must come alone, without mouse or key events.
        QTRY_COMPARE(log, QStringList({"Click"}));
        button->setCheckBoxBehaviour(true);
        QCOMPARE(face->role(), QAccessible::CheckBox);
        button->setEnabled(false);
        QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // ---- check-box behaviour ----

    void checkBoxTogglesAndStaysPressed() {
        // Value goes true, false, true over the two mouse clicks and the space bar. The pressed
        // state stands for Value here, so it outlasts the release of the mouse.
        button->setCheckBoxBehaviour(true);
        QTest::mouseClick(button, Qt::LeftButton, {}, centre());
        QVERIFY(button->Value());
        // Pressed even while hovered.
        pointAt(centre());
        QCOMPARE(button->LastState(), MorphButton::kPressed);
        QTest::mouseClick(button, Qt::LeftButton, {}, centre());
        QVERIFY(!button->Value());
        QCOMPARE(button->LastState(), MorphButton::kNormal);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(button->Value());
    }

    void valueFromCodeDrawsOnlyInCheckBoxMode() {
        int paints = button->paintCount();
        // Outside check-box mode Value is stored but has no effect on the look, so no paint is
        // spent. Switching the mode on then shows the stored value at once.
        button->setValue(true);
        QCOMPARE(button->paintCount(), paints);
        QCOMPARE(button->LastState(), MorphButton::kNormal);
        button->setCheckBoxBehaviour(true);
        QCOMPARE(button->LastState(), MorphButton::kPressed);
        // The count is read again because switching the mode may itself have painted. Only then
        // does paints + 1 measure the single call to setValue.
        paints = button->paintCount();
        button->setValue(false);
        QCOMPARE(button->paintCount(), paints + 1);
        QCOMPARE(button->LastState(), MorphButton::kNormal);
    }

    // ---- painting held back, sizes ----

    void disableRefreshHoldsPaintingUntilRefresh() {
        // This image hides the member widget of the same name for the rest of the slot.
        const QImage before = shown();
        const int paints = button->paintCount();
        button->DisableRefresh();
        button->setColorScheme(2);
        button->setBackColor(0x0000FF);
        button->setCaption("Held");
        QCOMPARE(button->paintCount(), paints);
        // A grab while painting is held back shows the last drawing. It also adds nothing to
        // paintCount, since the count after Refresh is exactly one higher: the count follows real
        // drawing, not requests to show the result.
        QCOMPARE(shown(), before);
        button->Refresh();
        QCOMPARE(button->paintCount(), paints + 1);
        QCOMPARE(shown().pixel(50, 12) != before.pixel(50, 12), true);
    }

    void zeroHeightNeverDraws() {
        const int paints = button->paintCount();
        // With no height there is nothing to draw on, so resizing and both setters must leave the
        // count alone. The first usable size then brings everything up to date in one paint.
        button->resize(100, 0);
        button->setCaption("x");
        button->setBackColor(0x123456);
        QCOMPARE(button->paintCount(), paints);
        button->resize(100, 20);
        QCOMPARE(button->paintCount(), paints + 1);
    }

    void defaultLook14DrawsItsCaptionBoldInOnePaint() {
        button->setCaption("Default");
        button->setButtonType(14);
        const QImage plain = shown();
        const int paints = button->paintCount();
        // Bold is applied only while the default button is drawn. The stored font must stay as it
        // was, which the FontBold check below confirms, or the bold would end up in the saved
        // settings.
        button->setAmbientDisplayAsDefault(true);
        QCOMPARE(button->paintCount(), paints + 1);
        QVERIFY(shown() != plain);
        QVERIFY(!button->FontBold());
    }

    // ---- properties ----

    void propertyChangesNameTheirKeys() {
        QStringList keys;
        // The setters are called in the same order as the expected list. A key is reported even
        // when the value does not change, as with type 3, which init has already set.
        connect(button, &MorphButton::PropertyChanged, this, [&keys](const QString& key) { keys << key; });
        button->setBackColor(1);
        button->setBackOver(1);
        button->setForeColor(1);
        button->setForeOver(1);
        button->setMaskColor(1);
        button->setButtonType(3);
        button->setCaption("x");
        button->setEnabled(true);
        // The three font setters together report FONT once, so 25 calls yield 23 keys.
        button->setFont(button->Font());
        button->setFontBold(true);
        button->setFontSize(12);
        button->setColorScheme(1);
        button->setShowFocusRect(true);
        button->setMousePointer(2);
        button->setMouseIcon(QImage());
        button->setHandPointer(false);
        button->setSoftBevel(false);
        button->setPictureNormal(QImage());
        button->setPictureOver(QImage());
        button->setPicturePosition(0);
        button->setUseMaskColor(true);
        button->setUseGreyscale(false);
        button->setSpecialEffect(0);
        button->setCheckBoxBehaviour(false);
        button->setValue(false);
        QCOMPARE(keys, QStringList({"BCOL", "BCOLO",   "FCOL",   "FCOLO", "MCOL",  "BTYPE", "TX",   "ENAB",
                                    "FONT", "COLTYPE", "FOCUSR", "MPTR",  "MICON", "HAND",  "SOFT", "PICN",
                                    "PICH", "PICPOS",  "UMCOL",  "NGREY", "FX",    "CHECK", "VALUE"}));
        QCOMPARE(button->Version(), QString("2.0.6"));
        QCOMPARE(button->FontSize(), 12);
    }

    void designTimeCarriesColoursToTheirHoverTwins() {
        button->setBackColor(0x111111);
        button->setForeColor(0x222222);
        QCOMPARE(button->BackOver(), button->colours().FaceColor);  // placed: the derived face
        // With user mode off the button is being designed. From here on setting a plain colour
        // also sets its hover twin, and choosing look 5 turns the font bold. Before this line the
        // same kind of call left BackOver at the derived face colour.
        button->setAmbientUserMode(false);
        button->setBackColor(0x333333);
        button->setForeColor(0x444444);
        QCOMPARE(button->BackOver(), 0x333333u);
        QCOMPARE(button->ForeOver(), 0x444444u);
        QVERIFY(!button->FontBold());
        button->setButtonType(5);
        QVERIFY(button->FontBold());
    }

    void schemeOneIgnoresTheButtonsColours() {
        button->setButtonType(7);
        button->setCaption("Text");
        button->setForeColor(0x0000FF);
        // With red in the lowest byte, 0xFF0000 is blue and 0x0000FF is red, so the two captions
        // cannot be confused. Scheme 1 is in force, so blue must not appear anywhere, even though
        // the pointer is over the button.
        button->setForeOver(0xFF0000);
        pointAt(QPoint(2, 2));
        QVERIFY(button->IsOver());
        const QImage image = shown();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) QVERIFY(image.pixel(x, y) != qtRgb(0xFF0000));
        // With its own colours the hover caption takes ForeOver.
        button->setColorScheme(2);
        // The pointer is still over the button, so switching to scheme 2 alone is enough to bring
        // ForeOver in.
        const QImage own = shown();
        // right and bottom are exclusive in PixelRect, hence the < in the loops. Only glyph pixels
        // are blue, so finding one is enough.
        const PixelRect r = button->CaptionRect();
        bool blue = false;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) blue = blue || own.pixel(x, y) == qtRgb(0xFF0000);
        QVERIFY(blue);
    }

    // ---- design settings ----

    void everyKeyIsWrittenInOrder() {
        PropertyBag bag;
        button->WriteProperties(bag);
        QCOMPARE(bag.names(), MorphButton::BagKeys());
        QCOMPARE(bag.count(), 23);
        QCOMPARE(bag.ReadProperty("BTYPE").toInt(), 3);
        QCOMPARE(bag.ReadProperty("UMCOL").toBool(), true);
        QCOMPARE(bag.ReadProperty("MCOL").toUInt(), kMask);
    }

    void storedSettingsComeBack() {
        // Loading applies the hand setting, which decides the pointer.
        button->setHandPointer(false);
        button->setButtonType(9);
        button->setCaption("&Run");
        button->setColorScheme(2);
        button->setBackColor(0x80FFFF);
        button->setBackOver(0x80FF80);
        button->setForeColor(0x000080);
        button->setForeOver(0xFF0000);
        button->setMaskColor(0x00FF00);
        button->setFontItalic(true);
        button->setPictureNormal(picture());
        button->setPictureOver(picture().mirrored());
        button->setPicturePosition(2);
        button->setUseMaskColor(false);
        button->setUseGreyscale(true);
        button->setSoftBevel(true);
        button->setSpecialEffect(3);
        button->setShowFocusRect(false);
        button->setCheckBoxBehaviour(true);
        button->setValue(true);
        button->setEnabled(false);
        PropertyBag bag;
        button->WriteProperties(bag);

        // The copy lives on the stack with the window as parent. It goes away when the slot ends,
        // before cleanup destroys the window, so it is not deleted twice.
        MorphButton copy(window.get());
        // The size is not among the stored settings. Without this line the two grabs at the end
        // would differ in size.
        copy.resize(button->size());
        copy.ReadProperties(bag);
        // Writing the copy into a second bag compares the settings key by key, and QVERIFY2 prints
        // the key that failed.
        PropertyBag again;
        copy.WriteProperties(again);
        for (const QString& key : MorphButton::BagKeys())
            QVERIFY2(again.ReadProperty(key) == bag.ReadProperty(key), qPrintable(key));
        // The access key is not stored. It has to be derived again from the caption "&Run" while
        // loading.
        QCOMPARE(copy.AccessKey(), QString("r"));
        QVERIFY(!copy.isEnabled());
        QCOMPARE(copy.PictureRect().size(), QSize(6, 4));
        // A child created after its window was shown stays hidden until it is shown itself.
        copy.show();
        button->show();
        QCOMPARE(copy.grab().toImage(), button->grab().toImage());
    }

    void missingKeysReadAsANewButtonsDefaults() {
        MorphButton copy;
        // An empty bag exercises the defaults used for absent keys. Note that type 2 is expected
        // here, not the 3 that init gives the shared button.
        copy.ReadProperties(PropertyBag());
        QCOMPARE(copy.ButtonType(), 2);
        QCOMPARE(copy.ColorScheme(), 1);
        QCOMPARE(copy.BackColor(), 0xC8D0D4u);
        QCOMPARE(copy.BackOver(), 0xC8D0D4u);
        QCOMPARE(copy.ForeColor(), 0u);
        QCOMPARE(copy.MaskColor(), kMask);
        QVERIFY(copy.Enabled() && copy.ShowFocusRect() && copy.UseMaskColor());
        QVERIFY(!copy.SoftBevel() && !copy.CheckBoxBehaviour() && !copy.Value() && !copy.HandPointer());
        // The over colours default to what was read for the plain ones.
        PropertyBag bag;
        bag.WriteProperty("BCOL", QVariant::fromValue<qint32>(0x123456));
        bag.WriteProperty("FCOL", QVariant::fromValue<qint32>(0x654321));
        // BCOLO and FCOLO are absent, so the hover colours must take 0x123456 and 0x654321, just
        // read for the plain ones. The plain colours therefore have to be read first.
        copy.ReadProperties(bag);
        QCOMPARE(copy.BackOver(), 0x123456u);
        QCOMPARE(copy.ForeOver(), 0x654321u);
    }

    void storedHandDecidesThePointer() {
        PropertyBag bag;
        // The bag holds pointer 99 and an icon throughout, and only HAND changes. When it is
        // false, loading discards both and falls back to pointer 1 and no icon. When it is true,
        // 99 stays and the hand cursor is shown.
        bag.WriteProperty("MPTR", QVariant::fromValue<qint16>(99));
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        bag.WriteProperty("MICON", icon);
        bag.WriteProperty("HAND", false);
        MorphButton copy;
        copy.ReadProperties(bag);
        QCOMPARE(copy.MousePointer(), 1);
        QVERIFY(copy.MouseIcon().isNull());
        QCOMPARE(copy.cursor().shape(), Qt::ArrowCursor);
        bag.WriteProperty("HAND", true);
        copy.ReadProperties(bag);
        QCOMPARE(copy.MousePointer(), 99);
        QCOMPARE(copy.cursor().shape(), Qt::PointingHandCursor);
    }

    void placingANewButton() {
        QFont font("Verdana", 9);
        window->setFont(font);
        MorphButton placed(window.get());
        placed.InitProperties("MorphButton1");
        QCOMPARE(placed.Caption(), QString("MorphButton1"));
        // QFont::family returns the requested name whether or not the font is installed, so this
        // checks that the font came from the parent without depending on the machine.
        QCOMPARE(placed.Font().family(), window->font().family());
        QCOMPARE(placed.BackColor(), 0xC8D0D4u);
        QCOMPARE(placed.ForeOver(), 0u);
        QCOMPARE(placed.ButtonType(), 2);
    }

    // ---- caption and picture ----

    void layoutAroundThePicture_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("left") << 0;
        QTest::newRow("right") << 1;
        QTest::newRow("above") << 2;
        QTest::newRow("below") << 3;
        QTest::newRow("behind") << 4;
    }
    void layoutAroundThePicture() {
        QFETCH(int, position);
        button->resize(120, 60);
        button->setCaption("Go");
        button->setPictureNormal(picture());
        button->setPicturePosition(position);
        // Copies of the button and picture sizes, from which the expected positions are worked out
        // independently of the button's own code.
        const int W = 120, H = 60, pw = 6, ph = 4;
        const PixelRect c = button->CaptionRect();
        const int cw = c.width(), ch = c.height();
        QVERIFY(cw > 0 && ch > 0);
        const QRect p = button->PictureRect();
        // The caption is first placed at a corner that leaves room for the picture when it is on
        // the left or above, and then shifted to the centre from there.
        const QPoint startCorner[] = {{pw + 1, 1}, {1, 1}, {1, ph + 1}, {1, 1}, {1, 1}};
        const QPoint s = startCorner[position];
        // For a picture on the left and a caption 14 wide, s.x is 7, so dx = (120 - 21) / 2 = 49.
        // The caption starts at 56 and the picture at 56 - 6 - 4 = 46.
        int dx = (W - (s.x() + cw)) / 2, dy = (H - (s.y() + ch)) / 2;
        // A picture on the right is not covered by the start corner, so its width and the gap of 4
        // are taken off here. With a caption 14 wide, dx = 95 / 2 = 47, the caption spans 48 to 62
        // and the picture starts at 66, leaving 48 free on both sides.
        if (position == 1) dx = (W - (s.x() + cw) - pw - 4) / 2;
        // The room kept below is the picture height plus 4, although the picture itself is drawn
        // only 2 below the caption.
        if (position == 3) dy = (H - (s.y() + ch) - ph - 4) / 2;
        QCOMPARE(QPoint(c.left, c.top), s + QPoint(dx, dy));
        QCOMPARE(button->CaptionRectDown(), c.offset(1, 1));
        // Pictures beside the caption keep a gap of 4, those above or below a gap of 2. Behind the
        // caption, the picture is centred on the button regardless of the text.
        const QPoint pictureAt[] = {{c.left - pw - 4, (H - ph) / 2},
                                    {c.right + 4, (H - ph) / 2},
                                    {(W - pw) / 2, c.top - ph - 2},
                                    {(W - pw) / 2, c.bottom + 2},
                                    {(W - pw) / 2, (H - ph) / 2}};
        QCOMPARE(p.topLeft(), pictureAt[position]);
    }

    void unknownPicturePositionKeepsTheCaptionStill() {
        button->setCaption("Go");
        button->setPicturePosition(7);
        const PixelRect first = button->CaptionRect();
        // These calls repeat settings already in force, so the layout may run again several times.
        // If it started from its previous result and not from scratch, the caption would creep a
        // little further with each run.
        button->setCaption("Go");
        button->setPicturePosition(7);
        button->resize(button->size());
        button->Refresh();
        QCOMPARE(button->CaptionRect(), first);
    }

    // The picture over the face (look 7, no caption): mask colour, greyscale, silhouettes, blend, lift.
    void pictureTreatments() {
        button->setButtonType(7);
        button->setPictureNormal(picture());
        const QRect p = button->PictureRect();
        const unsigned face = button->colours().FaceColor;
        // Grabs afresh on each call, so it reads the look in force at that moment. The origin p
        // was taken once, in the unpressed state, which lets the pressed and lifted shifts show up
        // as changed coordinates.
        auto at = [&](int x, int y) { return shown().pixel(p.x() + x, p.y() + y); };
        QCOMPARE(at(0, 0), qtRgb(face));  // mask colour is transparent
        QCOMPARE(at(1, 1), qtRgb(kDarkPixel));
        QCOMPARE(at(4, 2), qtRgb(kLightPixel));

        button->setUseMaskColor(false);
        QCOMPARE(at(0, 0), qtRgb(kMask));
        button->setUseMaskColor(true);

        button->setUseGreyscale(true);
        // Red 160: round(round(160 * 0.3) + 0 * 0.59 + 0 * 0.11) = 48.
        QCOMPARE(at(1, 1), qRgb(48, 48, 48));
        QCOMPARE(at(4, 2), qRgb(240, 240, 240));
        // Hovered, the picture shows in colour.
        pointAt(QPoint(1, 1));
        QCOMPARE(at(1, 1), qtRgb(kDarkPixel));
        pointAway();
        // pointAway sends the button no event, so the hover, and with it the coloured picture,
        // ends only when the timer runs.
        clock->advance(20);
        button->setUseGreyscale(false);

        // Pressed: moved one right and down.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(1, 1));
        // The dark pixel of (1, 1) now appears at (2, 2), while (1, 1) holds the transparent
        // border pixel that was at (0, 0) and shows the face.
        QCOMPARE(at(2, 2), qtRgb(kDarkPixel));
        QCOMPARE(at(1, 1), qtRgb(face));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(1, 1));

        // Disabled: only the dark pixels, engraved (light copy one down-right, shadow on top).
        button->setEnabled(false);
        // (3, 2) is itself a light pixel and drops out, so nothing covers the highlight copy
        // there. At (4, 2) the copy would come from (3, 1), which is light as well, so the bare
        // face remains.
        const unsigned highlight = button->colours().HighlightColor, shadow = button->colours().ShadowColor;
        QCOMPARE(at(1, 1), qtRgb(shadow));
        QCOMPARE(at(3, 2), qtRgb(highlight));  // the light copy of the dark pixel at (2, 1)
        QCOMPARE(at(4, 2), qtRgb(face));       // light pixels drop out
        button->setEnabled(true);

        // Look 9 blends the picture two thirds over the face.
        button->setButtonType(9);
        // Integer division as the button is expected to do it, for one channel. Picture red 160
        // over a face red of 212 gives (320 + 212) / 3 = 177.
        const auto blended = [&](int s, int d) { return (2 * s + d) / 3; };
        QCOMPARE(at(1, 1),
                 qRgb(blended(0xA0, face & 0xFF), blended(0, (face >> 8) & 0xFF), blended(0, face >> 16)));
        // Hovered it lifts up-left over its shadow.
        pointAt(QPoint(1, 1));
        const unsigned selectLight = button->colours().SelectLightColor;
        // The picture has moved one pixel up and left, so the dark pixel of (1, 1) is now at (0,
        // 0). Its shadow falls one pixel down and right of the normal place, and (5, 5) lies below
        // the picture, where the hovered face shows.
        QCOMPARE(at(0, 0), qtRgb(kDarkPixel));
        QCOMPARE(at(5, 3), qtRgb(shadow));  // shadow of the light pixel at (4, 2)
        QCOMPARE(at(5, 5), qtRgb(selectLight));
    }

    void look5FramesItsCaptionForTheFocus() {
        button->setButtonType(5);
        button->setCaption("Focus");
        button->setFocus();
        const PixelRect r = button->CaptionRect();
        const QImage image = shown();
        // right and bottom are exclusive, so left - 2 matches right + 1, and top - 1 matches
        // bottom: the frame lies two columns and one row outside the caption.
        QCOMPARE(image.pixel(r.left - 2, r.top - 1), qtRgb(0xCC9999));
        QCOMPARE(image.pixel(r.right + 1, r.bottom), qtRgb(0xCC9999));
        // Pressed, the caption stays where it was.
        QTest::keyPress(button, Qt::Key_Space);
        QCOMPARE(shown().pixel(r.left - 2, r.top - 1), qtRgb(0xCC9999));
        QTest::keyRelease(button, Qt::Key_Space);
    }

    void captionStaysOverAPictureBehindIt() {
        button->setButtonType(7);
        button->setCaption("MMMM");
        // The cover is exactly as large as the button and its green is not the mask colour, so it
        // hides the whole face. Text pixels found inside the caption area must have been drawn
        // after the picture.
        QImage cover(100, 24, QImage::Format_RGB32);
        cover.fill(qtRgb(0x00FF00));
        button->setPictureNormal(cover);
        button->setPicturePosition(4);
        QCOMPARE(button->PictureRect(), QRect(0, 0, 100, 24));
        const QImage image = shown();
        const PixelRect r = button->CaptionRect();
        int text = 0;
        // Adds one for each pixel in the exact text colour. The limit of 10 leaves room for
        // differences between fonts.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                text += image.pixel(x, y) == qtRgb(button->colours().TextColor);
        QVERIFY(text > 10);
        QCOMPARE(image.pixel(1, 1), qtRgb(0x00FF00));
    }

    void iconsAreLaidOverTheMaskColour() {
        QImage icon(4, 4, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        // A single opaque pixel. The transparent ones around it take on the mask colour, which the
        // button then leaves out, so the face shows through.
        icon.setPixel(1, 1, qRgba(255, 0, 0, 255));
        button->setButtonType(7);
        button->setPictureNormal(icon);
        const QRect p = button->PictureRect();
        const QImage image = shown();
        QCOMPARE(image.pixel(p.x(), p.y()), qtRgb(button->colours().FaceColor));
        QCOMPARE(image.pixel(p.x() + 1, p.y() + 1), qRgb(255, 0, 0));
    }

    void captionModes() {
        button->setButtonType(7);
        button->setCaption("MMMM");
        const auto& colours = button->colours();
        // Collects the distinct colours within an area. Comparing whole sets for equality also
        // proves that no other shade occurs, so one blended edge pixel in the caption would fail
        // the test.
        auto coloursIn = [&](const PixelRect& r) {
            QSet<QRgb> found;
            const QImage image = shown();
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) found.insert(image.pixel(x, y));
            return found;
        };
        // Two extra pixels on each side take in the copies that engraving and effects draw beside
        // the letters. The area is measured once and reused for the later looks.
        const PixelRect area = button->CaptionRect().inflated(2, 2);
        QCOMPARE(coloursIn(area), (QSet<QRgb>{qtRgb(colours.FaceColor), qtRgb(colours.TextColor)}));
        button->setEnabled(false);  // mode 3: engraved
        QCOMPARE(coloursIn(area), (QSet<QRgb>{qtRgb(colours.FaceColor), qtRgb(colours.HighlightColor),
                                              qtRgb(colours.ShadowColor)}));
        button->setButtonType(9);  // mode 4: flat
        QCOMPARE(coloursIn(area), (QSet<QRgb>{qtRgb(colours.FaceColor), qtRgb(colours.ShadowColor)}));
        button->setEnabled(true);
        button->setSpecialEffect(3);  // a dark copy below and right
        QCOMPARE(coloursIn(area), (QSet<QRgb>{qtRgb(colours.FaceColor), qtRgb(colours.TextColor),
                                              qtRgb(button->ShiftColor(colours.FaceColor, -40))}));
        button->setSpecialEffect(1);  // and a light one above and left
        // Checks only that the light shade is present, unlike the equality checks above.
        QVERIFY(coloursIn(area).contains(qtRgb(button->ShiftColor(colours.FaceColor, 40))));
    }
};

// Supplies a main that creates the QApplication the widgets need. As the Q_OBJECT class is
// declared in this source file, the moc output has to be included after it.
QTEST_MAIN(tst_MorphButton)
#include "tst_MorphButton.moc"
