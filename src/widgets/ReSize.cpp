/*
 * Keeps a table of design rectangles in twips, keyed by widget pointer, and turns it into pixel
 * geometry whenever the form's size changes. place() and recordChildren() fill the table,
 * rescale() walks it and apply() does the arithmetic for one widget. The same object is installed
 * as event filter on the form and on the recorded widgets, so a form resize leads to rescale() and
 * a font change to a new design font. The shared applying_ flag tells the resizer's own font
 * changes from those of the window.
 */
#include "ReSize.h"

#include "Basic.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

ReSize::ReSize(QWidget* form) : QObject(form), form_(form) {
    if (form_) {
        designSize_ = QSize(Basic::PixelsToTwips(form_->width()), Basic::PixelsToTwips(form_->height()));
        form_->installEventFilter(this);
    }
}

// Both sizes are kept at 1 or more because scaleX() and scaleY() divide by them.
void ReSize::setDesignSize(int widthTwips, int heightTwips) {
    designSize_ = QSize(std::max(widthTwips, 1), std::max(heightTwips, 1));
    rescale();
}

// Form pixels are turned into twips and divided by the design width: with a design width of 6000
// twips, a form 600 pixels wide gives 600 * 15 / 6000 = 1.5. Without a form or a usable design
// size the factor is 1.
double ReSize::scaleX() const {
    if (!form_ || designSize_.width() <= 0) return 1.0;
    return form_->width() * double(Basic::kTwipsPerPixel) / designSize_.width();
}

double ReSize::scaleY() const {
    if (!form_ || designSize_.height() <= 0) return 1.0;
    return form_->height() * double(Basic::kTwipsPerPixel) / designSize_.height();
}

void ReSize::place(QWidget* widget, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    if (!widget) return;
    Entry& entry = entries_[widget];
    // The pointer is null for a new entry, and also for an old one whose widget was destroyed and
    // whose address is now used again. The font must be read here, before apply() first scales it,
    // and not on later calls, which would take the scaled size for the design size.
    if (!entry.widget) {
        entry.widget = widget;
        entry.fontPoints = widget->font().pointSizeF();
        widget->installEventFilter(this);
    }
    entry.twips = QRect(leftTwips, topTwips, std::max(widthTwips, 0), std::max(heightTwips, 0));
    apply(entry);
}

void ReSize::moveTo(QWidget* widget, int leftTwips, int topTwips) {
    auto found = entries_.find(widget);
    if (found == entries_.end()) return;
    found->twips.moveTo(leftTwips, topTwips);
    apply(*found);
}

QRect ReSize::designGeometry(const QWidget* widget) const {
    const auto found = entries_.constFind(widget);
    return found == entries_.constEnd() || !found->widget ? QRect() : found->twips;
}

void ReSize::recordChildren() {
    if (!form_) return;
    const double sx = scaleX(), sy = scaleY();
    for (QWidget* child : form_->findChildren<QWidget*>()) {
        if (child->isWindow() || entries_.contains(child)) continue;
        const QRect g = child->geometry();
        Entry& entry = entries_[child];
        entry.widget = child;
        entry.fontPoints = child->font().pointSizeF();
        child->installEventFilter(this);
        // The inverse of apply(): at a scale of 1.5 a child at x = 150 pixels is stored as 150 *
        // 15 / 1.5 = 1500 twips, which apply() turns back into 150. So the form may have any size
        // when the children are recorded.
        entry.twips = QRect(int(std::nearbyint(g.x() * Basic::kTwipsPerPixel / sx)),
                            int(std::nearbyint(g.y() * Basic::kTwipsPerPixel / sy)),
                            int(std::nearbyint(g.width() * Basic::kTwipsPerPixel / sx)),
                            int(std::nearbyint(g.height() * Basic::kTwipsPerPixel / sy)));
    }
}

void ReSize::forget(QWidget* widget) {
    entries_.remove(widget);
}

void ReSize::setScaleFonts(bool on) {
    if (on == scaleFonts_) return;
    scaleFonts_ = on;
    // With scaling on, this gives the widgets their scaled fonts. With scaling off, apply() leaves
    // fonts alone, so the loop below has to restore them.
    rescale();
    if (on) return;
    // Back to the design fonts.
    applying_ = true;
    for (Entry& entry : entries_) {
        // Qt reports a point size of -1 for a font set in pixels; such fonts are neither scaled
        // nor restored.
        if (!entry.widget || entry.fontPoints <= 0) continue;
        QFont font = entry.widget->font();
        font.setPointSizeF(entry.fontPoints);
        entry.widget->setFont(font);
    }
    applying_ = false;
}

double ReSize::fontFactor() const {
    return scaleFonts_ ? std::max(std::min(scaleX(), scaleY()), 0.01) : 1.0;
}

void ReSize::apply(Entry& entry) {
    QWidget* widget = entry.widget;
    if (!widget) return;
    // The previous value is put back at the end, not false, so that a call from rescale() does not
    // clear the flag while the loop is still running.
    const bool nested = applying_;
    applying_ = true;
    const double sx = scaleX() / Basic::kTwipsPerPixel;
    const double sy = scaleY() / Basic::kTwipsPerPixel;
    // Both edges are scaled and rounded, and the size is their difference: widgets that touch in the
    // design touch at every size, with no gaps or overlaps from rounding.
    const QRect& t = entry.twips;
    // At scale 1 a widget at 100 twips, 100 wide, gets edges 6.67 and 13.33, rounded to 7 and 13,
    // so it is 6 pixels wide. A neighbour at 200 twips starts at 13 as well; rounding the width by
    // itself would give 7 and an overlap.
    const int left = int(std::nearbyint(t.x() * sx));
    const int top = int(std::nearbyint(t.y() * sy));
    const int right = int(std::nearbyint((t.x() + t.width()) * sx));
    const int bottom = int(std::nearbyint((t.y() + t.height()) * sy));
    widget->setGeometry(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    if (scaleFonts_ && entry.fontPoints > 0) {
        QFont font = widget->font();
        font.setPointSizeF(std::max(1.0, entry.fontPoints * fontFactor()));
        widget->setFont(font);
        entry.shownPoints = font.pointSizeF();
    }
    applying_ = nested;
}

void ReSize::rescale() {
    const bool nested = applying_;
    applying_ = true;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Destroyed widgets leave a null QPointer behind; their entries are dropped here, and
        // erase() gives the next position.
        if (!it->widget) {
            it = entries_.erase(it);
            continue;
        }
        apply(*it);
        ++it;
    }
    applying_ = nested;
}

bool ReSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_ && event->type() == QEvent::Resize) rescale();
    if (event->type() == QEvent::FontChange && !applying_) {
        // A font set by the window is a design font: it is shown scaled like the others.
        auto found = entries_.find(static_cast<QWidget*>(watched));
        if (found != entries_.end() && found->widget) {
            // A font that keeps the shown size only changed its look (bold, say): its design size stays,
            // or every such change would scale the text once more.
            const double points = found->widget->font().pointSizeF();
            // With design size 8 and factor 1.5 the shown size is 12. Setting bold at 12 keeps 8
            // as the design size, while setting 10 makes 10 the design size and shows 15.
            if (!scaleFonts_ || points != found->shownPoints) found->fontPoints = points;
            if (scaleFonts_) apply(*found);
        }
    }
    return QObject::eventFilter(watched, event);
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_ReSize.cpp"
