#include "OnScreenMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "MessageBoxDialog.h"

void whenBoxShows(std::function<void(MessageBoxDialog*)> action) {
    QTimer::singleShot(0, [action] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<MessageBoxDialog*>(widget); box && box->isVisible())
                return action(box);
        QFAIL("no box on screen");
    });
}

void clickButton(MessageBoxDialog* box, const QString& caption) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == caption) return button->click();
    QFAIL(qPrintable("no button " + caption));
}
