#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>

class ControlServices;
class ListRowCheck;
class ListRowText;
class PictureBox;
class PropertyBagAccess;
class QScrollBar;

// A list box whose rows carry a check box or an icon and whose items each have their own text, data,
// colours and font; it can keep its items sorted (found again by binary search) and select one item, a
// free set or ranges. The items live in slot arrays that grow by a thousand at a time; a fixed set of row
// widgets (check box, icon, text) over a background shows the items from ListTop down, with a scroll bar
// on the right.
//
// Errors go to the caller as ControlError: 387 for a setting made in the designer that only a running
// program may make, 382 for a read-only setting, 393 for a designer-only setting read by a running
// program, 9 for an index outside the slots, 6 when the scroll range no longer fits. Positions and sizes
// are twips, as the host's designer counts them.
class TheListBox : public QWidget {
    Q_OBJECT

public:
    enum EventId { DblClickEvent = 1, ClickEvent = 2, MouseMoveEvent = 7 };

    explicit TheListBox(ControlServices& services, QWidget* parent = nullptr);
    ~TheListBox() override;

    // ---- methods ----
    void ShowList();
    // The index of lookFor (letter case ignored), or -1; insertAt receives where it would go.
    std::int16_t Find(const QString& lookFor, std::int32_t* insertAt = nullptr);
    void Refresh() {}
    // Without an index (or with one outside the list) the item is appended; a sorted list finds its place.
    void AddItem(const QString& text, const std::int32_t* index = nullptr);
    void Clear();
    void RemoveItem(std::int32_t index);

