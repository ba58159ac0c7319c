#pragma once

#include <QPixmap>
#include <QString>

// The program's message box. The style word and the answers are the ones every caller and stored
// setting already speaks: buttons in bits 0-3, icon in bits 4-6, default button in bits 8-9.
namespace MsgBoxStyle {
enum : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
constexpr int ButtonMask = 0x0F;
constexpr int IconMask = 0x70;
constexpr int DefaultMask = 0x300;
}  // namespace MsgBoxStyle

namespace MsgBoxAnswer {
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}

struct MessageBoxRequest {
    QString prompt;
    int style = 0;
    QString title;       // already defaulted to the program's title
    QString cursorFile;  // animated cursor played over the icon; empty for none
    QPixmap icon;        // shown in place of the style's icon; null keeps it
};

// The answers of a style's buttons, left to right.
QList<int> messageBoxButtons(int style);
// The answer Esc (or the close box) gives; 0 when the box has no way out but its buttons.
int messageBoxEscapeAnswer(int style);
// The answer of the default button.
int messageBoxDefaultAnswer(int style);
// The prompt as shown: CR LF, CR and LF each break a line.
QString messageBoxDisplayText(const QString& prompt);

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int show(const MessageBoxRequest& request) = 0;

    static MessageBoxService& current();
    // nullptr puts the dialog service back.
    static void setCurrent(MessageBoxService* service);
};

// The title shown when a caller gives none.
QString programTitle();
void setProgramTitle(const QString& title);

// Shows a box and answers 1..7. An empty title shows the program's title.
int MsgBox(const QString& prompt, int style = MsgBoxStyle::OKOnly, const QString& title = QString(),
           const QString& cursorFile = QString());
