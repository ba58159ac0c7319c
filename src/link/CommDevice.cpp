/*
 * Narrows text to bytes for the port's own Output.
 */
#include "CommDevice.h"

void CommDevice::Output(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) bytes.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    Output(bytes);
}
