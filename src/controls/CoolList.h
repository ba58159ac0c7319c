#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "RasterPainter.h"

class ImageList;
class PropertyBag;
class QLineEdit;
class QScrollBar;
class CoolListSurface;

// The owner-drawn list of the step editor: one line of text a row, an icon for the normal and one for the
// selected look, a selected flag per item, seven looks for selected items, single or toggle selection,
// sorting, a search and in-place editing. The item store always keeps one empty slot after the last item;
// item indexes and counts are 16-bit, as the windows that drive the list expect.
class CoolList : public QWidget {
    Q_OBJECT
    // What assistive tools are told reads the items and their rows as they stand, without the checks
    // and messages of the item properties.
    friend class CoolListAccessible;
    friend class CoolListRowAccessible;
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(unsigned BackNormal READ BackNormal WRITE setBackNormal)
    Q_PROPERTY(unsigned BackSelected READ BackSelected WRITE setBackSelected)
    Q_PROPERTY(unsigned BackSelectedG1 READ BackSelectedG1 WRITE setBackSelectedG1)
    Q_PROPERTY(unsigned BackSelectedG2 READ BackSelectedG2 WRITE setBackSelectedG2)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(unsigned BoxBorder READ BoxBorder WRITE setBoxBorder)
    Q_PROPERTY(int BoxOffset READ BoxOffset WRITE setBoxOffset)
    Q_PROPERTY(int BoxRadius READ BoxRadius WRITE setBoxRadius)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool Focus READ Focus WRITE setFocus)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(unsigned FontNormal READ FontNormal WRITE setFontNormal)
    Q_PROPERTY(unsigned FontSelected READ FontSelected WRITE setFontSelected)
    Q_PROPERTY(bool HoverSelection READ HoverSelection WRITE setHoverSelection)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(bool ItemHeightAuto READ ItemHeightAuto WRITE setItemHeightAuto)
    Q_PROPERTY(int ItemOffset READ ItemOffset WRITE setItemOffset)
    Q_PROPERTY(int ItemTextLeft READ ItemTextLeft WRITE setItemTextLeft)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(QImage MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(int OrderType READ OrderType WRITE setOrderType)
    Q_PROPERTY(int ScrollBarWidth READ ScrollBarWidth WRITE setScrollBarWidth)
    Q_PROPERTY(int SelectedCount READ SelectedCount)
    Q_PROPERTY(QImage SelectionPicture READ SelectionPicture WRITE setSelectionPicture)
    Q_PROPERTY(int SelectMode READ SelectMode WRITE setSelectMode)
    Q_PROPERTY(int SelectModeStyle READ SelectModeStyle WRITE setSelectModeStyle)
    Q_PROPERTY(int TopIndex READ TopIndex WRITE setTopIndex)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)

