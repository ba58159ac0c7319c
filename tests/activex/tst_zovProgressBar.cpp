// The picture progress bar driven through the container: its captions, the pixels of its bar, the size
// it keeps, its range rules and their errors, its events, the mouse and its design settings.
#include <QtTest>
#include <climits>

#include "ControlErrorNumber.h"
#include "HostRig.h"
#include "PropertyBag.h"

namespace {

// Event numbers as eventIds() returns them. The tests compare whole lists, so the order in which
// events are raised is checked along with their number.
constexpr int kClick = 1;
constexpr int kArrivedFirst = 2;
constexpr int kArrivedLast = 3;
constexpr int kValueChanged = 4;

// barColumns() and barRows() recognise the bar by this exact colour, so no other part of a picture
// under test may use it.
const QRgb kBar = qRgb(255, 0, 0);

// One mouse event sent the way the window system's events reach the widget.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // Qt's buttons() gives the state after the event: a press or double click includes its own
    // button, a release no longer does.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QImage solid(int width, int height, QRgb colour) {
    // Format_RGB32 has no transparency, so pixel() returns the same opaque value that qRgb()
    // builds and the two can be compared directly.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A host holding one progress bar whose bar picture is plain red and 180 by 19, the size the
// control starts with. The design settings tests pass false for running, the others keep true.
struct BarRig : HostRig {
    explicit BarRig(bool running = true)
        : HostRig(QStringLiteral("Tessel"), QStringLiteral("Tessel.zovProgressBar"), running) {
        host.setReference(QStringLiteral("BarPicture"), solid(180, 19, kBar));
        // Setting the picture belongs to the preparation, so whatever it recorded is dropped and
        // each test starts from empty lists.
        host.events().clear();
        host.changes().clear();
    }
    QVariant get(const QString& name) { return host.get(name); }
    void set(const QString& name, const QVariant& value) { host.set(name, value); }
    int value() { return get(QStringLiteral("Value")).toInt(); }
    // Min, Max and Value in an order the range rules accept.
    void range(int min, int max, int value) {
        // Max must stay above Min after each single step. If the new Max is above the present Min,
        // Max can go first. Otherwise Min has to go down first: from 0..100 to -40..-20, a Max of
        // -20 would be refused while Min is still 0. Value comes last because a new Min can move
        // it.
        if (max > get(QStringLiteral("Min")).toInt()) {
            set(QStringLiteral("Max"), max);
            set(QStringLiteral("Min"), min);
        } else {
            set(QStringLiteral("Min"), min);
            set(QStringLiteral("Max"), max);
        }
        set(QStringLiteral("Value"), value);
        // The steps above may raise events and change notes of their own. Tests that compare lists
        // after range() rely on finding them empty here.
        host.events().clear();
        host.changes().clear();
    }
    // The caption is read through the accessible name. The control's own name there is taken to
    // mean that no caption is shown, so a caption with exactly that text would read as empty.
    QString caption() const {
        return control->accessibleName() == u"zovProgressBar" ? QString() : control->accessibleName();
    }
    // Counts bar pixels in row y without asking where they lie, so a test that cares about the
    // starting edge has to check a pixel there as well.
    int barColumns(int y) const {
        const QImage shot = image();
        int count = 0;
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == kBar) ++count;
        return count;
    }
    // The same count down column x, for a vertical bar. The picture is taken once before the loop,
    // so all pixels come from one state of the control.
    int barRows(int x) const {
        const QImage shot = image();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(x, y) == kBar) ++count;
        return count;
    }
};

}  // namespace

