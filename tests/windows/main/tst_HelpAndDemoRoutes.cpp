/*
 * Checks the demo routes and the help pages found in the built program folder. Each route file is
 * first checked as raw bytes for its line ends, then split into lines, and each line is
 * classified, taken apart into fields and built again, so that any difference from the editor's
 * own form shows. Each listed help page is searched for its links, and their targets are read from
 * the same Docs folder. Both tests read through one helper that turns a missing file into empty
 * bytes, so a missing file fails at the first check of its content.
 */
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include "RouteFile.h"
#include "RouteStepLine.h"
#include "TestProgramFolder.h"

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The line the step editor would build for the same step.
QString rebuilt(const QString& line) {
    const StepTag tag = RouteStepLine::classify(line);
    switch (tag.kind) {
        case StepLineKind::Train: {
            const TrainStepFields f = RouteStepLine::trainFields(line);
            // Address and speed pass through numbers before the builder writes them again, so the
            // comparison also covers how the line writes them.
            return RouteStepLine::train(RouteStepLine::stepNumber(f.address), f.direction,
                                        RouteStepLine::stepNumber(f.speed), f.function, f.momentum,
                                        tag.indented);
        }
        case StepLineKind::Turnout: {
            const TurnoutStepFields f = RouteStepLine::turnoutFields(line);
            return RouteStepLine::turnout(f.address, f.position, tag.indented);
        }
        case StepLineKind::FunctionDecoder: {
            const DecoderStepFields f = RouteStepLine::decoderFields(line);
            return RouteStepLine::functionDecoder(f.address, f.f1, f.f2, f.f3, f.f4, tag.indented);
        }
        case StepLineKind::Wait: {
            const WaitStepFields f = RouteStepLine::waitFields(line);
            return RouteStepLine::wait(f.value, RouteStepLine::waitUnits(f.units), tag.indented);
        }
        case StepLineKind::StartSensor:
            return RouteStepLine::startSensor(RouteStepLine::field(line, 2), RouteStepLine::field(line, 4));
        case StepLineKind::EndSensor:
            return RouteStepLine::endSensor(RouteStepLine::field(line, 2), RouteStepLine::field(line, 4));
        case StepLineKind::Remark:
            // The text starts after the first semicolon, so later semicolons stay part of the
            // remark.
            return RouteStepLine::remark(line.mid(line.indexOf(u';') + 1), tag.indented);
        // A kind without a builder gives an empty string, which cannot equal a line with text in
        // it, so the comparison in demoRoutes fails.
        default:
            return QString();
    }
}

}  // namespace

// What the program folder ships for the user to read and to run: the help pages and the demo routes.
class tst_HelpAndDemoRoutes : public QObject {
    Q_OBJECT
private slots:
    void demoRoutes_data() {
        QTest::addColumn<QString>("path");
        const QDir routes(TestProgramFolder::builtProgramFolder() + "/RouteFiles");
        const QStringList names = routes.entryList({"*.txt", "*.dat"}, QDir::Files);
        // Without this check an empty or missing folder would give no rows, and no route would be
        // tested.
        QVERIFY(!names.isEmpty());
        for (const QString& name : names) QTest::newRow(qPrintable(name)) << routes.filePath(name);
    }
    // Every line is a step the editor could have written, in the editor's own form, ended by CR LF, and
    // the sensor blocks are closed.
    void demoRoutes() {
        QFETCH(QString, path);
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.endsWith("\r\n"));
        // Equal counts rule out a lone LF here and a lone CR below: "a\r\nb\n" has one pair but
        // two LFs.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
        const QStringList lines = RouteFile::splitLines(bytes);
        bool inBlock = false;
        for (const QString& line : lines) {
            const StepTag tag = RouteStepLine::classify(line);
            QVERIFY2(tag.kind != StepLineKind::Unknown, qPrintable(line));
            QCOMPARE(rebuilt(line), line);
            // The flag changes only after this check, so the line that starts a block must itself
            // stand unindented, as must the line that ends it.
            QCOMPARE(tag.indented, inBlock && tag.kind != StepLineKind::EndSensor);
            if (tag.kind == StepLineKind::StartSensor) inBlock = true;
            if (tag.kind == StepLineKind::EndSensor) inBlock = false;
            if (tag.kind == StepLineKind::Train) {
                const TrainStepFields f = RouteStepLine::trainFields(line);
                QVERIFY2(RouteStepLine::stepNumber(f.speed) >= 0 && RouteStepLine::stepNumber(f.speed) <= 14,
                         qPrintable(line));
            }
        }
        QVERIFY(!inBlock);
    }

    void helpPages_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("contents") << "CONTENTS.HTM";
        QTest::newRow("route editor") << "AutoRouteEditor.HTM";
        QTest::newRow("general setups") << "GeneralSetups.HTM";
    }
    // Each page is there, and every link between the pages leads to a page and a place that exist.
    void helpPages() {
        QFETCH(QString, page);
        const QString docs = TestProgramFolder::builtProgramFolder() + "/Docs/";
        const QString html = QString::fromLatin1(readFile(docs + page));
        QVERIFY(html.contains("</html>"));
        // The first capture is the file, the second the place after the hash: "A.HTM#x" gives
        // "A.HTM" and "x", while "#x" gives an empty file, which means the page itself.
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QString target = m.captured(1).isEmpty() ? page : m.captured(1);
            QVERIFY2(!target.contains(':'), qPrintable(target));  // help stays on this machine
            const QString targetHtml = QString::fromLatin1(readFile(docs + target));
            QVERIFY2(!targetHtml.isEmpty(), qPrintable(page + " -> " + target));
            if (!m.captured(2).isEmpty())
                QVERIFY2(targetHtml.contains("id=\"" + m.captured(2) + "\""),
                         qPrintable(page + " -> " + target + "#" + m.captured(2)));
        }
    }
};

QTEST_MAIN(tst_HelpAndDemoRoutes)
#include "tst_HelpAndDemoRoutes.moc"
