/*
 * Implements a scrolling list box whose items live in memory and are shown through a small pool of
 * row widgets. Each row has a check box, an icon and a text box, and row r shows item listTop_ +
 * r. Methods, properties and user actions change the items; ShowList() then copies the visible
 * ones into the rows. layoutRows() must have made the rows before ShowList() walks them. Row
 * signals come in through handle(), and events and property notifications go out through
 * services_. The last value used for each item property is remembered apart from the items,
 * because the design settings store that value and not the items.
 */
#include "TheListBox.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "Basic.h"
#include "ControlError.h"
#include "ControlServices.h"
#include "ListRowCheck.h"
#include "ListRowText.h"
#include "PictureBox.h"
#include "PropertyBagAccess.h"
#include "VariantCoercion.h"

using namespace VariantCoercion;

namespace {

const QString kSource = QStringLiteral("TheListBox");

constexpr int kRowHeight = 255;    // twips: the check box, and so the row pitch
constexpr int kScrollWidth = 255;  // twips
constexpr int kTextDrop = 10;      // twips: a row's text below its check box (all rows but the first)
// The first item allocates 1001 slots, so items_ is usually longer than listCount_. Code that
// walks the items has to stop at listCount_.
constexpr int kFirstAllocation = 1000;
constexpr int kGrowBy = 1000;
constexpr int kScrollLimit = 32767;  // the scroll bar keeps its range in 16 bits

constexpr std::uint32_t kDefaultBackColor = 0x80000005u;
constexpr std::uint32_t kDefaultForeColor = 0x80000008u;
const QString kDefaultFontName = QStringLiteral("MS Sans Serif");

int px(int twips) {
    return Basic::TwipsToPixels(twips);
}

ControlError cannotSetAtRunTime() {
    return {382, QStringLiteral("Property cannot be set at run time"), kSource};
}
ControlError cannotSetAtDesignTime() {
    return {387, QStringLiteral("Property cannot be set at design time"), kSource};
}
ControlError cannotReadAtRunTime() {
    return {393, QStringLiteral("Property cannot be read at run time"), kSource};
}

}  // namespace

TheListBox::TheListBox(ControlServices& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      picture1_(new PictureBox(this)),
      vScroll1_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(kSource);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setBackColour(backColor_);
    vScroll1_->setObjectName(QStringLiteral("VScroll1"));
    vScroll1_->setRange(0, 1);
    vScroll1_->setSingleStep(1);
    vScroll1_->setPageStep(10);
    // Every change of the bar's value arrives here, whether the user dragged it or the code set
    // it.
    connect(vScroll1_, &QScrollBar::valueChanged, this,
            [this](int value) { handle([&] { scrolled(value); }); });
    // Row 0 and the layout are made here because a hidden widget gets its resize event only before
    // it is first shown, while callers may add items earlier.
    createRow(0);
    resize(160, 120);
    layoutRows();
}

TheListBox::~TheListBox() = default;

// Wraps the handlers of signals and of resizing. Only ControlError is stopped here; methods and
// properties called by the host are not wrapped, so their errors reach the caller.
template <typename Action>
void TheListBox::handle(Action action) {
    try {
        action();
    } catch (const ControlError&) {
        // The user's action meets a list a caller has left inconsistent (an index outside the slots): the
        // handler stops there, as it would have, but the error does not reach the host's event loop.
    }
}

// ---- layout -----------------------------------------------------------------------------------------

