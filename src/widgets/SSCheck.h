#pragma once

#include "MarkControl.h"

// A three-dimensional check box. Value is 0 (clear), 1 (checked) or 2 (greyed, set only by code). A
// click or Space flips it between 0 and 1; every change of Value, by the user or by code, raises Click
// with the new value, as the windows expect when they load a stored setting into a box. With a picture
// set, the picture stands in place of the check mark (the windows swap it to show the state).
class SSCheck : public MarkControl {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    explicit SSCheck(QWidget* parent = nullptr);
    SSCheck(const QString& caption, QWidget* parent);

    int Value() const { return value_; }
    // 0, 1 or 2; other values are error 380. Raises Click when the value changes.
    void setValue(int value);

public slots:
    // Acts as the user's click: flips the value (greyed counts as set) when enabled.
    void click() override;

signals:
    void Click(int Value);

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    void addAssistiveState(QAccessible::State& state) const override;
    QString assistiveAction() const override;

private:
    int value_ = 0;
};
