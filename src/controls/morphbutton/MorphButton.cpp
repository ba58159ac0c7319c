/*
 * Turns property changes and pointer, keyboard, focus and timer events into the looks and events
 * of a self-painted button. Setters and handlers change fields, refresh what depends on them
 * (colours, text layout, access key, pointer) and ask Redraw for the new look, while paintEvent
 * merely copies m_Surface to the screen. Layout, surface and mask follow the widget's size and
 * type in UserControl_Resize. Mouse releases, the access key and assistive tools click through
 * UserControl_Click, which depends on LastButton; the space bar has its own path in
 * keyReleaseEvent. A hover begins in mouseMoveEvent and ends when OverTimer finds the pointer
 * gone.
 */
#include "MorphButton.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShortcutEvent>
#include <cmath>

#include "Basic.h"
#include "KeyCodes.h"
#include "MorphButtonAccessible.h"
#include "MouseCodes.h"
#include "PropertyBag.h"
#include "RunTimeError.h"
#include "Timer.h"

using KeyCodes::keyAscii;
using KeyCodes::keyCode;
using MouseCodes::buttonCode;
using MouseCodes::shiftCode;

namespace {

constexpr unsigned kDefaultMaskColor = 0xC0C0C0u;
constexpr int kOverTimerInterval = 3;

// Colours are stored as signed 32-bit numbers, so one with the top bit set turns negative:
// 0x8000000F becomes -2147483633, and toColour gets the same bits back.
QVariant longValue(unsigned value) {
    return QVariant::fromValue<qint32>(qint32(std::uint32_t(value)));
}
QVariant longValue(int value) {
    return QVariant::fromValue<qint32>(qint32(value));
}
// Holds -32768 to 32767; the pointer number is the one value stored through it.
QVariant integerValue(int value) {
    return QVariant::fromValue<qint16>(qint16(value));
}
unsigned toColour(const QVariant& value) {
    return unsigned(std::uint32_t(value.toLongLong()));
}

}  // namespace

const QList<MorphButton::InterfaceMember>& MorphButton::InterfaceMembers() {
    // Built once, on the first call; later calls hand out a reference to the same list.
    static const QList<InterfaceMember> members{
        {"BackColor", "property", 0xFFFFFE0Bu},      {"BackOver", "property", 0x68030017},
        {"ForeColor", "property", 0xFFFFFDFFu},      {"ForeOver", "property", 0x68030016},
        {"MaskColor", "property", 0x68030015},       {"ButtonType", "property", 0x68030014},
        {"Caption", "property (default member)", 0}, {"Enabled", "property", 0xFFFFFDFEu},
        {"Font", "property", 0xFFFFFE00u},           {"FontBold", "property", 0x68030013},
        {"FontItalic", "property", 0x68030012},      {"FontUnderline", "property", 0x68030011},
        {"FontSize", "property", 0x68030010},        {"FontName", "property", 0x6803000f},
        {"ColorScheme", "property", 0x6803000e},     {"ShowFocusRect", "property", 0x6803000d},
        {"MousePointer", "property", 0x6803000c},    {"MouseIcon", "property", 0x6803000b},
        {"HandPointer", "property", 0x6803000a},     {"hwnd", "property (read-only)", 0xFFFFFDFDu},
        {"SoftBevel", "property", 0x68030009},       {"PictureNormal", "property", 0x68030008},
        {"PictureOver", "property", 0x68030007},     {"PicturePosition", "property", 0x68030006},
        {"UseMaskColor", "property", 0x68030005},    {"UseGreyscale", "property", 0x68030004},
        {"SpecialEffect", "property", 0x68030003},   {"CheckBoxBehaviour", "property", 0x68030002},
        {"Value", "property", 0x68030001},           {"Version", "property (read-only)", 0x68030000},
        {"DisableRefresh", "method", 0x6003003a},    {"Refresh", "method", 0x6003003b},
    };
    return members;
}

