#include "mExtendedMsgBox.h"

#include <QHash>

#include "MessageBox.h"

namespace {

constexpr qint32 kLowByte = 0xFF;
// Clears the critical and question bits of the low byte; with the information bit set that leaves the
// information icon whatever icon was asked for.
constexpr qint32 kIconBitsKept = 0xCF;

struct IconRegistry {
    QHash<qint32, QPixmap> pictures;
    qint32 lastHandle = 0;
};

IconRegistry& icons() {
    static IconRegistry registry;
    return registry;
}

}  // namespace

qint32 ExtMsgBox(const QString& prompt, qint32 buttons, const QString& title, qint32 icon,
                 const QString& cursorFile) {
    qint32 style = buttons;
    if (!cursorFile.isEmpty() || icon != 0)
        style = (buttons & ~kLowByte) | (buttons & kLowByte & kIconBitsKept) | MsgBoxStyle::Information;

    MessageBoxRequest request;
    request.prompt = prompt;
    request.style = style;
    request.title = title.isEmpty() ? programTitle() : title;
    request.cursorFile = cursorFile;
    if (icon != 0) request.icon = icons().pictures.value(icon);
    return MessageBoxService::current().show(request);
}

qint32 MsgBoxIconHandle(const QPixmap& picture) {
    IconRegistry& registry = icons();
    // Handles are not reused, so a freed one never comes to name another picture.
    const qint32 handle = ++registry.lastHandle;
    registry.pictures.insert(handle, picture);
    return handle;
}

void FreeMsgBoxIconHandle(qint32 handle) {
    icons().pictures.remove(handle);
}
