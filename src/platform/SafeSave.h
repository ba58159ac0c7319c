#pragma once

#include <QByteArray>
#include <QString>

// Every file the program rewrites goes through here, so that a full disk or a lost folder never leaves a
// file empty or half written. The new content is written to a temporary file beside the old one, flushed,
// and put in the old one's place only when every byte reached the disk; on any failure the temporary file
// is removed and the old file stays exactly as it was.
//
// The explicit flush is the point: the save file of our Qt renames its temporary file over the old one
// even when the final flush of its buffer failed, which empties the file whenever the whole content fits
// the buffer and the disk is full.
class SafeSave {
public:
    // Replaces the file at path with bytes; the folder must exist. Answers false on failure, with the
    // reason in *problem when it is given.
    static bool write(const QString& path, const QByteArray& bytes, QString* problem = nullptr);

    // Whether a replacement could be started in the file's folder now (nothing is written).
    static bool canReplace(const QString& path);
};