const QList<const char*>& MorphButton::EventNames() {
    static const QList<const char*> events{"Click",   "MouseDown", "MouseMove", "MouseUp", "KeyPress",
                                           "KeyDown", "KeyUp",     "MouseOver", "MouseOut"};
    return events;
}

// The keys stand in the order in which ReadProperties and WriteProperties go through them, and the
// setters pass the same strings to notify. A new stored property needs its key in each of these
// places.
const QStringList& MorphButton::BagKeys() {
    static const QStringList keys{"BTYPE", "TX",     "ENAB",  "FONT", "COLTYPE", "FOCUSR", "BCOL", "BCOLO",
                                  "FCOL",  "FCOLO",  "MCOL",  "MPTR", "MICON",   "PICN",   "PICH", "UMCOL",
                                  "SOFT",  "PICPOS", "NGREY", "FX",   "HAND",    "CHECK",  "VALUE"};
    return keys;
}

// ---------------------------------------------------------------------------------------------------------
// Creation and life cycle

MorphButton::MorphButton(QWidget* parent) : QWidget(parent) {
    MorphButtonAccessible::install();
    // Qt does not clear the area before painting, so paintEvent has to cover it completely;
    // UserControl_Resize keeps m_Surface at the widget's size for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Every pointer move is needed to notice the hover, not only moves with a button held.
    setMouseTracking(true);
    // The timer rests until mouseMoveEvent sees a hover begin, so an idle button costs no polling.
    OverTimer = new Timer(this, kOverTimerInterval);
    OverTimer->setEnabled(false);
    connect(OverTimer, &Timer::Tick, this, [this] { RunGuarded([this] { OverTimer_Timer(); }); });
    DrawAllowed = true;
    InitProperties();
}

MorphButton::~MorphButton() {
    DrawAllowed = false;
}

void MorphButton::InitProperties(const QString& displayName) {
    m_Enabled = true;
    // The qualified call reaches the widget's own switch. Plain setEnabled would be the button's
    // setter, which also redraws and notifies.
    QWidget::setEnabled(true);
    m_ShowFocusRect = true;
    m_UseMaskColor = true;
    m_Caption = displayName;
    QWidget::setFont(parentWidget() ? parentWidget()->font() : QApplication::font());
    m_ButtonType = 2;
    m_ColorScheme = 1;
    // Has to come after the scheme is chosen and before the next two lines, which copy the face
    // and text colours from m_Colours into the button's own four colour fields.
    SetColors();
    m_BackColor = m_BackOver = m_Colours.FaceColor;
    m_ForeColor = m_ForeOver = m_Colours.TextColor;
    m_MaskColor = kDefaultMaskColor;
    CalcTextRects();
    SetAccessKeys();
    UserControl_Resize();
}

