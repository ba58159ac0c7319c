// The learn-and-play window over the main window: its controls, recording on and off, steps recorded into
// the main window's step list with their bytes on the line, the looks the instruments take, Play and Exit,
// and how the window looks.
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "../main/MainWindowProbe.h"
#include "../main/RunRig.h"
#include "CoolList.h"
#include "DeviceCommands.h"
#include "FXImage.h"
#include "Knob.h"
#include "LearnPlayRecorder.h"
#include "LedDisplay.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Selector.h"
#include "StepEditorPanels.h"
#include "StepListEditor.h"
#include "Toggle.h"
#include "Toolbar.h"
#include "WindowControl.h"
#include "frmLearnPlay.h"

namespace {

// Owns one main window and one learn-and-play window working on it. The member order matters:
// members are destroyed in reverse, so the learn window goes before the main window whose step
// editor and commands it was built with. Swapping the two members would leave the window outliving
// what it works on.
struct Rig {
    RunRig run;
    std::unique_ptr<frmLearnPlay> window;

    Rig() {
        // The learn window gets the step editor and the device commands of this rig's own main
        // window. That is why stepList() can look in the main window for what was recorded, and
        // why run.line sees the bytes that were sent.
        window = std::make_unique<frmLearnPlay>(MainWindowProbe::stepEditor(*run.main).editor(),
                                                MainWindowProbe::commands(*run.main));
        window->show();
    }
    template <class Control>
    Control& control(const char* name) {
        // Dereferences window, so it may be used only while the rig still holds one. Tests that
        // release the window call windowControl on their own pointer instead.
        return windowControl<Control>(*window, name);
    }
    CoolList& stepList() { return windowControl<CoolList>(*run.main, "StepList"); }
    // Copies the list's lines in order, so a single comparison checks their number, order and text
    // together.
    QStringList steps() {
        QStringList lines;
        for (int i = 0; i < stepList().ListCount(); ++i) lines << stepList().ItemText(i);
        return lines;
    }
    void type(const char* box, const QString& text) {
        QLineEdit& edit = control<QLineEdit>(box);
        // keyClicks types into whatever the box already holds, so the old text has to go first.
        // The new text arrives as key events, the way a user enters it, and not through setText.
        edit.clear();
        QTest::keyClicks(&edit, text);
    }
};

}  // namespace

