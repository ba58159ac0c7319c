/*
 * Hands the wait for a message box to the general dialog helper, and presses the first button
 * whose text equals the caption exactly, ampersand included.
 */
#include "OnScreenMessageBox.h"

#include <QAbstractButton>
#include <QtTest>

#include "MessageBoxDialog.h"
#include "OnScreenDialog.h"

void whenBoxShows(std::function<void(MessageBoxDialog*)> action) {
    whenDialogShows<MessageBoxDialog>(std::move(action));
}

void clickButton(MessageBoxDialog* box, const QString& caption) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == caption) return button->click();
    QFAIL(qPrintable("no button " + caption));
}