void TheListBox::createRow(int row) {
    // The row's three widgets are children of picture1_, which deletes them. Check box and icon
    // share one place, and the type of image decides which of them is visible.
    auto* check = new ListRowCheck(row, picture1_);
    check->setObjectName(QStringLiteral("Check1_%1").arg(row));
    check->setGeometry(0, px(row * kRowHeight), px(kRowHeight), px(kRowHeight));
    check->setBackColour(backColor_);
    check->setVisible(showChecks_);
    connect(check, &ListRowCheck::clicked, this, [this](int r) { handle([&] { checkClicked(r); }); });

    auto* image = new PictureBox(picture1_, true);
    image->setObjectName(QStringLiteral("Image1_%1").arg(row));
    image->setGeometry(0, px(row * kRowHeight), px(kRowHeight), px(kRowHeight));
    image->setVisible(showIcons_);

    auto* text = new ListRowText(row, picture1_);
    text->setObjectName(QStringLiteral("Text1_%1").arg(row));
    // Row 0 starts at 0 twips, row 1 at 265 and row 2 at 520.
    const int top = row == 0 ? 0 : row * kRowHeight + kTextDrop;
    // The width of 1 only holds the place: layoutRows() sets the real width right after it has
    // made the rows.
    text->setGeometry(px(textLeft_), px(top), 1, px(kRowHeight));
    text->setBackColour(backColor_);
    text->setEnabled(enabled_);
    check->setEnabled(enabled_);
    image->setEnabled(enabled_);
    connect(text, &ListRowText::clicked, this, [this](int r) { handle([&] { rowClicked(r); }); });
    connect(text, &ListRowText::doubleClicked, this, [this](int r) { handle([&] { rowDoubleClicked(r); }); });
    connect(text, &ListRowText::pointerMoved, this, [this](int r, int button, int shift, float x, float y) {
        handle([&] { rowPointerMoved(r, button, shift, x, y); });
    });
    // The modifier state is kept here because the clicked signal does not carry it; rowClicked()
    // reads it later.
    connect(text, &ListRowText::shiftChanged, this,
            [this](int, int shift) { shiftState_ = std::int16_t(shift); });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    text->show();

    // The three lists run in parallel, and the index in each is the row number. A widget added to
    // one but not to the others would shift the rows against each other.
    check1_.append(check);
    image1_.append(image);
    text1_.append(text);
}

void TheListBox::layoutRows() {
    switch (imageType_) {
        case 0:
            textLeft_ = 0, showChecks_ = false, showIcons_ = false;
            break;
        case 1:
            textLeft_ = 255, showChecks_ = true, showIcons_ = false;
            break;
        case 2:
            textLeft_ = 255, showChecks_ = false, showIcons_ = true;
            break;
        default:
            // An unknown type keeps the text position and visibility of the last known one.
            break;
    }
    const int widthTwips = Basic::PixelsToTwips(width());
    const int heightTwips = Basic::PixelsToTwips(height());
    picture1_->setGeometry(0, 0, width(), height());
    vScroll1_->setGeometry(px(widthTwips - kScrollWidth), 0, px(kScrollWidth), height());
    // The background covers the whole control, so the bar has to lie above it to be seen and used.
    vScroll1_->raise();
    // This is the index of the last row, not the number of rows. A height of 1800 twips gives 1800
    // / 255 + 0.9 = 7.96, so rows 0 to 7 are used. A height of zero still leaves row 0.
    lastRow_ = std::int16_t(std::clamp(std::floor(double(heightTwips) / kRowHeight + 0.9), 0.0, 32767.0));
    // Rows only ever grow in number: those made for a taller control stay, out of sight, when it shrinks.
    for (int row = int(text1_.size()); row <= lastRow_; ++row) createRow(row);
    loadedRows_ = std::max(loadedRows_, lastRow_);
    // In a very narrow control this is negative, so the loop below raises it to zero.
    const int textWidth = px(widthTwips - textLeft_ - kScrollWidth);
    for (int row = 0; row <= lastRow_; ++row) {
        ListRowText* text = text1_[row];
        text->setGeometry(px(textLeft_), text->y(), std::max(textWidth, 0), text->height());
        check1_[row]->setVisible(showChecks_);
        image1_[row]->setVisible(showIcons_);
    }
}

void TheListBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    handle([&] { layoutRows(); });
}

// ---- slots and the scroll range ----------------------------------------------------------------------

TheListBox::Item& TheListBox::slot(std::int32_t index) {
    // The limit is the number of slots, not of items: an index past the last item but within the
    // allocation is accepted. Callers that need a real item check isItem() first or compare with
    // listCount_.
    if (index < 0 || index >= items_.size()) throw ControlError::subscriptOutOfRange(kSource);
    return items_[index];
}

const TheListBox::Item& TheListBox::slot(std::int32_t index) const {
    if (index < 0 || index >= items_.size()) throw ControlError::subscriptOutOfRange(kSource);
    return items_[index];
}

// Setters call this before they change anything, so a refused call at design time leaves the
// control as it was.
void TheListBox::requireRunTime() const {
    if (!services_.userMode()) throw cannotSetAtDesignTime();
}

std::int16_t TheListBox::scrollMaximumFor(std::int32_t count) const {
    // With 20 items and lastRow_ 7 the maximum is 14: at that position item 19 is in row 5 and two
    // rows below it are blank. With 3 items the result is -3 and becomes 0. The 64-bit arithmetic
    // cannot overflow.
    const std::int64_t maximum = std::int64_t(count) - lastRow_ + 1;
    // With lastRow_ 7, this lets the list hold up to 32773 items.
    if (maximum > kScrollLimit) throw ControlError::overflow(kSource);
    return std::int16_t(std::max<std::int64_t>(maximum, 0));
}

