#pragma once

#include <QStringList>
#include <QWidget>

#include "WindowInstance.h"

class FXImage;
class QLabel;
class QPlainTextEdit;
class SSCommand;

// The bug report window: the program trapped an error in a file it reads or writes, says what went wrong
// and offers to mail the support address. Closing it without mailing reminds the user to report.
class frmBugReport : public QWidget {
    Q_OBJECT
public:
    explicit frmBugReport(QWidget* parent = nullptr);
    ~frmBugReport() override;

    static WindowInstance<frmBugReport>& instance();

    // Adds a trapped error to what the window says went wrong.
    void addProblem(const QString& problem);
    // What it says went wrong, one entry a trapped error.
    const QStringList& problems() const { return problems_; }

    static constexpr int kWidth = 500;
    static constexpr int kHeight = 340;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdContactSupport_Click();
    void cmdExit_Click();

    FXImage* FXImage2 = nullptr;
    QLabel* HeadingText = nullptr;
    QLabel* RequestText = nullptr;
    QPlainTextEdit* ProblemText = nullptr;
    SSCommand* cmdContactSupport = nullptr;
    SSCommand* cmdExit = nullptr;
    QStringList problems_;
};
