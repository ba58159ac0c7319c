#pragma once

#include <QPixmap>
#include <QString>
#include <QtGlobal>

// The program's message box with its decorations: a picture of the caller's choice in place of the
// standard icon, and an animated cursor file played over the icon. It answers like MsgBox (1 OK,
// 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No); callers keep the answer as decimal text:
//     Globals::MsgResult = QString::number(ExtMsgBox(Globals::MsgText, 292, title, 0, cursorFile));
//
// buttons is the style word of MsgBox. When a cursor file or an icon is given, the style's icon becomes
// the information icon (the other bits stay), so that the box always has an icon for the decoration to
// sit on. icon is a handle from MsgBoxIconHandle, 0 for the standard icon; a handle that names no picture
// leaves the standard icon. A cursor file that is missing or unreadable shows the box without animation.
// The decoration belongs to the box and is gone when the box closes.
qint32 ExtMsgBox(const QString& prompt, qint32 buttons, const QString& title, qint32 icon,
                 const QString& cursorFile);

// Icon handles for ExtMsgBox: a picture registered here is named by a non-zero number until it is freed.
qint32 MsgBoxIconHandle(const QPixmap& picture);
void FreeMsgBoxIconHandle(qint32 handle);