// Qt Test runs the private slots one after another in the order they are declared. Each one builds
// its own Rig, and the RunRig inside it resets the globals, so no test depends on what an earlier
// one recorded or ticked.
class tst_frmLearnPlay : public QObject {
    Q_OBJECT
private slots:
    void controlsByName() {
        Rig rig;
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("Velquin Solvanti - Learn/Play"));
        QCOMPARE(rig.control<SSPanel>("LearnPlayPanel").Caption(), QStringLiteral("Learn / Play"));
        // The leading spaces belong to the caption. The comparison is exact, so trimming them in
        // the window fails here.
        QCOMPARE(rig.control<SSCommand>("StartLearn").Caption(), QStringLiteral(" Start Learn"));
        QCOMPARE(rig.control<SSCommand>("cmdPlay").Caption(), QStringLiteral("   Play"));
        QCOMPARE(rig.control<SSCommand>("cmdDone").Caption(), QStringLiteral("Exit"));
        QCOMPARE(rig.control<QLabel>("TrainAddressLabel").text(), QStringLiteral("Train/Engine #"));
        QCOMPARE(rig.control<QLineEdit>("LearnTrainAddress").toolTip(),
                 QStringLiteral("Train/Engine Digital Address"));
        QCOMPARE(rig.control<Knob>("SpeedKnob").toolTip(), QStringLiteral("Speed Control"));
        QCOMPARE(rig.control<QLabel>("Label6").text(), QStringLiteral("Speed:"));
        QCOMPARE(rig.control<LedDisplay>("SpeedMeter").toolTip(), QStringLiteral("Speed Meter"));
        QCOMPARE(rig.control<Selector>("DirectionSelector").Captions(),
                 (QStringList{QStringLiteral("Forward "), QStringLiteral("Reverse ")}));
        QCOMPARE(rig.control<Toggle>("StopToggle").Caption(), QStringLiteral("Stop Train/Engine"));
        QCOMPARE(rig.control<Toggle>("FunctionToggle").Caption(), QStringLiteral("Function ON/OFF"));
        QCOMPARE(rig.control<QLabel>("Label5").text(), QStringLiteral("Function:"));
        QCOMPARE(rig.control<Toggle>("MomentumToggle").Caption(), QStringLiteral("Momentum ON/OFF"));
        QCOMPARE(rig.control<QLabel>("Label3").text(), QStringLiteral("Momentum:"));
        QCOMPARE(rig.control<QLabel>("ToLabel").text(), QStringLiteral("Turnout #"));
        QCOMPARE(rig.control<QLineEdit>("LearningTurnoutAddress").toolTip(),
                 QStringLiteral("Turnout Digital Address"));
        QCOMPARE(rig.control<QLabel>("DecLabel").text(), QStringLiteral("Dec. #"));
        QCOMPARE(rig.control<QLineEdit>("LearnDecoderAddress").toolTip(),
                 QStringLiteral("Function Decoder Digital Address"));
        // Builds the names LearnF1Option to LearnF4Option. The temporary behind qPrintable lives
        // until the end of the full expression, long enough for the lookup.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(rig.control<SSCheck>(qPrintable(QStringLiteral("LearnF%1Option").arg(i))).Caption(),
                     QStringLiteral("F%1").arg(i));
        QCOMPARE(rig.control<SSCommand>("DecActivationCmd").Caption(), QStringLiteral("Activate"));
        // These controls are checked through their accessible name, which has to equal the object
        // name.
        for (const char* name : {"LearnStraight", "LearnCurve", "LearnPlayCoverPanel", "PicFunctionON",
                                 "PicFunctionOFF", "PicMomentumON", "PicMomentumOff"})
            QCOMPARE(rig.window->findChild<QWidget*>(QLatin1String(name))->accessibleName(),
                     QLatin1String(name));
        // The three timers must be off when the window opens and must have a period of 3000 ms.
        // The recording tests advance the virtual clock by at least that much after each kind of
        // step.
        for (const char* name : {"LearnTimer", "LearnToTimer", "DecTimer"}) {
            QCOMPARE(rig.control<Timer>(name).interval(), 3000);
            QVERIFY(!rig.control<Timer>(name).isEnabled());
        }
    }

    // The window opens with the cover over the instruments; Start Learn shows them and Stop Learn hides
    // them again after its message.
    void startAndStopLearn() {
        Rig rig;
        // isVisible is true only when the parents are shown as well, so these checks rely on the
        // Rig having called show().
        QVERIFY(rig.control<FXImage>("LearnPlayCoverPanel").isVisible());
        QVERIFY(!rig.control<Knob>("SpeedKnob").isVisible());
        QVERIFY(!rig.control<SSCheck>("LearnF3Option").isVisible());
        QCOMPARE(rig.control<SSPanel>("FunctionLabel").Caption(), QStringLiteral("OFF"));
        QCOMPARE(rig.control<SSPanel>("MomentumLabel").ForeColor(), 0x8080FFu);
        QCOMPARE(rig.control<LedDisplay>("SpeedMeter").Text(), QStringLiteral("0"));
        rig.control<SSCommand>("StartLearn").click();
        QVERIFY(!rig.control<FXImage>("LearnPlayCoverPanel").isVisible());
        QVERIFY(rig.control<Knob>("SpeedKnob").isVisible());
        QVERIFY(rig.control<SSCheck>("LearnF3Option").isVisible());
        QCOMPARE(rig.control<SSCommand>("StartLearn").Caption(), QStringLiteral(" Stop Learn"));
        // focusWidget on the window names the child that would take the keyboard even when the
        // window isn't the active one, so the check doesn't depend on the desktop activating it.
        QCOMPARE(rig.window->focusWidget(), &rig.control<QLineEdit>("LearnTrainAddress"));
        // The same button ends the recording: its caption and its effect change with each click.
        rig.control<SSCommand>("StartLearn").click();
        QCOMPARE(rig.run.boxes.last().title,
                 QStringLiteral("Velquin Intelligence - Auto Route File Need to be Save"));
        QVERIFY(rig.control<FXImage>("LearnPlayCoverPanel").isVisible());
        QVERIFY(!rig.control<Knob>("SpeedKnob").isVisible());
        QCOMPARE(rig.control<SSCommand>("StartLearn").Caption(), QStringLiteral(" Start Learn"));
    }

    // Each kind of step lands in the main window's list with its icons, and the main window's edit
    // buttons and edited mark follow; the turnout and decoder commands reach the line.
    void stepsLandInTheMainWindowsList() {
        Rig rig;
        // Power comes first because powerOn also clears the recorded line. The bytes compared at
        // the end are then only those sent by the steps below.
        rig.run.powerOn();
        // Cleared so that finding it set at the end proves that the recording marked the route as
        // edited.
        rig.run.main->RouteEdited = false;
        rig.control<SSCommand>("StartLearn").click();
        rig.type("LearnTrainAddress", QStringLiteral("3"));
        Knob& knob = rig.control<Knob>("SpeedKnob");
        // The value is set before Click is emitted, so a handler of Click that reads the knob
        // finds 7.
        knob.setValue(7);
        emit knob.Click();
        QCOMPARE(rig.control<QLabel>("SpeedLabel").text(), QStringLiteral("7"));
        QCOMPARE(rig.control<LedDisplay>("SpeedMeter").Text(), QStringLiteral("7"));
        rig.control<Selector>("DirectionSelector").click();
        // One full timer period passes before the next instrument is touched, keeping the train
        // settings together in one step: address 3, Reverse and speed 7 end up on a single line.
        rig.run.clock.advance(3000);
        rig.type("LearningTurnoutAddress", QStringLiteral("12"));
        rig.control<SSCommand>("LearnCurve").click();
        rig.run.clock.advance(3000);
        rig.type("LearnDecoderAddress", QStringLiteral("5"));
        rig.control<SSCheck>("LearnF1Option").click();
        // F1 and F3 are ticked and F2 and F4 left alone, so the recorded line must show both
        // states and a mix-up between neighbouring outputs would be noticed.
        rig.control<SSCheck>("LearnF3Option").click();
        rig.control<SSCommand>("DecActivationCmd").click();
        rig.run.clock.advance(4000);

        // The list keeps the order in which the steps were made. The function and momentum toggles
        // were never touched, so the train line carries OFF for both.
        QCOMPARE(rig.steps(),
                 (QStringList{
                     QStringLiteral("Train/Engine #;3;Direction;Reverse;Speed:;7;Function:;OFF;Momentum;OFF"),
                     QStringLiteral("Turnout #;12;Position-;Curve"),
                     QStringLiteral("Function Decoder #;5;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF"),
                 }));
        // The icon depends on the kind of step. The normal icon is checked for the train and the
        // decoder, the selected one for the turnout.
        QCOMPARE(rig.stepList().ItemIcon(0), 2);
        QCOMPARE(rig.stepList().ItemIconSelected(1), 11);
        QCOMPARE(rig.stepList().ItemIcon(2), 4);
        QVERIFY(rig.run.main->RouteEdited);
        Toolbar& editorBar = windowControl<Toolbar>(*rig.run.main, "Toolbar2");
        QVERIFY(!editorBar.Buttons(6).Enabled());
        QVERIFY(!editorBar.Buttons(8).Enabled());
        // No route runs: the speed change stays in the list; the turnout and the decoder go out.
        QCOMPARE(rig.run.line->bytes(), (QList<int>{34, 12, 32, 69, 5}));
        QCOMPARE(rig.run.sound.played().size(), 0);  // sound is off in the rig's settings
    }

    // The outputs an earlier window left on are ticked in the next one, which records and sends exactly
    // what its boxes show.
    void aNewWindowShowsTheOutputsLeftOn() {
        Rig rig;
        rig.run.powerOn();
        rig.control<SSCommand>("StartLearn").click();
        // These ticks are made with no address typed and Activate not pressed. The comparisons at
        // the end of the test show that they neither add a step nor send a byte.
        rig.control<SSCheck>("LearnF1Option").click();
        rig.control<SSCheck>("LearnF3Option").click();
        // The old window is destroyed before the new one is built. A plain assignment would
        // construct the new window first, with both alive for a moment, and the test is about
        // ticks that survive the first window's end.
        rig.window.reset();

        rig.window = std::make_unique<frmLearnPlay>(MainWindowProbe::stepEditor(*rig.run.main).editor(),
                                                    MainWindowProbe::commands(*rig.run.main));
        rig.window->show();
        // Only the first pair names its type; the element type is deduced from it and the braces
        // after it are converted to the same type.
        for (const auto& [name, ticked] : {std::pair{"LearnF1Option", 1},
                                           {"LearnF2Option", 0},
                                           {"LearnF3Option", 1},
                                           {"LearnF4Option", 0}})
            QCOMPARE(rig.control<SSCheck>(name).Value(), ticked);
        rig.control<SSCommand>("StartLearn").click();
        rig.type("LearnDecoderAddress", QStringLiteral("5"));
        // The address typed above stays in its box, so both activations go to decoder 5 without
        // typing it again.
        rig.control<SSCommand>("DecActivationCmd").click();
        rig.run.clock.advance(3000);
        // A second click takes the tick off F3, leaving only F1 on for the next activation.
        rig.control<SSCheck>("LearnF3Option").click();
        rig.control<SSCommand>("DecActivationCmd").click();
        rig.run.clock.advance(3000);
        QCOMPARE(rig.steps(),
                 (QStringList{QStringLiteral("Function Decoder #;5;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF"),
                              QStringLiteral("Function Decoder #;5;F1-;ON;F2-;OFF;F3-;OFF;F4-;OFF")}));
        // Each activation sends a command byte and then the address. With F1 and F3 ticked the
        // byte is 69; without F3 it is 65, which is 4 less.
        QCOMPARE(rig.run.line->bytes(), (QList<int>{69, 5, 65, 5}));
    }

    // Checks how the instruments answer clicks and hovering. No address is typed and no step is
    // compared, so the power stays as it is.
    void instrumentLooks() {
        Rig rig;
        rig.control<SSCommand>("StartLearn").click();
        rig.control<Toggle>("FunctionToggle").click();
        QCOMPARE(rig.control<SSPanel>("FunctionLabel").Caption(), QStringLiteral("ON"));
        QCOMPARE(rig.control<SSPanel>("FunctionLabel").ForeColor(), 0xFFC0C0u);
        // The two pictures of a toggle are a pair: when one shows, the other must be hidden.
        QVERIFY(rig.control<FXImage>("PicFunctionON").isVisible());
        QVERIFY(!rig.control<FXImage>("PicFunctionOFF").isVisible());
        rig.control<Toggle>("MomentumToggle").click();
        QCOMPARE(rig.control<SSPanel>("MomentumLabel").Caption(), QStringLiteral("ON"));
        QVERIFY(rig.control<FXImage>("PicMomentumON").isVisible());
        QVERIFY(!rig.control<FXImage>("PicMomentumOff").isVisible());

        Knob& knob = rig.control<Knob>("SpeedKnob");
        // 6.8 is chosen to tell cutting off from rounding. Stopping sets the knob to 0, and the
        // second click on the toggle brings back 6; rounding would have given 7, and restoring the
        // raw value 6.8.
        knob.setValue(6.8);
        emit knob.Click();
        rig.control<Toggle>("StopToggle").click();
        QCOMPARE(knob.Value(), 0.0);
        rig.control<Toggle>("StopToggle").click();
        QCOMPARE(knob.Value(), 6.0);

        SSCheck& f4 = rig.control<SSCheck>("LearnF4Option");
        // The hover signals are emitted directly, so the test needs no real mouse position.
        emit f4.MouseOver();
        QVERIFY(f4.font().bold());
        QCOMPARE(f4.ForeColor(), 0x0000FFu);
        emit f4.MouseOut();
        QVERIFY(!f4.font().bold());
        QCOMPARE(f4.ForeColor(), 0x80000012u);
        SSCheck& f1 = rig.control<SSCheck>("LearnF1Option");
        emit f1.MouseOver();
        emit f1.MouseOut();
        // F1 returns to 0 and F4 to 0x80000012: the colour after hovering isn't the same for all
        // the boxes.
        QCOMPARE(f1.ForeColor(), 0u);
    }

    // Play closes the window five seconds after its message; the window answers clicks meanwhile.
    void playClosesLater() {
        Rig rig;
        // WA_DeleteOnClose makes the window delete itself when it closes, so the rig has to give
        // up ownership or the window would be deleted twice. The QPointer turns null on its own
        // once the window is gone. From here on rig.control() must not be used, since the rig
        // holds no window.
        QPointer<frmLearnPlay> window = rig.window.release();
        window->setAttribute(Qt::WA_DeleteOnClose);
        windowControl<SSCommand>(*window, "cmdPlay").click();
        QCOMPARE(rig.run.boxes.last().title,
                 QStringLiteral("Velquin Intelligence - Run your New Auto Route using the 'Run' Panel"));
        // 4000 ms and the 1000 ms further down add up to the five seconds: the window must still
        // be there after the first part.
        rig.run.clock.advance(4000);
        QVERIFY(window->isVisible());
        windowControl<SSCommand>(*window, "StartLearn").click();
        QCOMPARE(windowControl<SSCommand>(*window, "StartLearn").Caption(), QStringLiteral(" Stop Learn"));
        rig.run.clock.advance(1000);
        // Deletion on close is deferred to the event loop, so the pointer isn't null straight
        // away. QTRY_VERIFY keeps processing events until it is.
        QTRY_VERIFY(window.isNull());
    }

    void exitCloses() {
        Rig rig;
        QPointer<frmLearnPlay> window = rig.window.release();
        window->setAttribute(Qt::WA_DeleteOnClose);
        windowControl<SSCommand>(*window, "cmdDone").click();
        QTRY_VERIFY(window.isNull());
        // Lets virtual time run on with the window gone. Nothing is compared: the step is there so
        // that a timer still firing into the deleted window would show up as a crash.
        rig.run.clock.advance(10000);
    }

    // The window at its size, with the instruments out, for a person to look at.
    void looksFinished() {
        Rig rig;
        QCOMPARE(rig.window->size(), QSize(frmLearnPlay::kWidth, frmLearnPlay::kHeight));
        // Pictures are saved only when the variable names a folder. The size and layout checks run
        // either way.
        const QString out = qEnvironmentVariable("SOLVANTI_SCREENSHOT_DIR");
        if (!out.isEmpty()) rig.window->grab().save(out + QStringLiteral("/frmLearnPlay-cover.png"));
        rig.control<SSCommand>("StartLearn").click();
        if (!out.isEmpty()) rig.window->grab().save(out + QStringLiteral("/frmLearnPlay.png"));
        QList<QWidget*> shown;
        // Only direct children are taken: their geometries share the window's coordinates, and a
        // control nested in a panel would rightly overlap that panel.
        for (QWidget* child : rig.window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible()) shown << child;
        for (QWidget* child : shown) {
            QVERIFY2(rig.window->rect().contains(child->geometry()), qPrintable(child->objectName()));
            // Compares each visible child with all the others. Rectangles that merely touch don't
            // count as intersecting, so controls may sit edge to edge.
            for (QWidget* other : shown)
                if (other != child)
                    QVERIFY2(!other->geometry().intersects(child->geometry()),
                             qPrintable(child->objectName() + QStringLiteral(" / ") + other->objectName()));
        }
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_frmLearnPlay)
#include "tst_frmLearnPlay.moc"
