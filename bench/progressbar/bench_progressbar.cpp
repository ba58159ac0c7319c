// The run progress bar as a runner drives it: the cost of moving the value by one step (a clear and one
// copy from the rendered gradient) against the cost of a change of look (the gradient rendered again), at
// the size the main window gives the bar and at a wide one. A value step must stay far cheaper than a
// render and must not render. Prints the median and the slowest of several rounds for each.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "CoolProgressBar.h"

namespace {

constexpr int kRounds = 7;
constexpr int kRepeats = 2000;

struct Figures {
    double median = 0, slowest = 0;
};

template <typename Action>
Figures measure(Action&& action) {
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kRepeats; ++i) action(i);
        times.append(timer.nsecsElapsed() / 1e3 / kRepeats);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.last()};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::printf("%-10s %26s %26s %10s\n", "size", "Value step (us, med/max)", "Color1 change (us, med/max)",
                "renders");
    bool ok = true;
    for (const QSize size : {QSize(300, 20), QSize(1600, 40)}) {
        CoolProgressBar bar;
        bar.setBorderStyle(1);
        bar.setColor1(0xFFFFC0);
        bar.setColor2(0xFF0000);
        bar.resize(size);
        bar.show();
        bar.setMax(1000);
        const qint64 rendered = bar.backBuffer().cacheKey();
        const Figures step = measure([&bar](int i) { bar.setValue(i % 1001); });
        const bool renderedOnStep = bar.backBuffer().cacheKey() != rendered;
        const Figures look = measure([&bar](int i) { bar.setColor1(i % 2 ? 0xFFFFC0 : 0xFFFFC1); });
        std::printf("%4dx%-5d %12.2f / %-11.2f %12.2f / %-12.2f %10s\n", size.width(), size.height(),
                    step.median, step.slowest, look.median, look.slowest,
                    renderedOnStep ? "on step!" : "look only");
        ok = ok && !renderedOnStep && step.median < look.median;
    }
    return ok ? 0 : 1;
}
