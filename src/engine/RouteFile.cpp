#include "RouteFile.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

#include "BugReport.h"
#include "ControlError.h"
#include "FileReader.h"
#include "Globals.h"
#include "MessageBox.h"
#include "RouteStepLine.h"
#include "RouteSteps.h"
#include "SafeSave.h"
#include "SharedProcedures.h"

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Calls `take` with every line of `bytes`, in order.
template <typename Take>
void forEachLine(const QByteArray& bytes, Take&& take) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') continue;
        take(QString::fromLatin1(data + start, i - start));
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < size) take(QString::fromLatin1(data + start, size - start));
}

QString routeProblem(const QString& what, const QString& path, const QString& reason) {
    return QStringLiteral("%1 \"%2\": %3").arg(what, path, reason);
}

bool sameFile(const QString& first, const QString& second) {
    const QFileInfo a(first), b(second);
    if (a.absoluteFilePath() == b.absoluteFilePath()) return true;
    const QString canonical = a.canonicalFilePath();
    return !canonical.isEmpty() && canonical == b.canonicalFilePath();
}

// A route read only in part from the file it is about to be saved to: the user decides whether the shorter
// route replaces the whole file. Any other save goes ahead without a question.
bool maySaveOver(const MainState& main) {
    const QString& path = main.CurrentRouteFile;
    if (main.IncompleteRouteFile.isEmpty() || path.isEmpty() || !sameFile(path, main.IncompleteRouteFile))
        return true;
    const QString prompt = QStringLiteral("Current Auto Setup File : ") + path + u'\r' +
                           QStringLiteral(
                               " was NOT read completely !. Saving it now writes the shorter Route "
                               "over the File and the rest of it is lost.") +
                           u'\r' + QStringLiteral("Do you want to Save it anyway ?");
    return MsgBox(prompt, MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton2,
                  QStringLiteral("Velquin Solvanti - Save over an Incomplete Auto Route File ?")) ==
           MsgBoxAnswer::Yes;
}

}  // namespace

namespace RouteFile {

QStringList splitLines(const QByteArray& bytes) {
    QStringList lines;
    forEachLine(bytes, [&lines](QString line) { lines.append(std::move(line)); });
    return lines;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += kLineEnd;
    }
    return bytes;
}

bool IsFileThere(const QString& fileName) {
    return Globals::CanOpenFile(fileName);
}

QString Getfilename(const QString& path) {
    if (path.isEmpty()) return QString();
    // Collect from the end, at least one character, until the character before the collected ones is a
    // separator; so a path that ends in one answers its last folder name with it ("Routes\").
    qsizetype start = path.size() - 1;
    while (start > 0 && path[start - 1] != u'\\' && path[start - 1] != u'/') --start;
    return path.mid(start);
}

bool LoadItems(MainState& main, RouteSteps& stepList, BugReport& bugReport) {
    const QString path = main.CurrentRouteFile;
    try {
        if (!path.isEmpty() && !QFileInfo::exists(path)) {
            // A route that does not exist yet is an empty route: create it, so the next save has its file.
            // Only a missing file is created; one that is there but cannot be read is reported below.
            QFile create(path);
            if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo::exists(path))
                throw ControlError(
                    75, routeProblem(QStringLiteral("The route file"), path, create.errorString()));
        }
        const FileReader::Content content = FileReader::readAll(path, kLargestFile);
        if (!content.ok())
            throw ControlError(content.failure == FileReader::Failure::ReadFailed ? 57 : 75,
                               routeProblem(content.failure == FileReader::Failure::ReadFailed
                                                ? QStringLiteral("Reading the route file")
                                                : QStringLiteral("The route file"),
                                            path, content.problem));
        stepList.clear();
        // The count belongs to this file alone: counting on from an earlier load would make a long file
        // spoil every later open, however short.
        main.NextStepIndex = 0;

        // Editors that save as UTF-8 may put a byte-order mark in front of the first line; it is no part
        // of the first step.
        static const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
        const QByteArray bytes = content.bytes.startsWith(kByteOrderMark)
                                     ? content.bytes.mid(kByteOrderMark.size())
                                     : content.bytes;

        int kept = 0;
        forEachLine(bytes, [&](const QString& line) {
            main.StepKind = RouteStepLine::field(line, 1);
            const StepLineKind kind = RouteStepLine::classifyTag(main.StepKind).kind;
            if (kind != StepLineKind::Unknown) {
                stepList.append(line, RouteStepLine::icon(kind), RouteStepLine::selectedIcon(kind));
                ++kept;
            }
            if (main.NextStepIndex == std::numeric_limits<std::int16_t>::max())
                throw ControlError(6, routeProblem(QStringLiteral("The route file"), path,
                                                   QStringLiteral("more than 32767 lines (Overflow)")));
            ++main.NextStepIndex;
        });
        // Unknown lines are dropped, but a file of which nothing was kept, or one holding a zero byte (UTF-16
        // text, a binary file), is no route in this format: a save must not quietly replace it.
        if ((kept == 0 && main.NextStepIndex > 0) || bytes.contains('\0')) {
            main.IncompleteRouteFile = path;
            return false;
        }
    } catch (const ControlError& error) {
        main.IncompleteRouteFile = path;
        bugReport.show(error.description());
        return false;
    }
    main.IncompleteRouteFile.clear();
    return true;
}

bool SaveData(MainState& main, RouteSteps& stepList, BugReport& bugReport) {
    const QString path = main.CurrentRouteFile;
    if (!maySaveOver(main)) {
        main.LoopMode = false;
        main.RouteRunning = false;
        return false;
    }
    QString problem;
    try {
        if (path.isEmpty()) {
            problem =
                routeProblem(QStringLiteral("Saving the route file"), path, QStringLiteral("no file name"));
        } else {
            QByteArray bytes;
            const int count = stepList.count();
            for (int index = 0; index < count; ++index) {
                bytes += stepList.text(index).toLatin1();
                bytes += kLineEnd;
            }
            QString reason;
            // Nothing replaces the old route unless every line reached the disk.
            if (!SafeSave::write(path, bytes, &reason))
                problem = routeProblem(QStringLiteral("Saving the route file"), path, reason);
        }
    } catch (const ControlError& error) {
        problem = routeProblem(QStringLiteral("Saving the route file"), path, error.description());
    }
    if (problem.isEmpty()) {
        // The file now holds the route as it stands, whichever file it is.
        main.IncompleteRouteFile.clear();
        return true;
    }
    main.LoopMode = false;
    main.RouteRunning = false;
    bugReport.show(problem);
    return false;
}

bool cmdOpenAutoFileClick(MainState& main, RouteSteps& stepList, BugReport& bugReport,
                          const std::function<bool()>& fileOpen,
                          const std::function<void(const QString&)>& showAutoFile) {
    if (!fileOpen()) return true;
    showAutoFile(Getfilename(main.CurrentRouteFile));
    if (main.CurrentRouteFile.isEmpty()) return true;
    // Read again even when the Open command has just read it, or when the user cancelled the dialog.
    return LoadItems(main, stepList, bugReport);
}

}  // namespace RouteFile
