// The step list with routes of growing length, up to the 32,767 items its 16-bit count allows: the cost of
// adding the items, of painting one page of rows and of moving the current item. Painting touches only the
// visible rows, so its cost must stay flat however many items the list holds; adding is the item store's
// own cost. Prints the median and the slowest of several rounds for each.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "CoolList.h"
#include "ImageList.h"
#include "MessageBox.h"

namespace {

constexpr int kRounds = 7;

// Opens up the page painting the list does after a scroll or a property change.
class BenchList : public CoolList {
public:
    using CoolList::RefreshList;
};

struct Figures {
    double median = 0, slowest = 0;
};

template <typename Action>
Figures measure(Action&& action, int repeats = 1) {
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i) action();
        times.append(timer.nsecsElapsed() / 1e6 / repeats);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.last()};
}

// Set up as the main window's step list: 20-pixel rows, gradient look, icons.
void setUp(BenchList& list, ImageList& icons) {
    list.setItemHeightAuto(false);
    list.setItemHeight(20);
    list.setItemOffset(2);
    list.setItemTextLeft(30);
    list.setBoxOffset(5);
    list.setFontSelected(0xFF0000);
    list.setBackSelected(0xFFC0C0);
    list.setBackSelectedG1(0xFFC0C0);
    list.setBackSelectedG2(0xFFFFFF);
    list.setSelectModeStyle(3);
    list.resize(420, 404);
    list.SetImageList(&icons);
    list.show();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ImageList icons;
    for (int i = 0; i < 16; ++i) {
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(qRgba(20 * i, 100, 255 - 15 * i, i % 2 ? 255 : 128));
        icons.Add(icon);
    }

    std::printf("%-8s %22s %22s %22s\n", "items", "AddItem all (ms)", "one page (ms)", "ListIndex move (ms)");
    double firstPage = 0, lastPage = 0;
    for (int count : {1024, 4096, 16384, 32767}) {
        // Each round fills a fresh list; the last one is kept for the page and move figures.
        QList<double> addTimes;
        BenchList* kept = nullptr;
        for (int round = 0; round < kRounds; ++round) {
            delete kept;
            kept = new BenchList;
            setUp(*kept, icons);
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < count; ++i)
                kept->AddItem(QStringLiteral("Train/Engine #;%1;Direction;Forward;Speed Step;7").arg(i % 81),
                              1 + i % 8, 9 + i % 8);
            addTimes.append(timer.nsecsElapsed() / 1e6);
        }
        std::sort(addTimes.begin(), addTimes.end());
        BenchList& list = *kept;
        if (list.ListCount() != count) {
            std::fprintf(stderr, "the list holds %d items, expected %d\n", list.ListCount(), count);
            return 1;
        }
        list.setListIndex(count / 2);
        const Figures page = measure([&] { list.RefreshList(); }, 50);
        int step = 0;
        const Figures move = measure([&] { list.setListIndex(count / 2 + (++step % 2)); }, 200);
        std::printf("%-8d %10.2f / %-9.2f %10.3f / %-9.3f %10.4f / %-9.4f\n", count,
                    addTimes[addTimes.size() / 2], addTimes.last(), page.median, page.slowest, move.median,
                    move.slowest);
        if (count == 1024) firstPage = page.median;
        lastPage = page.median;
        delete kept;
    }
    std::printf("median / slowest of %d rounds; one page = 20 rows of 20 pixels\n", kRounds);
    std::printf("page cost at 32,767 items relative to 1,024 items: %.2f\n", lastPage / firstPage);
    return 0;
}
