#pragma once

#include <QByteArray>
#include <QString>

// Reads the small text files the program keeps its routes and settings in. Only a plain file is read: a
// named pipe or a device under a file's name is refused without waiting for it (opening a pipe for
// reading waits for a writer, a serial device changes its lines), and a file larger than the caller's
// limit is refused before anything is read, so a wrong path can neither hang the program nor fill its
// memory.
class FileReader {
public:
    enum class Failure { None, CannotOpen, NotAFile, TooLarge, ReadFailed };
    struct Content {
        QByteArray bytes;
        Failure failure = Failure::None;
        QString problem;  // why, in words, when failure is not None
        bool ok() const { return failure == Failure::None; }
    };

    // Settings and similar one-line records: nothing a real one holds comes near this.
    static constexpr qint64 kLargestSettingsFile = 1 << 20;

    // The whole file, or why not.
    static Content readAll(const QString& path, qint64 largestSize);

    // Whether path is a plain file that can be opened for reading; it is opened and closed again, never
    // read, never created.
    static bool canOpen(const QString& path);
};
