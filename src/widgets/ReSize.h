#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// The form resizer: keeps every placed widget of a window where the design put it, in proportion to the
// window's size. The design is given in twips (15 to a pixel) as one table: the design size of the form's
// client area and, for each widget, its left, top, width and height in its parent, all in twips at that
// design size. When the form is resized each widget is put at its design geometry times the form's
// horizontal and vertical scale; edges are rounded so that widgets that meet in the design still meet.
// Widgets not placed through the resizer are left alone. With ScaleFonts on, each placed widget's design
// font is scaled by the smaller of the two factors; a font the window sets later (a bigger caption under
// the pointer) counts as a design font and is scaled the same way.
class ReSize : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ScaleFonts READ ScaleFonts WRITE setScaleFonts)

public:
    explicit ReSize(QWidget* form);

    // The client size the design table was made for.
    void setDesignSize(int widthTwips, int heightTwips);
    QSize designSizeTwips() const { return designSize_; }

    // Records (or changes) the widget's design geometry and puts it in place at once.
    void place(QWidget* widget, int leftTwips, int topTwips, int widthTwips, int heightTwips);
    // Moves a placed widget's design position only (an animation that moves a picture across a panel).
    void moveTo(QWidget* widget, int leftTwips, int topTwips);
    // The design geometry of a placed widget, in twips; an empty rectangle when it was never placed.
    QRect designGeometry(const QWidget* widget) const;
    // Records every child of the form that was not placed yet with its geometry now, as if the form
    // were at its design size.
    void recordChildren();
    void forget(QWidget* widget);

    bool ScaleFonts() const { return scaleFonts_; }
    void setScaleFonts(bool on);

    // The factors the form's client size has to its design size now.
    double scaleX() const;
    double scaleY() const;

    // Puts every placed widget in its place for the form's current size.
    void rescale();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect twips;
        double fontPoints = 0;
        double shownPoints = 0;  // the scaled size the resizer last gave the widget's font
    };
    void apply(Entry& entry);
    double fontFactor() const;

    QPointer<QWidget> form_;
    QSize designSize_;
    QHash<const QWidget*, Entry> entries_;
    bool scaleFonts_ = false;
    bool applying_ = false;  // the resizer's own geometry and font changes are under way
};