class tst_zovProgressBar : public QObject {
    Q_OBJECT
private slots:
    void captions_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        // By the rows, 1 prints the value and 2 to 4 print Value / (Max - Min) with none, one or
        // two decimals. 5 to 7 do the same with (Value - Min) / (Max - Min), and 99 prints
        // CaptionCustom. Other numbers print nothing.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("caption");
        QTest::newRow("nothing") << 0 << 100 << 50 << 0 << "";
        QTest::newRow("value") << 20 << 120 << 70 << 1 << "70";
        QTest::newRow("negative value") << -50 << 50 << -7 << 1 << "-7";
        QTest::newRow("0%: 50 of 100") << 0 << 100 << 50 << 2 << "50%";
        QTest::newRow("0%: 70 over the span 100") << 20 << 120 << 70 << 2 << "70%";
        QTest::newRow("abs 0%: 70 from 20 to 120") << 20 << 120 << 70 << 5 << "50%";
        QTest::newRow("0.0%: 0.456") << 0 << 1000 << 456 << 3 << "45.6%";
        QTest::newRow("0.00%: 1 of 3") << 0 << 3 << 1 << 4 << "33.33%";
        QTest::newRow("0%: 2 of 3") << 0 << 3 << 2 << 2 << "67%";
        // 1 / 8 is 12.5%, an exact half in binary too, so the row really tests the tie: it goes to
        // 12, not 13.
        QTest::newRow("0%: a half goes to even") << 0 << 8 << 1 << 2 << "12%";
        // 1 / 16 is 6.25%, again an exact tie, now at the second decimal: 6.2 is even, 6.3 is not.
        QTest::newRow("0.0%: a half goes to even") << 0 << 16 << 1 << 3 << "6.2%";
        QTest::newRow("abs 0.0%: 3 of 8 from 10") << 10 << 18 << 13 << 6 << "37.5%";
        QTest::newRow("abs 0.00%: at Min") << 10 << 18 << 10 << 7 << "0.00%";
        QTest::newRow("abs 0%: at Max") << -40 << -20 << -20 << 5 << "100%";
        // Min is not subtracted in this format, so 100 / (100 - 50) gives 200%.
        QTest::newRow("0%: a Min above 0 can pass 100%") << 50 << 100 << 100 << 2 << "200%";
        QTest::newRow("custom") << 0 << 100 << 50 << 99 << "half way";
        QTest::newRow("unknown format") << 0 << 100 << 50 << 8 << "";
        QTest::newRow("negative format") << 0 << 100 << 50 << -1 << "";
    }
    void captions() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, format);
        QFETCH(QString, caption);
        BarRig rig;
        // Every row has a custom text set, so the rows with another format also show that it stays
        // out of the caption.
        rig.set(QStringLiteral("CaptionCustom"), QStringLiteral("half way"));
        rig.set(QStringLiteral("CaptionFormat"), format);
        // The range is set after the format, so the caption read below has to have followed Max,
        // Min and Value.
        rig.range(min, max, value);
        QCOMPARE(rig.caption(), caption);
    }

    // The caption is printed centred in FontColor.
    void captionIsPrintedInTheMiddle() {
        BarRig rig;
        // The bar picture is red like the caption to be printed. It is emptied so that the pixels
        // found below can only be text.
        rig.host.setReference(QStringLiteral("BarPicture"), QImage());
        // Red sits in the low byte here, the reverse of qRgb's order: 0x0000FF is searched for as
        // qRgb(255, 0, 0).
        rig.set(QStringLiteral("FontColor"), 0x0000FFu);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        rig.host.setReference(QStringLiteral("Font"), font);
        rig.set(QStringLiteral("CaptionFormat"), 1);
        rig.range(0, 100, 88);
        const QImage shot = rig.image();
        // The limits start crossed over, so if no red pixel is found right stays below left and
        // the first check fails with its message.
        int left = shot.width(), right = -1;
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y)
                if (shot.pixel(x, y) == qRgb(255, 0, 0)) left = std::min(left, x), right = std::max(right, x);
        QVERIFY2(right > left, "no caption pixels");
        // 90 is the middle of the 180 pixel width. Two pixels of play allow for glyphs whose full
        // red pixels are not spread evenly; blended edge pixels are not counted.
        QVERIFY2(std::abs((left + right) / 2 - 90) <= 2,
                 qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    void barPixels_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("extent");  // columns from the left, or rows from the bottom
        QTest::newRow("half of 180") << 0 << 0 << 100 << 50 << 90;
        QTest::newRow("empty at Min") << 0 << 0 << 100 << 0 << 0;
        QTest::newRow("full at Max") << 0 << 0 << 100 << 100 << 180;
        // 180 * 1 / 8 is 22.5 and 180 * 3 / 8 is 67.5. Both go to the even neighbour, one down and
        // one up.
        QTest::newRow("22.5 goes to 22") << 0 << 0 << 8 << 1 << 22;
        QTest::newRow("67.5 goes to 68") << 0 << 0 << 8 << 3 << 68;
        QTest::newRow("offset range") << 0 << 20 << 120 << 70 << 90;
        QTest::newRow("vertical quarter: top 14.25 is 14") << 1 << 0 << 100 << 25 << 5;
        // It is the top edge that is rounded, not the height: 19 - 9.5 = 9.5 goes to 10 and leaves
        // 19 - 10 = 9 rows. Rounding the height itself would give 10.
        QTest::newRow("vertical half: top 9.5 is 10") << 1 << 0 << 100 << 50 << 9;
        QTest::newRow("vertical full") << 1 << 0 << 100 << 100 << 19;
        QTest::newRow("other orientation paints none") << 2 << 0 << 100 << 100 << 0;
        // Max - Min of the full 32-bit range does not fit 32 bits.
        QTest::newRow("full range at 0") << 0 << INT_MIN << INT_MAX << 0 << 90;
        QTest::newRow("full range at Max") << 0 << INT_MIN << INT_MAX << INT_MAX << 180;
    }
    void barPixels() {
        QFETCH(int, orientation);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, extent);
        BarRig rig;
        // Orientation comes before the range because a new orientation alone does not redraw the
        // bar; the changes made by range() do.
        rig.set(QStringLiteral("Orientation"), orientation);
        rig.range(min, max, value);
        if (orientation == 1) {
            QCOMPARE(rig.barRows(90), extent);
            // Row 18 is the lowest of 19. The count above would also accept a bar hanging from the
            // top, this pixel does not.
            QCOMPARE(rig.image().pixel(90, 18) == kBar, extent > 0);  // it grows from the bottom
        } else {
            QCOMPARE(rig.barColumns(9), extent);
            QCOMPARE(rig.image().pixel(0, 9) == kBar, extent > 0);  // from the left
        }
    }

    // The bar is cut from its picture, not stretched, and a new orientation shows at the next redraw.
    void barPictureIsCutAndOrientationWaits() {
        BarRig rig;
        // Neighbouring columns differ in colour, so a stretched or shifted picture would put the
        // wrong colour in at least one of the columns compared below.
        QImage stripes(180, 19, QImage::Format_RGB32);
        for (int x = 0; x < 180; ++x)
            for (int y = 0; y < 19; ++y) stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
        rig.host.setReference(QStringLiteral("BarPicture"), stripes);
        rig.range(0, 100, 50);
        QImage shot = rig.image();
        // At 50 of 100 the bar covers columns 0 to 89, so these are two neighbours at each end of
        // it.
        for (int x : {0, 1, 88, 89}) QCOMPARE(shot.pixel(x, 5), stripes.pixel(x, 5));
        rig.set(QStringLiteral("Orientation"), 1);
        QCOMPARE(rig.image().pixel(1, 2), stripes.pixel(1, 2));  // not redrawn yet
        rig.host.call(QStringLiteral("Refresh"));
        // Columns 1 and 100 have different stripe colours, so equal pixels mean that neither shows
        // the bar picture. The vertical bar at half starts at row 10, below row 2.
        QCOMPARE(rig.image().pixel(1, 2), rig.image().pixel(100, 2));  // the top half shows the background
        // Column 100 lies beyond the 90 columns of the earlier horizontal bar, so finding the
        // picture here proves that the bar is now vertical.
        QCOMPARE(rig.image().pixel(100, 15), stripes.pixel(100, 15));
    }

    // Value is the default member: number 0.
    void valueIsTheDefaultMember() {
        BarRig rig;
        QVariantList args{30};
        // A property put carries the new value in the argument list. The get below passes an empty
        // list and receives the value as the result.
        rig.host.invoke(comlite::DISPID_VALUE, comlite::DISPATCH_PROPERTYPUT, args);
        args = {};
        QCOMPARE(rig.host.invoke(0, comlite::DISPATCH_PROPERTYGET, args).toInt(), 30);
        // The lower case spelling is deliberate: names are looked up without regard to case.
        QCOMPARE(rig.host.idOf(QStringLiteral("value")), 0);
        // COM clients can keep member numbers from build time instead of asking by name, so
        // changing one of these would break such a client.
        QCOMPARE(rig.host.idOf(QStringLiteral("Refresh")), 0x60030010);
        QCOMPARE(rig.host.idOf(QStringLiteral("MouseIcon")), 0x68030000);
    }

    // The control keeps the size of its background picture, whatever the host asks for.
    void sizeFollowsTheBackground() {
        BarRig rig;
        QCOMPARE(rig.control->size(), QSize(180, 19));
        rig.control->resize(300, 50);
        QCOMPARE(rig.control->size(), QSize(180, 19));
        rig.host.setReference(QStringLiteral("BarPictureBack"), solid(100, 30, qRgb(0, 0, 255)));
        QCOMPARE(rig.control->size(), QSize(100, 30));
        QCOMPARE(rig.image().pixel(99, 29), qRgb(0, 0, 255));
        // Emptying the back picture keeps the one the surface shows now.
        rig.host.setReference(QStringLiteral("BarPictureBack"), QImage());
        // Only a new resize request makes the control settle its size again. Without it the check
        // below would pass merely because nothing had happened.
        rig.control->resize(10, 10);
        QCOMPARE(rig.control->size(), QSize(100, 30));
    }

    void errorNumbers_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("number");
        // All rows start from Min 20, Max 80 and Value 50, set in the test body. 380 stands for a
        // broken range rule, 13 for a value of the wrong kind, 6 for a number too large for the
        // member and 438 for an unknown name.
        QTest::newRow("Max = Min") << "Max" << QVariant(20) << 380;
        QTest::newRow("Max below Min") << "Max" << QVariant(5) << 380;
        QTest::newRow("Min = Max") << "Min" << QVariant(80) << 380;
        QTest::newRow("Min above Max") << "Min" << QVariant(81) << 380;
        QTest::newRow("Value = Max + 1") << "Value" << QVariant(81) << 380;
        QTest::newRow("Value below Min") << "Value" << QVariant(19) << 380;
        QTest::newRow("Value as text") << "Value" << QVariant("fifty") << 13;
        QTest::newRow("Value beyond 32 bits") << "Value" << QVariant(5e9) << 6;
        // 40000 would fit 32 bits but not the signed 16 bits of this member, which end at 32767.
        QTest::newRow("MousePointer beyond 16 bits") << "MousePointer" << QVariant(40000) << 6;
        QTest::newRow("Font as a number") << "Font" << QVariant(5) << 13;
        QTest::newRow("no such member") << "Caption" << QVariant(1) << 438;
        // The limits belong to the range, so a Value equal to Max is accepted while 81 above is
        // refused.
        QTest::newRow("Value = Max is fine") << "Value" << QVariant(80) << 0;
    }
    void errorNumbers() {
        QFETCH(QString, member);
        QFETCH(QVariant, value);
        QFETCH(int, number);
        BarRig rig;
        rig.range(20, 80, 50);
        QCOMPARE(errorNumberOf([&] { rig.set(member, value); }), number);
        QCOMPARE(rig.get(QStringLiteral("Min")).toInt(), 20);
        // A refused assignment must leave no trace: same range, same value, no event and no note
        // to the host. The accepted row is left out since it does change the value.
        if (number) {
            QCOMPARE(rig.get(QStringLiteral("Max")).toInt(), 80);
            QCOMPARE(rig.value(), 50);
            QCOMPARE(rig.eventIds(), QList<int>{});
            QVERIFY(rig.host.changes().isEmpty());
        }
    }

    void valueEvents_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("newValue");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("events");
        // Each row starts from 0..100 with Value 50. The expected lists put the value change
        // before the arrival at either end.
        QTest::newRow("same value: nothing") << "Value" << 50 << 50 << QList<int>{};
        QTest::newRow("to Max") << "Value" << 100 << 100 << QList<int>{kValueChanged, kArrivedLast};
        QTest::newRow("to Min") << "Value" << 0 << 0 << QList<int>{kValueChanged, kArrivedFirst};
        QTest::newRow("in between") << "Value" << 51 << 51 << QList<int>{kValueChanged};
        // 50 would still lie within 10..100, yet a new Min sets the value to that Min. It
        // therefore counts as a change and as an arrival at the first end.
        QTest::newRow("Min 10 moves the value")
            << "Min" << 10 << 10 << QList<int>{kValueChanged, kArrivedFirst};
        QTest::newRow("Max does not move the value") << "Max" << 60 << 50 << QList<int>{};
    }
    void valueEvents() {
        QFETCH(QString, member);
        QFETCH(int, newValue);
        QFETCH(int, value);
        QFETCH(QList<int>, events);
        BarRig rig;
        rig.range(0, 100, 50);
        rig.set(member, newValue);
        QCOMPARE(rig.value(), value);
        QCOMPARE(rig.eventIds(), events);
        // The host hears of the change under the property's bag key, also when the value stays.
        QVERIFY(!rig.host.changes().isEmpty());
        // Only the last note is compared: when a new Min also moves the value, the note for Min
        // itself has to come last.
        QCOMPARE(rig.host.changes().last().name, member);
    }

    // After a new Min the caption and the bar follow the new range at once.
    void newMinLeavesNoStaleCaption() {
        BarRig rig;
        rig.set(QStringLiteral("CaptionFormat"), 2);
        rig.range(0, 100, 20);
        QCOMPARE(rig.caption(), QStringLiteral("20%"));
        rig.set(QStringLiteral("Min"), 20);  // the value stays 20: no event, but 20 / 80
        QCOMPARE(rig.caption(), QStringLiteral("25%"));
        rig.set(QStringLiteral("Min"), -60);  // the value moves to -60: -60 / 160
        // -60 / 160 is -37.5%, and the half goes to the even -38.
        QCOMPARE(rig.caption(), QStringLiteral("-38%"));
    }

    void mouse() {
        BarRig rig;
        rig.range(0, 100, 50);
        QTest::mouseClick(rig.control, Qt::RightButton, {}, QPoint(150, 9));
        QCOMPARE(rig.value(), 51);  // one step towards the pointer, however far
        QTest::mouseClick(rig.control, Qt::RightButton, {}, QPoint(10, 9));
        QCOMPARE(rig.value(), 50);
        // A right click changes the value before it reports the click, and does so in both
        // directions.
        QCOMPARE(rig.eventIds(), (QList<int>{kValueChanged, kClick, kValueChanged, kClick}));
        // A double click as Qt delivers it to a widget: the second press comes only as the double click.
        rig.host.events().clear();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            sendMouse(rig.control, type, Qt::RightButton, QPoint(170, 9));
        QCOMPARE(rig.value(), 52);  // a right double click steps twice in all
        // The whole double click reports one click only: the release that follows the second press
        // adds none.
        QCOMPARE(rig.eventIds(), (QList<int>{kValueChanged, kClick, kValueChanged}));

        rig.host.events().clear();
        // A press with the left button jumps straight to the pointer and starts a drag, unlike the
        // single steps of the right button.
        QTest::mousePress(rig.control, Qt::LeftButton, {}, QPoint(45, 9));
        QCOMPARE(rig.value(), 25);  // 45 / 180 of the range
        QTest::mouseMove(rig.control, QPoint(400, 9));
        QCOMPARE(rig.value(), 100);  // beyond the right edge gives Max
        QTest::mouseRelease(rig.control, Qt::LeftButton, {}, QPoint(400, 9));
        QTest::mouseMove(rig.control, QPoint(20, 9));
        QCOMPARE(rig.value(), 100);  // no longer dragging
        // The drag ends outside the control and reports no click. The move after the release adds
        // no event either.
        QCOMPARE(rig.eventIds(), (QList<int>{kValueChanged, kValueChanged, kArrivedLast}));

        rig.set(QStringLiteral("Orientation"), 1);
        QTest::mousePress(rig.control, Qt::LeftButton, {}, QPoint(5, 15));
        // In the vertical bar the value is measured up from the bottom edge, and the mouse follows
        // the new orientation without a Refresh.
        QCOMPARE(rig.value(), 21);  // (19 - 15) / 19 of 100 is 21.05
        QTest::mouseMove(rig.control, QPoint(5, -30));
        QCOMPARE(rig.value(), 100);
        QTest::mouseRelease(rig.control, Qt::LeftButton, {}, QPoint(5, -30));
    }

    void designSettingsRoundTrip() {
        BarRig fresh(false);
        fresh.host.initNew();
        PropertyBag empty;
        fresh.host.save(empty);
        // Settings that equal their defaults are not written. The rig has set a bar picture, so
        // the empty list also shows that initNew() put it back to its default.
        QCOMPARE(empty.names(), QStringList{});

        BarRig rig(false);
        QFont font(QStringLiteral("Courier"));
        font.setPointSize(13);
        const QImage back = solid(120, 24, qRgb(0, 0, 255));
        const QImage icon = solid(16, 16, qRgb(0, 255, 0));
        rig.host.setReference(QStringLiteral("BarPictureBack"), back);
        rig.host.setReference(QStringLiteral("Font"), font);
        rig.host.setReference(QStringLiteral("MouseIcon"), icon);
        // The order matters: Max is raised first, then Min is set, which moves the value to -5,
        // and only then Value becomes 7. With Value before Min the 7 would be lost.
        const QList<QPair<QString, QVariant>> settings{
            {"CaptionCustom", "custom"}, {"CaptionFormat", 99}, {"Enabled", false},
            {"FontColor", 0x00FFFFu},    {"Max", 500},          {"Min", -5},
            {"Orientation", 1},          {"Value", 7},          {"MousePointer", 99},
        };
        for (const auto& [name, value] : settings) rig.set(name, value);
        PropertyBag bag;
        rig.host.save(bag);
        // The list comparison includes the order of the names. BarPicture appears because the
        // rig's constructor set it.
        QCOMPARE(bag.names(), (QStringList{"BarPicture", "BarPictureBack", "CaptionCustom", "CaptionFormat",
                                           "Enabled", "Font", "FontColor", "Max", "Min", "MouseIcon",
                                           "Orientation", "Value", "MousePointer"}));

        BarRig other(false);
        other.host.load(bag);
        // Both controls are read back instead of comparing with the literals, so a value converted
        // on its way into the member still matches.
        for (const auto& [name, value] : settings) QCOMPARE(other.get(name), rig.get(name));
        QCOMPARE(other.get(QStringLiteral("Font")).value<QFont>(), font);
        QCOMPARE(other.get(QStringLiteral("MouseIcon")).value<QImage>(), icon);
        QCOMPARE(other.control->size(), QSize(120, 24));
        QCOMPARE(other.caption(), QStringLiteral("custom"));
        // After a load the previous value is Min: the stored value counts as a change.
        other.host.events().clear();
        // Setting the same value normally raises nothing. Here the remembered previous value is
        // -5, so 7 still counts as new.
        other.set(QStringLiteral("Value"), 7);
        QCOMPARE(other.eventIds(), QList<int>{kValueChanged});
    }

    // A bag is taken as it stands: a value outside the range and a range of nothing do not fail; the
    // bar and the percentage captions stay empty where the range is nothing.
    void bagValuesAreTakenWithoutTheRules() {
        BarRig rig(false);
        PropertyBag bag;
        // The ordinary setters refuse Max = Min and a Value above Max with error 380; loading must
        // store both as they are.
        bag.WriteProperty(QStringLiteral("Max"), 5);
        bag.WriteProperty(QStringLiteral("Min"), 5);
        bag.WriteProperty(QStringLiteral("Value"), 9);
        bag.WriteProperty(QStringLiteral("CaptionFormat"), 2);
        rig.host.load(bag);
        QCOMPARE(rig.value(), 9);
        QCOMPARE(rig.caption(), QString());
        QCOMPARE(rig.barColumns(9), 0);
        // The plain value needs no division by Max - Min, so it can be shown even though that span
        // is 0.
        rig.set(QStringLiteral("CaptionFormat"), 1);
        QCOMPARE(rig.caption(), QStringLiteral("9"));
    }
};

// The rigs hold real widgets, which need the application object that this macro creates before the
// tests run.
QTEST_MAIN(tst_zovProgressBar)
#include "tst_zovProgressBar.moc"