void TheListBox::setScrollMaximum(int maximum) {
    // A value beyond a lowered maximum moves down with it, and the rows follow through scrolled().
    vScroll1_->setMaximum(maximum);
}

void TheListBox::scrolled(int value) {
    listTop_ = value;
    ShowList();
}

// ---- methods ----------------------------------------------------------------------------------------

void TheListBox::ShowList() {
    int row = 0;
    // The counter has 64 bits so that it cannot wrap when listTop_ is near the top of its range. A
    // negative listTop_ is not corrected: slot() throws on it.
    for (std::int64_t i = listTop_; i <= lastShown() && i <= listCount_ - 1; ++i, ++row) {
        const Item& item = slot(std::int32_t(i));
        ListRowText* text = text1_[row];
        text->setAlignment(alignment_);
        if (item.checked) {
            image1_[row]->setPicture(iconChecked_);
            check1_[row]->setValue(1);
        } else {
            check1_[row]->setValue(0);
            image1_[row]->setPicture(iconUnchecked_);
        }
        text->setText(item.text);
        // The selection colour takes the place of the item's own colour, which stays stored and
        // returns when the item is deselected.
        text->setBackColour(item.selected ? kSelectionColour : item.backColour);
        text->setBorder(i == listIndex_);
        text->setFontBold(item.fontBold);
        text->setFontItalic(item.fontItalic);
        text->setFontName(item.fontName);
        text->setForeColour(item.foreColour);
    }
    // The row counter carries on from the loop above, so the rows left without an item are
    // blanked. Font and text colour can stay, since there is no text to draw.
    for (; row <= lastRow_; ++row) {
        check1_[row]->setValue(0);
        image1_[row]->setPicture(QImage());
        text1_[row]->setText(QString());
        text1_[row]->setBackColour(backColor_);
        text1_[row]->setBorder(false);
    }
}

std::int16_t TheListBox::Find(const QString& lookFor, std::int32_t* insertAt) {
    // A binary search that ignores case, so it is right only while the items are in that order. In
    // Ash, Elm, Oak, looking for "fir" tests Elm and moves low to 2, then tests Oak and keeps
    // position 2: the answer is -1 and the insert position is 2. An empty list gives -1 and 0.
    // Among equal texts it returns the one it meets first, which need not be the first in the
    // list.
    std::int32_t low = 0;
    std::int32_t high = listCount_ - 1;
    std::int32_t answer = -1;
    std::int32_t position = 0;
    while (low <= high) {
        const std::int32_t middle = (low + high) / 2;
        const int order = slot(middle).text.compare(lookFor, Qt::CaseInsensitive);
        if (order < 0) {
            low = middle + 1;
            position = middle + 1;
        } else if (order == 0) {
            answer = middle;
            position = middle;
            break;
        } else {
            high = middle - 1;
            position = middle;
        }
    }
    if (insertAt) *insertAt = position;
    return Basic::CInt(answer);
}

void TheListBox::AddItem(const QString& text, const std::int32_t* index) {
    // The text ends at its first null character. A text that begins with one adds nothing, while
    // an empty text is added as an empty item.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul == 0) return;
    const QString itemText = nul > 0 ? text.left(nul) : text;

    bool placed = index != nullptr;
    std::int32_t at = placed ? *index : 0;
    // In a sorted list the search decides the place and overrides the caller's index, since Find()
    // depends on the order.
    if (sorted_ && listCount_ > 0) {
        Find(itemText, &at);
        placed = true;
    }
    // The scroll range is worked out before anything changes, so an item that no longer fits leaves the
    // list as it was.
    const std::int16_t maximum = scrollMaximumFor(listCount_ + 1);

    // The first item starts a fresh allocation and scrolls to the top. listTop_ is set as well,
    // because setListTop() and loaded settings change it without moving the bar.
    if (listCount_ == 0) {
        vScroll1_->setValue(0);
        listTop_ = 0;
        items_ = QList<Item>(kFirstAllocation + 1);
        at = 0;
        placed = true;
    } else if (items_.size() - 1 < listCount_) {
        // Reached when every slot is taken: 1001 items in 1001 slots grow to 1001 + 1000 + 1 =
        // 2002.
        items_.resize(listCount_ + kGrowBy + 1);
    }
    const std::int32_t oldCount = listCount_;
    ++listCount_;
    if (placed && at >= 0 && at < oldCount) {
        // Copying from the end downwards moves each item before its slot is overwritten. An index
        // that is negative or not below the old count does not come here and appends instead.
        for (std::int32_t k = oldCount; k > at; --k) items_[k] = items_[k - 1];
    } else {
        at = listCount_ - 1;
    }

    // Every field is set because the slot may still hold an item that was moved up or removed
    // earlier. Colours and font are copied from the control now, so later changes of its defaults
    // do not reach this item.
    Item& item = items_[at];
    item.text = itemText;
    item.selected = false;
    item.checked = false;
    item.itemData = 0;
    item.backColour = backColor_;
    item.foreColour = foreColor_;
    item.fontBold = fontBold_;
    item.fontItalic = fontItalic_;
    item.fontName = fontName_;
    // The added item becomes the current one, so the border moves to it.
    listIndex_ = at;
    newIndex_ = at;

    setScrollMaximum(maximum);
    // An insert above the first row moves every row shown, so it redraws as well.
    if (at <= lastShown()) ShowList();
}

