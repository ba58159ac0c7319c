#pragma once

#include <QMap>
#include <QMessageBox>

#include "MessageBox.h"

class QAbstractButton;
class QLabel;

// The box on screen: buttons, icon and default button from the style word; Esc and the close box give
// only the answer the style allows (Cancel where there is one, OK for a lone OK, otherwise nothing).
class MessageBoxDialog : public QMessageBox {
    Q_OBJECT
public:
    explicit MessageBoxDialog(const MessageBoxRequest& request, QWidget* parent = nullptr);

    // Runs the box modally (timers keep running) and answers 1..7.
    int run();
    // The label that shows the icon; decorations sit on it.
    QLabel* iconLabel() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMap<QAbstractButton*, int> answers_;
    int escapeAnswer_ = 0;
    int answer_ = 0;
};

class DialogMessageBoxService : public MessageBoxService {
public:
    int show(const MessageBoxRequest& request) override;
};
