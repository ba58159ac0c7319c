// How long the communication setup window holds the interface thread to show one read of a full receive
// buffer: the far end of the line fills the port's buffer, and "Receive" reads it into the received data
// list (four bytes a line, two bytes a character in text input) and the plot.
//
//     bench_monitor_read [bytes=32768] [runs=5]
//
// The window is the program's, over the link's real serial port on a pseudo-terminal. Each run empties the
// list, lets the far end send the bytes, waits until the port holds them, and times the press of "Receive"
// from the click to its return. Figures per run, then min, median and max.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "CommControl.h"
#include "CommandStationLink.h"
#include "OpenLine.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "WindowControl.h"
#include "frmCom.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int bytes = std::clamp(argc > 1 ? std::atoi(argv[1]) : int(CommControl::kInBufferSize), 1,
                                 int(CommControl::kInBufferSize));
    const int runs = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);

    TestProgramFolder folder(false);
    TestRegistry registry;
    LinkOnPeer line(registry);
    if (!openLinkOnPeer(line)) return line.peer.isOpen() ? 1 : 0;
    frmCom window(line.link);
    window.show();
    auto& receive = windowControl<QPushButton>(window, "cmdReceive_0");
    auto& clear = windowControl<QPushButton>(window, "cmdClear_0");
    auto& list = windowControl<QListWidget>(window, "lstData_0");

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        clear.click();
        // The far end writes from a thread of its own: the line holds less than it sends.
        std::thread far([&line, bytes] { line.peer.send(QByteArray(bytes, 'U')); });
        QElapsedTimer waited;
        waited.start();
        while (line.link.port(0).InBufferCount() < bytes && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        far.join();
        if (line.link.port(0).InBufferCount() < bytes) {
            std::printf("the bytes did not arrive: nothing measured\n");
            return 1;
        }
        QElapsedTimer pressed;
        pressed.start();
        receive.click();
        const double ms = double(pressed.nsecsElapsed()) / 1e6;
        times.push_back(ms);
        std::printf("run %d: %d bytes, %d lines, %.1f ms\n", run + 1, bytes, int(list.count()), ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("Receive of %d bytes: min %.1f ms, median %.1f ms, max %.1f ms over %d runs\n", bytes,
                times.front(), times[times.size() / 2], times.back(), runs);
    window.close();
    return 0;
}
