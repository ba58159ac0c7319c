/*
 * Builds the two sets of texts and settings that make one update check serve two programs.
 * mainProgram() asks to close the running program and carries the caller's function for doing so;
 * updater() asks to update now and sets no such function. UpdateCheck takes the finished value and
 * shows its question when a newer version is found, and its canceled message when the user answers
 * No.
 */
#include "UpdateProgram.h"

#include <QStringList>

namespace {

// Each line ends with CR LF, the last one included.
QString lines(const QStringList& list) {
    // An empty entry adds only its CR LF and so makes a blank line: the entries a, empty, b give
    // a, CR LF, CR LF, b, CR LF.
    QString text;
    for (const QString& line : list) text += line + QStringLiteral("\r\n");
    return text;
}

// The count comes first and the character second. This is set during static initialisation, so
// another file's static initialiser that calls a factory may run before it has its dashes.
const QString kRule = QString(74, u'-');

}  // namespace

UpdateProgram UpdateProgram::mainProgram(std::function<bool()> closeForUpdate) {
    UpdateProgram program;
    // Filled by position: title, prompt, cursor file. All three values are QString, so a swapped
    // pair would still compile.
    program.question = {
        QStringLiteral("Velquin Intelligence - Close Velquin Solvanti and Update your System?"),
        lines({QStringLiteral("Updated Version of Velquin Solvanti is Available!"), kRule,
               QStringLiteral("Solvanti Fernwick is an independent application and will load as a separate "
                              "program!"),
               QStringLiteral("In order to avoid control conflicts Velquin Solvanti must shut down!"),
               QString(), QStringLiteral("It is also recommended to Reset Marklin's Digital System!"),
               QStringLiteral("(Turn OFF and ON After update is complete)"), QString(),
               QStringLiteral("Do you want to close Velquin Solvanti and Run Fernwick?"),
               QStringLiteral("This operation will update your system to the recent version of Velquin "
                              "Solvanti!")}),
        QStringLiteral("\\AnimatedCursors\\delBlue.ani")};
    program.canceled = {QStringLiteral("Velquin Solvanti - System Update was Canceled!"),
                        QString(16, u' ') + QStringLiteral("System Update was Canceled!\r\n"),
                        QStringLiteral("\\AnimatedCursors\\digitalAddress.ani")};
    program.progressEndColour = 0xFF0000;
    program.progressMax = 100;
    // Where the program does not install by itself, UpdateCheck calls this on a Yes; a false
    // result puts the window back as it was before the check.
    program.closeForUpdate = std::move(closeForUpdate);
    return program;
}

UpdateProgram UpdateProgram::updater() {
    UpdateProgram program;
    program.question = {QStringLiteral("Velquin Intelligence Solvanti - Update Now?"),
                        lines({QStringLiteral("Updated Version of Velquin Solvanti is Available!"), kRule,
                               QStringLiteral("Please Re-Start your computer after the Update is Completed!"),
                               QStringLiteral("It is also recommended to Reset Marklin's Digital System!"),
                               QStringLiteral("(Turn OFF and ON)"), QString(),
                               QStringLiteral("Do you want to update Velquin Intelligence Automation now?")}),
                        QStringLiteral("\\AnimatedCursors\\globe.ani")};
    program.canceled = {QStringLiteral("Velquin Intelligence Solvanti - System Update was Canceled!"),
                        lines({QStringLiteral("System Update was Canceled!"), QString(),
                               QStringLiteral("Please Re-Start Velquin Intelligence Solvanti!"), QString()}),
                        QStringLiteral("\\AnimatedCursors\\digitalAddress.ani")};
    program.progressEndColour = 0xC00000;
    // Matches the last step of a check, which shows 1, 2 and 3 as it advances;
    // UpdateCheck::install() sets its own range of 0 to 100.
    program.progressMax = 3;
    program.progressTip = QStringLiteral("Update Progress");
    return program;
}
