// Route files come from anywhere: any bytes must load without a crash, and every line the loader keeps
// must come back unchanged when the route is saved and read again.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "ControlError.h"
#include "RouteFile.h"
#include "RouteStepLine.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// What the loader decides for one line: kept with its icons, or dropped.
bool kept(const QString& line) {
    StepLineKind kind = StepLineKind::Unknown;
    try {
        kind = RouteStepLine::classify(line).kind;
    } catch (const ControlError& error) {
        // A separator past position 32767 is the splitter's overflow; the loader reports it.
        check(error.number() == 6);
        return false;
    }
    if (kind == StepLineKind::Unknown) return false;
    check(RouteStepLine::icon(kind) >= 1 && RouteStepLine::icon(kind) <= 8);
    try {
        // The runner's readers must cope with whatever a kept line holds.
        RouteStepLine::trainFields(line);
        RouteStepLine::timingFields(line);
        RouteStepLine::waitFields(line);
        RouteStepLine::stepNumber(RouteStepLine::field(line, 2));
    } catch (const ControlError& error) {
        check(error.number() == 6);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = RouteFile::splitLines(bytes);

    QStringList keptLines;
    qsizetype characters = 0;
    for (const QString& line : lines) {
        check(!line.contains(u'\r') && !line.contains(u'\n'));
        characters += line.size();
        if (kept(line)) keptLines.append(line);
    }
    // Splitting only removes line ends.
    check(characters == bytes.size() - bytes.count('\r') - bytes.count('\n'));

    const QByteArray saved = RouteFile::joinLines(keptLines);
    check(RouteFile::splitLines(saved) == keptLines);
    for (const QString& line : keptLines) check(kept(line));

    // Whatever is typed into a remark stays one step of the route.
    const QString remark = RouteStepLine::remark(QString::fromLatin1(bytes));
    check(RouteFile::splitLines(RouteFile::joinLines({remark})) == QStringList{remark});
    check(RouteStepLine::classify(remark).kind == StepLineKind::Remark);
    return 0;
}
