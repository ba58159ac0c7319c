// The dashboard instruments as the main window's timers drive them: every 15 ms the clock's digital
// caption changes and the speed needle moves one unit, every 100 ms the odometer turns, the power lamps
// step. Each change draws the instrument again, so one draw must stay well inside the 15 ms tick or the
// needle would lag behind its timer. Prints the median and the slowest of several rounds per draw, at
// the size the main window gives the instruments and at twice that; fails when a median draw takes a
// whole tick.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "AGauge.h"
#include "LedBar.h"
#include "Odometer.h"
#include "SSCommand.h"

namespace {

constexpr int kRounds = 7;
constexpr int kRepeats = 200;
constexpr double kTickMicroseconds = 15000;

struct Figures {
    double median = 0, slowest = 0;
};

// Each action changes the widget and draws it at once, as the paint after a timer tick would.
Figures measure(OwnerDrawnWidget& widget, const std::function<void(int)>& change) {
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kRepeats; ++i) {
            change(round * kRepeats + i);
            widget.backBuffer();
        }
        times.append(timer.nsecsElapsed() / 1e3 / kRepeats);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.last()};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::printf("%-22s %-9s %24s\n", "instrument", "size", "one draw (us, med/max)");
    bool ok = true;
    auto report = [&](const char* name, QSize size, Figures figures) {
        std::printf("%-22s %4dx%-4d %12.1f / %-10.1f\n", name, size.width(), size.height(), figures.median,
                    figures.slowest);
        ok = ok && figures.median < kTickMicroseconds;
    };
    for (const int scale : {1, 2}) {
        const QSize dial(150 * scale, 150 * scale);
        AGauge speed;
        speed.resize(dial);
        speed.setScaleMaximum(448);
        speed.setScaleStep(64);
        speed.setCaption("Km/H");
        report("speed needle step", dial, measure(speed, [&](int i) { speed.setValue(i % 449); }));

        AGauge clock;
        clock.resize(dial);
        clock.setNeedleCount(3);
        clock.setScaleMaximum(12);
        clock.setScaleStep(1);
        clock.setMinorDivisions(5);
        clock.setStartAngle(0);
        clock.setSweepAngle(360);
        clock.setCaptionDisplay(1);
        report("clock caption", dial, measure(clock, [&](int i) {
                   clock.setCaption(QStringLiteral("10:%1:00 AM").arg(i % 60, 2, 10, QChar('0')));
               }));

        const QSize strip(160 * scale, 30 * scale);
        Odometer odometer;
        odometer.resize(strip);
        report("odometer step", strip, measure(odometer, [&](int i) { odometer.setValue(i * 0.14); }));

        LedBar lamps;
        lamps.resize(strip);
        report("power lamp", strip, measure(lamps, [&](int i) { lamps.setLamp(i % 10, i % 20 < 10); }));

        const QSize buttonSize(110 * scale, 30 * scale);
        SSCommand button(QStringLiteral(" Execute"), nullptr);
        button.resize(buttonSize);
        report("button text style", buttonSize,
               measure(button, [&](int i) { button.setTextStyle(i % 2 ? 3 : 0); }));
    }
    return ok ? 0 : 1;
}
