// Reading the registry store: one key of 1,000 to 100,000 values, as the communication setup reads it
// (the file is read and parsed whole on every call). Prints the fastest, the median and the slowest of
// several rounds for each size.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "RegistryStore.h"

namespace {

constexpr int kRounds = 7;
const QString kKey = QString::fromLatin1(RegistryStore::kComPortSetupKey);

QByteArray makeStore(int values) {
    RegistryStore::Key key{kKey, {}};
    key.values.reserve(values);
    for (int i = 0; i < values; ++i) {
        RegistryStore::Value value;
        value.name = QStringLiteral("Setting %1").arg(i);
        value.text = QStringLiteral("2400,n,8,2 for port %1").arg(i);
        key.values.append(value);
    }
    return RegistryStore::serialise({key, {QString::fromLatin1(RegistryStore::kSerialCommKey), {}}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    for (const int values : {1000, 10000, 20000, 100000}) {
        const QByteArray bytes = makeStore(values);
        const QString path = folder.filePath(QStringLiteral("registry-%1.txt").arg(values));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
        file.close();

        const RegistryStore store(path);
        QList<double> times;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            const auto read = store.values(kKey);
            times.append(timer.nsecsElapsed() / 1e6);
            if (!read || read->size() != values) {
                std::fprintf(stderr, "read %lld values, expected %d\n",
                             static_cast<long long>(read ? read->size() : -1), values);
                return 1;
            }
        }
        std::sort(times.begin(), times.end());
        std::printf("%6d values (%5.1f MB), %d rounds: min %.1f ms, median %.1f ms, max %.1f ms\n", values,
                    bytes.size() / 1e6, kRounds, times.first(), times[times.size() / 2], times.last());
    }
    return 0;
}
