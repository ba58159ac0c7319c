/*
 * Draws a scrolling list of text rows with icons into the buffer of a child surface and keeps
 * items, selection flags, current index and scroll position in step. Items and SelectedFlags run
 * in parallel and hold one empty entry past the last item. The scroll bar's value is the top
 * index, from which RefreshList works out the visible rows; DrawItem paints one of them and
 * DrawItemFocus then inverts the outline of the current one. A change of size, border or font goes
 * through Layout, which fits the height to whole rows and rebuilds the row rectangles before the
 * items are drawn again. While Layout runs, InResize holds back RefreshList.
 */
#include "CoolList.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>
#include <limits>

#include "Basic.h"
#include "ControlError.h"
#include "CoolListAccessible.h"
#include "CoolListSurface.h"
#include "ImageList.h"
#include "MessageBox.h"
#include "PropertyBag.h"
#include "SiteSettings.h"

namespace {
constexpr unsigned kDefaultFontNormal = 0x80000008u;    // window text
constexpr unsigned kDefaultFontSelected = 0x8000000Eu;  // highlight text
constexpr unsigned kDefaultBackNormal = 0x80000005u;    // window background
constexpr unsigned kDefaultBackSelected = 0x8000000Du;  // highlight
constexpr unsigned kDefaultBoxBorder = 0x8000000Eu;

// The value and its default both pass through here on their way to the bag, so they have the same
// 16-bit type when they meet.
QVariant integerValue(int value) {
    return QVariant::fromValue<qint16>(qint16(value));
}
// Colours are stored as signed 32-bit numbers: 0x80000008 goes into the bag as -2147483640, and
// toColour turns that back into the same bits.
QVariant longValue(unsigned value) {
    return QVariant::fromValue<qint32>(qint32(std::uint32_t(value)));
}
unsigned toColour(const QVariant& value) {
    return unsigned(std::uint32_t(value.toLongLong()));
}

// Looked up afresh on each call, so the default for Font follows the font the parent has at that
// moment; without a parent it is the application's.
QFont ambientFontOf(const QWidget* widget) {
    return widget && widget->parentWidget() ? widget->parentWidget()->font() : QApplication::font();
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Interface description

const QList<CoolList::InterfaceMember>& CoolList::InterfaceMembers() {
    // Built on the first call and handed out by reference, so callers may hold on to the list.
    static const QList<InterfaceMember> members{
        {1, "SetImageList", "method", 0x60030037},
        {2, "AddItem", "method", 0x60030038},
        {3, "InsertItem", "method", 0x60030039},
        {4, "ModifyItem", "method", 0x6003003a},
        {5, "RemoveItem", "method", 0x6003003b},
        {6, "FindFirst", "function", 0x6003003c},
        {7, "Clear", "method", 0x6003003d},
        {8, "Order", "method", 0x6003003e},
        {9, "Alignment", "property", 0x68030023},
        {10, "Appearance", "property", 0x68030022},
        {11, "BackNormal", "property", 0x68030021},
        {12, "BackSelected", "property", 0x68030020},
        {13, "BackSelectedG1", "property", 0x6803001f},
        {14, "BackSelectedG2", "property", 0x6803001e},
        {15, "BorderStyle", "property", 0x6803001d},
        {16, "BoxBorder", "property", 0x6803001c},
        {17, "BoxOffset", "property", 0x6803001b},
        {18, "BoxRadius", "property", 0x6803001a},
        {19, "Enabled", "property", 0x68030019},
        {20, "Focus", "property", 0x68030018},
        {21, "Font", "property", 0x68030017},
        {22, "FontNormal", "property", 0x68030016},
        {23, "FontSelected", "property", 0x68030015},
        {24, "HoverSelection", "property", 0x68030014},
        {25, "ItemHeight", "property", 0x68030013},
        {26, "ItemHeightAuto", "property", 0x68030012},
        {27, "ItemOffset", "property", 0x68030011},
        {28, "ItemTextLeft", "property", 0x68030010},
        {29, "ListCount", "property (read-only)", 0x6803000f},
        {30, "ListIndex", "property", 0x6803000e},
        {31, "MouseIcon", "property", 0x6803000d},
        {32, "MousePointer", "property", 0x6803000c},
        {33, "OrderType", "property", 0x6803000b},
        {34, "ScrollBarWidth", "property", 0x6803000a},
        {35, "SelectedCount", "property (read-only)", 0x68030009},
        {36, "SelectionPicture", "property", 0x68030008},
        {37, "SelectMode", "property", 0x68030007},
        {38, "SelectModeStyle", "property", 0x68030006},
        {39, "TopIndex", "property", 0x68030005},
        {40, "WordWrap", "property", 0x68030004},
        {41, "ItemText", "property (indexed)", 0x68030003},
        {42, "ItemIcon", "property (indexed)", 0x68030002},
        {43, "ItemIconSelected", "property (indexed)", 0x68030001},
        {44, "ItemSelected", "property (indexed)", 0x68030000},
        {45, "StartEdit", "method", 0x60030051},
        {46, "EndEdit", "method", 0x60030052},
        {47, "m_Font_FontChanged", "method (font notification)", 0x6003004e},
    };
    return members;
}

const QList<const char*>& CoolList::EventNames() {
    static const QList<const char*> events{"Click",   "DblClick",        "KeyDown",       "KeyPress",
                                           "KeyUp",   "ListIndexChange", "MouseDown",     "MouseMove",
                                           "MouseUp", "Scroll",          "TopIndexChange"};
    return events;
}

// ---------------------------------------------------------------------------------------------------------
// Creation

CoolList::CoolList(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the background before paintEvent, which therefore has to cover the exposed
    // area itself. It can, because applyBorder keeps m_Frame as large as the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CoolListAccessible::install();

    iScr = new CoolListSurface(this);
    iScr->setObjectName(QStringLiteral("iScr"));
    iScr->setAccessibleName(QStringLiteral("iScr"));
    // Keyboard focus stays with the list itself; the surface passes its events through the list's
    // event filter instead.
    iScr->setFocusPolicy(Qt::NoFocus);
    iScr->installEventFilter(this);

    Bar = new QScrollBar(Qt::Vertical, this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setAccessibleName(QStringLiteral("Bar"));
    Bar->setFocusPolicy(Qt::NoFocus);
    // With the range 0 to 0 the value is 0, so TopIndex() has a valid answer before there are
    // items.
    Bar->setRange(0, 0);
    Bar->setSingleStep(1);
    Bar->hide();

    // A child of the surface, so its position is in the same coordinates as the row rectangles.
    txtEdit = new QLineEdit(iScr);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setAccessibleName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    txtEdit->hide();
    txtEdit->installEventFilter(this);

    // The stores start with the empty slot they keep from then on: AddItem fills it and appends a
    // new one, and checkIndex lets the index m_ListCount through because the slot is there.
    Items.append(ItemRecord{});
    SelectedFlags.append(false);
    LastMouseY = -1;
    ScrollOnChange = true;
    PrevIndex = -1;

    ConnectInput();
    // Has to come after the child widgets and the first slot are in place: it resizes Bar, lays
    // out iScr through applyBorder, and its setListIndex(-1) asks txtEdit whether it is hidden.
    InitProperties();
}

CoolList::~CoolList() {
    MouseIsDown = false;
}

void CoolList::InitProperties() {
    m_Appearance = 1;
    m_BorderStyle = 1;
    m_ScrollBarWidth = 13;
    Bar->resize(m_ScrollBarWidth, Bar->height());
    m_Font = ambientFontOf(this);
    // The drawing font has to be set before m_ItemHeight is measured with it below.
    m_SurfaceFont = m_Font;
    m_FontNormal = kDefaultFontNormal;
    m_FontSelected = kDefaultFontSelected;
    m_BackNormal = kDefaultBackNormal;
    m_BackSelected = kDefaultBackSelected;
    m_BackSelectedG1 = kDefaultBackSelected;
    m_BackSelectedG2 = kDefaultBackNormal;
    m_BoxBorder = kDefaultBoxBorder;
    m_Focus = true;
    m_WordWrap = true;
    m_BoxOffset = 1;
    m_BoxRadius = 0;
    m_Alignment = 0;
    m_HoverSelection = false;
    m_ItemHeight = RasterPainter::TextHeight(m_SurfaceFont);  // the height of the text "TextHeight"
    m_ItemHeightAuto = true;
    m_ItemOffset = 0;
    m_ItemTextLeft = 2;
    m_OrderType = 0;
    m_SelectionPicture = QImage();
    m_MousePointer = 0;
    m_MouseIcon = QImage();
    applyMousePointer();
    // The colours are translated before applyBorder, which fills the frame and the surface with
    // BackNormalRGB.
    TranslateColours();
    applyBorder();
    setListIndex(-1);
    m_SelectMode = 0;
    m_SelectModeStyle = 0;
    TranslateColours();
}

// ---------------------------------------------------------------------------------------------------------
// Design settings

void CoolList::ReadProperties(const PropertyBag& bag) {
    // The fields are written directly and not through the setters, so the list is not laid out
    // again for half-read settings. TranslateColours, applyBorder (which ends in Layout) and
    // setListIndex bring the view up to date at the end.
    const QFont ambient = ambientFontOf(this);
    m_Appearance = bag.ReadProperty("Appearance", integerValue(1)).toInt();
    m_BorderStyle = bag.ReadProperty("BorderStyle", integerValue(1)).toInt();
    QWidget::setEnabled(bag.ReadProperty("Enabled", true).toBool());
    m_ScrollBarWidth = bag.ReadProperty("ScrollBarWidth", integerValue(13)).toInt();
    Bar->resize(m_ScrollBarWidth, Bar->height());
    m_Font = bag.ReadProperty("Font", ambient).value<QFont>();
    m_SurfaceFont = m_Font;
    m_FontNormal = toColour(bag.ReadProperty("FontNormal", longValue(kDefaultFontNormal)));
    m_FontSelected = toColour(bag.ReadProperty("FontSelected", longValue(kDefaultFontSelected)));
    m_BackNormal = toColour(bag.ReadProperty("BackNormal", longValue(kDefaultBackNormal)));
    m_BackSelected = toColour(bag.ReadProperty("BackSelected", longValue(kDefaultBackSelected)));
    m_BackSelectedG1 = toColour(bag.ReadProperty("BackSelectedG1", longValue(kDefaultBackSelected)));
    m_BackSelectedG2 = toColour(bag.ReadProperty("BackSelectedG2", longValue(kDefaultBackNormal)));
    m_BoxBorder = toColour(bag.ReadProperty("BoxBorder", longValue(kDefaultBoxBorder)));
    m_BoxOffset = bag.ReadProperty("BoxOffset", integerValue(1)).toInt();
    m_BoxRadius = bag.ReadProperty("BoxRadius", integerValue(0)).toInt();
    m_Alignment = int(bag.ReadProperty("Alignment", longValue(0)).toLongLong());
    m_Focus = bag.ReadProperty("Focus", true).toBool();
    m_HoverSelection = bag.ReadProperty("HoverSelection", false).toBool();
    m_WordWrap = bag.ReadProperty("WordWrap", true).toBool();
    m_ItemOffset = bag.ReadProperty("ItemOffset", integerValue(0)).toInt();
    m_ItemHeightAuto = bag.ReadProperty("ItemHeightAuto", true).toBool();
    m_ItemTextLeft = bag.ReadProperty("ItemTextLeft", integerValue(2)).toInt();
    m_OrderType = int(bag.ReadProperty("OrderType", longValue(0)).toLongLong());
    m_SelectionPicture = bag.ReadProperty("SelectionPicture", QImage()).value<QImage>();
    m_SelectMode = int(bag.ReadProperty("SelectMode", longValue(0)).toLongLong());
    m_SelectModeStyle = int(bag.ReadProperty("SelectModeStyle", longValue(0)).toLongLong());
    m_MousePointer = bag.ReadProperty("MousePointer", integerValue(0)).toInt();
    m_MouseIcon = bag.ReadProperty("MouseIcon", QImage()).value<QImage>();
    applyMousePointer();
    // The stored row height is never taken below one line of the list's font.
    const int stored = Basic::CInt(Basic::Val(bag.ReadProperty("ItemHeight", integerValue(0)).toString()));
    // Measured with the font read above, so Font has to be read before ItemHeight. Without a
    // stored height the value is 0, and the row gets the height of one line.
    const int lineHeight = surfaceTextHeight();
    m_ItemHeight = stored < lineHeight ? lineHeight : stored;
    TranslateColours();
    applyBorder();
    setListIndex(-1);
    TranslateColours();
}

void CoolList::WriteProperties(PropertyBag& bag) const {
    // The defaults given here are the same, value by value, as those in ReadProperties. Change one
    // and the other has to follow, or a setting at its default may come back as something else.
    const QFont ambient = ambientFontOf(this);
    bag.WriteProperty("Appearance", integerValue(m_Appearance), integerValue(1));
    bag.WriteProperty("BorderStyle", integerValue(m_BorderStyle), integerValue(1));
    bag.WriteProperty("Enabled", isEnabled(), true);
    bag.WriteProperty("ScrollBarWidth", integerValue(m_ScrollBarWidth), integerValue(13));
    bag.WriteProperty("Font", m_Font, ambient);
    bag.WriteProperty("FontNormal", longValue(m_FontNormal), longValue(kDefaultFontNormal));
    bag.WriteProperty("FontSelected", longValue(m_FontSelected), longValue(kDefaultFontSelected));
    bag.WriteProperty("BackNormal", longValue(m_BackNormal), longValue(kDefaultBackNormal));
    bag.WriteProperty("BackSelected", longValue(m_BackSelected), longValue(kDefaultBackSelected));
    bag.WriteProperty("BackSelectedG1", longValue(m_BackSelectedG1), longValue(kDefaultBackSelected));
    bag.WriteProperty("BackSelectedG2", longValue(m_BackSelectedG2), longValue(kDefaultBackNormal));
    bag.WriteProperty("BoxBorder", longValue(m_BoxBorder), longValue(kDefaultBoxBorder));
    bag.WriteProperty("BoxOffset", integerValue(m_BoxOffset), integerValue(1));
    bag.WriteProperty("BoxRadius", integerValue(m_BoxRadius), integerValue(0));
    bag.WriteProperty("Alignment", longValue(unsigned(m_Alignment)), longValue(0));
    bag.WriteProperty("Focus", m_Focus, true);
    bag.WriteProperty("HoverSelection", m_HoverSelection, false);
    bag.WriteProperty("WordWrap", m_WordWrap, true);
    bag.WriteProperty("ItemHeight", integerValue(m_ItemHeight), integerValue(0));
    bag.WriteProperty("ItemHeightAuto", m_ItemHeightAuto, true);
    bag.WriteProperty("ItemOffset", integerValue(m_ItemOffset), integerValue(0));
    bag.WriteProperty("ItemTextLeft", integerValue(m_ItemTextLeft), integerValue(2));
    bag.WriteProperty("OrderType", longValue(unsigned(m_OrderType)), longValue(0));
    bag.WriteProperty("SelectionPicture", m_SelectionPicture, QImage());
    bag.WriteProperty("SelectMode", longValue(unsigned(m_SelectMode)), longValue(0));
    bag.WriteProperty("SelectModeStyle", longValue(unsigned(m_SelectModeStyle)), longValue(0));
    bag.WriteProperty("MousePointer", integerValue(m_MousePointer), integerValue(0));
    bag.WriteProperty("MouseIcon", m_MouseIcon, QImage());
}

void CoolList::setAmbientUserMode(bool userMode) {
    // The mode decides in iScr_Paint between the items and the design look, so a real change
    // repaints the whole surface.
    if (m_UserMode == userMode) return;
    m_UserMode = userMode;
    RepaintSurface();
}

// ---------------------------------------------------------------------------------------------------------
// Helpers

std::int16_t CoolList::toInteger(int value) {
    // Accepts -32768 to 32767 and raises the overflow error for 32768 instead of letting the cast
    // wrap round. Callers convert their arguments before they touch the store, so a refused call
    // leaves the items as they were.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw ControlError::overflow(QStringLiteral("CoolList"));
    return std::int16_t(value);
}

// The order of the tests decides which error is raised: overflow outside 16 bits, then invalid
// array index for an empty list or an index above the count, then subscript out of range for a
// negative one. So -1 on an empty list is an invalid array index. The index m_ListCount passes,
// since it names the empty slot.
void CoolList::checkIndex(int Index) const {
    toInteger(Index);
    if (m_ListCount == 0 || Index > m_ListCount)
        throw ControlError::invalidArrayIndex(QStringLiteral("CoolList"));
    if (Index < 0) throw ControlError::subscriptOutOfRange(QStringLiteral("CoolList"));
}

// Both stores grow together; an entry in just one of them would give the items the flags of their
// neighbours.
void CoolList::growStore() {
    Items.append(ItemRecord{});
    SelectedFlags.append(false);
}

// Turns an item index into a row on the surface, or -1 when the item is not on screen. With top
// index 5 and 4 visible rows, index 7 is row 2 and index 9 gives -1. The last test keeps the row
// inside RowRects when VisibleCount and the laid-out rows differ for a moment.
int CoolList::rowOf(int index) const {
    const int top = TopIndex();
    if (index < 0 || index < top || index > top + VisibleCount - 1) return -1;
    const int row = index - top;
    return row < RowRects.size() ? row : -1;
}

// The sunken edge of appearance 1 takes two pixels on each side, the flat one a single pixel, and
// border style 0 none.
int CoolList::borderWidth() const {
    if (m_BorderStyle == 0) return 0;
    return m_Appearance == 1 ? 2 : 1;
}

// The scroll bar is not taken off here; Layout and SetRowsRight do that, because the bar comes and
// goes with the number of items.
int CoolList::innerWidth() const {
    return qMax(0, width() - 2 * borderWidth());
}
int CoolList::innerHeight() const {
    return qMax(0, height() - 2 * borderWidth());
}

int CoolList::surfaceTextHeight() const {
    return RasterPainter::TextHeight(m_SurfaceFont);
}

void CoolList::setScrollPosition(int position) {
    // The bar holds the value within its range, so a position past the last page ends up on the
    // last page. There is no second copy of the position to keep in step.
    Bar->setValue(position);
}

int CoolList::TopIndex() const {
    return Bar->value();
}

// ---------------------------------------------------------------------------------------------------------
// Methods

void CoolList::SetImageList(ImageList* imageList) {
    // The image list draws at pixel positions, so there is no scale unit to take over from its window.
    ImageListRef = imageList;
    if (!InResize) RefreshList();
}

void CoolList::AddItem(const QString& text, int icon, int iconSelected) {
    const std::int16_t iconValue = toInteger(icon);
    const std::int16_t selectedValue = toInteger(iconSelected);
    // The count is 16-bit: one item too many is refused before the empty slot is touched.
    const std::int16_t newCount = toInteger(m_ListCount + 1);
    // The empty slot at m_ListCount becomes the new item; growStore then appends the next empty
    // one.
    Items[m_ListCount] = ItemRecord{text, iconValue, selectedValue};
    m_ListCount = newCount;
    growStore();
    // Comes before the drawing because a bar that appears here makes the rows narrower.
    UpdateScrollBar();
    // The new item can be on screen only while the list fits on one page. With 10 visible rows the
    // tenth item is drawn at once; the eleventh makes the scroll bar appear and lies below the
    // page.
    if (m_ListCount < VisibleCount + 1) DrawItem(m_ListCount - 1);
    CoolListAccessible::rowsChanged(this, m_ListCount - 1);
}

void CoolList::InsertItem(int Index, const QString& Text, int Icon, int IconSelected) {
    const std::int16_t iconValue = toInteger(Icon);
    const std::int16_t selectedValue = toInteger(IconSelected);
    // An empty list refuses an insertion even at 0, so its first item has to come from AddItem.
    // The index m_ListCount is allowed and inserts in front of the empty slot, which is the end of
    // the list.
    checkIndex(Index);
    const std::int16_t newCount = toInteger(m_ListCount + 1);
    m_ListCount = newCount;
    Items.insert(Index, ItemRecord{Text, iconValue, selectedValue});
    SelectedFlags.insert(Index, false);
    UpdateScrollBar();
    ScrollOnChange = false;
    // The current item stays the same item; this change of index does not scroll.
    if (m_ListIndex >= 0 && Index <= m_ListIndex) setListIndex(m_ListIndex + 1);
    if (!InResize) RefreshList();
    CoolListAccessible::rowsChanged(this, Index);
}

void CoolList::ModifyItem(int Index, const QVariant& Text, int Icon, int IconSelected) {
    toInteger(Icon);
    toInteger(IconSelected);
    checkIndex(Index);
    // Only the number 0 (what an omitted text is) keeps the text; every string replaces it, "0" as well.
    const bool isString = Text.typeId() == QMetaType::QString || Text.typeId() == QMetaType::QByteArray ||
                          Text.typeId() == QMetaType::QChar;
    const bool keepText = !Text.isValid() || (!isString && Text.canConvert<double>() && Text.toDouble() == 0);
    if (!keepText) Items[Index].Text = Text.toString();
    // A negative icon number keeps the icon the item has, for either of the two icons.
    if (Icon > -1) Items[Index].Icon = std::int16_t(Icon);
    if (IconSelected > -1) Items[Index].IconSelected = std::int16_t(IconSelected);
    // DrawItem paints over a focus rectangle in this row and notes that it is gone; DrawItemFocus
    // puts it back if the row is the current one. The setters below use the same pair.
    DrawItem(Index);
    DrawItemFocus(m_ListIndex);
    if (!keepText) CoolListAccessible::textChanged(this, Index);
}

void CoolList::RemoveItem(int Index) {
    toInteger(Index);
    // The index m_ListCount is refused here although checkIndex would let it through: removing the
    // empty slot would break the stores. The tests run in this order, so on an empty list a
    // negative index also gets the message and not the error.
    if (Index > m_ListCount - 1 || m_ListCount == 0) {
        MsgBox(QStringLiteral("Error Removing Item = Error #15"), MsgBoxStyle::OKOnly);
        return;
    }
    if (Index < 0) throw ControlError::subscriptOutOfRange(QStringLiteral("CoolList"));
    Items.removeAt(Index);
    SelectedFlags.removeAt(Index);
    --m_ListCount;
    UpdateScrollBar();
    ScrollOnChange = false;
    // When the current item goes, there is no current item. When one above it goes, the index
    // drops by one and stays with the same item: current 5, remove 2, current 4.
    if (Index == m_ListIndex)
        setListIndex(-1);
    else if (Index < m_ListIndex && m_ListIndex > -1)
        setListIndex(m_ListIndex - 1);
    // RefreshList draws rows that have an item and nothing else, so the row that lost its item
    // would keep the old picture. Clearing the surface first removes it, also when the list has
    // become empty.
    if (m_ListCount < VisibleCount) clearSurface();
    if (!InResize) RefreshList();
    CoolListAccessible::rowsChanged(this, Index);
}

int CoolList::FindFirst(const QString& FindString, int StartIndex, bool StartWith) {
    toInteger(StartIndex);
    // An empty list or a negative start raises an error, while a start above the count is an
    // ordinary miss and answers -1.
    if (m_ListCount == 0) throw ControlError::invalidArrayIndex(QStringLiteral("CoolList"));
    if (StartIndex > m_ListCount) return -1;
    if (StartIndex < 0) throw ControlError::subscriptOutOfRange(QStringLiteral("CoolList"));
    // Both texts are turned to lower case, so capitals make no difference to the search.
    const QString wanted = FindString.toLower();
    for (int i = StartIndex; i <= m_ListCount; ++i) {
        const int position = int(Items.at(i).Text.toLower().indexOf(wanted)) + 1;
        if (StartWith ? position == 1 : position > 1) return i;
    }
    return -1;
}

void CoolList::Clear() {
    Bar->hide();
    // A maximum of 0 also brings the value back to 0, so items added later start at the top.
    Bar->setMaximum(0);
    const int border = borderWidth();
    iScr->place(border, border, innerWidth(), innerHeight(), RasterPainter::toRgb(BackNormalRGB));
    m_FocusShown = false;
    // The stores go back to the single empty slot. The indexes are reset directly and not through
    // setListIndex, so clearing the list emits no ListIndexChange.
    Items = {ItemRecord{}};
    SelectedFlags = {false};
    m_ListCount = 0;
    PrevIndex = -1;
    m_ListIndex = -1;
    CoolListAccessible::rowsChanged(this, 0);
}

void CoolList::Order() {
    if (m_ListCount < 2) return;
    const bool descending = m_OrderType == 1;
    // With single selection the flag of the current item is taken away before the items move, as
    // it belongs to a position and not to the text.
    if (m_SelectMode == 0 && m_ListIndex > -1 && m_ListIndex <= m_ListCount)
        SelectedFlags[m_ListIndex] = false;
    // True when the earlier item has to move back to make room. Texts are compared by character
    // code, so in ascending order "Zebra" comes before "apple". Descending order moves equal texts
    // as well, which can change their order among themselves.
    auto shift = [descending](const ItemRecord& before, const ItemRecord& item) {
        return descending ? before.Text <= item.Text : before.Text > item.Text;
    };
    // A Shell sort with the gaps 1, 4, 13, 40 and so on. The loop stops at the first gap above the
    // count and the division steps back: for 20 items h reaches 40, and the passes run with 13, 4
    // and 1. The last pass, with gap 1, is a plain insertion sort that finishes the order.
    int h = 1;
    while (h <= m_ListCount) h = 3 * h + 1;
    do {
        h /= 3;
        // Ends at the last item, so the empty slot stays at the end of the store.
        for (int i = h; i <= m_ListCount - 1; ++i) {
            const ItemRecord t = Items.at(i);
            int j = i;
            while (shift(Items.at(j - h), t)) {
                Items[j] = Items.at(j - h);
                j -= h;
                // Without this the next test would read at j - h, in front of the first item.
                if (j < h) break;
            }
            Items[j] = t;
        }
    } while (h != 1);
    // Positions mean other items after the sort, so the current item is dropped, the view goes
    // back to the top and the flags below start again as false, one for each item and one for the
    // empty slot.
    setListIndex(-1);
    setScrollPosition(0);
    SelectedFlags = QList<bool>(m_ListCount + 1, false);
    if (!InResize) RefreshList();
    CoolListAccessible::rowsChanged(this, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Item properties

QString CoolList::ItemText(int Index) {
    toInteger(Index);
    // Unlike ItemIcon, which raises an error, a read past the count shows a message and answers
    // with an empty text. The index m_ListCount itself reads the empty slot and so gives an empty
    // text without a message.
    if (m_ListCount == 0 || Index > m_ListCount) {
        MsgBox(QStringLiteral("ListBox Error #10. Please contact Quorvex Design."), MsgBoxStyle::OKOnly);
        return QString();
    }
    if (Index < 0) throw ControlError::subscriptOutOfRange(QStringLiteral("CoolList"));
    return Items.at(Index).Text;
}

void CoolList::setItemText(int Index, const QString& Data) {
    checkIndex(Index);
    Items[Index].Text = Data;
    DrawItem(Index);
    DrawItemFocus(m_ListIndex);
    CoolListAccessible::textChanged(this, Index);
}

int CoolList::ItemIcon(int Index) const {
    checkIndex(Index);
    return Items.at(Index).Icon;
}

void CoolList::setItemIcon(int Index, int Data) {
    const std::int16_t value = toInteger(Data);
    checkIndex(Index);
    Items[Index].Icon = value;
    DrawItem(Index);
    DrawItemFocus(m_ListIndex);
}

int CoolList::ItemIconSelected(int Index) const {
    checkIndex(Index);
    return Items.at(Index).IconSelected;
}

void CoolList::setItemIconSelected(int Index, int Data) {
    const std::int16_t value = toInteger(Data);
    checkIndex(Index);
    Items[Index].IconSelected = value;
    DrawItem(Index);
    DrawItemFocus(m_ListIndex);
}

bool CoolList::ItemSelected(int Index) {
    toInteger(Index);
    // The same limits as in ItemText: a message and false past the count, an error for a negative
    // index.
    if (m_ListCount == 0 || Index > m_ListCount) {
        MsgBox(QStringLiteral("ListBox Error #12. Please Report Quorvex Design at: ") +
                   SiteSettings::supportAddress(),
               MsgBoxStyle::OKOnly);
        return false;
    }
    if (Index < 0) throw ControlError::subscriptOutOfRange(QStringLiteral("CoolList"));
    return SelectedFlags.at(Index);
}

void CoolList::setItemSelected(int Index, bool Data) {
    checkIndex(Index);
    // With single selection the selected item is the current item, so setting true moves the
    // current index, with its scrolling and its event, and setting false does nothing. In the
    // other modes the flag changes alone and the current item stays where it is.
    if (m_SelectMode == 0) {
        if (Data) setListIndex(Index);
        return;
    }
    SelectedFlags[Index] = Data;
    DrawItem(Index);
    if (Index == m_ListIndex) DrawItemFocus(m_ListIndex);
    CoolListAccessible::selectionChanged(this, Index);
}

int CoolList::SelectedCount() const {
    // Counted from the flags on each call, so there is no running total to maintain when flags
    // change.
    int count = 0;
    for (bool flag : SelectedFlags)
        if (flag) ++count;
    return count;
}

// ---------------------------------------------------------------------------------------------------------
// Current item, selection mode and scroll position

void CoolList::setListIndex(int New) {
    toInteger(New);
    const int previous = m_ListIndex;
    // An open editor is ended while m_ListIndex still names the old item.
    if (!txtEdit->isHidden()) EndEdit(false);
    // A negative index, or whatever index on an empty list, means no current item and is stored as
    // -1.
    if (New < 0 || m_ListCount == 0) {
        m_ListIndex = -1;
        LastMouseY = -1;
    } else {
        m_ListIndex = New;
    }
    // An index at or past the count means "no current item" (a search that found nothing sets it): it
    // gets no selected flag and is not scrolled to.
    const bool isItem = m_ListIndex > -1 && m_ListIndex < m_ListCount;
    if (m_SelectMode == 0) {
        // PrevIndex may lie past the end after a removal, so it is checked before the flag is
        // cleared. In the multiple modes the flags are left alone here.
        if (PrevIndex > -1 && PrevIndex < m_ListCount) SelectedFlags[PrevIndex] = false;
        if (isItem) SelectedFlags[m_ListIndex] = true;
    }
    // The old row is drawn again without its selection, then the new one, and the focus rectangle
    // last, since drawing a row would paint over it. An index of -1 or one off the page is simply
    // skipped by rowOf.
    DrawItem(PrevIndex);
    PrevIndex = m_ListIndex;
    DrawItem(m_ListIndex);
    DrawItemFocus(m_ListIndex);
    if (ScrollOnChange) {
        // Scrolls just far enough to show the item. With 10 visible rows and top index 0, index 12
        // gives top index 3, which puts the item in the last row; an item above the page becomes
        // the first row.
        const int position = TopIndex();
        if (isItem && m_ListIndex < position)
            setScrollPosition(m_ListIndex);
        else if (isItem && m_ListIndex > position + VisibleCount - 1)
            setScrollPosition(m_ListIndex - VisibleCount + 1);
    } else {
        // The suppression holds for one change of index; a caller that wants no scrolling has to
        // clear the flag again each time.
        ScrollOnChange = true;
    }
    CoolListAccessible::currentChanged(this, previous, m_ListIndex);
    // Emitted last, when index, flags, picture and scroll position agree, so a handler may read
    // them or set another index. It is emitted even if the index is the one it was before.
    emit ListIndexChange();
}

void CoolList::setSelectMode(int New) {
    m_SelectMode = New;
    // On the return to single selection with a current item, the flags set in a multiple mode are
    // cleared and that item alone keeps one. RefreshList below then draws the other visible rows
    // without their selection.
    if (m_UserMode && New == 0 && m_ListIndex >= 0) {
        for (bool& flag : SelectedFlags) flag = false;
        if (m_ListIndex < m_ListCount) SelectedFlags[m_ListIndex] = true;
        DrawItem(m_ListIndex);
        DrawItemFocus(m_ListIndex);
    }
    UpdateScrollBar();
    if (!InResize) RefreshList();
}

void CoolList::setTopIndex(int New) {
    toInteger(New);
    // The highest top index is the one that still fills the page: 25 items with 10 visible rows
    // allow 0 to 15. For a list shorter than its page the limit is negative, so 0 is refused too.
    // A refused value changes nothing.
    if (New > m_ListCount - VisibleCount || New < 0) {
        MsgBox(QStringLiteral("Route is Empty!"), MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
               QStringLiteral("Velquin Solvanti - Information"));
        return;
    }
    setScrollPosition(New);
    emit TopIndexChange();
}

// ---------------------------------------------------------------------------------------------------------
// Look properties

void CoolList::setAlignment(int value) {
    m_Alignment = value;
    if (!InResize) RefreshList();
}

void CoolList::setAppearance(int value) {
    m_Appearance = value;
    // The width of the edge changes the inner size, so the frame is drawn and the rows are laid
    // out anew.
    applyBorder();
}

void CoolList::setBorderStyle(int value) {
    m_BorderStyle = value;
    applyBorder();
}

void CoolList::setBackNormal(unsigned colour) {
    m_BackNormal = colour;
    BackNormalRGB = Basic::TranslateColour(colour);
    // The surface takes the new back colour as a whole, as it does when it is uncovered.
    RepaintSurface();
}

void CoolList::setBackSelected(unsigned colour) {
    m_BackSelected = colour;
    // The colour is kept twice: as it was set, for the bag, and translated, for drawing.
    BackSelectedRGB = Basic::TranslateColour(colour);
    if (!InResize) RefreshList();
}

void CoolList::setBackSelectedG1(unsigned colour) {
    m_BackSelectedG1 = colour;
    GradientStart = ColourToVertex(Basic::TranslateColour(colour));
    if (!InResize) RefreshList();
}

void CoolList::setBackSelectedG2(unsigned colour) {
    m_BackSelectedG2 = colour;
    GradientEnd = ColourToVertex(Basic::TranslateColour(colour));
    if (!InResize) RefreshList();
}

void CoolList::setBoxBorder(unsigned colour) {
    m_BoxBorder = colour;
    BoxBorderRGB = Basic::TranslateColour(colour);
    if (!InResize) RefreshList();
}

void CoolList::setBoxOffset(int value) {
    const std::int16_t offset = toInteger(value);
    // An inset of more than half the row would turn the box inside out, so such a value is ignored
    // and the old one stays: with rows of 20 pixels, 10 is taken and 11 is not.
    if (offset <= RowHeight * 0.5) m_BoxOffset = offset;
    if (!InResize) RefreshList();
}

void CoolList::setBoxRadius(int value) {
    m_BoxRadius = toInteger(value);
    if (!InResize) RefreshList();
}

void CoolList::setFocus(bool value) {
    // Set first, because DrawItemFocus tests it. Switching off needs no erasing of its own, as
    // DrawItem paints the row over the rectangle.
    m_Focus = value;
    if (value)
        DrawItemFocus(m_ListIndex);
    else
        DrawItem(m_ListIndex);
}

void CoolList::setFont(const QFont& font) {
    // Each attribute is taken over on its own, and each change lays the rows out again.
    auto change = [this](auto apply) {
        // Compares the font before and after one attribute, so the rows are laid out again only
        // for real changes: a font that differs in size and weight causes two layouts, an equal
        // one none.
        const QFont before = m_Font;
        apply(m_Font);
        if (!(m_Font == before)) m_Font_FontChanged(QString());
    };
    change([&](QFont& f) { f.setFamily(font.family()); });
    change([&](QFont& f) { f.setPointSizeF(font.pointSizeF()); });
    change([&](QFont& f) { f.setBold(font.bold()); });
    change([&](QFont& f) { f.setItalic(font.italic()); });
    change([&](QFont& f) { f.setUnderline(font.underline()); });
    change([&](QFont& f) { f.setStrikeOut(font.strikeOut()); });
    if (!InResize) RefreshList();
}

void CoolList::m_Font_FontChanged(const QString& PropertyName) {
    Q_UNUSED(PropertyName);
    // Drawing uses a copy because DrawItem switches its underline on and off from row to row, and
    // that must not reach m_Font, the value WriteProperties stores.
    m_SurfaceFont = m_Font;
    Layout();
}

void CoolList::setFontNormal(unsigned colour) {
    m_FontNormal = colour;
    FontNormalRGB = Basic::TranslateColour(colour);
    m_SurfaceTextColour = FontNormalRGB;
    if (!InResize) RefreshList();
}

void CoolList::setFontSelected(unsigned colour) {
    m_FontSelected = colour;
    FontSelectedRGB = Basic::TranslateColour(colour);
    if (!InResize) RefreshList();
}

void CoolList::setHoverSelection(bool value) {
    m_HoverSelection = value;
    DrawItem(m_ListIndex);
    DrawItemFocus(m_ListIndex);
}

void CoolList::setItemHeight(int value) {
    // Kept as given. Layout raises it to one line of text where it is lower, and does not use it
    // while ItemHeightAuto is on.
    m_ItemHeight = toInteger(value);
    Layout();
    if (!InResize) RefreshList();
}

void CoolList::setItemHeightAuto(bool value) {
    m_ItemHeightAuto = value;
    Layout();
    if (!InResize) RefreshList();
}

void CoolList::setItemOffset(int value) {
    const std::int16_t offset = toInteger(value);
    // An offset above the row height is ignored and the old one stays.
    if (offset <= RowHeight) m_ItemOffset = offset;
    LayoutRows();
    // LayoutRows sets the rectangles to the full inner width, so a visible scroll bar's width has
    // to be taken off again.
    if (!Bar->isHidden()) SetRowsRight(Bar->width());
    if (!InResize) RefreshList();
}

void CoolList::setItemTextLeft(int value) {
    m_ItemTextLeft = toInteger(value);
    LayoutRows();
    if (!Bar->isHidden()) SetRowsRight(Bar->width());
    if (!InResize) RefreshList();
}

void CoolList::setMouseIcon(const QImage& picture) {
    m_MouseIcon = picture;
    applyMousePointer();
}

void CoolList::setMousePointer(int value) {
    m_MousePointer = toInteger(value);
    applyMousePointer();
}

void CoolList::applyMousePointer() {
    // The pointer numbers the windows' designers use; 99 is the list's own icon.
    static const QHash<int, Qt::CursorShape> shapes{
        {1, Qt::ArrowCursor},      {2, Qt::CrossCursor},      {3, Qt::IBeamCursor},
        {5, Qt::SizeAllCursor},    {6, Qt::SizeBDiagCursor},  {7, Qt::SizeVerCursor},
        {8, Qt::SizeFDiagCursor},  {9, Qt::SizeHorCursor},    {10, Qt::UpArrowCursor},
        {11, Qt::WaitCursor},      {12, Qt::ForbiddenCursor}, {13, Qt::BusyCursor},
        {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor},   {16, Qt::PointingHandCursor}};
    // Number 99 without a picture, and numbers missing from the table such as 0 and 4, end in
    // unsetCursor, which lets the surface take over the pointer of the list.
    if (m_MousePointer == 99 && !m_MouseIcon.isNull())
        iScr->setCursor(QCursor(QPixmap::fromImage(m_MouseIcon)));
    else if (shapes.contains(m_MousePointer))
        iScr->setCursor(shapes.value(m_MousePointer));
    else
        iScr->unsetCursor();
}

void CoolList::setScrollBarWidth(int value) {
    int width = toInteger(value);
    // The lower limit of 9 comes first and half the inner width second, so in a very narrow list
    // the second one wins: an inner width of 10 gives a bar of 5 pixels.
    if (width < 9) width = 9;
    const double half = innerWidth() * 0.5;
    if (width > half) width = int(std::nearbyint(half));
    m_ScrollBarWidth = width;
    Bar->resize(width, Bar->height());
    // Hidden first so that UpdateScrollBar, if the bar is needed, takes the branch that shows it
    // and narrows the rows by the new width.
    Bar->hide();
    UpdateScrollBar();
    Layout();
}

void CoolList::setSelectionPicture(const QImage& picture) {
    m_SelectionPicture = picture;
    if (!InResize) RefreshList();
}

void CoolList::setSelectModeStyle(int value) {
    m_SelectModeStyle = value;
    if (!InResize) RefreshList();
}

void CoolList::setWordWrap(bool value) {
    m_WordWrap = value;
    if (!InResize) RefreshList();
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void CoolList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyBorder();
}

void CoolList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // RefreshList does nothing while the list is hidden, so changes made in that time are drawn
    // here.
    RepaintSurface();
}

void CoolList::applyBorder() {
    const int border = borderWidth();
    // At least one pixel each way, because an image of size zero is null and cannot be painted on.
    m_Frame = QImage(qMax(width(), 1), qMax(height(), 1), QImage::Format_RGB32);
    m_Frame.fill(RasterPainter::toRgb(BackNormalRGB));
    RasterPainter painter(m_Frame);
    const PixelRect outer{0, 0, width(), height()};
    if (border == 2) {
        // Sunken edge: shadow above and left, light below and right, twice.
        painter.FillRect({0, 0, outer.right, 1}, 0x80000010u);
        painter.FillRect({0, 0, 1, outer.bottom}, 0x80000010u);
        painter.FillRect({0, outer.bottom - 1, outer.right, outer.bottom}, 0x80000014u);
        painter.FillRect({outer.right - 1, 0, outer.right, outer.bottom}, 0x80000014u);
        painter.FillRect({1, 1, outer.right - 1, 2}, 0x80000015u);
        painter.FillRect({1, 1, 2, outer.bottom - 1}, 0x80000015u);
        painter.FillRect({1, outer.bottom - 2, outer.right - 1, outer.bottom - 1}, 0x8000000Fu);
        painter.FillRect({outer.right - 2, 1, outer.right - 1, outer.bottom - 1}, 0x8000000Fu);
    } else if (border == 1) {
        painter.FrameRect(outer, 0x80000006u);
    }
    update();
    // The inner size depends on the edge and the widget's size, both of which may just have
    // changed.
    Layout();
}

void CoolList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Copies just the exposed part. Source and target are the same rectangle, since the frame
    // picture has the size of the widget; the surface and the scroll bar are widgets of their own
    // on top.
    painter.drawImage(event->rect(), m_Frame, event->rect());
}

void CoolList::Layout() {
    const int lineHeight = surfaceTextHeight();
    if (m_ItemHeightAuto)
        RowHeight = lineHeight;
    else
        RowHeight = m_ItemHeight < lineHeight ? lineHeight : m_ItemHeight;
    // Guards the division below against a row height of 0.
    RowHeight = qMax(RowHeight, 1);
    // A list lower than one row still keeps one row, so there is always a row to draw the current item in
    // and the scroll bar always pages by at least one item.
    VisibleCount = qMax(1, innerHeight() / RowHeight);
    const int wanted = VisibleCount * RowHeight;
    // Cuts the height down to whole rows. An inner height of 50 with rows of 16 shows 3 rows, so
    // the list becomes 48 pixels high plus its edges. The resize can lead back here through
    // resizeEvent and applyBorder; that pass finds a height that fits and does not resize again.
    if (innerHeight() != wanted) resize(width(), wanted + 2 * borderWidth());

    // Keeps UpdateScrollBar, which may ask for a repaint, from refreshing the items while the
    // rectangles are being rebuilt. RepaintSurface does it once at the end, after the flag is
    // cleared.
    InResize = true;
    const int border = borderWidth();
    const int surfaceWidth = innerWidth() - (Bar->isHidden() ? 0 : Bar->width());
    iScr->place(border, border, surfaceWidth, innerHeight(), RasterPainter::toRgb(BackNormalRGB));
    // The flag describes pixels in the buffer, so it falls whenever the surface is filled anew.
    // Left on, it would make DrawItemFocus skip the rectangle or invert one that is no longer
    // there.
    m_FocusShown = false;
    Bar->setGeometry(border + innerWidth() - Bar->width(), border, Bar->width(), innerHeight());
    // Makes UpdateScrollBar decide afresh. Its branch for a hidden bar is the one that sets the
    // page step and narrows the rows, which LayoutRows has just set to full width.
    Bar->hide();
    RowRects = QList<PixelRect>(VisibleCount);
    TextRects = QList<PixelRect>(VisibleCount);
    LayoutRows();
    UpdateScrollBar();
    InResize = false;
    // The surface was sized afresh: it shows its rows as when it is uncovered.
    RepaintSurface();
}

void CoolList::LayoutRows() {
    const int width = innerWidth();
    // Rows are in surface coordinates, and the text keeps m_ItemOffset from all four sides and
    // m_ItemTextLeft more on the left. With rows of 20, a width of 100 and both values 2, row 1 is
    // (0, 20, 100, 40) and its text (4, 22, 98, 38).
    for (int r = 0; r < RowRects.size(); ++r) {
        const int top = r * RowHeight;
        RowRects[r] = {0, top, width, top + RowHeight};
        TextRects[r] = {m_ItemTextLeft + m_ItemOffset, top + m_ItemOffset, width - m_ItemOffset,
                        top + RowHeight - m_ItemOffset};
    }
}

void CoolList::SetRowsRight(int width) {
    const int inner = innerWidth();
    // Moves the right edges alone, so rows and texts end where the scroll bar begins; a width of 0
    // gives them the full inner width back.
    for (int r = 0; r < RowRects.size(); ++r) {
        RowRects[r].right = inner - width;
        TextRects[r].right = inner - m_ItemOffset - width;
    }
}

void CoolList::UpdateScrollBar() {
    if (m_ListCount <= VisibleCount) {
        Bar->hide();
        SetRowsRight(0);
    } else if (Bar->isHidden()) {
        Bar->show();
        Bar->setPageStep(VisibleCount);
        SetRowsRight(Bar->width());
        // The rows on screen were drawn at the full width and have to be drawn again beside the
        // bar.
        iScr_Paint();
    }
    // The last position still shows a full page: 25 items with 10 visible rows give 15. When items
    // go, the smaller maximum also pulls a position beyond it back.
    Bar->setMaximum(qMax(0, m_ListCount - VisibleCount));
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

void CoolList::TranslateColours() {
    // Drawing reads these translated copies and not the m_ colours, so this has to run after the
    // m_ fields are written directly, as InitProperties and ReadProperties do.
    BackNormalRGB = Basic::TranslateColour(m_BackNormal);
    BackSelectedRGB = Basic::TranslateColour(m_BackSelected);
    BoxBorderRGB = Basic::TranslateColour(m_BoxBorder);
    FontNormalRGB = Basic::TranslateColour(m_FontNormal);
    m_SurfaceTextColour = FontNormalRGB;
    FontSelectedRGB = Basic::TranslateColour(m_FontSelected);
    GradientStart = ColourToVertex(Basic::TranslateColour(m_BackSelectedG1));
    GradientEnd = ColourToVertex(Basic::TranslateColour(m_BackSelectedG2));
}

GradientVertex CoolList::ColourToVertex(std::uint32_t colour) {
    // Gradient corners have 16 bits per channel, so each colour byte moves to the upper half,
    // lowest byte first: 0xFF8040 becomes 0x4000, 0x8000 and 0xFF00.
    return {std::uint16_t((colour & 0xFF) << 8), std::uint16_t(((colour >> 8) & 0xFF) << 8),
            std::uint16_t(((colour >> 16) & 0xFF) << 8)};
}

void CoolList::clearSurface() {
    iScr->buffer().fill(RasterPainter::toRgb(BackNormalRGB));
    m_FocusShown = false;
    iScr->present();
}

void CoolList::RepaintSurface() {
    // RefreshList leaves the area below the last item untouched, so it has to be cleared before
    // the rows are drawn.
    clearSurface();
    iScr_Paint();
}

void CoolList::iScr_Paint() {
    if (!m_UserMode) {
        drawDesignLook();
        return;
    }
    if (!InResize) RefreshList();
}

void CoolList::RefreshList() {
    // An empty list is left as it is on the surface; a method that removes the last item has to
    // clear the surface itself.
    if (m_ListCount == 0 || isHidden()) return;
    const int top = TopIndex();
    for (int index = top; index <= top + VisibleCount - 1; ++index) DrawItem(index);
    // Comes after the rows, which would otherwise paint over the rectangle.
    DrawItemFocus(m_ListIndex);
}

void CoolList::DrawItem(int index) {
    const int row = rowOf(index);
    // The second test leaves out the empty slot and the rows below the last item, so callers may
    // pass an index without checking it.
    if (row < 0 || index > m_ListCount - 1) return;
    const PixelRect R = RowRects.at(row);
    RasterPainter painter(iScr->buffer());
    // Selection style 5 turns the underline on and leaves it on, so each row starts by switching
    // it off.
    m_SurfaceFont.setUnderline(false);

    const ItemRecord& item = Items.at(index);
    bool coversRow = true;
    int icon = item.Icon;
    if (SelectedFlags.at(index)) {
        icon = item.IconSelected;
        drawSelectedBackground(painter, R, m_SurfaceTextColour);
        // Styles 0 to 6 fill the whole row and so wipe out a focus rectangle in it. Other numbers
        // draw no background: the inverted pixels stay, and so must m_FocusShown.
        coversRow = m_SelectModeStyle >= 0 && m_SelectModeStyle <= 6;
    } else {
        painter.FillRect(R, BackNormalRGB);
        m_SurfaceTextColour = FontNormalRGB;
    }
    // Compares the tops alone, so a rectangle drawn when the row had another width counts as
    // covered too.
    if (coversRow && m_FocusShown && m_FocusRect.top == R.top) m_FocusShown = false;

    drawIcon(painter, R, icon);
    // The tint goes over background and icon but comes before the text, which keeps its own
    // colour. It combines the bits with AND: white turns into the selection colour and black stays
    // black.
    if (SelectedFlags.at(index) && m_SelectModeStyle == 1) painter.AndRect(R, BackSelectedRGB);

    // Texts are shown as they stand: an "&" in a remark is an "&", not a mnemonic.
    const unsigned flags = m_WordWrap ? (unsigned(m_Alignment) | TextFlags::WordBreak | TextFlags::NoPrefix)
                                      : (TextFlags::SingleLine | TextFlags::VCenter | TextFlags::NoPrefix);
    // m_Alignment has an effect with word wrap alone; single-line texts stand at the left, centred
    // in the height of the row.
    painter.DrawText(TextRects.at(row), item.Text, m_SurfaceFont, m_SurfaceTextColour, flags);
    iScr->present();
}

// The caller passes m_SurfaceTextColour by reference, and every style from 0 to 6 sets it to the
// selected text colour at the end.
void CoolList::drawSelectedBackground(RasterPainter& painter, const PixelRect& R, std::uint32_t& textColour) {
    switch (m_SelectModeStyle) {
        case 0:
            painter.FillRect(R, BackSelectedRGB);
            break;
        case 1:
            painter.FillRect(R, BackNormalRGB);  // the tint follows the icon
            break;
        case 2:
            painter.GradientFill(R, GradientStart, GradientEnd, RasterPainter::GradientDirection::Vertical);
            break;
        case 3:
            painter.GradientFill(R, GradientStart, GradientEnd, RasterPainter::GradientDirection::Horizontal);
            break;
        case 4:
            painter.FillRect(R, BackNormalRGB);
            // The negative inflation shrinks the box by m_BoxOffset on each side, which leaves a
            // margin in the normal background colour.
            painter.RoundRect(R.inflated(-m_BoxOffset, -m_BoxOffset), m_BoxRadius, m_BoxRadius, BoxBorderRGB,
                              BackSelectedRGB);
            break;
        case 5:
            painter.FillRect(R, BackNormalRGB);
            // Acts on the text that DrawItem draws after this call.
            m_SurfaceFont.setUnderline(true);
            break;
        case 6:
            // Without a picture the style falls back to the plain fill of style 0.
            if (m_SelectionPicture.isNull()) {
                painter.FillRect(R, BackSelectedRGB);
            } else {
                painter.StretchBlt({0, R.top, R.right, R.top + RowHeight}, m_SelectionPicture,
                                   {0, 0, m_SelectionPicture.width(), m_SelectionPicture.height()});
            }
            break;
        default:
            return;  // no background, and the text keeps the surface's current colour
    }
    textColour = FontSelectedRGB;
}

void CoolList::drawIcon(RasterPainter& painter, const PixelRect& R, int icon) {
    if (!ImageListRef) return;
    // The icon starts at the offset and the text m_ItemTextLeft further right, so that value has
    // to be at least the icon's width to keep the two apart.
    const int x = m_ItemOffset;
    // With word wrap the icon stays at the top beside the first line, otherwise it is centred: in
    // a row of 20 an icon of 16 starts 2 pixels down. A taller icon than the row gets a negative
    // offset and starts above it.
    const int y = m_WordWrap ? R.top + m_ItemOffset
                             : R.top + int(std::nearbyint((RowHeight - ImageListRef->ImageHeight()) * 0.5));
    // An image the list does not have (0 among them) is simply not drawn.
    ImageListRef->Draw(icon, painter.image(), x, y);
}

void CoolList::DrawItemFocus(int index) {
    // Shown only while the property is on and the list has the focus.
    if (!m_Focus || !InFocus) return;
    const int row = rowOf(index);
    if (row < 0 || index >= m_ListCount) return;
    const PixelRect R = RowRects.at(row);
    // The rectangle inverts what is under it: drawn once it shows, drawn again it is gone. So it is drawn
    // only where it is not already shown, and a leftover one elsewhere is taken away first.
    if (m_FocusShown && m_FocusRect == R) return;
    RasterPainter painter(iScr->buffer());
    if (m_FocusShown) painter.DrawFocusRect(m_FocusRect);
    m_SurfaceTextColour = FontNormalRGB;
    painter.DrawFocusRect(R);
    // Remembered exactly as drawn, because taking the rectangle away means inverting the same
    // pixels a second time.
    m_FocusRect = R;
    m_FocusShown = true;
    iScr->present();
}

void CoolList::drawDesignLook() {
    // Shows the control's object name in place of items, on a surface cleared of whatever was
    // there.
    clearSurface();
    RasterPainter painter(iScr->buffer());
    const QString name = objectName();
    // The width is needed to place the name by hand: with an inner width of 100, a name of 40
    // pixels and an offset of 2, it starts at 30 when centred and at 58 when set to the right.
    const int textWidth = RasterPainter::TextWidth(m_SurfaceFont, name);
    int x = m_ItemTextLeft + m_ItemOffset;
    if (m_Alignment == 1)
        x = int(std::nearbyint((innerWidth() - textWidth) * 0.5));
    else if (m_Alignment == 2)
        x = innerWidth() - textWidth - m_ItemOffset;
    const int y = m_ItemOffset;
    painter.DrawText({x, y, x + textWidth + 1, y + surfaceTextHeight()}, name, m_SurfaceFont, FontNormalRGB,
                     TextFlags::SingleLine | TextFlags::NoClip | TextFlags::NoPrefix);
    // Drawn without m_FocusShown, since this rectangle is not tied to an item; the next repaint
    // clears the surface and takes it away.
    painter.DrawFocusRect({0, 0, innerWidth(), RowHeight});
    iScr->present();
}
