#pragma once

#include "ThreeDControl.h"

// A bevelled three-dimensional panel: a status text, a container for other widgets (they are simply
// its children), or a lamp face such as a traffic light (BackColor and a picture). The outer bevel is
// drawn at the edge, then BorderWidth pixels of face, then the inner bevel; the caption and picture sit
// inside. The picture is drawn left of a caption, or centred when there is none. A click on the panel (the
// left button pressed and released over it) raises Click.
class SSPanel : public ThreeDControl {
    Q_OBJECT
    Q_PROPERTY(int BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)

public:
    explicit SSPanel(QWidget* parent = nullptr);
    SSPanel(const QString& caption, QWidget* parent);

    // Bevel::None, Inset or Raised; other values are error 380.
    int BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(int style);
    int BevelInner() const { return bevelInner_; }
    void setBevelInner(int style);
    // Pixels, 0 to 30; outside that error 380.
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int pixels);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);

    // The area inside both bevels, where the caption is laid out and children fit without covering an
    // edge.
    QRect innerRect() const;

signals:
    void Click();

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    int bevelOuter_ = 2;
    int bevelInner_ = 0;
    int bevelWidth_ = 1;
    int borderWidth_ = 3;
};