void TheListBox::Clear() {
    // One blank slot remains, so slot(0) still works on the cleared list while any other index
    // throws.
    items_ = QList<Item>(1);
    // The count goes to zero before the bar is touched, because moving the bar redraws the rows at
    // once.
    listCount_ = 0;
    listIndex_ = -1;
    newIndex_ = -1;
    setScrollMaximum(1);
    vScroll1_->setValue(0);
    ShowList();
}

void TheListBox::RemoveItem(std::int32_t index) {
    // An index that names no item is ignored without an error, unlike in most item properties,
    // which throw.
    if (index < 0 || index >= listCount_) return;
    for (std::int32_t k = index; k < listCount_ - 1; ++k) items_[k] = items_[k + 1];
    items_[listCount_ - 1].checked = false;
    const std::int32_t last = listCount_ - 1;
    if (listIndex_ > last) listIndex_ = -1;
    if (newIndex_ > last) newIndex_ = last;
    listCount_ = last;
    // A lowered maximum can move the bar and redraw, which needs the new count already in place.
    setScrollMaximum(scrollMaximumFor(listCount_));
    if (index <= lastShown()) ShowList();
}

// ---- the user's actions -----------------------------------------------------------------------------

void TheListBox::rowClicked(int row) {
    // The sum is made in 64 bits so that a large listTop_ cannot overflow. Clicks on blank rows
    // end here and raise no event.
    if (!isItem(std::int64_t(listTop_) + row)) return;
    const std::int32_t position = listTop_ + row;
    // Packs the selection type and the keys into one number: 0 to 3 for None, 4 to 7 for Simple, 8
    // to 11 for extended. Extended with Shift is 2 * 4 + 1 = 9. The mask drops Alt, whose value 4
    // would otherwise look like the next type.
    const int mode = multiSelect_ * 4 + (shiftState_ & 3);
    // A Shift click reaches back to the current item; with none, it is a plain click.
    const std::int32_t anchor = mode == 9 && isItem(listIndex_) ? listIndex_ : position;
    std::int32_t low = std::min(anchor, position);
    std::int32_t high = std::max(anchor, position);
    // The clicked item is toggled and the whole range takes its new state. When that state is
    // deselected, the block below is skipped and selections elsewhere stay.
    const bool value = !slot(position).selected;
    for (std::int32_t k = low; k <= high; ++k) slot(k).selected = value;
    if (value) {
        const bool single = mode >= 0 && mode <= 3;
        if (single && isItem(listIndex_)) slot(listIndex_).selected = false;
        if (mode == 9) {
            // Selected runs that touch the new range stay selected.
            std::int32_t k = low - 1;
            while (k >= 0 && slot(k).selected) --k;
            // The limit may stop on the first unselected item beyond the run, which does no harm
            // as that item is only spared from clearing. With a range of 5 to 8 and items 3 and 4
            // selected, low becomes 2; if item 9 is unselected, high becomes 9.
            low = k >= 0 ? k : 0;
            k = high + 1;
            while (k <= listCount_ - 1 && slot(k).selected) ++k;
            high = k <= listCount_ - 1 ? k : listCount_ - 1;
        }
        // Only these modes clear what lies outside the range. Simple selection, and extended
        // selection with Control held, keep the other items as they are.
        if (single || mode == 8 || mode == 9) {
            for (std::int32_t k = 0; k < low; ++k) slot(k).selected = false;
            for (std::int32_t k = high + 1; k <= listCount_ - 1; ++k) slot(k).selected = false;
        }
    }
    // Set only now, because the old current item served as the anchor above.
    listIndex_ = position;
    // The rows are redrawn before the event, so a handler in the host finds selection and display
    // already up to date.
    ShowList();
    services_.raiseEvent(ClickEvent);
}