void MorphButton::ReadProperties(const PropertyBag& bag) {
    m_ButtonType = bag.ReadProperty("BTYPE", longValue(2)).toInt();
    m_Caption = bag.ReadProperty("TX", QString()).toString();
    m_Enabled = bag.ReadProperty("ENAB", true).toBool();
    QWidget::setFont(bag.ReadProperty("FONT", font()).value<QFont>());
    m_ColorScheme = bag.ReadProperty("COLTYPE", longValue(1)).toInt();
    m_ShowFocusRect = bag.ReadProperty("FOCUSR", true).toBool();
    m_BackColor = toColour(bag.ReadProperty("BCOL", longValue(Basic::TranslateColour(0x8000000Fu))));
    // The order of reading matters: a missing hover colour falls back to the back colour read just
    // above. With BCOL 255 and no BCOLO, both become 255. FCOLO leans on FCOL in the same way.
    m_BackOver = toColour(bag.ReadProperty("BCOLO", longValue(m_BackColor)));
    m_ForeColor = toColour(bag.ReadProperty("FCOL", longValue(Basic::TranslateColour(0x80000012u))));
    m_ForeOver = toColour(bag.ReadProperty("FCOLO", longValue(m_ForeColor)));
    m_MaskColor = toColour(bag.ReadProperty("MCOL", longValue(kDefaultMaskColor)));
    m_MousePointer = bag.ReadProperty("MPTR", integerValue(0)).toInt();
    m_MouseIcon = bag.ReadProperty("MICON", QImage()).value<QImage>();
    m_PictureNormal = bag.ReadProperty("PICN", QImage()).value<QImage>();
    m_PictureOver = bag.ReadProperty("PICH", QImage()).value<QImage>();
    m_UseMaskColor = bag.ReadProperty("UMCOL", true).toBool();
    m_SoftBevel = bag.ReadProperty("SOFT", false).toBool();
    m_PicturePosition = bag.ReadProperty("PICPOS", longValue(0)).toInt();
    m_UseGreyscale = bag.ReadProperty("NGREY", false).toBool();
    m_SpecialEffect = bag.ReadProperty("FX", longValue(0)).toInt();
    // Through the setter: the hand (or the arrow) replaces whatever pointer and icon were stored.
    setHandPointer(bag.ReadProperty("HAND", false).toBool());
    m_CheckBoxBehaviour = bag.ReadProperty("CHECK", false).toBool();
    m_Value = bag.ReadProperty("VALUE", false).toBool();

    // Nearly all fields were filled without their setters, so what depends on them is worked out
    // here in one go: the picture size before the text rectangles, and UserControl_Resize last,
    // because it redraws with everything else in place.
    QWidget::setEnabled(m_Enabled);
    CalcPictureSize();
    CalcTextRects();
    SetAccessKeys();
    UserControl_Resize();
}

void MorphButton::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty("BTYPE", longValue(m_ButtonType));
    bag.WriteProperty("TX", m_Caption);
    bag.WriteProperty("ENAB", m_Enabled);
    bag.WriteProperty("FONT", font());
    bag.WriteProperty("COLTYPE", longValue(m_ColorScheme));
    bag.WriteProperty("FOCUSR", m_ShowFocusRect);
    bag.WriteProperty("BCOL", longValue(m_BackColor));
    bag.WriteProperty("BCOLO", longValue(m_BackOver));
    bag.WriteProperty("FCOL", longValue(m_ForeColor));
    bag.WriteProperty("FCOLO", longValue(m_ForeOver));
    bag.WriteProperty("MCOL", longValue(m_MaskColor));
    bag.WriteProperty("MPTR", integerValue(m_MousePointer));
    bag.WriteProperty("MICON", m_MouseIcon);
    bag.WriteProperty("PICN", m_PictureNormal);
    bag.WriteProperty("PICH", m_PictureOver);
    bag.WriteProperty("UMCOL", m_UseMaskColor);
    bag.WriteProperty("SOFT", m_SoftBevel);
    bag.WriteProperty("PICPOS", longValue(m_PicturePosition));
    bag.WriteProperty("NGREY", m_UseGreyscale);
    bag.WriteProperty("FX", longValue(m_SpecialEffect));
    bag.WriteProperty("HAND", m_HandPointer);
    bag.WriteProperty("CHECK", m_CheckBoxBehaviour);
    bag.WriteProperty("VALUE", m_Value);
}

void MorphButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Type 11 takes its background afresh at each showing, before anything is drawn over it.
    // Showing the button also ends an earlier DisableRefresh, since both work on DrawAllowed.
    if (m_ButtonType == 11) GrabBackground();
    DrawAllowed = true;
    SetColors();
    Redraw(kNormal, true);
}

void MorphButton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    DrawAllowed = false;
}

void MorphButton::setAmbientUserMode(bool userMode) {
    m_UserMode = userMode;
    UserControl_AmbientChanged();
}

void MorphButton::setAmbientDisplayAsDefault(bool isDefault) {
    m_DisplayAsDefault = isDefault;
    UserControl_AmbientChanged();
}

