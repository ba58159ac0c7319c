#pragma once

#include <QAccessible>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

// Base of the panel widgets. Each draws its whole look into an RGB32 back buffer of its own size;
// painting only copies that buffer, so what a test grabs is exactly what the drawing code produced.
// The properties the windows set by their old names (Enabled, Visible, ToolTipText, FontBold, FontSize)
// are offered here once for all of them.
class OwnerDrawnWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(QString ToolTipText READ toolTip WRITE setToolTip)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)

public:
    explicit OwnerDrawnWidget(QWidget* parent = nullptr);

    // Shown as far as the widget itself is concerned (a hidden container does not change it).
    bool Visible() const { return !isHidden(); }

    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    double FontSize() const { return font().pointSizeF(); }
    void setFontSize(double points);

    // The current look; drawn first when it is out of date.
    const QImage& backBuffer();

    // Draws the look again at once and schedules the copy to the screen.
    void Refresh();

protected:
    // Draws the whole look; the buffer has the widget's size and is RGB32.
    virtual void render(QImage& buffer) = 0;

    // The look is out of date: it is drawn again before the next copy to the screen.
    void invalidate();

    // Redraws only the part of a look that is otherwise current and copies only that part to the screen,
    // for an animation whose frames differ in a small area. draw paints over the last look and must cover
    // everything that changes inside area. A look that is out of date is drawn whole instead.
    void refreshPart(const QRect& area, const std::function<void(QImage&)>& draw);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The focus look is part of the drawing.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // What assistive tools are told about the widget (see PanelAccessible). Each widget answers for itself,
    // so a program carries the descriptions of the widgets it uses and no others. NoRole leaves the widget
    // to Qt's own description.
    virtual QAccessible::Role assistiveRole() const { return QAccessible::NoRole; }
    // Empty: the accessible name, or without one the object name.
    virtual QString assistiveName() const { return QString(); }
    virtual QString assistiveValue() const { return QString(); }
    virtual void addAssistiveState(QAccessible::State&) const {}
    // The action that clicks the widget (press or toggle), or none for a widget that only shows.
    virtual QString assistiveAction() const { return QString(); }
    // The interface itself; a widget with parts of its own (the toolbar's buttons) makes a richer one.
    virtual QAccessibleInterface* createAssistiveInterface();
    friend class PanelAccessible;

private:
    QSize bufferSize() const;

    QImage buffer_;
    bool dirty_ = true;
};