void TheListBox::rowDoubleClicked(int row) {
    // Changes no item: the first click of the pair has already gone through rowClicked().
    if (isItem(std::int64_t(listTop_) + row)) services_.raiseEvent(DblClickEvent);
}

void TheListBox::rowPointerMoved(int, int button, int shift, float x, float y) {
    // Raised over blank rows too. The position is relative to the text box under the pointer, not
    // to the control, and the row number is not passed on.
    services_.raiseEvent(MouseMoveEvent, {QVariant::fromValue<qint16>(qint16(button)),
                                          QVariant::fromValue<qint16>(qint16(shift)), x, y});
}

void TheListBox::checkClicked(int row) {
    ListRowCheck* check = check1_[row];
    if (!isItem(std::int64_t(listTop_) + row)) {
        // The box has already flipped itself, so on a row without an item it is cleared again.
        check->setValue(0);
        return;
    }
    const std::int32_t position = listTop_ + row;
    // Either the item follows the box or the box goes back to the item's state; both ways they
    // agree afterwards.
    if (editChecks_)
        slot(position).checked = check->value() == 1;
    else
        check->setValue(slot(position).checked ? 1 : 0);
}

// ---- properties -------------------------------------------------------------------------------------

void TheListBox::setMultiSelect(std::int16_t value) {
    // Ignored without an error while the list has items, so a selection made under one type is
    // never carried into another by this setter.
    if (listCount_ == 0) multiSelect_ = value;
}

void TheListBox::setNewIndex(std::int32_t) {
    // The property can never be set: at design time this line throws error 387, at run time the
    // next one throws 382. ListCount below works the same way.
    requireRunTime();
    throw cannotSetAtRunTime();
}

void TheListBox::setListCount(std::int32_t) {
    requireRunTime();
    throw cannotSetAtRunTime();
}

void TheListBox::setListTop(std::int32_t value) {
    requireRunTime();
    // Stores the number only. The bar stays where it is and the rows follow at the next
    // ShowList(); the next movement of the bar replaces the value.
    listTop_ = value;
}

void TheListBox::setListIndex(std::int32_t value) {
    requireRunTime();
    // The index is not checked, and the border moves only at the next ShowList(). Code that uses
    // listIndex_ later has to allow for a value that names no item.
    listIndex_ = value;
}

void TheListBox::setEnabledFlag(bool value) {
    enabled_ = value;
    // The control's own state too: settings loaded with Enabled False disable it, and a disabled
    // control would keep every part disabled whatever the flag says.
    QWidget::setEnabled(value);
    // A row made while the control was disabled was disabled by its own call, and Qt does not
    // enable such a child along with its parent. Each part is therefore switched explicitly.
    for (int row = 0; row < text1_.size(); ++row) {
        text1_[row]->setEnabled(value);
        check1_[row]->setEnabled(value);
        image1_[row]->setEnabled(value);
    }
    picture1_->setEnabled(value);
    vScroll1_->setEnabled(value);
}

void TheListBox::setIconChecked(const QImage& picture) {
    iconChecked_ = picture;
    if (imageType_ == 2) ShowList();
}

void TheListBox::setIconUnchecked(const QImage& picture) {
    iconUnchecked_ = picture;
    if (imageType_ == 2) ShowList();
}

void TheListBox::setImageType(std::int16_t value) {
    imageType_ = value;
    layoutRows();
}

void TheListBox::setAlignment(std::int32_t value) {
    // A row's text box knows three alignments; any other value would make every later redraw fail.
    if (value < 0 || value > 2) throw ControlError::invalidPropertyValue(kSource);
    alignment_ = value;
    ShowList();
}

bool TheListBox::Editchecks() const {
    if (services_.userMode()) throw cannotReadAtRunTime();
    return editChecks_;
}

void TheListBox::setEditchecks(bool value) {
    if (services_.userMode()) throw cannotSetAtRunTime();
    editChecks_ = value;
}

void TheListBox::setForeColor(std::uint32_t value) {
    // No redraw is needed: the colour is only a default that AddItem() copies into new items.
    foreColor_ = value;
}