void MorphButton::changeEvent(QEvent* event) {
    // The window's colours are the button's under scheme 4.
    if (event->type() == QEvent::PaletteChange) UserControl_AmbientChanged();
    // A window that switches the button through its plain widget side still gets the disabled look; a
    // disabled window around the button leaves the button's own setting alone.
    if (event->type() == QEvent::EnabledChange) {
        // Qt sets this attribute when the widget itself is disabled, not when a parent is. With
        // the parent disabled, own stays true and matches an m_Enabled of true, so nothing is
        // redrawn.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != m_Enabled) {
            m_Enabled = own;
            RunGuarded([this] { Redraw(kNormal, true); });
        }
    }
    QWidget::changeEvent(event);
}

void MorphButton::UserControl_AmbientChanged() {
    // Under scheme 2 a change of palette, user mode or default mark neither recalculates the
    // colours nor redraws.
    if (m_ColorScheme == 2) return;
    SetColors();
    Redraw(m_LastState, true);
}

// ---------------------------------------------------------------------------------------------------------
// Properties

void MorphButton::setBackColor(unsigned theCol) {
    m_BackColor = theCol;
    // While designing, the hover colour follows the back colour, so a different hover colour has
    // to be set after it. In a running program it keeps its value. setForeColor treats m_ForeOver
    // alike.
    if (designTime()) m_BackOver = theCol;
    SetColors();
    Redraw(m_LastState, true);
    notify("BCOL");
}

void MorphButton::setBackOver(unsigned theCol) {
    m_BackOver = theCol;
    SetColors();
    Redraw(m_LastState, true);
    notify("BCOLO");
}

void MorphButton::setForeColor(unsigned theCol) {
    m_ForeColor = theCol;
    if (designTime()) m_ForeOver = theCol;
    SetColors();
    Redraw(m_LastState, true);
    notify("FCOL");
}

void MorphButton::setForeOver(unsigned theCol) {
    m_ForeOver = theCol;
    SetColors();
    Redraw(m_LastState, true);
    notify("FCOLO");
}

void MorphButton::setMaskColor(unsigned theCol) {
    m_MaskColor = theCol;
    SetColors();
    Redraw(m_LastState, true);
    notify("MCOL");
}

void MorphButton::setButtonType(int newValue) {
    m_ButtonType = newValue;
    // Bold is applied only at design time; a running program that switches to type 5 keeps the
    // font it has set.
    if (newValue == 5 && designTime()) {
        QFont bold = font();
        bold.setBold(true);
        QWidget::setFont(bold);
    } else if (newValue == 11 && DrawAllowed) {
        // Left out while drawing is off, as after hideEvent or DisableRefresh: showEvent and
        // Refresh grab the background for type 11 themselves before they allow drawing again.
        GrabBackground();
    }
    // A plain Redraw would not do: the focus rectangle depends on the type, and UserControl_Resize
    // works it out together with the text layout and the mask.
    UserControl_Resize();
    notify("BTYPE");
}

void MorphButton::setCaption(const QString& newValue) {
    m_Caption = newValue;
    SetAccessKeys();
    CalcTextRects();
    Redraw(kNormal, true);
    notify("TX");
}

void MorphButton::setEnabled(bool newValue) {
    // The field goes first. QWidget::setEnabled leads to changeEvent, which compares the field
    // with the widget's state and would redraw once more if they differed.
    m_Enabled = newValue;
    Redraw(kNormal, true);
    QWidget::setEnabled(newValue);
    notify("ENAB");
}

void MorphButton::setFont(const QFont& newFont) {
    QWidget::setFont(newFont);
    CalcTextRects();
    Redraw(kNormal, true);
    notify("FONT");
}

void MorphButton::setFontBold(bool newValue) {
    // font() gives a read-only reference, so a copy is altered and set back. The text rectangles
    // follow, because the caption's extent changes with the font; the setters below for the other
    // font traits work the same way.
    QFont changed = font();
    changed.setBold(newValue);
    QWidget::setFont(changed);
    CalcTextRects();
    Redraw(kNormal, true);
}

