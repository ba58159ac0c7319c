#pragma once

#include "MarkControl.h"

// A three-dimensional option button. The option buttons with the same parent widget form one group: at
// most one of them is selected. Selecting one (a click, Space, or Value = true in code) clears the others
// of the group and raises Click on it; clicking an option that is already selected changes nothing and
// raises nothing. Setting Value = false in code clears it without selecting another one. With a picture
// set, the picture stands in place of the round mark.
class SSOption : public MarkControl {
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE setValue)

public:
    explicit SSOption(QWidget* parent = nullptr);
    SSOption(const QString& caption, QWidget* parent);

    bool Value() const { return value_; }
    void setValue(bool value);

public slots:
    // Acts as the user's click: selects the option when enabled.
    void click() override;

signals:
    // The option has just become the selected one of its group.
    void Click();

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    void addAssistiveState(QAccessible::State& state) const override;
    QString assistiveAction() const override;

private:
    bool value_ = false;
};
