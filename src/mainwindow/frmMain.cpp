/*
 * Sets the main window's name, title and starting size, and leaves the splitting of fields to
 * ParseString().
 */
#include "frmMain.h"

#include "ParseStrings.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velquin Intelligence - Solvanti"));
    resize(800, 600);
}

QString frmMain::Parse(const QString& text, int n, const QString& separator) const {
    return ParseString(text, n, separator);
}