void MorphButton::setFontItalic(bool newValue) {
    QFont changed = font();
    changed.setItalic(newValue);
    QWidget::setFont(changed);
    CalcTextRects();
    Redraw(kNormal, true);
}

void MorphButton::setFontUnderline(bool newValue) {
    QFont changed = font();
    changed.setUnderline(newValue);
    QWidget::setFont(changed);
    CalcTextRects();
    Redraw(kNormal, true);
}

int MorphButton::FontSize() const {
    // For a font whose size was set in pixels Qt reports a point size of -1.
    return Basic::CInt(font().pointSizeF());
}

void MorphButton::setFontSize(int newValue) {
    QFont changed = font();
    changed.setPointSizeF(float(newValue));
    QWidget::setFont(changed);
    CalcTextRects();
    Redraw(kNormal, true);
}

void MorphButton::setFontName(const QString& newValue) {
    QFont changed = font();
    changed.setFamily(newValue);
    QWidget::setFont(changed);
    CalcTextRects();
    Redraw(kNormal, true);
}

void MorphButton::setColorScheme(int newValue) {
    m_ColorScheme = newValue;
    SetColors();
    Redraw(kNormal, true);
    notify("COLTYPE");
}

void MorphButton::setShowFocusRect(bool newValue) {
    m_ShowFocusRect = newValue;
    Redraw(m_LastState, true);
    notify("FOCUSR");
}

void MorphButton::setMousePointer(int newPointer) {
    m_MousePointer = Basic::CInt(newPointer);
    applyMousePointer();
    notify("MPTR");
}

void MorphButton::setMouseIcon(const QImage& newIcon) {
    // Every picture can serve as a pointer here, so there is nothing to refuse.
    m_MouseIcon = newIcon;
    applyMousePointer();
    notify("MICON");
}

void MorphButton::setHandPointer(bool newVal) {
    m_HandPointer = newVal;
    // Number 99 serves both the hand and a picture, and applyMousePointer tells them apart by
    // m_HandPointer. True therefore gives 99 and the pointing hand, false gives 1 and the arrow; a
    // picture set earlier is dropped either way.
    m_MouseIcon = QImage();
    m_MousePointer = newVal ? 99 : 1;
    applyMousePointer();
    notify("HAND");
}

void MorphButton::applyMousePointer() {
    // The pointer numbers the windows' designers use; 99 is the button's own icon.
    static const QHash<int, Qt::CursorShape> shapes{
        {1, Qt::ArrowCursor},      {2, Qt::CrossCursor},      {3, Qt::IBeamCursor},
        {5, Qt::SizeAllCursor},    {6, Qt::SizeBDiagCursor},  {7, Qt::SizeVerCursor},
        {8, Qt::SizeFDiagCursor},  {9, Qt::SizeHorCursor},    {10, Qt::UpArrowCursor},
        {11, Qt::WaitCursor},      {12, Qt::ForbiddenCursor}, {13, Qt::BusyCursor},
        {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor},   {16, Qt::PointingHandCursor}};
    // The hand is tested before the picture, so an icon set while m_HandPointer is true does not
    // show. Numbers outside the table, such as 0 or 4, and 99 with neither hand nor picture end in
    // unsetCursor, which lets the parent's pointer show through.
    if (m_MousePointer == 99 && m_HandPointer)
        setCursor(Qt::PointingHandCursor);
    else if (m_MousePointer == 99 && !m_MouseIcon.isNull())
        setCursor(QCursor(QPixmap::fromImage(m_MouseIcon)));
    else if (shapes.contains(m_MousePointer))
        setCursor(shapes.value(m_MousePointer));
    else
        unsetCursor();
}

void MorphButton::setSoftBevel(bool newValue) {
    m_SoftBevel = newValue;
    SetColors();
    Redraw(m_LastState, true);
    notify("SOFT");
}

