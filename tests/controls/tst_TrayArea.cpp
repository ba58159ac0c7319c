// The tray icon control: what it hands to the notification area when it shows, changes and hides its icon,
// the events its mouse messages raise, and a desktop without a notification area.
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QtTest>
#include <memory>

#include "FakeNotificationArea.h"
#include "PropertyBag.h"
#include "TrayActivationDecoder.h"
#include "TrayArea.h"

using Kind = FakeNotificationArea::Kind;

namespace {

// Fills a 16 by 16 pixmap with one colour. Each call makes a new picture with a cache key of its
// own, and the tests compare those keys to see which icon reached the area. Copies of a QIcon
// share the key, so a copy still compares as equal.
QIcon colouredIcon(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

}  // namespace

// No test hands the fake area to the control, yet the control's calls land in it, so the fake has
// to exist before the control is used. Declaring it first also means it is destroyed last, and a
// control that ends while its icon is shown can still send its delete to the fake.
class tst_TrayArea : public QObject {
    Q_OBJECT
private slots:
    // Showing and hiding are each asked for twice in a row. The call counts of 1 and then 2 prove
    // that only a real change of state reaches the area.
    void showingAddsOneIconWithTheFullRecord() {
        FakeNotificationArea area;
        TrayArea tray;
        const QIcon icon = colouredIcon(Qt::red);
        tray.setIcon(icon);
        tray.setToolTip("  Double-Click To Restore Velquin Intelligence - Solvanti  ");
        // Setting the tip has already sent a modify although the icon is hidden. Dropping it here
        // leaves the add as the first and only call to be counted.
        area.clear();

        tray.setVisible(true);
        tray.setVisible(true);
        QVERIFY(tray.Visible());
        QCOMPARE(area.calls().size(), 1);
        const FakeNotificationArea::Call add = area.calls().first();
        QCOMPARE(add.kind, Kind::Add);
        QCOMPARE(add.record.size, 88u);
        QCOMPARE(add.record.window, quintptr(&tray));
        // Zero lies outside the range of identifiers, and the largest one fits into 16 bits.
        QVERIFY(add.record.id >= 1 && add.record.id <= 65535);
        // The flags add up: 1 for the callback message, 2 for the icon and 4 for the tip, so a
        // full record has 7.
        QCOMPARE(add.record.flags, 7u);
        QCOMPARE(add.record.callbackMessage, 512u);
        QCOMPARE(add.record.icon.cacheKey(), icon.cacheKey());
        // The two blanks at either end are gone. What remains is 55 characters, below the 63 that
        // are sent at most, so this text is trimmed but not cut.
        QCOMPARE(add.record.tipText(), QString("Double-Click To Restore Velquin Intelligence - Solvanti"));
        QCOMPARE(area.iconCount(), 1);

        tray.setVisible(false);
        tray.setVisible(false);
        QCOMPARE(area.calls().size(), 2);
        QCOMPARE(area.calls().last().kind, Kind::Delete);
        // The delete has to name the identifier of the add. The area's positive answer in the next
        // check shows that it knew an icon by it.
        QCOMPARE(area.calls().last().record.id, add.record.id);
        QVERIFY(area.calls().last().answer);
        QCOMPARE(area.iconCount(), 0);
        QVERIFY(!tray.Visible());
    }

    // Flags of an add: the callback message always, the icon and the tip only when there are any.
    void addFlags_data() {
        QTest::addColumn<bool>("withIcon");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<unsigned>("flags");
        // A null string means that the test does not call setToolTip at all, unlike a string of
        // blanks, which is set and then trimmed.
        QTest::newRow("neither") << false << QString() << 1u;
        QTest::newRow("icon") << true << QString() << 3u;
        QTest::newRow("tip") << false << QString("tip") << 5u;
        // Three blanks trim down to nothing, so the 4 for the tip stays out and 1 + 2 = 3 remains.
        QTest::newRow("blanks only make no tip") << true << QString("   ") << 3u;
    }
    void addFlags() {
        QFETCH(bool, withIcon);
        QFETCH(QString, tip);
        QFETCH(unsigned, flags);
        FakeNotificationArea area;
        TrayArea tray;
        if (withIcon) tray.setIcon(colouredIcon(Qt::blue));
        if (!tip.isNull()) tray.setToolTip(tip);
        tray.setVisible(true);
        // Only adds are asked for here, because the rows with a tip have also recorded the modify
        // that setToolTip sends while the icon is hidden.
        const auto adds = area.calls(Kind::Add);
        QCOMPARE(adds.size(), 1);
        QCOMPARE(adds.first().record.flags, flags);
        // The area takes the icon in every row, even in the one with neither a picture nor a tip.
        QVERIFY(adds.first().answer);
    }

