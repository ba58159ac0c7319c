#pragma once

#include "ThreeDControl.h"

// A three-dimensional command button with a caption and an optional picture left of it. The hover
// highlight is on by default. A left click (press and release over the button), Space or Enter while it
// has the focus raise Click; a disabled button raises nothing.
class SSCommand : public ThreeDControl {
    Q_OBJECT
    Q_PROPERTY(bool IsDown READ IsDown)

public:
    explicit SSCommand(QWidget* parent = nullptr);
    SSCommand(const QString& caption, QWidget* parent);

    // Drawn pressed: the mouse button is down over it.
    bool IsDown() const { return down_; }

public slots:
    // Acts as the user's click: raises Click when the button is enabled.
    void click();

signals:
    void Click();

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    void addAssistiveState(QAccessible::State& state) const override;
    QString assistiveAction() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setDown(bool down);

    bool down_ = false;
    bool pressed_ = false;  // the press started on this button
};
