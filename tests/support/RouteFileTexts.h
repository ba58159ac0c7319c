#pragma once

// The route file texts that the file workflow's tests and the file menus' tests both expect: step lines,
// and the titles and prompts of the boxes and dialogs around New, Open and Save.
#include <QByteArray>
#include <QString>
#include <QStringList>

inline const QString kTrainLine =
    QStringLiteral("Train/Engine #;3;Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF");
inline const QString kTurnoutLine = QStringLiteral("Turnout #;12;Position-;Curve");
inline const QString kWaitLine = QStringLiteral("    Wait Time-;2;Units-Seconds");
inline const QString kSavePrompt = QStringLiteral(
    "You Made some EDITS to your Current Route File !.\rDo you "
    "want to Save it before Quiting ?\r");
inline const QString kSaveTitle =
    QStringLiteral("Velquin Solvanti - Save before Opening a New Auto Route File ?");
inline const QString kNewTitle = QStringLiteral("Velquin Solvanti - Create New Auto Route Setup File");
inline const QString kOpenTitle = QStringLiteral("Velquin Solvanti - Open Auto Route Setup File");
inline const QString kSaveNewTitle =
    QStringLiteral("Velquin Intelligence - Solvanti - Save New Route Setup File");
inline const QString kSaveAsTitle = QStringLiteral("Velquin Solvanti - Save As Auto Route Setup File");

// Lines as a route file holds them: Latin-1, each ended by CR LF.
inline QByteArray crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}
