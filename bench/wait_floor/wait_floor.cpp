// The least a wait step can cost: a minimal Qt program that draws only what the main window draws while a
// route waits, with plain widgets and nothing cached beyond what Qt does itself. It changes its window
// caption every 50 ms (growing and shrinking, as the run's caption does), a small picture every 100 ms, a
// row of five lamps every 120 ms and a label once a second, and runs until it is ended. bench_program.py
// measures its processor time beside the program's 60 s wait step, on the same X server and in the same run.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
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
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(lamps);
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
    return app.exec();
}
