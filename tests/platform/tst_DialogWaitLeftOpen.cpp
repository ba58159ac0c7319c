// Not a test of the program but of the suite's dialog waits: a test function that waits for a dialog and
// ends without it, or with the dialog it acted on still open, fails, also when it is a program's last
// function and no event loop runs after it. The functions under trial run first, their report going to a
// file; the checks on that report are this program's own test functions.
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "OnScreenDialog.h"

namespace {

QString reportPath() {
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("report.txt"));
}

// The trial's report, but for its closing totals: quoted in a failure message, a clean totals line would
// read to the suite as this program's own.
QString trialReport() {
    QFile file(reportPath());
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Totals:")); });
    return lines.join(u'\n');
}

}  // namespace

// The functions under trial; the last one leaves its wait open.
class DialogWaitTrial : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { verifyDialogWaitsAreOver(); }

    void dialogComesAndCloses() {
        QDialog dialog;
        dialog.setModal(true);
        bool acted = false;
        whenDialogShows<QDialog>([&](QDialog* shown) {
            acted = true;
            shown->accept();
        });
        dialog.show();
        QTRY_VERIFY(acted);
        QTRY_VERIFY(!dialog.isVisible());
    }
    void dialogActedOnStaysOpen() {
        leftOpen_.setModal(true);
        bool acted = false;
        whenDialogShows<QDialog>([&](QDialog*) { acted = true; });
        leftOpen_.show();
        QTRY_VERIFY(acted);
    }
    void dialogNeverComes() {
        whenDialogShows<QDialog>([](QDialog*) {});
    }

private:
    QDialog leftOpen_;
};

class tst_DialogWaitLeftOpen : public QObject {
    Q_OBJECT
private slots:
    void eachFunctionIsJudgedByItsWait_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("dialog comes and closes") << "PASS   : DialogWaitTrial::dialogComesAndCloses()";
        QTest::newRow("dialog acted on stays open")
            << "FAIL!  : DialogWaitTrial::dialogActedOnStaysOpen() dialogActedOnStaysOpen(): the QDialog it "
               "acted on was still open when it ended";
        QTest::newRow("dialog never comes, in the last function")
            << "FAIL!  : DialogWaitTrial::dialogNeverComes() dialogNeverComes(): no QDialog showed before it "
               "ended";
    }
    void eachFunctionIsJudgedByItsWait() {
        QFETCH(QString, line);
        const QString report = trialReport();
        QVERIFY2(report.contains(line), qPrintable(report));
    }
    // Its last function included: initTestCase, one function and cleanupTestCase pass, two functions fail.
    void theTrialRanToItsEnd() {
        QFile file(reportPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch totals =
            QRegularExpression(QStringLiteral("Totals: (\\d+) passed, (\\d+) failed, "))
                .match(QString::fromUtf8(file.readAll()));
        QVERIFY2(totals.hasMatch(), qPrintable(trialReport()));
        QCOMPARE(totals.captured(1).toInt(), 3);
        QCOMPARE(totals.captured(2).toInt(), 2);
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    DialogWaitTrial trial;
    QTest::qExec(&trial, {QString::fromLocal8Bit(argv[0]), QStringLiteral("-o"), reportPath() + ",txt"});
    tst_DialogWaitLeftOpen checks;
    return QTest::qExec(&checks, argc, argv);
}

#include "tst_DialogWaitLeftOpen.moc"