    // Each identifier is compared only with the one just before it, so a later showing may use an
    // old number again. Starting from 0, which is not a valid identifier, lets the first
    // comparison hold.
    void everyShowingTakesAFreshIdentifier() {
        FakeNotificationArea area;
        TrayArea tray;
        tray.setIcon(colouredIcon(Qt::green));
        std::uint32_t previous = 0;
        for (int showing = 0; showing < 50; ++showing) {
            tray.setVisible(true);
            // Read before hiding, because the delete then becomes the last call and has to repeat
            // this number.
            const std::uint32_t id = area.calls().last().record.id;
            QVERIFY(id >= 1 && id <= 65535);
            QVERIFY(id != previous);
            tray.setVisible(false);
            QCOMPARE(area.calls().last().kind, Kind::Delete);
            QCOMPARE(area.calls().last().record.id, id);
            QVERIFY(area.calls().last().answer);
            previous = id;
        }
    }

    void iconChangesWhileShown() {
        FakeNotificationArea area;
        TrayArea tray;
        tray.setIcon(colouredIcon(Qt::red));
        tray.setToolTip("tip");
        // The spy starts after the first icon and tip are set, so those two assignments are not in
        // its count.
        QSignalSpy changes(&tray, &TrayArea::PropertyChanged);
        tray.setVisible(true);
        area.clear();

        const QIcon other = colouredIcon(Qt::yellow);
        tray.setIcon(other);
        QCOMPARE(area.calls().size(), 1);
        QCOMPARE(area.calls().first().kind, Kind::Modify);
        // Only the icon's flag is set, so the area replaces the picture and leaves the rest of the
        // record alone. That is why the tip set before the showing is still there in the check
        // below.
        QCOMPARE(area.calls().first().record.flags, 2u);
        QVERIFY(area.calls().first().answer);
        QCOMPARE(area.icons().first().icon.cacheKey(), other.cacheKey());
        QCOMPARE(area.icons().first().tipText(), QString("tip"));

        // No picture removes the icon.
        tray.setIcon(QIcon());
        QVERIFY(!tray.Visible());
        QCOMPARE(area.calls().last().kind, Kind::Delete);
        QCOMPARE(area.iconCount(), 0);
        // The two signals belong to the yellow icon and the empty one. The first of them already
        // names Icon, so the showing before it raised none.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toString(), QString("Icon"));

        // A new picture while hidden is kept for the next showing, without a call.
        area.clear();
        tray.setIcon(other);
        QVERIFY(area.calls().isEmpty());
        QVERIFY(!tray.Visible());
    }