void MorphButton::setPictureNormal(const QImage& newPic) {
    m_PictureNormal = newPic;
    // The picture size comes before the text rectangles, the same order as in ReadProperties, and
    // both before the redraw that uses them.
    CalcPictureSize();
    CalcTextRects();
    Redraw(m_LastState, true);
    notify("PICN");
}

void MorphButton::setPictureOver(const QImage& newPic) {
    m_PictureOver = newPic;
    // The hover picture matters to the look only during a hover; otherwise the next hover's redraw
    // picks it up.
    if (m_IsOver) Redraw(m_LastState, true);
    notify("PICH");
}

void MorphButton::setPicturePosition(int newPicPos) {
    m_PicturePosition = newPicPos;
    notify("PICPOS");
    CalcTextRects();
    Redraw(m_LastState, true);
}

void MorphButton::setUseMaskColor(bool newValue) {
    m_UseMaskColor = newValue;
    if (!m_PictureNormal.isNull()) Redraw(m_LastState, true);
    notify("UMCOL");
}

void MorphButton::setUseGreyscale(bool newValue) {
    m_UseGreyscale = newValue;
    if (!m_PictureNormal.isNull()) Redraw(m_LastState, true);
    notify("NGREY");
}

void MorphButton::setSpecialEffect(int newValue) {
    m_SpecialEffect = newValue;
    Redraw(m_LastState, true);
    notify("FX");
}

void MorphButton::setCheckBoxBehaviour(bool newValue) {
    m_CheckBoxBehaviour = newValue;
    Redraw(m_LastState, true);
    notify("CHECK");
}

void MorphButton::setValue(bool newValue) {
    m_Value = newValue;
    // The value is stored and notified for every button, but redrawn only for one that behaves as
    // a check box. No Click is raised here: the callers that act for the user emit it themselves.
    if (m_CheckBoxBehaviour) Redraw(kNormal, true);
    notify("VALUE");
}

QString MorphButton::Version() const {
    return QStringLiteral("2.0.6");
}

void MorphButton::DisableRefresh() {
    DrawAllowed = false;
}

void MorphButton::Refresh() {
    if (m_ButtonType == 11) GrabBackground();
    SetColors();
    CalcTextRects();
    // Drawing is allowed again only once background, colours and text layout are up to date, so
    // the redraw below does not work from stale values.
    DrawAllowed = true;
    Redraw(m_LastState, true);
}

// ---------------------------------------------------------------------------------------------------------
// Access key

void MorphButton::SetAccessKeys() {
    // Without this the key of the former caption would stay registered for the button. An id of 0
    // means that no key is registered.
    if (m_AccessKeyId != 0) releaseShortcut(m_AccessKeyId);
    m_AccessKeyId = 0;
    m_AccessKey.clear();
    const QString& text = m_Caption;
    if (text.size() < 2) return;
    const qsizetype first = text.indexOf(u'&');
    if (first < 0 || first == text.size() - 1) return;
    // "Save &As" gives A. In "A && &B" the first ampersand is followed by another, so the search
    // resumes after the pair and finds B. "A && B" gives no key, and a second "&&" ends the search
    // as well.
    QChar key = text.at(first + 1);
    if (key == u'&') {
        // "&&" shows one ampersand; only the next single "&" can still name a key.
        const qsizetype next = text.indexOf(u'&', first + 2);
        if (next < 0 || next == text.size() - 1) return;
        key = text.at(next + 1);
        if (key == u'&') return;
    }
    m_AccessKey = QString(key).toLower();
    // The mnemonic of "&s" is Alt+S. Where the platform has mnemonics switched off the sequence is
    // empty and the id is 0, which event() checks for.
    m_AccessKeyId = grabShortcut(QKeySequence::mnemonic(QStringLiteral("&") + m_AccessKey));
}

bool MorphButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(event)->shortcutId() == m_AccessKeyId && m_AccessKeyId != 0) {
        RunGuarded([this] { UserControl_AccessKeyPress(); });
        return true;
    }
    return QWidget::event(event);
}