public:
    struct ItemRecord {
        QString Text;
        std::int16_t Icon = 0;
        std::int16_t IconSelected = 0;
    };

    // One entry of the list's published interface, in its fixed slot order. Late-bound callers reach the
    // members by these numbers, so neither the order nor a number may change.
    struct InterfaceMember {
        int slot;
        const char* name;
        const char* kind;  // "method", "function", "property", "property (read-only)", "property (indexed)"
        std::uint32_t dispid;
    };
    static const QList<InterfaceMember>& InterfaceMembers();
    // The events in their fixed order (their numbers count from 1).
    static const QList<const char*>& EventNames();

    explicit CoolList(QWidget* parent = nullptr);
    ~CoolList() override;

    // ---- methods ----
    void SetImageList(ImageList* imageList);
    void AddItem(const QString& text, int icon = 0, int iconSelected = 0);
    void InsertItem(int Index, const QString& Text, int Icon = 0, int IconSelected = 0);
    // Text left as the number 0 (the default) keeps the item's text; any string, "0" included, replaces it.
    // Icon or IconSelected of -1 keep the item's icons.
    void ModifyItem(int Index, const QVariant& Text = QVariant(0), int Icon = -1, int IconSelected = -1);
    void RemoveItem(int Index);
    int FindFirst(const QString& FindString, int StartIndex = 0, bool StartWith = false);
    void Clear();
    void Order();

    // ---- properties ----
    int Alignment() const { return m_Alignment; }
    void setAlignment(int value);
    int Appearance() const { return m_Appearance; }
    void setAppearance(int value);
    unsigned BackNormal() const { return m_BackNormal; }
    void setBackNormal(unsigned colour);
    unsigned BackSelected() const { return m_BackSelected; }
    void setBackSelected(unsigned colour);
    unsigned BackSelectedG1() const { return m_BackSelectedG1; }
    void setBackSelectedG1(unsigned colour);
    unsigned BackSelectedG2() const { return m_BackSelectedG2; }
    void setBackSelectedG2(unsigned colour);
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int value);
    unsigned BoxBorder() const { return m_BoxBorder; }
    void setBoxBorder(unsigned colour);
    int BoxOffset() const { return m_BoxOffset; }
    void setBoxOffset(int value);
    int BoxRadius() const { return m_BoxRadius; }
    void setBoxRadius(int value);
    // The widget's own enabled state; a disabled list takes no mouse or keyboard input and its scroll bar
    // is disabled with it.
    bool Enabled() const { return isEnabled(); }
    bool Focus() const { return m_Focus; }
    void setFocus(bool value);
    using QWidget::setFocus;
    // The list's own font (not the widget's inherited one): the rows are laid out again when it changes.
    QFont Font() const { return m_Font; }
    void setFont(const QFont& font);
    unsigned FontNormal() const { return m_FontNormal; }
    void setFontNormal(unsigned colour);
    unsigned FontSelected() const { return m_FontSelected; }
    void setFontSelected(unsigned colour);
    bool HoverSelection() const { return m_HoverSelection; }
    void setHoverSelection(bool value);
    int ItemHeight() const { return m_ItemHeight; }
    void setItemHeight(int value);
    bool ItemHeightAuto() const { return m_ItemHeightAuto; }
    void setItemHeightAuto(bool value);
    int ItemOffset() const { return m_ItemOffset; }
    void setItemOffset(int value);
    int ItemTextLeft() const { return m_ItemTextLeft; }
    void setItemTextLeft(int value);
    int ListCount() const { return m_ListCount; }
    int ListIndex() const { return m_ListIndex; }
    void setListIndex(int New);
    QImage MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QImage& picture);
    int MousePointer() const { return m_MousePointer; }
    void setMousePointer(int value);
    int OrderType() const { return m_OrderType; }
    void setOrderType(int value) { m_OrderType = value; }
    int ScrollBarWidth() const { return m_ScrollBarWidth; }
    void setScrollBarWidth(int value);
    int SelectedCount() const;
    QImage SelectionPicture() const { return m_SelectionPicture; }
    void setSelectionPicture(const QImage& picture);
    int SelectMode() const { return m_SelectMode; }
    void setSelectMode(int New);
    int SelectModeStyle() const { return m_SelectModeStyle; }
    void setSelectModeStyle(int value);
    int TopIndex() const;
    void setTopIndex(int New);
    bool WordWrap() const { return m_WordWrap; }
    void setWordWrap(bool value);

    QString ItemText(int Index);
    void setItemText(int Index, const QString& Data);
    int ItemIcon(int Index) const;
    void setItemIcon(int Index, int Data);
    int ItemIconSelected(int Index) const;
    void setItemIconSelected(int Index, int Data);
    bool ItemSelected(int Index);
    void setItemSelected(int Index, bool Data);

    // ---- design settings ----
    // What a new instance placed in a window starts with (the constructor applies it).
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    // The host's user mode: false while the window is being designed, when the list shows its name
    // instead of items and leaves the selection alone when the selection mode changes.
    bool AmbientUserMode() const { return m_UserMode; }
    void setAmbientUserMode(bool userMode);

signals:
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void ListIndexChange();
    void MouseDown(int& Button, int& Shift, float& x, float& y);
    void MouseMove(int& Button, int& Shift, float& x, float& y);
    void MouseUp(int& Button, int& Shift, float& x, float& y);
    void Scroll();
    void TopIndexChange();

    // ---- input, scrolling and in-place editing: CoolListInput.cpp ----
    // Declarations in this block belong to the input side; their definitions live in CoolListInput.cpp.
public:
    void StartEdit();
    void EndEdit(bool Modify = false);

protected:
    // iScr's mouse events and txtEdit's keys and focus come through here.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Bar's valueChanged runs Bar_Change, its sliderMoved (a drag of the scroll box) Bar_Scroll.
    void ConnectInput();
    void Bar_Change();
    void Bar_Scroll();
    void iScr_MouseDown(int Button, int Shift, float x, float y);
    void iScr_MouseMove(int Button, int Shift, float x, float y);
    void iScr_MouseUp(int Button, int Shift, float x, float y);
    void iScr_Click();
    void iScr_DblClick();
    void AutoScrollUp();
    void AutoScrollDown();
    // Answers true when the key was taken (it ended the editing).
    bool txtEdit_KeyPress(int KeyAscii);
    // Hides the edit box without storing its text.
    void txtEdit_LostFocus();