void TheListBox::setBackColor(std::uint32_t value) {
    // Existing items keep the colour they were added with. The change shows on the background, the
    // check boxes and the blank rows.
    backColor_ = value;
    picture1_->setBackColour(value);
    for (ListRowCheck* check : check1_) check->setBackColour(value);
    ShowList();
}

QString TheListBox::Text() {
    // An index below zero gives empty text. Any other goes through List(), which also updates
    // lastList_.
    lastText_ = listIndex_ < 0 ? QString() : List(listIndex_);
    return lastText_;
}

void TheListBox::setText(const QString& value) {
    lastText_ = value;
    // A sorted list keeps its item, since a new text could break the order Find() needs. The value
    // is still remembered for the settings.
    if (sorted_ || listIndex_ < 0) return;
    slot(listIndex_).text = value;
    ShowList();
}

// ---- item properties --------------------------------------------------------------------------------

QString TheListBox::List(std::int32_t index) {
    // An index that names no item does not throw; the answer is then the text last read or written
    // through this property.
    if (isItem(index)) lastList_ = slot(index).text;
    return lastList_;
}

void TheListBox::setList(std::int32_t index, const QString& value) {
    requireRunTime();
    // In a sorted list the item stays unchanged, yet the value is remembered and the change
    // announced. In an unsorted one a bad index throws here, before either happens.
    if (!sorted_) slot(index).text = value;
    lastList_ = value;
    services_.propertyChanged(QStringLiteral("List"));
    ShowList();
}

bool TheListBox::Checked(std::int32_t index) {
    if (isItem(index)) lastChecked_ = slot(index).checked;
    return lastChecked_;
}

void TheListBox::setChecked(std::int32_t index, bool value) {
    requireRunTime();
    lastChecked_ = value;
    // An index that names no item changes none, but the value is still remembered and announced.
    if (isItem(index)) slot(index).checked = value;
    services_.propertyChanged(QStringLiteral("Checked"));
    if (inView(index)) ShowList();
}

bool TheListBox::Selected(std::int32_t index) const {
    return slot(index).selected;
}

void TheListBox::setSelected(std::int32_t index, bool value) {
    requireRunTime();
    // The slot comes first, so a bad index throws before anything is remembered or announced. The
    // selection type is not consulted: several items can be selected this way under any type.
    slot(index).selected = value;
    lastSelected_ = value;
    services_.propertyChanged(QStringLiteral("Selected"));
    if (inView(index)) ShowList();
}

std::int32_t TheListBox::ItemData(std::int32_t index) const {
    return slot(index).itemData;
}

void TheListBox::setItemData(std::int32_t index, std::int32_t value) {
    requireRunTime();
    slot(index).itemData = value;
    lastItemData_ = value;
    // Nothing is redrawn, as this number is never shown.
    services_.propertyChanged(QStringLiteral("ItemData"));
}

std::uint32_t TheListBox::ItemBColor(std::int32_t index) const {
    return slot(index).backColour;
}

void TheListBox::setItemBColor(std::int32_t index, std::uint32_t value) {
    requireRunTime();
    slot(index).backColour = value;
    lastItemBColor_ = value;
    services_.propertyChanged(QStringLiteral("ItemBColor"));
    // Updates the one text box without a full redraw: with listTop_ 5, item 7 is in row 2. The
    // inView() test must come first, or the difference could fall outside the pool.
    if (inView(index)) text1_[index - listTop_]->setBackColour(value);
}

std::uint32_t TheListBox::ItemFColor(std::int32_t index) const {
    return slot(index).foreColour;
}

void TheListBox::setItemFColor(std::int32_t index, std::uint32_t value) {
    requireRunTime();
    slot(index).foreColour = value;
    lastItemFColor_ = value;
    services_.propertyChanged(QStringLiteral("ItemFColor"));
    if (inView(index)) text1_[index - listTop_]->setForeColour(value);
}

bool TheListBox::ItemFontBold(std::int32_t index) const {
    return slot(index).fontBold;
}

void TheListBox::setItemFontBold(std::int32_t index, bool value) {
    requireRunTime();
    slot(index).fontBold = value;
    lastItemFontBold_ = value;
    services_.propertyChanged(QStringLiteral("ItemFontBold"));
    if (inView(index)) text1_[index - listTop_]->setFontBold(value);
}

bool TheListBox::ItemFontItalic(std::int32_t index) const {
    return slot(index).fontItalic;
}

