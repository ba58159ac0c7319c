// The least a wait step can cost: a minimal Qt program that draws only what the main window draws while a
// route waits, with plain widgets and nothing cached beyond what Qt does itself. It changes its window
// caption every 50 ms (growing and shrinking, as the run's caption does), a small picture every 100 ms, a
// row of five lamps every 120 ms and a label once a second; and, as the main window does all through a run,
// once a second it redraws a clock (its hands and the time written under them) and swaps the picture of a
// button (the blinking Execute button). It runs until it is ended. bench_program.py measures its processor
// time beside the program's 60 s wait step, on the same X server and in the same run.
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <array>

namespace {

// A lamp row: one of five lamps lit, moving on at each step.
class Lamps : public QWidget {
public:
    Lamps() { setFixedSize(5 * 18, 14); }
    void step() {
        lit_ = (lit_ + 1) % 5;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 5; ++i) {
            painter.setBrush(i == lit_ ? QColor(255, 60, 40) : QColor(70, 20, 15));
            painter.drawEllipse(i * 18 + 2, 2, 10, 10);
        }
    }

private:
    int lit_ = 0;
};

// A clock face with three hands and the time written under them, all drawn afresh on every paint.
class ClockFace : public QWidget {
public:
    ClockFace() { setFixedSize(120, 120); }

protected:
    void paintEvent(QPaintEvent*) override {
        const QTime now = QTime::currentTime();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(60, 60);
        painter.setBrush(QColor(20, 20, 20));
        painter.drawEllipse(QPoint(0, 0), 56, 56);
        painter.setPen(QPen(QColor(240, 240, 240), 2));
        for (int mark = 0; mark < 12; ++mark) {
            painter.drawLine(0, -50, 0, -44);
            painter.rotate(30);
        }
        const auto hand = [&painter](double degrees, int length, const QColor& colour) {
            painter.save();
            painter.rotate(degrees);
            painter.setPen(QPen(colour, 2));
            painter.drawLine(0, 6, 0, -length);
            painter.restore();
        };
        hand(30.0 * (now.hour() % 12) + now.minute() / 2.0, 30, QColor(220, 40, 40));
        hand(6.0 * now.minute(), 42, QColor(240, 240, 240));
        hand(6.0 * now.second(), 46, QColor(255, 190, 0));
        painter.setPen(QColor(80, 255, 120));
        painter.drawText(QRect(-40, 14, 80, 16), Qt::AlignCenter, now.toString(QStringLiteral("h:mm:ss AP")));
    }
};

std::array<QPixmap, 4> pictures() {
    std::array<QPixmap, 4> frames;
    for (int i = 0; i < 4; ++i) {
        QPixmap frame(48, 32);
        frame.fill(QColor(200, 200, 190));
        QPainter painter(&frame);
        painter.setBrush(QColor(40, 80, 160));
        painter.drawRect(4 + i * 8, 10, 12, 12);
        frames[std::size_t(i)] = frame;
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Wait floor"));
    auto* layout = new QVBoxLayout(&window);
    auto* picture = new QLabel;
    auto* lamps = new Lamps;
    auto* seconds = new QLabel;
    auto* clock = new ClockFace;
    auto* execute = new QPushButton(QStringLiteral("Execute"));
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(lamps);
    row->addWidget(clock);
    row->addWidget(execute);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(seconds);
    layout->addStretch();
    window.resize(1024, 768);
    window.show();

    const QString caption = QStringLiteral("Velquin Intelligence - Solvanti");
    qsizetype shown = 0;
    bool growing = true;
    QTimer captionTimer;
    QObject::connect(&captionTimer, &QTimer::timeout, [&] {
        if (growing && shown == caption.size()) growing = false;
        if (!growing && shown == 0) growing = true;
        shown += growing ? 1 : -1;
        window.setWindowTitle(growing ? caption.left(shown) : caption.right(shown));
    });
    captionTimer.start(50);

    const std::array<QPixmap, 4> frames = pictures();
    int frame = 0;
    QTimer pictureTimer;
    QObject::connect(&pictureTimer, &QTimer::timeout, [&] {
        frame = (frame + 1) % int(frames.size());
        picture->setPixmap(frames[std::size_t(frame)]);
    });
    pictureTimer.start(100);

    QTimer lampTimer;
    QObject::connect(&lampTimer, &QTimer::timeout, lamps, &Lamps::step);
    lampTimer.start(120);

    int elapsed = 0;
    QTimer secondTimer;
    QObject::connect(&secondTimer, &QTimer::timeout,
                     [&] { seconds->setText(QStringLiteral("Waiting: %1 Seconds").arg(++elapsed)); });
    secondTimer.start(1000);

    QTimer clockTimer;
    QObject::connect(&clockTimer, &QTimer::timeout, clock, qOverload<>(&QWidget::update));
    clockTimer.start(1000);

    const std::array<QIcon, 2> blink{QIcon(frames[0]), QIcon(frames[2])};
    int blinkPhase = 0;
    execute->setIcon(blink[0]);
    QTimer blinkTimer;
    QObject::connect(&blinkTimer, &QTimer::timeout, [&] {
        blinkPhase = 1 - blinkPhase;
        execute->setIcon(blink[std::size_t(blinkPhase)]);
    });
    blinkTimer.start(1000);
    return app.exec();
}
