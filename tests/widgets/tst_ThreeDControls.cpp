/*
 * Drives the bevelled controls and the effect label with synthetic Qt events and setter calls,
 * then checks their signals, state and painted pixels. Each test starts from a new visible window,
 * and make() puts controls in it as children, so deleting the window ends them too. Signal counts
 * run on through the steps of a test, so a step added or moved changes the totals that later
 * checks expect. Pixel checks grab the widget and look at fixed points, so they rely on the 120 x
 * 30 size that make() gives unless a test resizes the control.
 */
#include <QEnterEvent>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

#include "ControlError.h"
#include "ControlErrorNumber.h"
#include "FXLabel.h"
#include "RasterPainter.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "SSRibbon.h"
#include "VirtualClock.h"

namespace {

// Sends the enter event straight to the widget, so the place of the real mouse cursor plays no
// part. sendEvent() delivers at once: the control's handlers and directly connected slots have run
// by the time this returns.
void pointerOnto(QWidget* widget) {
    const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &enter);
}

void pointerOff(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// Returns the colour with red in the low byte, so pure red reads 0x0000FF, not 0xFF0000. The mask
// drops the top byte to leave the three colour channels.
std::uint32_t pixel(QWidget* widget, int x, int y) {
    return RasterPainter::fromRgb(widget->grab().toImage().pixel(x, y)) & 0xFFFFFF;
}

}  // namespace

// The three-dimensional controls as the windows drive them: captions, values, clicks, and the hover look
// that switches the text style between 0 and 3.
class tst_ThreeDControls : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;

    // T needs a constructor taking a caption and a parent. The window owns the result, so the
    // plain pointer is good until cleanup() and must not be deleted by the test. Controls made in
    // one test lie on top of each other, which does no harm because events are sent to a given
    // widget and grab() paints just that one.
    template <typename T>
    T* make(const QString& caption = QStringLiteral("Caption")) {
        auto* control = new T(caption, window.get());
        control->setGeometry(10, 10, 120, 30);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        control->show();
        return control;
    }

