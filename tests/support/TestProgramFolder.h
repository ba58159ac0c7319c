#pragma once

#include <QString>
#include <QTemporaryDir>

// A private program folder for one test: a copy of the built program folder (without the programs) in a
// temporary directory, installed through SOLVANTI_PROGRAM_DIR for the fixture's lifetime.
class TestProgramFolder {
public:
    // copyAssets false gives an empty folder.
    explicit TestProgramFolder(bool copyAssets = true);
    ~TestProgramFolder();

    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }
    // Writes bytes to a file in the folder, creating folders on the way.
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

    static QString builtProgramFolder();
    static QString sourceFolder();

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};
