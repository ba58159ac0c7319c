// The cost of one paint of the button, the work a hover in or out does: every look at the size the windows
// use (80 x 24) and at a large one (300 x 60), with a caption and a picture, normal and hovered. A row of
// twenty buttons hovered in turn must never drop a frame, so a paint must stay well under a millisecond.
// Prints the fastest, the median and the slowest round for each, in microseconds a paint, and fails when
// the slowest round of any look reaches a millisecond.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "MorphButton.h"

namespace {

constexpr int kRounds = 7;
constexpr int kRepeats = 200;

struct Figures {
    double fastest = 0, median = 0, slowest = 0;
};

// Each repeat forces a paint of the whole surface (the focus setting does nothing else).
Figures measure(MorphButton& button) {
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const int before = button.paintCount();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kRepeats; ++i) button.setShowFocusRect(i % 2 == 0);
        times.append(timer.nsecsElapsed() / 1e3 / kRepeats);
        if (button.paintCount() - before != kRepeats) std::printf("paints skipped!\n");
    }
    std::sort(times.begin(), times.end());
    return {times.first(), times[times.size() / 2], times.last()};
}

QImage picture() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    painter.fillRect(3, 3, 10, 10, QColor(200, 30, 30));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 100);
    window.show();
    std::printf("%-5s %-8s %28s %28s\n", "look", "size", "normal (us min/med/max)",
                "hovered (us min/med/max)");
    double worst = 0;
    for (const QSize size : {QSize(80, 24), QSize(300, 60)}) {
        for (int look = 1; look <= 14; ++look) {
            MorphButton button(&window);
            button.setGeometry(QRect(QPoint(10, 10), size));
            button.setButtonType(look);
            button.setCaption(QStringLiteral("&Execute"));
            button.setPictureNormal(picture());
            button.show();
            button.Refresh();
            const Figures normal = measure(button);
            const QPoint centre = button.rect().center();
            QCursor::setPos(button.mapToGlobal(centre));
            QMouseEvent move(QEvent::MouseMove, QPointF(centre), QPointF(button.mapToGlobal(centre)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&button, &move);
            const Figures hovered = measure(button);
            if (!button.IsOver()) std::printf("look %d was not hovered!\n", look);
            std::printf("%-5d %3dx%-4d %8.1f /%7.1f /%7.1f    %8.1f /%7.1f /%7.1f\n", look, size.width(),
                        size.height(), normal.fastest, normal.median, normal.slowest, hovered.fastest,
                        hovered.median, hovered.slowest);
            worst = std::max({worst, normal.slowest, hovered.slowest});
            QCursor::setPos(window.mapToGlobal(QPoint(395, 95)));
        }
    }
    std::printf("slowest paint: %.1f us\n", worst);
    return worst < 1000 ? 0 : 1;
}
