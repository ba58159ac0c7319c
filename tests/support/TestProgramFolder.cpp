/*
 * Points SOLVANTI_PROGRAM_DIR at a temporary folder while the object lives, then puts the earlier
 * value back. The folder is filled from the one SOLVANTI_BUILT_PROGRAM_DIR names, so a test can
 * change files without touching the built ones. As each object saves the value it found, nested
 * ones must end in reverse order.
 */
#include "TestProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TestProgramFolder::TestProgramFolder(bool copyAssets) {
    // qgetenv gives empty bytes both for an unset variable and for one set to nothing, so the
    // destructor needs this flag to tell them apart.
    hadPrevious_ = qEnvironmentVariableIsSet("SOLVANTI_PROGRAM_DIR");
    previous_ = qgetenv("SOLVANTI_PROGRAM_DIR");
    if (copyAssets) {
        const QDir built(builtProgramFolder());
        QDirIterator it(built.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QFileInfo info(source);
            // An executable "station" is left out, while an executable "start.sh" has a suffix and
            // is copied.
            if (info.isExecutable() && info.suffix().isEmpty()) continue;  // the programs themselves
            const QString relative = built.relativeFilePath(source);
            // QFile::copy does not create missing folders.
            QDir(dir_.path()).mkpath(QFileInfo(relative).path());
            QFile::copy(source, dir_.filePath(relative));
        }
    }
    qputenv("SOLVANTI_PROGRAM_DIR", dir_.path().toLocal8Bit());
}

TestProgramFolder::~TestProgramFolder() {
    if (hadPrevious_)
        qputenv("SOLVANTI_PROGRAM_DIR", previous_);
    else
        qunsetenv("SOLVANTI_PROGRAM_DIR");
}

void TestProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
    QDir(dir_.path()).mkpath(QFileInfo(relative).path());
    QFile out(dir_.filePath(relative));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(bytes);
}

QByteArray TestProgramFolder::read(const QString& relative) const {
    QFile in(dir_.filePath(relative));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QString TestProgramFolder::builtProgramFolder() {
    return qEnvironmentVariable("SOLVANTI_BUILT_PROGRAM_DIR");
}

QString TestProgramFolder::sourceFolder() {
    return qEnvironmentVariable("SOLVANTI_SOURCE_DIR");
}