    // A row gives the text that is set, what the property then returns and what the area receives.
    // The last two differ only where the text is longer than the area's record can take.
    void toolTipIsTrimmedCutAndSentEvenWhileHidden_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sent");
        const QString sixtyFive(65, QLatin1Char('x'));
        QTest::newRow("blanks around") << "  Solvanti  "
                                       << "Solvanti"
                                       << "Solvanti";
        // Only blanks are trimmed, not white space in general: the leading tab survives while the
        // blank at the end goes.
        QTest::newRow("tabs stay") << "\tSolvanti "
                                   << "\tSolvanti"
                                   << "\tSolvanti";
        // The longest text that is sent whole.
        QTest::newRow("63 characters fit") << QString(63, 'y') << QString(63, 'y') << QString(63, 'y');
        // The property keeps all 65 characters. The cut to 63 applies only to the copy in the
        // record.
        QTest::newRow("longer is cut") << sixtyFive << sixtyFive << QString(63, 'x');
        // An empty text is sent as well, with the tip flag set, although an add would leave that
        // flag out for it. This way an empty tip can replace an earlier one.
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void toolTipIsTrimmedCutAndSentEvenWhileHidden() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        FakeNotificationArea area;
        TrayArea tray;
        tray.setToolTip(text);
        QCOMPARE(tray.ToolTip(), stored);
        QCOMPARE(area.calls().size(), 1);
        const FakeNotificationArea::Call modify = area.calls().first();
        QCOMPARE(modify.kind, Kind::Modify);
        QCOMPARE(modify.record.flags, 4u);
        QCOMPARE(modify.record.tipText(), sent);
        // The last place of the tip array stays zero, so even a text that was cut to 63 characters
        // is terminated.
        QCOMPARE(modify.record.tip.back(), '\0');
        // Nothing was shown, so the area had nothing to change.
        QVERIFY(!modify.answer);

        // The modify above was refused, so the tip can reach the area only through the add. The
        // control must therefore put its stored text into the record again when it shows the icon.
        tray.setIcon(colouredIcon(Qt::red));
        tray.setVisible(true);
        QCOMPARE(area.icons().first().tipText(), sent);
    }

