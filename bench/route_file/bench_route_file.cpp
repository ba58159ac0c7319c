// Load and save of the longest route the step counter allows (32,767 lines), through the real step list.
// Prints the fastest, the median and the slowest of several rounds for each. With a path as its argument it
// also leaves the route it loads there, for the benchmark that opens it through the real window.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BugReport.h"
#include "CoolList.h"
#include "MainState.h"
#include "RouteFile.h"
#include "RouteStepLine.h"
#include "StepListRoute.h"

namespace {

// Builds one long route in memory, writes it to disk and runs it through RouteFile both ways:
// LoadItems fills the step list from the file that main.CurrentRouteFile names, and SaveData
// writes that list to a second file. The load must come first, since the save writes what the load
// left in the list. The saved bytes are compared with the generated ones, so the timings are
// printed only after a correct round trip.
constexpr int kLines = 32767;
constexpr int kRounds = 7;

// Each pass appends exactly one line, so i is also the line's index. The kind follows i % 6 and
// the block flag flips every ten lines: i = 13 gives a turnout (13 % 6 = 1) numbered 14, inside a
// block (13 / 10 = 1, odd).
QByteArray makeRoute() {
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; lines.size() < kLines; ++i) {
        const bool inBlock = (i / 10) % 2 == 1;
        switch (i % 6) {
            case 0:
                lines.append(RouteStepLine::train(std::int16_t(i % 81), "Forward", std::int16_t(i % 15), "ON",
                                                  "OFF", inBlock));
                break;
            case 1:
                lines.append(RouteStepLine::turnout(QString::number(1 + i % 256), "Curve", inBlock));
                break;
            case 2:
                lines.append(RouteStepLine::functionDecoder(QString::number(i % 80), "ON", "OFF", "ON", "OFF",
                                                            inBlock));
                break;
            case 3:
                lines.append(RouteStepLine::wait(QString::number(i % 60), "Seconds", inBlock));
                break;
            case 4:
                lines.append(RouteStepLine::remark(QString("Step %1 of the long route").arg(i), inBlock));
                break;
            default:
                lines.append(i % 2 ? RouteStepLine::startSensor(QString::number(i % 497), "Wait")
                                   : RouteStepLine::endSensor(QString::number(i % 497), "Triggered"));
        }
    }
    return RouteFile::joinLines(lines);
}

struct Figures {
    double fastest = 0, median = 0, slowest = 0;
};

// Times one whole call per round, in milliseconds. The sort puts the fastest first and the slowest
// last, and of seven rounds the fourth is the median.
template <typename Action>
Figures measure(Action&& action) {
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.first(), times[times.size() / 2], times.last()};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir folder;
    struct CountingBugReport : BugReport {
        int errors = 0;
        void show(const QString& problem) override {
            ++errors;
            std::fprintf(stderr, "error: %s\n", qPrintable(problem));
        }
    } bugReport;

    const QByteArray route = makeRoute();
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath("Long.txt");
    {
        // The file closes at the end of this scope, which flushes its buffer before the first load
        // reads it.
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(route) != route.size()) return 1;
    }

    MainState main;
    CoolList list;
    StepListRoute stepList(list);
    main.CurrentRouteFile = source;
    const Figures load = measure([&] {
        // Every round starts from the same index, whatever the load before it left there.
        main.NextStepIndex = 0;
        RouteFile::LoadItems(main, stepList, bugReport);
    });
    // After seven loads the list must still hold 32,767 lines, not 229,369, so a load that adds to
    // the old lines fails here too.
    if (stepList.count() != kLines) {
        std::fprintf(stderr, "loaded %d lines, expected %d\n", stepList.count(), kLines);
        return 1;
    }

    // Saving into the temporary folder leaves the source file untouched, also when the caller
    // named it.
    main.CurrentRouteFile = folder.filePath("Saved.txt");
    const Figures save = measure([&] { RouteFile::SaveData(main, stepList, bugReport); });
    QFile saved(main.CurrentRouteFile);
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != route) {
        std::fprintf(stderr, "the saved route differs from the loaded one\n");
        return 1;
    }

    std::printf("route of %d lines, %lld bytes, %d rounds\n", kLines, static_cast<long long>(route.size()),
                kRounds);
    std::printf("LoadItems: fastest %.1f ms, median %.1f ms, slowest %.1f ms\n", load.fastest, load.median,
                load.slowest);
    std::printf("SaveData:  fastest %.1f ms, median %.1f ms, slowest %.1f ms\n", save.fastest, save.median,
                save.slowest);
    // A reported error does not stop the rounds, but it fails the run here.
    return bugReport.errors == 0 ? 0 : 1;
}
