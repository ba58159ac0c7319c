/*
 * Turns a caught exception into a critical message box with only an OK button.
 */
#include "RunTimeError.h"

#include "MessageBox.h"

void ReportRunTimeError(const ControlError& error) {
    MsgBox(QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(error.number()).arg(error.description()),
           MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
}

void ReportRunTimeError(const std::exception& error) {
    // A ControlError caught as its base class is recognised here by its runtime type.
    if (const auto* controlError = dynamic_cast<const ControlError*>(&error)) {
        ReportRunTimeError(*controlError);
        return;
    }
    MsgBox(QStringLiteral("Run-time error:\r\n\r\n%1").arg(QString::fromLocal8Bit(error.what())),
           MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
}