    // ---- properties ----
    std::int16_t MultiSelect() const { return multiSelect_; }
    void setMultiSelect(std::int16_t value);
    std::int32_t NewIndex() const { return newIndex_; }
    void setNewIndex(std::int32_t value);
    std::int32_t ListTop() const { return listTop_; }
    void setListTop(std::int32_t value);
    std::int32_t ListIndex() const { return listIndex_; }
    void setListIndex(std::int32_t value);
    std::int32_t ListCount() const { return listCount_; }
    void setListCount(std::int32_t value);
    bool Enabled() const { return enabled_; }
    void setEnabledFlag(bool value);
    const QImage& IconChecked() const { return iconChecked_; }
    void setIconChecked(const QImage& picture);
    const QImage& IconUnchecked() const { return iconUnchecked_; }
    void setIconUnchecked(const QImage& picture);
    std::int16_t ImageType() const { return imageType_; }
    void setImageType(std::int16_t value);
    std::int32_t Alignment() const { return alignment_; }
    void setAlignment(std::int32_t value);
    bool Editchecks() const;
    void setEditchecks(bool value);
    QString FontName() const { return fontName_; }
    void setFontName(const QString& value) { fontName_ = value; }
    bool FontItalic() const { return fontItalic_; }
    void setFontItalic(bool value) { fontItalic_ = value; }
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool value) { fontBold_ = value; }
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t value);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t value);
    QString Text();
    void setText(const QString& value);
    bool Sorted() const { return sorted_; }
    void setSorted(bool value) { sorted_ = value; }
    std::int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::int16_t value) { borderStyle_ = value; }
    std::int16_t BackStyle() const { return backStyle_; }
    void setBackStyle(std::int16_t value) { backStyle_ = value; }
    const QFont& Font() const { return font_; }
    void setFont(const QFont& value) { font_ = value; }

    // ---- item properties ----
    QString List(std::int32_t index);
    void setList(std::int32_t index, const QString& value);
    bool Checked(std::int32_t index);
    void setChecked(std::int32_t index, bool value);
    bool Selected(std::int32_t index) const;
    void setSelected(std::int32_t index, bool value);
    std::int32_t ItemData(std::int32_t index) const;
    void setItemData(std::int32_t index, std::int32_t value);
    std::uint32_t ItemBColor(std::int32_t index) const;
    void setItemBColor(std::int32_t index, std::uint32_t value);
    std::uint32_t ItemFColor(std::int32_t index) const;
    void setItemFColor(std::int32_t index, std::uint32_t value);
    bool ItemFontBold(std::int32_t index) const;
    void setItemFontBold(std::int32_t index, bool value);
    bool ItemFontItalic(std::int32_t index) const;
    void setItemFontItalic(std::int32_t index, bool value);
    QString ItemFontName(std::int32_t index) const;
    void setItemFontName(std::int32_t index, const QString& value);

    // ---- design settings ----
    void InitProperties();
    void ReadProperties(const PropertyBagAccess& bag);
    void WriteProperties(PropertyBagAccess& bag);

    // ---- what the tests and the host look at ----
    std::int16_t ShiftState() const { return shiftState_; }
    std::int16_t LastRow() const { return lastRow_; }
    std::int16_t LoadedRows() const { return loadedRows_; }
    // Slots the item arrays hold (their upper bound + 1); 0 before the first AddItem.
    std::int32_t capacity() const { return std::int32_t(items_.size()); }
    QScrollBar* scrollBar() const { return vScroll1_; }
    ListRowText* rowText(int row) const { return text1_.value(row); }
    ListRowCheck* rowCheck(int row) const { return check1_.value(row); }
    PictureBox* rowImage(int row) const { return image1_.value(row); }
    // The back colour of selected rows.
    static constexpr std::uint32_t kSelectionColour = 0xFFC0C0u;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        QString text;
        bool selected = false;
        bool checked = false;
        std::int32_t itemData = 0;
        std::uint32_t backColour = 0;
        std::uint32_t foreColour = 0;
        bool fontBold = false;
        bool fontItalic = false;
        QString fontName;
    };

    void layoutRows();
    void createRow(int row);
    Item& slot(std::int32_t index);
    const Item& slot(std::int32_t index) const;
    // Sums with ListTop are worked out in 64 bits: a caller may set it anywhere.
    bool isItem(std::int64_t index) const { return index >= 0 && index < listCount_; }
    std::int64_t lastShown() const { return std::int64_t(listTop_) + lastRow_; }
    bool inView(std::int32_t index) const { return index >= listTop_ && index <= lastShown(); }
    void requireRunTime() const;
    // The scroll range for a count of items: count - LastRow + 1, never below 0; 6 beyond 16 bits.
    std::int16_t scrollMaximumFor(std::int32_t count) const;
    void setScrollMaximum(int maximum);

    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void rowPointerMoved(int row, int button, int shift, float x, float y);
    void checkClicked(int row);
    void scrolled(int value);
    // Runs a handler of the user's action; an error it meets ends the handler and stays here.
    template <typename Action>
    void handle(Action action);

    ControlServices& services_;

    QList<Item> items_;
    std::int32_t listCount_ = 0;
    std::int32_t listIndex_ = 0;
    std::int32_t listTop_ = 0;
    std::int32_t newIndex_ = 0;
    std::int16_t multiSelect_ = 1;
    bool sorted_ = false;
    std::int16_t imageType_ = 1;
    std::int32_t alignment_ = 0;
    bool editChecks_ = false;
    bool enabled_ = true;
    QImage iconChecked_;
    QImage iconUnchecked_;
    QFont font_;
    std::int16_t backStyle_ = 0;
    std::int16_t borderStyle_ = 0;
    std::int16_t shiftState_ = 0;
    std::int16_t lastRow_ = 0;
    std::int16_t loadedRows_ = 0;
    int textLeft_ = 0;
    bool showChecks_ = false;
    bool showIcons_ = false;

    // The background's settings: the rows without an item, and what new items start with.
    std::uint32_t backColor_ = 0x80000005u;
    std::uint32_t foreColor_ = 0x80000008u;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    QString fontName_ = QStringLiteral("MS Sans Serif");

    // The values last read or written through the item properties, kept with the design settings.
    bool lastSelected_ = false;
    std::int32_t lastItemData_ = 0;
    QString lastList_ = QStringLiteral("0");
    QString lastText_ = QStringLiteral("0");
    bool lastChecked_ = false;
    std::uint32_t lastItemBColor_ = 0;
    std::uint32_t lastItemFColor_ = 0;
    bool lastItemFontBold_ = false;
    bool lastItemFontItalic_ = false;
    QString lastItemFontName_ = QStringLiteral("0");

    PictureBox* picture1_;
    QScrollBar* vScroll1_;
    QList<ListRowCheck*> check1_;
    QList<PictureBox*> image1_;
    QList<ListRowText*> text1_;
};