void MorphButton::PressFromAssistiveTool() {
    RunGuarded([this] { UserControl_AccessKeyPress(); });
}

void MorphButton::UserControl_AccessKeyPress() {
    // UserControl_Click accepts only a last button of 1. Without this line a key press after a
    // right click, which left LastButton at 2, would do nothing.
    LastButton = 1;
    UserControl_Click();
}

// ---------------------------------------------------------------------------------------------------------
// Size and shape

void MorphButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunGuarded([this] { UserControl_Resize(); });
}

void MorphButton::UserControl_Resize() {
    if (Grabbing) return;
    ClientWidth = width();
    ClientHeight = height();
    // The image is replaced only when the size changes. A new one holds undefined pixels until it
    // is drawn into.
    if (m_Surface.size() != size())
        m_Surface = QImage(std::max(ClientWidth, 0), std::max(ClientHeight, 0), QImage::Format_RGB32);
    const PixelRect client{0, 0, ClientWidth, ClientHeight};
    // The inset is 3 pixels a side for types 7 to 13, 5 with a shift of one right and down for
    // type 14, and 4 for the rest. An 80 by 24 button of type 14 gets 6,6 to 76,20.
    if (m_ButtonType >= 7 && m_ButtonType <= 13)
        m_FocusRect = client.inflated(-3, -3);
    else if (m_ButtonType == 14)
        m_FocusRect = client.inflated(-5, -5).offset(1, 1);
    else
        m_FocusRect = client.inflated(-4, -4);
    CalcTextRects();
    m_ButtonRegion = MakeRegion();
    // An empty region stands for the plain rectangle. A mask limits the mouse as well as the
    // painting: presses outside it go to what lies beneath the button.
    if (m_ButtonRegion.isEmpty())
        clearMask();
    else
        setMask(m_ButtonRegion);
    // At zero height the surface is a null image with nothing to draw on.
    if (ClientHeight != 0) Redraw(kNormal, true);
}

void MorphButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_Surface);
}

// ---------------------------------------------------------------------------------------------------------
// Mouse

void MorphButton::UserControl_MouseDown(int Button, int Shift, float X, float Y) {
    emit MouseDown(Button, Shift, X, Y);
    // Kept beyond the press, because UserControl_DblClick and UserControl_Click ask later which
    // button it was. The right button (2) leaves the look unchanged.
    LastButton = Button;
    if (Button != 2) Redraw(kPressed, false);
}

void MorphButton::mousePressEvent(QMouseEvent* event) {
    // A release clicks only after a press that armed it. A double click thus runs press, release
    // with Click, double click, release without Click: one Click in all.
    m_ClickArmed = true;
    RunGuarded([&] {
        UserControl_MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()),
                              float(event->position().x()), float(event->position().y()));
    });
}

void MorphButton::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click comes only as this event: the release that follows reports
    // MouseUp but clicks nothing.
    m_ClickArmed = false;
    RunGuarded([this] { UserControl_DblClick(); });
}

void MorphButton::UserControl_DblClick() {
    if (LastButton != 1) return;
    // The press holds the pointer for the button until its release, so the release comes here.
    UserControl_MouseDown(1, 0, 0, 0);
}

void MorphButton::mouseMoveEvent(QMouseEvent* event) {
    RunGuarded([&] {
        // A move has no button of its own, so the held ones are read: 0 is a free hover, 1 a drag
        // with the left button. Other combinations raise MouseMove but leave the look alone.
        int Button = buttonCode(event->buttons());
        int Shift = shiftCode(event->modifiers());
        float X = float(event->position().x());
        float Y = float(event->position().y());
        emit MouseMove(Button, Shift, X, Y);
        if (Button != 0 && Button != 1) return;
        const bool over = IsMouseOver();
        if (over && Button == 0) {
            // The hover is announced once, on entering. The timer is needed for its end, because a
            // free pointer that has left the button sends it no more moves.
            if (m_IsOver) return;
            OverTimer->setEnabled(true);
            m_IsOver = true;
            Redraw(kNormal, true);
            emit MouseOver();
        } else if (over) {
            // A press dragged back onto the button shows pressed again.
            m_IsOver = true;
            Redraw(kPressed, false);
            m_IsOver = false;
        } else {
            Redraw(kNormal, false);
        }
    });
}

