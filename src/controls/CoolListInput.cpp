// The list's reactions to the user: the scroll bar, mouse selection (click, drag, hover and the timed
// scrolling while a button is held outside the list), the navigation keys, the focus and the in-place
// editing of the current item's text.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "Basic.h"
#include "ControlError.h"
#include "CoolList.h"
#include "CoolListSurface.h"
#include "KeyCodes.h"
#include "MouseCodes.h"
#include "RunTimeError.h"
#include "Timer.h"

using KeyCodes::keyAscii;
using KeyCodes::keyCode;
using MouseCodes::buttonCode;
using MouseCodes::shiftCode;

namespace {

// Enter (13), Ctrl+Enter (line feed, 10) and Escape (27): the keys that end an in-place edit.
int editKeyAscii(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return (event.modifiers() & Qt::ControlModifier) ? 10 : 13;
    return event.key() == Qt::Key_Escape ? 27 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Wiring

void CoolList::ConnectInput() {
    // Every pointer move over the rows is reported, with or without a button held.
    iScr->setMouseTracking(true);
    connect(Bar, &QScrollBar::valueChanged, this, [this] { RunGuarded([this] { Bar_Change(); }); });
    connect(Bar, &QScrollBar::sliderMoved, this, [this] { RunGuarded([this] { Bar_Scroll(); }); });
}

bool CoolList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == iScr && iScr->isEnabled()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                const int shift = shiftCode(mouse->modifiers());
                const auto x = float(mouse->position().x());
                const auto y = float(mouse->position().y());
                RunGuarded([&] {
                    switch (event->type()) {
                        case QEvent::MouseButtonPress:
                            ClickPending = true;
                            iScr_MouseDown(buttonCode(mouse->button()), shift, x, y);
                            break;
                        case QEvent::MouseButtonRelease: {
                            // A click is a press and a release on the rows; the double click takes the
                            // place of the second press, so its release makes none.
                            const bool click =
                                ClickPending && iScr->rect().contains(mouse->position().toPoint());
                            ClickPending = false;
                            iScr_MouseUp(buttonCode(mouse->button()), shift, x, y);
                            if (click) iScr_Click();
                            break;
                        }
                        case QEvent::MouseButtonDblClick:
                            iScr_DblClick();
                            break;
                        default:
                            iScr_MouseMove(buttonCode(mouse->buttons()), shift, x, y);
                            break;
                    }
                });
                return true;
            }
            default:
                break;
        }
    } else if (watched == txtEdit) {
        if (event->type() == QEvent::KeyPress) {
            const int ascii = editKeyAscii(*static_cast<QKeyEvent*>(event));
            bool taken = false;
            if (ascii != 0) RunGuarded([&] { taken = txtEdit_KeyPress(ascii); });
            if (taken) return true;
        } else if (event->type() == QEvent::FocusOut) {
            // The box's own context menu and a switch to another program leave the edit open.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                RunGuarded([this] { txtEdit_LostFocus(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// Scroll bar

void CoolList::Bar_Change() {
    const int value = Bar->value();
    // The change that ends a drag of the scroll box finds the position already taken.
    if (value == LastBarValue) return;
    LastBarValue = value;
    LastMouseY = -1;
    if (!txtEdit->isHidden()) txtEdit_LostFocus();
    RefreshList();
    emit Scroll();
    emit TopIndexChange();
}

void CoolList::Bar_Scroll() {
    // The rows follow the scroll box while it is dragged, not only when it is let go.
    Bar->setValue(Bar->sliderPosition());
    Bar_Change();
    emit Scroll();
}

// ---------------------------------------------------------------------------------------------------------
// Mouse

void CoolList::iScr_MouseDown(int Button, int Shift, float x, float y) {
    if (Button != 2) {
        const int idx = int(std::floor(y / float(RowHeight))) + TopIndex();
        if (idx >= 0 && idx < m_ListCount) {
            if (m_SelectMode == 0) {
                SelectedFlags[idx] = true;
            } else if (m_SelectMode == 1) {
                SelectedFlags[idx] = !SelectedFlags[idx];
                // Rows passed over while the button is held take the state this row now has.
                DragState = SelectedFlags[idx];
            }
            LastMouseY = y;
            setListIndex(idx);
        }
        MouseIsDown = true;
    }
    emit MouseDown(Button, Shift, x, y);
}

void CoolList::iScr_MouseMove(int Button, int Shift, float x, float y) {
    MouseY = Basic::CLng(y);
    if (y < 0) {
        AutoScrollUp();
    } else if (y > float(innerHeight())) {
        AutoScrollDown();
    } else if (MouseY / RowHeight != Basic::CLng(LastMouseY) / RowHeight &&
               (m_HoverSelection || Button != 0)) {
        const int idx = MouseY / RowHeight + TopIndex();
        if (idx >= 0 && idx < m_ListCount) {
            SelectedFlags[idx] = DragState;
            setListIndex(idx);
            LastMouseY = y;
        }
    }
    emit MouseMove(Button, Shift, x, y);
}

void CoolList::iScr_MouseUp(int Button, int Shift, float x, float y) {
    MouseIsDown = false;
    DragState = true;
    stopAutoScroll();
    emit MouseUp(Button, Shift, x, y);
}

void CoolList::iScr_Click() {
    if (m_ListIndex > -1) emit Click();
}

void CoolList::iScr_DblClick() {
    if (m_ListIndex > -1) emit DblClick();
}

// While the button is held above or below the rows, the current item moves one item at a time towards the
// pointer: the first step at once, the next ones the sooner the farther the pointer is from the rows. The
// steps run on a timer, so the window goes on handling events meanwhile.
void CoolList::AutoScrollUp() {
    if (!MouseIsDown) return;
    startAutoScroll(-1, std::max(40, 500 + 20 * MouseY));
}

void CoolList::AutoScrollDown() {
    startAutoScroll(1, std::max(40, 500 - 20 * (MouseY - innerHeight() - 1)));
}

void CoolList::startAutoScroll(int direction, int delay) {
    AutoScrollDirection = direction;
    if (AutoScrollTimer) AutoScrollTimer->setEnabled(false);
    autoScrollStep();
    if (AutoScrollDirection == 0) return;
    if (!AutoScrollTimer) {
        AutoScrollTimer = new Timer(this);
        connect(AutoScrollTimer, &Timer::Tick, this, [this] { RunGuarded([this] { autoScrollStep(); }); });
    }
    AutoScrollTimer->setInterval(delay);
    AutoScrollTimer->setEnabled(true);
}

void CoolList::autoScrollStep() {
    // A list that was disabled or hidden meanwhile never sees the button come up: stop rather than run on.
    if (!MouseIsDown || !isEnabled() || !isVisible()) {
        stopAutoScroll();
        return;
    }
    if (AutoScrollDirection < 0) {
        if (MouseY >= 0) {
            stopAutoScroll();
            return;
        }
        if (m_ListIndex > 0) {
            const int next = m_ListIndex - 1;
            if (m_SelectMode == 1 && next < m_ListCount) SelectedFlags[next] = DragState;
            setListIndex(next);
        }
    } else if (AutoScrollDirection > 0) {
        if (innerHeight() - 1 >= MouseY) {
            stopAutoScroll();
            return;
        }
        if (m_ListIndex < m_ListCount - 1) {
            const int next = m_ListIndex + 1;
            if (m_SelectMode == 1) SelectedFlags[next] = DragState;
            setListIndex(next);
        }
    }
}

void CoolList::stopAutoScroll() {
    AutoScrollDirection = 0;
    if (AutoScrollTimer) AutoScrollTimer->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------
// Keys and focus

void CoolList::keyPressEvent(QKeyEvent* event) {
    // While the edit box has the keys, what it leaves unused is not the list's.
    if (!KeyPreview) {
        event->ignore();
        return;
    }
    event->accept();
    RunGuarded([&] {
        int KeyCode = keyCode(*event);
        int Shift = shiftCode(event->modifiers());
        if (m_ListCount > 0 && m_ListIndex != -1) {
            const int index = m_ListIndex;
            switch (KeyCode) {
                case 38:
                    if (index > 0) setListIndex(index - 1);
                    break;
                case 40:
                    if (index < m_ListCount - 1) setListIndex(index + 1);
                    break;
                case 33:
                    setListIndex(index <= VisibleCount ? 0 : index - VisibleCount);
                    break;
                case 34:
                    setListIndex(index >= m_ListCount - VisibleCount - 1 ? m_ListCount - 1
                                                                         : index + VisibleCount);
                    break;
                case 36:
                    setListIndex(0);
                    break;
                case 35:
                    setListIndex(m_ListCount - 1);
                    break;
                case 32:
                    // "No current item" (an index past the last item) has no flag to turn.
                    if (m_SelectMode != 0 && index < m_ListCount) {
                        SelectedFlags[index] = !SelectedFlags[index];
                        DrawItem(index);
                        DrawItemFocus(index);
                    }
                    emit Click();
                    break;
                default:
                    break;
            }
        }
        if (KeyCode != 0) emit KeyDown(KeyCode, Shift);
        int KeyAscii = keyAscii(*event);
        if (KeyAscii != 0) emit KeyPress(KeyAscii);
    });
}

void CoolList::keyReleaseEvent(QKeyEvent* event) {
    if (!KeyPreview) {
        event->ignore();
        return;
    }
    event->accept();
    // A held key repeats its press, and is released once.
    if (event->isAutoRepeat()) return;
    RunGuarded([&] {
        int KeyCode = keyCode(*event);
        int Shift = shiftCode(event->modifiers());
        if (KeyCode != 0) emit KeyUp(KeyCode, Shift);
    });
}

void CoolList::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    InFocus = true;
    RunGuarded([this] { DrawItemFocus(m_ListIndex); });
}

void CoolList::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    InFocus = false;
    RunGuarded([this] { DrawItem(m_ListIndex); });
}

// ---------------------------------------------------------------------------------------------------------
// In-place editing

void CoolList::StartEdit() {
    // An index past the last item is "no current item" as much as -1 is.
    if (m_ListIndex < 0 || m_ListIndex >= m_ListCount || RowRects.isEmpty()) return;

    // The box needs the item's row on the page.
    const int top = TopIndex();
    if (m_ListIndex < top)
        setScrollPosition(m_ListIndex);
    else if (m_ListIndex > top + VisibleCount - 1)
        setScrollPosition(m_ListIndex - VisibleCount + 1);
    const int r = m_ListIndex - TopIndex();
    if (r < 0 || r >= RowRects.size()) return;

    KeyPreview = false;
    txtEdit->setFont(m_Font);

    const bool selectedLook = SelectedFlags.at(m_ListIndex) && m_SelectModeStyle != 5;
    QPalette palette = txtEdit->palette();
    palette.setColor(QPalette::Base, Basic::ToQColor(selectedLook ? BackSelectedRGB : BackNormalRGB));
    palette.setColor(QPalette::Text, Basic::ToQColor(selectedLook ? FontSelectedRGB : FontNormalRGB));
    txtEdit->setPalette(palette);

    const PixelRect R = RowRects.at(r);
    const int left = m_ItemTextLeft + m_ItemOffset;
    const int width = R.right - m_ItemTextLeft - 2 * m_ItemOffset;
    if (m_WordWrap) {
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (m_Alignment == 1)
            horizontal = Qt::AlignHCenter;
        else if (m_Alignment == 2)
            horizontal = Qt::AlignRight;
        // The rows show wrapped text from the top of the row; the box starts where that text starts.
        txtEdit->setAlignment(horizontal | Qt::AlignTop);
        txtEdit->setGeometry(left, r * RowHeight + m_ItemOffset, width, RowHeight - 2 * m_ItemOffset);
    } else {
        // One line of the font, centred in the row as the row's own text is.
        const int lineHeight = surfaceTextHeight();
        const int boxTop = r * RowHeight + int(std::nearbyint((RowHeight - lineHeight) * 0.5));
        txtEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        txtEdit->setGeometry(left, boxTop, width, lineHeight);
    }

    txtEdit->setText(Items.at(m_ListIndex).Text);
    txtEdit->setSelection(0, int(txtEdit->text().size()));
    txtEdit->show();
    txtEdit->setFocus(Qt::OtherFocusReason);
}

void CoolList::EndEdit(bool Modify) {
    // Keeping the text of a box that is not open would copy an earlier edit's leftover into the item.
    if (Modify && txtEdit->isHidden()) return;
    if (Modify)
        txtEdit_KeyPress(13);
    else
        txtEdit_LostFocus();
}

bool CoolList::txtEdit_KeyPress(int KeyAscii) {
    const bool keep = KeyAscii == 13 || (KeyAscii == 10 && !m_WordWrap);
    if (keep) {
        const int index = m_ListIndex;
        if (index >= 0 && index < m_ListCount) Items[index].Text = txtEdit->text();
        txtEdit_LostFocus();
        // The surface keeps what was drawn under the box: the row shows its new text only when drawn again.
        DrawItem(index);
        DrawItemFocus(index);
        return true;
    }
    if (KeyAscii == 27) {
        txtEdit_LostFocus();
        return true;
    }
    return false;
}

void CoolList::txtEdit_LostFocus() {
    if (ClosingEdit) return;
    ClosingEdit = true;
    // Enter and Escape leave the keys with the list, not with whatever control comes next.
    if (txtEdit->hasFocus() && isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    txtEdit->hide();
    KeyPreview = true;
    ClosingEdit = false;
}