void TheListBox::setItemFontItalic(std::int32_t index, bool value) {
    requireRunTime();
    slot(index).fontItalic = value;
    lastItemFontItalic_ = value;
    services_.propertyChanged(QStringLiteral("ItemFontItalic"));
    if (inView(index)) text1_[index - listTop_]->setFontItalic(value);
}

QString TheListBox::ItemFontName(std::int32_t index) const {
    return slot(index).fontName;
}

void TheListBox::setItemFontName(std::int32_t index, const QString& value) {
    requireRunTime();
    slot(index).fontName = value;
    lastItemFontName_ = value;
    services_.propertyChanged(QStringLiteral("ItemFontName"));
    if (inView(index)) text1_[index - listTop_]->setFontName(value);
}

// ---- design settings --------------------------------------------------------------------------------

void TheListBox::InitProperties() {
    font_ = services_.ambientFont();
    backStyle_ = 0;
    borderStyle_ = 0;
    sorted_ = false;
    editChecks_ = false;
    alignment_ = 0;
    imageType_ = 1;
    iconChecked_ = QImage();
    iconUnchecked_ = QImage();
    setEnabledFlag(true);
    // Leaves no slots at all, so until the first AddItem() slot() throws for every index, 0
    // included.
    items_.clear();
    listCount_ = listIndex_ = listTop_ = newIndex_ = 0;
    multiSelect_ = 1;
    lastSelected_ = false;
    lastItemData_ = 0;
    // These starting values equal the defaults used in ReadProperties() and WriteProperties();
    // change them together.
    lastList_ = lastText_ = lastItemFontName_ = QStringLiteral("0");
    lastChecked_ = lastItemFontBold_ = lastItemFontItalic_ = false;
    lastItemBColor_ = lastItemFColor_ = 0;
    // The layout comes first because it sets lastRow_ and makes the rows that ShowList() fills.
    layoutRows();
    ShowList();
}

void TheListBox::ReadProperties(const PropertyBagAccess& bag) {
    const QVariant ambient = services_.ambientFont();
    const QVariant font = bag.read(QStringLiteral("Font"), ambient);
    // A stored value that is not a font is replaced by the host's ambient font.
    font_ = font.metaType().id() == QMetaType::QFont ? font.value<QFont>() : ambient.value<QFont>();
    backStyle_ = toInteger(bag.read(QStringLiteral("BackStyle"), 0));
    borderStyle_ = toInteger(bag.read(QStringLiteral("BorderStyle"), 0));
    lastSelected_ = toBoolean(bag.read(QStringLiteral("Selected"), false));
    lastItemData_ = toLong(bag.read(QStringLiteral("ItemData"), 0));
    sorted_ = toBoolean(bag.read(QStringLiteral("Sorted"), false));
    lastList_ = toText(bag.read(QStringLiteral("List"), QStringLiteral("0")));
    lastText_ = toText(bag.read(QStringLiteral("Text"), QStringLiteral("0")));
    lastChecked_ = toBoolean(bag.read(QStringLiteral("Checked"), false));
    lastItemBColor_ = toColour(bag.read(QStringLiteral("ItemBColor"), 0u));
    lastItemFColor_ = toColour(bag.read(QStringLiteral("ItemFColor"), 0u));
    backColor_ = toColour(bag.read(QStringLiteral("BackColor"), kDefaultBackColor));
    picture1_->setBackColour(backColor_);
    // createRow() colours only the boxes it makes, so those that exist already are coloured here.
    for (ListRowCheck* check : check1_) check->setBackColour(backColor_);
    foreColor_ = toColour(bag.read(QStringLiteral("ForeColor"), kDefaultForeColor));
    lastItemFontBold_ = toBoolean(bag.read(QStringLiteral("ItemFontBold"), false));
    lastItemFontItalic_ = toBoolean(bag.read(QStringLiteral("ItemFontItalic"), false));
    lastItemFontName_ = toText(bag.read(QStringLiteral("ItemFontName"), QStringLiteral("0")));
    fontBold_ = toBoolean(bag.read(QStringLiteral("FontBold"), false));
    fontItalic_ = toBoolean(bag.read(QStringLiteral("FontItalic"), false));
    fontName_ = toText(bag.read(QStringLiteral("FontName"), kDefaultFontName));
    editChecks_ = toBoolean(bag.read(QStringLiteral("Editchecks"), false));
    QWidget::setEnabled(toBoolean(bag.read(QStringLiteral("Enabled"), true)));
    const std::int32_t alignment = toLong(bag.read(QStringLiteral("Alignment"), 0));
    // setAlignment() throws on such a value; here it falls back to left so that one bad entry does
    // not stop the loading.
    alignment_ = alignment >= 0 && alignment <= 2 ? alignment : 0;
    imageType_ = toInteger(bag.read(QStringLiteral("ImageType"), 1));
    iconUnchecked_ = toPicture(bag.read(QStringLiteral("IconUnchecked"), QVariant()));
    // Items are not kept with the design settings: whatever the bag says about the list, it starts
    // empty, so its count is nought and an index that named an item names none.
    items_.clear();
    listCount_ = 0;
    layoutRows();
    ShowList();
    iconChecked_ = toPicture(bag.read(QStringLiteral("IconChecked"), QVariant()));
    // layoutRows() above may have made rows with the old flag; this brings them, and all other
    // parts, to the loaded one.
    setEnabledFlag(toBoolean(bag.read(QStringLiteral("Enabled"), true)));
    toLong(bag.read(QStringLiteral("ListCount"), 0));
    // Lets 0 and -1 through and turns any other index, such as 5, into -1.
    auto noItem = [](std::int32_t index) { return index == 0 || index == -1 ? index : -1; };
    listIndex_ = noItem(toLong(bag.read(QStringLiteral("ListIndex"), 0)));
    // Taken as stored; the first AddItem() puts it back to 0.
    listTop_ = toLong(bag.read(QStringLiteral("ListTop"), 0));
    newIndex_ = noItem(toLong(bag.read(QStringLiteral("NewIndex"), 0)));
    multiSelect_ = toInteger(bag.read(QStringLiteral("MultiSelect"), 1));
}