void MorphButton::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before the flag is cleared and before MouseUp is raised. A press that is dragged
    // off the shape and released there gives MouseUp but no Click.
    const bool clicks = m_ClickArmed && ButtonRegion().contains(event->position().toPoint());
    m_ClickArmed = false;
    RunGuarded([&] {
        int Button = buttonCode(event->button());
        int Shift = shiftCode(event->modifiers());
        float X = float(event->position().x());
        float Y = float(event->position().y());
        emit MouseUp(Button, Shift, X, Y);
        if (Button != 2) Redraw(kNormal, false);
        if (clicks) UserControl_Click();
    });
}

void MorphButton::UserControl_Click() {
    // Releases of other buttons arrive here too and stop at this test. The enabled test matters
    // for PressFromAssistiveTool, which calls in without any input event that Qt would hold back
    // from a disabled widget.
    if (LastButton != 1 || !m_Enabled) return;
    // The value flips before Click is raised, so a listener that reads Value during Click sees the
    // new state.
    if (m_CheckBoxBehaviour) setValue(!m_Value);
    Redraw(kNormal, true);
    update();
    emit Click();
}

void MorphButton::OverTimer_Timer() {
    if (IsMouseOver()) return;
    // Polling stops and the hover flag falls before the redraw, so the button is drawn without its
    // hover look by the time MouseOut is raised.
    OverTimer->setEnabled(false);
    m_IsOver = false;
    Redraw(kNormal, true);
    emit MouseOut();
}

// ---------------------------------------------------------------------------------------------------------
// Keyboard and focus

void MorphButton::keyPressEvent(QKeyEvent* event) {
    RunGuarded([&] {
        int KeyCode = keyCode(*event);
        int Shift = shiftCode(event->modifiers());
        if (KeyCode != 0) emit KeyDown(KeyCode, Shift);
        // Remembered for keyReleaseEvent, which needs to know whether the space bar was the last
        // key pressed here.
        LastKeyCode = KeyCode & 0xFF;
        switch (KeyCode) {
            case 32:
                Redraw(kPressed, false);
                break;
            // The arrow keys move the focus: left and up to the previous widget, right and down to
            // the next. KeyDown has been raised by then, and KeyPress still follows for keys with
            // a character.
            case 37:
            case 38:
                focusNextPrevChild(false);
                break;
            case 39:
            case 40:
                focusNextPrevChild(true);
                break;
            default:
                break;
        }
        int KeyAscii = keyAscii(*event);
        if (KeyAscii != 0) emit KeyPress(KeyAscii);
    });
}

void MorphButton::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its press, never its release.
    if (event->isAutoRepeat()) return;
    RunGuarded([&] {
        int KeyCode = keyCode(*event);
        int Shift = shiftCode(event->modifiers());
        if (KeyCode != 0) emit KeyUp(KeyCode, Shift);
        // The space bar clicks on release, and only if its press was the last one here; another
        // key pressed in between cancels the click.
        if (LastKeyCode == 32 && KeyCode == 32) {
            // Repeats the steps of UserControl_Click instead of calling it, since that would test
            // LastButton, which the keyboard does not set.
            if (m_CheckBoxBehaviour) setValue(!m_Value);
            Redraw(kNormal, false);
            update();
            emit Click();
        }
    });
}

void MorphButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The flag changes before the redraw that has to show it, and passing m_LastState keeps the
    // button in the state it was in.
    m_HasFocus = true;
    RunGuarded([this] { Redraw(m_LastState, true); });
}

void MorphButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_HasFocus = false;
    RunGuarded([this] { Redraw(m_LastState, true); });
}
