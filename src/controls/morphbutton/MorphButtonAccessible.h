#pragma once

#include <QAccessibleWidget>

// What the button tells assistive tools (and the end-to-end tests that drive the program through them): a
// push button named by its caption (a check box in check-box mode), with a Press action that clicks it as
// its access key does. The action runs queued, so a click that starts a long operation does not hold up
// the caller. The button installs the factory itself when the first one is made.
class MorphButtonAccessible : public QAccessibleWidget {
public:
    explicit MorphButtonAccessible(QWidget* widget);

    // Installs the factory once; later calls do nothing.
    static void install();

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};