void TheListBox::WriteProperties(PropertyBagAccess& bag) {
    // Each entry passes its default along with the value. Names and defaults have to match those
    // in ReadProperties(), or a setting would come back changed.
    bag.write(QStringLiteral("Font"), font_, services_.ambientFont());
    bag.write(QStringLiteral("BackStyle"), int(backStyle_), 0);
    bag.write(QStringLiteral("BorderStyle"), int(borderStyle_), 0);
    // This and the other entries named after item properties hold the value last used through that
    // property, not the state of any particular item.
    bag.write(QStringLiteral("Selected"), lastSelected_, false);
    bag.write(QStringLiteral("ItemData"), lastItemData_, 0);
    bag.write(QStringLiteral("Sorted"), sorted_, false);
    bag.write(QStringLiteral("List"), lastList_, QStringLiteral("0"));
    bag.write(QStringLiteral("Text"), lastText_, QStringLiteral("0"));
    bag.write(QStringLiteral("Checked"), lastChecked_, false);
    bag.write(QStringLiteral("ItemBColor"), lastItemBColor_, 0u);
    bag.write(QStringLiteral("ItemFColor"), lastItemFColor_, 0u);
    bag.write(QStringLiteral("BackColor"), backColor_, kDefaultBackColor);
    bag.write(QStringLiteral("ForeColor"), foreColor_, kDefaultForeColor);
    bag.write(QStringLiteral("ItemFontBold"), lastItemFontBold_, false);
    bag.write(QStringLiteral("ItemFontItalic"), lastItemFontItalic_, false);
    bag.write(QStringLiteral("ItemFontName"), lastItemFontName_, QStringLiteral("0"));
    bag.write(QStringLiteral("FontBold"), fontBold_, false);
    bag.write(QStringLiteral("FontItalic"), fontItalic_, false);
    bag.write(QStringLiteral("FontName"), fontName_, kDefaultFontName);
    bag.write(QStringLiteral("Editchecks"), editChecks_, false);
    bag.write(QStringLiteral("Enabled"), !testAttribute(Qt::WA_Disabled), true);
    bag.write(QStringLiteral("Alignment"), alignment_, 0);
    bag.write(QStringLiteral("ImageType"), int(imageType_), 1);
    bag.write(QStringLiteral("IconUnchecked"), iconUnchecked_, QImage());
    bag.write(QStringLiteral("IconChecked"), iconChecked_, QImage());
    bag.write(QStringLiteral("Enabled"), enabled_, true);
    bag.write(QStringLiteral("ListCount"), listCount_, 0);
    bag.write(QStringLiteral("ListIndex"), listIndex_, 0);
    bag.write(QStringLiteral("ListTop"), listTop_, 0);
    bag.write(QStringLiteral("NewIndex"), newIndex_, 0);
    bag.write(QStringLiteral("MultiSelect"), int(multiSelect_), 1);
}