    void mouseMessages_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("512 move") << 512 << QStringList{"move"};
        QTest::newRow("513 left down") << 513 << QStringList{"down 1"};
        QTest::newRow("514 left up") << 514 << QStringList{"up 1"};
        // A double click raises the same event for the left and the right button and does not say
        // which one it was, while down and up pass 1 or 2.
        QTest::newRow("515 left double click") << 515 << QStringList{"dblclick"};
        QTest::newRow("516 right down") << 516 << QStringList{"down 2"};
        QTest::newRow("517 right up") << 517 << QStringList{"up 2"};
        QTest::newRow("518 right double click") << 518 << QStringList{"dblclick"};
        // The three middle button messages raise nothing, although they follow directly on codes
        // that do.
        QTest::newRow("519 middle down") << 519 << QStringList{};
        QTest::newRow("520 middle up") << 520 << QStringList{};
        QTest::newRow("521 middle double click") << 521 << QStringList{};
        // 511 lies just below the first code that is handled.
        QTest::newRow("511") << 511 << QStringList{};
        QTest::newRow("0") << 0 << QStringList{};
    }
    void mouseMessages() {
        QFETCH(int, code);
        QFETCH(QStringList, events);
        FakeNotificationArea area;
        TrayArea tray;
        QStringList raised;
        // The handlers run directly inside sendMouseMessage, as everything lives on one thread, so
        // the list is complete when it is compared. The button arrives as a reference, which is
        // why the lambdas for down and up take an int&.
        connect(&tray, &TrayArea::TrayMouseMove, this, [&raised] { raised << "move"; });
        connect(&tray, &TrayArea::TrayMouseDown, this,
                [&raised](int& button) { raised << QString("down %1").arg(button); });
        connect(&tray, &TrayArea::TrayMouseUp, this,
                [&raised](int& button) { raised << QString("up %1").arg(button); });
        connect(&tray, &TrayArea::TrayDblClick, this, [&raised] { raised << "dblclick"; });
        tray.setIcon(colouredIcon(Qt::red));
        tray.setVisible(true);
        // True means that the message found an icon to go to, not that an event came of it: the
        // rows without events expect it too.
        QVERIFY(area.sendMouseMessage(code));
        QCOMPARE(raised, events);
    }

    // A handler may hide the icon while its message is being delivered (the window restores itself on a
    // double click).
    void doubleClickHandlerMayHideTheIcon() {
        // The icon leaves the area while sendMouseMessage is still at work for it, so neither the
        // area nor the control may rely on the icon being there once the handler returns. The
        // message still counts as delivered.
        FakeNotificationArea area;
        TrayArea tray;
        connect(&tray, &TrayArea::TrayDblClick, this, [&tray] { tray.setVisible(false); });
        tray.setIcon(colouredIcon(Qt::red));
        tray.setVisible(true);
        QVERIFY(area.sendMouseMessage(515));
        QVERIFY(!tray.Visible());
        QCOMPARE(area.iconCount(), 0);
    }

    // Where nothing could be added, Visible stays False, so the window that would hide behind the icon
    // knows to stay reachable; the next showing tries again.
    void failedAddLeavesVisibleFalse_data() {
        // True takes the whole area away until it is put back, false makes a present area refuse
        // one add.
        QTest::addColumn<bool>("noTray");
        QTest::newRow("no notification area") << true;
        QTest::newRow("add refused") << false;
    }
    void failedAddLeavesVisibleFalse() {
        QFETCH(bool, noTray);
        FakeNotificationArea area;
        TrayArea tray;
        tray.setIcon(colouredIcon(Qt::red));
        if (noTray)
            area.setAvailable(false);
        else
            area.failNextAdd();
        tray.setVisible(true);
        QVERIFY(!tray.Visible());
        // Even without an area the control makes its attempt and learns of the failure from the
        // answer, so both rows record one add that was answered with false.
        QCOMPARE(area.calls(Kind::Add).size(), 1);
        QVERIFY(!area.calls(Kind::Add).first().answer);
        QCOMPARE(area.iconCount(), 0);
        // Hiding what was never shown asks nothing.
        area.clear();
        tray.setVisible(false);
        QVERIFY(area.calls().isEmpty());

        // Needed for the row without an area. In the other row the refusal was used up by the
        // first showing, so the second one succeeds either way.
        area.setAvailable(true);
        tray.setVisible(true);
        QVERIFY(tray.Visible());
        QCOMPARE(area.iconCount(), 1);
    }

    // With no fake in place the control works with the tray that Qt reports. On a desktop that has
    // one, the add could succeed and the last check would not hold, hence the skip.
    void desktopWithoutTrayLeavesVisibleFalse() {
        // The real notification area: the offscreen test platform has none.
        if (QSystemTrayIcon::isSystemTrayAvailable()) QSKIP("this desktop has a notification area");
        TrayArea tray;
        tray.setIcon(colouredIcon(Qt::red));
        tray.setVisible(true);
        QVERIFY(!tray.Visible());
    }

    // In design mode Visible is just a stored property: it reads True although no icon was added,
    // whereas a failed add at run time leaves it False. The mode has to be set before the showing
    // to have this effect.
    void whileDesignedNoIconIsAdded() {
        FakeNotificationArea area;
        TrayArea tray;
        tray.setAmbientUserMode(false);
        tray.setIcon(colouredIcon(Qt::red));
        tray.setVisible(true);
        QVERIFY(tray.Visible());
        QVERIFY(area.calls(Kind::Add).isEmpty());
    }

    void endingTheControlRemovesItsIcon() {
        FakeNotificationArea area;
        // Held by pointer so that the control can end in the middle of the test, while the fake
        // lives on to be asked about it.
        auto tray = std::make_unique<TrayArea>();
        tray->setIcon(colouredIcon(Qt::red));
        tray->setVisible(true);
        // Taken now, since the control's end adds a delete that becomes the last call.
        const std::uint32_t id = area.calls().last().record.id;
        tray.reset();
        QCOMPARE(area.iconCount(), 0);
        QCOMPARE(area.calls().last().kind, Kind::Delete);
        QCOMPARE(area.calls().last().record.id, id);
        // A message for the removed icon reaches nobody.
        QVERIFY(!area.sendMouseMessage(515));
    }

    // What a desktop's tray reports through Qt, turned into the area's mouse messages. Letters: T a click
    // (Trigger), D a double click, C a right click (Context), M a middle click, U unknown; the number is the
    // time in ms. The double-click interval is 500 ms.
    void activationsBecomeMouseMessages_data() {
        QTest::addColumn<QString>("activations");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("click") << "T0" << QList<int>{513, 514};
        // The second click comes 300 ms after the first, within the interval, so its own 513 and
        // 514 are followed by 515.
        QTest::newRow("double click as two activations") << "T0 T300" << QList<int>{513, 514, 513, 514, 515};
        // 501 ms is one more than the interval, so the clicks stay single.
        QTest::newRow("two clicks too far apart") << "T0 T501" << QList<int>{513, 514, 513, 514};
        // The second click has already produced the 515, so the desktop's own report at the same
        // moment must not add another.
        QTest::newRow("double click reported as well")
            << "T0 T300 D300" << QList<int>{513, 514, 513, 514, 515};
        // Here the report is all there is of the second click. It gives the 515 alone, without a
        // 513 and 514 before it.
        QTest::newRow("double click in place of the second click") << "T0 D300" << QList<int>{513, 514, 515};
        // The click at 200 is only 100 ms after the one before, but that one completed a double
        // click. The pair is used up and the third click counts as a first one again.
        QTest::newRow("three clicks make one double click")
            << "T0 T100 T200" << QList<int>{513, 514, 513, 514, 515, 513, 514};
        QTest::newRow("two double clicks") << "T0 T100 D100 T1000 T1100 D1100"
                                           << QList<int>{513, 514, 513, 514, 515, 513, 514, 513, 514, 515};
        // The clicks are 200 ms apart and would pair up, but the right click between them makes
        // the decoder forget the first.
        QTest::newRow("a right click parts two clicks")
            << "T0 C100 T200" << QList<int>{513, 514, 516, 517, 513, 514};
        // The decoder passes middle clicks on as 519 and 520. It is the control that raises no
        // event for them.
        QTest::newRow("middle click") << "M0" << QList<int>{519, 520};
        QTest::newRow("unknown") << "U0" << QList<int>{};
    }
    void activationsBecomeMouseMessages() {
        QFETCH(QString, activations);
        QFETCH(QList<int>, codes);
        const QMap<QChar, QSystemTrayIcon::ActivationReason> reasons{{'T', QSystemTrayIcon::Trigger},
                                                                     {'D', QSystemTrayIcon::DoubleClick},
                                                                     {'C', QSystemTrayIcon::Context},
                                                                     {'M', QSystemTrayIcon::MiddleClick},
                                                                     {'U', QSystemTrayIcon::Unknown}};
        // The decoder remembers earlier activations from one call to the next, so every row needs
        // a new one.
        TrayActivationDecoder decoder(500);
        QList<int> decoded;
        // The first character picks the reason and the rest is the time: "T300" is a Trigger at
        // 300 ms.
        for (const QString& activation : activations.split(' '))
            decoded += decoder.decode(reasons.value(activation.at(0)), activation.mid(1).toLongLong());
        QCOMPARE(decoded, codes);
    }

    void bagRoundTrip() {
        FakeNotificationArea area;
        TrayArea fresh;
        PropertyBag empty;
        // A control with nothing but default values writes no property at all.
        fresh.WriteProperties(empty);
        QCOMPARE(empty.count(), 0);

        PropertyBag bag;
        bag.WriteProperty("Icon", colouredIcon(Qt::red));
        // The blanks show that reading takes the text as it is. Through setToolTip they would have
        // been trimmed.
        bag.WriteProperty("ToolTip", QString(" kept as stored "));
        bag.WriteProperty("Visible", true);
        TrayArea tray;
        tray.ReadProperties(bag);
        QVERIFY(!tray.Icon().isNull());
        QCOMPARE(tray.ToolTip(), QString(" kept as stored "));
        QVERIFY(tray.Visible());
        // A stored True adds nothing by itself.
        QVERIFY(area.calls().isEmpty());

        PropertyBag written;
        tray.WriteProperties(written);
        QCOMPARE(written.names(), (QStringList{"Icon", "ToolTip", "Visible"}));
        QCOMPARE(written.ReadProperty("ToolTip").toString(), QString(" kept as stored "));
        QCOMPARE(written.ReadProperty("Visible").toBool(), true);
    }
};

// Supplies the application object, without which no QPixmap can be made. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_TrayArea)
#include "tst_TrayArea.moc"
