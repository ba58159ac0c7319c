#include "SafeSave.h"

#include <QSaveFile>

bool SafeSave::write(const QString& path, const QByteArray& bytes, QString* problem) {
    QSaveFile file(path);
    const auto fail = [&] {
        if (problem) *problem = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    if (file.write(bytes) != bytes.size()) return fail();
    // A write that only filled the buffer proves nothing; the flush is where a full disk shows.
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail();
    if (!file.commit()) {
        if (problem) *problem = file.errorString();
        return false;
    }
    return true;
}

bool SafeSave::canReplace(const QString& path) {
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.cancelWriting();
    return true;
}
