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

void ReSize::setDesignSize(int widthTwips, int heightTwips) {
    designSize_ = QSize(std::max(widthTwips, 1), std::max(heightTwips, 1));
    rescale();
}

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
    if (!entry.widget) {
        entry.widget = widget;
        entry.fontPoints = widget->font().pointSizeF();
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
    scaleFonts_ = on;
    rescale();
}

void ReSize::apply(Entry& entry) const {
    QWidget* widget = entry.widget;
    if (!widget) return;
    const double sx = scaleX() / Basic::kTwipsPerPixel;
    const double sy = scaleY() / Basic::kTwipsPerPixel;
    // Both edges are scaled and rounded, and the size is their difference: widgets that touch in the
    // design touch at every size, with no gaps or overlaps from rounding.
    const QRect& t = entry.twips;
    const int left = int(std::nearbyint(t.x() * sx));
    const int top = int(std::nearbyint(t.y() * sy));
    const int right = int(std::nearbyint((t.x() + t.width()) * sx));
    const int bottom = int(std::nearbyint((t.y() + t.height()) * sy));
    widget->setGeometry(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    if (scaleFonts_ && entry.fontPoints > 0) {
        QFont font = widget->font();
        font.setPointSizeF(std::max(1.0, entry.fontPoints * std::min(scaleX(), scaleY())));
        widget->setFont(font);
    }
}

void ReSize::rescale() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->widget) {
            it = entries_.erase(it);
            continue;
        }
        apply(*it);
        ++it;
    }
}

bool ReSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_ && event->type() == QEvent::Resize) rescale();
    return QObject::eventFilter(watched, event);
}
