#pragma once

#include <QMainWindow>
#include <QString>

// The main window: the step editor, the step list that holds the route, and the dashboard.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // The field splitter as the main window offers it to the route runner, the route file reader, the
    // settings reader and the step editor; the same answers as ParseString.
    QString Parse(const QString& text, int n, const QString& separator = QStringLiteral(",")) const;
};