private slots:
    // Qt Test runs this before every test function and again for each data row, so no style, value
    // or hover state carries over.
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->show();
    }
    void cleanup() { window.reset(); }

    void hoverSwitchesTextStyle_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("command button") << "SSCommand";
        QTest::newRow("check box") << "SSCheck";
        QTest::newRow("option button") << "SSOption";
    }
    void hoverSwitchesTextStyle() {
        QFETCH(QString, kind);
        // Every kind named in the data rows needs a branch below, or control stays null and is
        // used all the same.
        ThreeDControl* control = nullptr;
        if (kind == "SSCommand") control = make<SSCommand>();
        if (kind == "SSCheck") control = make<SSCheck>();
        if (kind == "SSOption") control = make<SSOption>();
        QSignalSpy over(control, &ThreeDControl::MouseOver);
        QSignalSpy out(control, &ThreeDControl::MouseOut);
        // Grabbed before the pointer arrives, as the reference for both the changed look and the
        // return to the plain one.
        const QImage plain = control->grab().toImage();

        pointerOnto(control);
        QCOMPARE(control->TextStyle(), 3);
        QVERIFY(control->IsOver());
        QCOMPARE(over.count(), 1);
        // The highlighted caption must show: the look changes under the pointer.
        QVERIFY(control->grab().toImage() != plain);

        pointerOff(control);
        QCOMPARE(control->TextStyle(), 0);
        QVERIFY(!control->IsOver());
        QCOMPARE(out.count(), 1);
        // The whole image is compared, so leaving must bring back every pixel and not just the
        // style number.
        QCOMPARE(control->grab().toImage(), plain);
    }

    void windowHandlerHasTheLastWord() {
        // A busy button keeps its highlighted style when the pointer leaves: the window's own handler runs
        // after the control's plain look and puts style 3 back.
        auto* button = make<SSCommand>(QStringLiteral("Wait..."));
        // The slot runs inside the leave event. Style 3 survives only if the control sets its own
        // style 0 before it emits MouseOut; the other way round the button would end at 0.
        connect(button, &ThreeDControl::MouseOut, button, [button] {
            if (button->Caption() == "Wait...") button->setTextStyle(3);
        });
        pointerOnto(button);
        pointerOff(button);
        QCOMPARE(button->TextStyle(), 3);
    }

    void disabledControlIgnoresThePointerAndKeepsItsStyle() {
        auto* button = make<SSCommand>();
        button->setTextStyle(3);
        button->setEnabled(false);
        QSignalSpy over(button, &ThreeDControl::MouseOver);
        pointerOnto(button);
        QCOMPARE(over.count(), 0);
        QCOMPARE(button->TextStyle(), 3);

        // Disabled while under the pointer: the style the window set stays.
        auto* other = make<SSCommand>();
        pointerOnto(other);
        // The test sends no leave event here. Disabling alone must end the hover state, yet it
        // must not put style 0 back as leaving does.
        other->setEnabled(false);
        QCOMPARE(other->TextStyle(), 3);
        QVERIFY(!other->IsOver());
    }

    void panelDoesNotHighlightUnlessAsked() {
        auto* panel = make<SSPanel>();
        pointerOnto(panel);
        QCOMPARE(panel->TextStyle(), 0);
        panel->setHoverHighlight(true);
        // The first enter came before highlighting was asked for, so the pointer leaves and enters
        // again to give the panel a fresh enter event.
        pointerOff(panel);
        pointerOnto(panel);
        QCOMPARE(panel->TextStyle(), 3);
    }

    // A panel raises Click for a press and release over it, not for a drag that ends outside.
    void panelClicks() {
        auto* panel = make<SSPanel>();
        QSignalSpy clicks(panel, &SSPanel::Click);
        QTest::mouseClick(panel, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QTest::mouseClick(panel, Qt::RightButton);
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
        // x = 300 is outside the 120 pixel wide panel. The count checked next is still 1, which
        // covers the right click as well as this drag.
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(300, 5));
        QCOMPARE(clicks.count(), 1);
    }

    void invalidSettingsAreError380() {
        auto* panel = make<SSPanel>();
        // errorNumberOf() runs the call and gives the number of the error it raises, so a refused
        // setting can be compared like a value.
        QCOMPARE(errorNumberOf([&] { panel->setTextStyle(6); }), 380);
        QCOMPARE(errorNumberOf([&] { panel->setTextStyle(-1); }), 380);
        QCOMPARE(errorNumberOf([&] { panel->setBevelOuter(3); }), 380);
        auto* check = make<SSCheck>();
        QCOMPARE(errorNumberOf([&] { check->setValue(3); }), 380);
        // A refused value must leave the old one in place, so the setters have to check before
        // they store.
        QCOMPARE(panel->TextStyle(), 0);
        QCOMPARE(check->Value(), 0);
    }

    void captionIsTheAccessibleNameElseTheObjectName() {
        auto* panel = make<SSPanel>(QString());
        // The name is given after construction, so the accessible name must follow it later and
        // cannot be fixed in the constructor.
        panel->setObjectName("TrafficPanel_0");
        QCOMPARE(panel->accessibleName(), QString("TrafficPanel_0"));
        panel->setCaption("Idle");
        QCOMPARE(panel->accessibleName(), QString("Idle"));
    }

    void commandClicks() {
        auto* button = make<SSCommand>();
        QSignalSpy clicks(button, &SSCommand::Click);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);

        // Pressed on the button, released off it: no click, and the button comes back up.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(button->IsDown());
        QTest::mouseMove(button, QPoint(300, 5));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(300, 5));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!button->IsDown());

        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        // One mouse click, one Space and one Return make 3; the drag off the button added nothing.
        QCOMPARE(clicks.count(), 3);

        button->setEnabled(false);
        QTest::mouseClick(button, Qt::LeftButton);
        // A disabled button ignores click() from code just as it ignores the mouse, so the count
        // stays at 3.
        button->click();
        QCOMPARE(clicks.count(), 3);
    }

    void checkBoxRaisesClickOnEveryChange() {
        auto* check = make<SSCheck>(QStringLiteral("Loop"));
        QSignalSpy clicks(check, &SSCheck::Click);
        QTest::mouseClick(check, Qt::LeftButton);
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(clicks.count(), 2);
        // The signal carries the new value: 1 for the first click, which checks the box, and 0 for
        // the second.
        QCOMPARE(clicks.at(0).at(0).toInt(), 1);
        QCOMPARE(clicks.at(1).at(0).toInt(), 0);

        // Loading a stored value acts like the click; loading the value it already has does nothing.
        check->setValue(1);
        check->setValue(1);
        QCOMPARE(clicks.count(), 3);
        check->setValue(2);
        QCOMPARE(clicks.last().at(0).toInt(), 2);
        // A greyed box is cleared by a click.
        check->click();
        QCOMPARE(check->Value(), 0);
    }

    void checkMarkAndPictureShow() {
        auto* check = make<SSCheck>(QString());
        // The middle of the box (13 pixels from x = 2, centred vertically) is white when clear, and the
        // tick crosses it when checked.
        auto boxHasInk = [&] {
            // With a height of 30 the box starts at y = (30 - 13) / 2 = 8. The scan covers x 4 to
            // 12 and y 10 to 18, leaving out two pixels on each side so that the dark border of
            // the box does not count as ink.
            const QImage look = check->grab().toImage();
            const int top = (check->height() - 13) / 2;
            for (int y = top + 2; y < top + 11; ++y)
                for (int x = 4; x < 13; ++x)
                    if (qGray(look.pixel(x, y)) < 80) return true;
            return false;
        };
        QVERIFY(!boxHasInk());
        check->setValue(1);
        QVERIFY(boxHasInk());

        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 0));
        check->setPicture(picture);
        // x = 6 lies where the box was painted, so red here means that the picture now shows in
        // that place.
        QCOMPARE(pixel(check, 6, check->height() / 2), 0x0000FFu);
    }

    void optionGroupKeepsOneSelected() {
        auto* insert = make<SSOption>(QStringLiteral("Insert"));
        auto* append = make<SSOption>(QStringLiteral("Append"));
        // Options group by parent: this one sits in another widget, so selecting among the
        // window's own options must leave it selected.
        auto* otherGroup = new QWidget(window.get());
        auto* elsewhere = new SSOption(QStringLiteral("Seconds"), otherGroup);
        elsewhere->setValue(true);
        QSignalSpy insertClicks(insert, &SSOption::Click);
        QSignalSpy appendClicks(append, &SSOption::Click);

        append->setValue(true);
        QCOMPARE(appendClicks.count(), 1);
        insert->click();
        QVERIFY(insert->Value());
        QVERIFY(!append->Value());
        QVERIFY(elsewhere->Value());
        QCOMPARE(insertClicks.count(), 1);

        // The selected option shows its dot, the other an empty well.
        auto markCentre = [](SSOption* option) {
            // The mark is 13 pixels wide from x = 2, so its centre is x = 2 + 6 = 8, and y = 15 in
            // a control 30 high.
            return qGray(option->grab().toImage().pixel(2 + 13 / 2, option->height() / 2));
        };
        QVERIFY(markCentre(insert) < 80);
        QVERIFY(markCentre(append) > 200);

        // Clicking the selected option changes nothing and raises nothing.
        insert->click();
        QCOMPARE(insertClicks.count(), 1);
        // Clearing in code selects nothing else and raises nothing.
        insert->setValue(false);
        QVERIFY(!insert->Value() && !append->Value());
        // One click from each of the two selections. Append losing its selection to Insert raised
        // none.
        QCOMPARE(insertClicks.count() + appendClicks.count(), 2);
    }

    void ribbonLatchesOrSprings() {
        auto* ribbon = make<SSRibbon>(QStringLiteral("Trains"));
        QSignalSpy clicks(ribbon, &SSRibbon::Click);
        ribbon->click();
        QVERIFY(ribbon->Value());
        ribbon->click();
        QVERIFY(!ribbon->Value());
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0).at(0).toBool(), true);
        QCOMPARE(clicks.at(1).at(0).toBool(), false);

        ribbon->setAutoRelease(true);
        QTest::mouseClick(ribbon, Qt::LeftButton);
        // The ribbon has sprung back by now, yet the signal checked below carries true. A handler
        // must go by the signal's argument, not by Value() read later.
        QVERIFY(!ribbon->Value());
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(clicks.last().at(0).toBool(), true);

        // Setting the value in code raises nothing.
        ribbon->setAutoRelease(false);
        ribbon->setValue(true);
        QCOMPARE(clicks.count(), 3);
    }

    void bevelsLightAndShadeTheRightEdges_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<bool>("lightTopLeft");
        QTest::newRow("raised") << int(Bevel::Raised) << true;
        QTest::newRow("inset") << int(Bevel::Inset) << false;
    }
    void bevelsLightAndShadeTheRightEdges() {
        QFETCH(int, outer);
        QFETCH(bool, lightTopLeft);
        auto* panel = make<SSPanel>(QString());
        // Grey has equal channels, so the byte order of the colour does not matter and the face
        // reads exactly 128.
        panel->setBackColor(0x808080);
        panel->setBevelOuter(outer);
        // Two pixels wide, so the points one pixel in from the corners fall on the bevel and not
        // on the face.
        panel->setBevelWidth(2);
        const QImage look = panel->grab().toImage();
        const int topLeft = qGray(look.pixel(1, 1));
        const int bottomRight = qGray(look.pixel(panel->width() - 2, panel->height() - 2));
        const int face = qGray(look.pixel(panel->width() / 2, panel->height() / 2));
        QCOMPARE(face, 128);
        // One flag settles both corners: raised must be lighter at the top left and darker at the
        // bottom right, and inset must be neither.
        QCOMPARE(topLeft > face, lightTopLeft);
        QCOMPARE(bottomRight < face, lightTopLeft);
    }

    void captionColourAndStyleReachThePixels() {
        auto* panel = make<SSPanel>(QStringLiteral("MMMM"));
        panel->setBackColor(0x000000);
        // Without a bevel there are no light edges to be counted as the white rim of style 3.
        panel->setBevelOuter(Bevel::None);
        panel->setForeColor(0x00FF00);
        // Grabs again on each call, so it sees the style set just before. Only exact matches
        // count; letter edges blended with the background are left out.
        auto count = [&](QRgb colour) {
            const QImage look = panel->grab().toImage();
            int n = 0;
            for (int y = 0; y < look.height(); ++y)
                for (int x = 0; x < look.width(); ++x)
                    if ((look.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
            return n;
        };
        const int green = count(qRgb(0, 255, 0));
        QVERIFY(green > 10);
        QCOMPARE(count(qRgb(255, 255, 255)), 0);
        // Style 3 lifts the letters with a white rim.
        panel->setTextStyle(3);
        QVERIFY(count(qRgb(255, 255, 255)) > 5);
    }

    void frameCaptionInterruptsTheLine() {
        auto* frame = make<SSFrame>(QStringLiteral("Direction"));
        frame->resize(200, 80);
        const QImage look = frame->grab().toImage();
        // The line is level with the middle of the caption text, so its row is worked out from the
        // frame's own font.
        const int lineY = RasterPainter::TextHeight(frame->font()) / 2;
        // The etched line runs along the top at the right end, but not behind the caption.
        QVERIFY(qGray(look.pixel(190, lineY)) < 150);
        // The usable area must begin below the line, so that child controls placed in it do not
        // cover the line.
        QVERIFY(frame->innerRect().top() > lineY);
    }

    // A caption of several words stays on one line in the frame's top edge, whatever its font.
    void frameCaptionIsOneLine_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Running Mode, bold 9") << "Running Mode" << 9.0 << true;
        QTest::newRow("Current Time/Date, bold 9") << "Current Time/Date" << 9.0 << true;
        QTest::newRow("Running Mode, 8") << "Running Mode" << 8.0 << false;
        QTest::newRow("Decoder Functions, bold 10") << "Decoder Functions" << 10.0 << true;
    }
    void frameCaptionIsOneLine() {
        QFETCH(QString, caption);
        QFETCH(double, points);
        QFETCH(bool, bold);
        auto* frame = make<SSFrame>(caption);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        frame->setFont(font);
        // The high byte is blue, so the letters have blue 128 and red 0. The scan below looks for
        // blue above 90 with red under 60 to pick them out.
        frame->setForeColor(0x800000);  // navy letters
        frame->resize(215, 120);
        const QImage look = frame->grab().toImage();
        const int lineHeight = RasterPainter::TextHeight(font);
        int below = 0;
        // These are the rows where a second caption line would fall: for a line height of 14, y
        // runs from 15 to 29. Any navy pixel there means that the caption has wrapped.
        for (int y = lineHeight + 1; y < 2 * lineHeight + 2; ++y)
            for (int x = 0; x < look.width(); ++x)
                if (qBlue(look.pixel(x, y)) > 90 && qRed(look.pixel(x, y)) < 60) ++below;
        QCOMPARE(below, 0);
    }

    void effectLabelTypesInOnTheVirtualClock() {
        VirtualClock clock;
        auto* label = make<FXLabel>(QStringLiteral("Wait Setup"));
        label->setEffectDuration(300);
        QSignalSpy finished(label, &FXLabel::EffectFinished);
        label->setEffect(1);
        QVERIFY(label->EffectRunning());
        QCOMPARE(label->ShownText(), QString());
        clock.advance(150);
        const QString half = label->ShownText();
        // The caption has 10 characters, so halfway through the 300 ms between 1 and 9 of them may
        // show. The exact number is left open.
        QVERIFY(half.size() > 0 && half.size() < 10);
        QVERIFY(QString("Wait Setup").startsWith(half));
        QCOMPARE(finished.count(), 0);
        // 150 + 200 = 350 ms passes the 300 ms duration, so the effect has ended and has reported
        // it once.
        clock.advance(200);
        QCOMPARE(label->ShownText(), QString("Wait Setup"));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!label->EffectRunning());
        clock.advance(1000);
        QCOMPARE(finished.count(), 1);

        // Effect 0 shows the caption at once and raises nothing.
        label->setEffect(0);
        label->setCaption("Remarks Setup");
        QCOMPARE(label->ShownText(), QString("Remarks Setup"));
        clock.advance(1000);
        QCOMPARE(finished.count(), 1);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ThreeDControls)
#include "tst_ThreeDControls.moc"