private:
    void autoScrollStep();
    // One step at once towards the pointer, then a step every delay ms while the button stays down.
    void startAutoScroll(int direction, int delay);
    void stopAutoScroll();

    // Off while the edit box has the keys, so they reach the box and not the list's navigation.
    bool KeyPreview = true;
    // A press on the surface waits for its release to become a click; a double click takes its place.
    bool ClickPending = false;
    bool ClosingEdit = false;
    // The held button outside the list steps the current item on this timer; -1 up, 1 down, 0 idle.
    class Timer* AutoScrollTimer = nullptr;
    int AutoScrollDirection = 0;
    // ---- end of the input block ----

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // What the input side works with. Layout: RowHeight, VisibleCount, RowRects, TextRects, innerWidth(),
    // innerHeight(), Layout(), LayoutRows(), SetRowsRight(), UpdateScrollBar(). Drawing: RefreshList(),
    // DrawItem(), DrawItemFocus(), iScr_Paint() (what the surface shows when uncovered), RepaintSurface()
    // (clear the surface, then iScr_Paint()). Model: Items, SelectedFlags, the run-time fields below, and
    // setListIndex() for every change of the current item. Children: iScr (surface; its mouse events are
    // filtered through this object), Bar, txtEdit (a child of iScr, so its geometry is in row coordinates;
    // its events are filtered through this object too).
    void Layout();
    void LayoutRows();
    void SetRowsRight(int width);
    void UpdateScrollBar();
    void RefreshList();
    void DrawItem(int index);
    void DrawItemFocus(int index);
    void iScr_Paint();
    void RepaintSurface();
    void TranslateColours();
    int innerWidth() const;
    int innerHeight() const;
    // The height of one text line in the surface's font.
    int surfaceTextHeight() const;
    // The scroll position as the scroll bar holds it.
    void setScrollPosition(int position);

    // Children.
    CoolListSurface* iScr = nullptr;
    QScrollBar* Bar = nullptr;
    QLineEdit* txtEdit = nullptr;

    // Item store: both lists always hold ListCount + 1 slots.
    QList<ItemRecord> Items;
    QList<bool> SelectedFlags;

    // Run-time fields.
    int PrevIndex = -1;
    bool ScrollOnChange = true;
    int LastBarValue = 0;
    float LastMouseY = -1;
    int MouseY = 0;
    bool MouseIsDown = false;
    bool DragState = true;
    bool InFocus = false;
    bool InResize = false;
    int RowHeight = 1;
    int VisibleCount = 1;
    QList<PixelRect> RowRects;
    QList<PixelRect> TextRects;
    QPointer<ImageList> ImageListRef;
    std::uint32_t BackNormalRGB = 0, BackSelectedRGB = 0, FontNormalRGB = 0, FontSelectedRGB = 0,
                  BoxBorderRGB = 0;
    GradientVertex GradientStart, GradientEnd;

private:
    static std::int16_t toInteger(int value);
    static GradientVertex ColourToVertex(std::uint32_t colour);
    void checkIndex(int Index) const;  // errors 381 and 9
    void clearSurface();
    void applyBorder();
    void applyFont();
    void applyMousePointer();
    void growStore();
    int rowOf(int index) const;  // the visible row of an item, -1 when it is not on the page
    int borderWidth() const;
    void drawSelectedBackground(RasterPainter& painter, const PixelRect& row, std::uint32_t& textColour);
    void drawIcon(RasterPainter& painter, const PixelRect& row, int icon);
    void drawDesignLook();
    // The list's font changed: the surface takes it and the rows are laid out again.
    void m_Font_FontChanged(const QString& PropertyName);

    // Stored properties.
    int m_Appearance = 1;
    int m_BorderStyle = 1;
    int m_ScrollBarWidth = 13;
    QFont m_Font;
    unsigned m_FontNormal = 0x80000008u;
    unsigned m_FontSelected = 0x8000000Eu;
    unsigned m_BackNormal = 0x80000005u;
    unsigned m_BackSelected = 0x8000000Du;
    unsigned m_BackSelectedG1 = 0x8000000Du;
    unsigned m_BackSelectedG2 = 0x80000005u;
    unsigned m_BoxBorder = 0x8000000Eu;
    int m_BoxOffset = 1;
    int m_BoxRadius = 0;
    int m_Alignment = 0;
    bool m_Focus = true;
    bool m_HoverSelection = false;
    bool m_WordWrap = true;
    int m_ItemHeight = 0;
    bool m_ItemHeightAuto = true;
    int m_ItemOffset = 0;
    int m_ItemTextLeft = 2;
    int m_OrderType = 0;
    QImage m_SelectionPicture;
    int m_SelectMode = 0;
    int m_SelectModeStyle = 0;
    int m_MousePointer = 0;
    QImage m_MouseIcon;

    // Model and surface state.
    int m_ListCount = 0;
    int m_ListIndex = -1;
    bool m_UserMode = true;
    QFont m_SurfaceFont;  // the font the rows are drawn with; its underline follows the look
    std::uint32_t m_SurfaceTextColour = 0;  // text colour of the surface, kept between draws
    bool m_FocusShown = false;              // a focus rectangle is on the surface, at m_FocusRect
    PixelRect m_FocusRect;
    QImage m_Frame;  // the border, drawn once per size
};
