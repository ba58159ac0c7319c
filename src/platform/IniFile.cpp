#include "IniFile.h"

#include <QFileInfo>
#include <QList>
#include <algorithm>

#include "FileReader.h"
#include "SafeSave.h"

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// One line of the file: its text runs from start to textEnd, its line end (CR LF, CR, LF or none at the
// end of the file) from textEnd to end.
struct Line {
    qsizetype start;
    qsizetype textEnd;
    qsizetype end;
};

QList<Line> splitLines(const QByteArray& content) {
    QList<Line> lines;
    qsizetype start = 0;
    const qsizetype size = content.size();
    while (start < size) {
        qsizetype pos = start;
        while (pos < size && content[pos] != '\r' && content[pos] != '\n') ++pos;
        qsizetype end = pos;
        if (end < size) {
            if (content[end] == '\r' && end + 1 < size && content[end + 1] == '\n')
                end += 2;
            else
                end += 1;
        }
        lines.append({start, pos, end});
        start = end;
    }
    return lines;
}

QByteArray text(const QByteArray& content, const Line& line) {
    return content.mid(line.start, line.textEnd - line.start);
}

// Names are trimmed alike on both sides (the file's own blanks, tabs and line breaks), so a name read back
// matches the name it was written under.
bool sameName(const QByteArray& stored, const QString& wanted) {
    return QString::fromLatin1(stored.trimmed())
               .compare(QString::fromLatin1(wanted.toLatin1().trimmed()), Qt::CaseInsensitive) == 0;
}

// The name of a section header line, or nothing for any other line.
std::optional<QByteArray> sectionName(const QByteArray& lineText) {
    const QByteArray trimmed = lineText.trimmed();
    if (!trimmed.startsWith('[')) return std::nullopt;
    qsizetype close = trimmed.indexOf(']', 1);
    if (close < 0) close = trimmed.size();
    return trimmed.mid(1, close - 1);
}

// Where the named section lies: the index of its header and the index after its last line.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionSpan findSection(const QByteArray& content, const QList<Line>& lines, const QString& section) {
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QByteArray> name = sectionName(text(content, lines[i]));
        if (!name) continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(*name, section)) span.header = i;
    }
    if (span.header >= 0) span.end = lines.size();
    return span;
}

// The index of the key's line inside the section, or -1.
qsizetype findKey(const QByteArray& content, const QList<Line>& lines, const SectionSpan& span,
                  const QString& key) {
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const QByteArray lineText = text(content, lines[i]);
        const qsizetype equals = lineText.indexOf('=');
        if (equals >= 0 && sameName(lineText.left(equals), key)) return i;
    }
    return -1;
}

QString valueOf(const QByteArray& lineText) {
    QByteArray value = lineText.mid(lineText.indexOf('=') + 1).trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return QString::fromLatin1(value);
}

}  // namespace

std::optional<QString> IniFile::lookup(const QByteArray& content, const QString& section,
                                       const QString& key) {
    const QList<Line> lines = splitLines(content);
    const SectionSpan span = findSection(content, lines, section);
    if (span.header < 0) return std::nullopt;
    const qsizetype index = findKey(content, lines, span, key);
    if (index < 0) return std::nullopt;
    return valueOf(text(content, lines[index]));
}

QByteArray IniFile::withValue(const QByteArray& content, const QString& section, const QString& key,
                              const QString& value) {
    const QList<Line> lines = splitLines(content);
    const QByteArray keyLine = key.toLatin1() + '=' + value.toLatin1();
    const SectionSpan span = findSection(content, lines, section);

    // A line that gets a line after it needs a line end of its own first.
    auto endedUpTo = [&](qsizetype lineIndex) {
        const Line& line = lines[lineIndex];
        QByteArray head = content.left(line.end);
        if (line.end == line.textEnd) head += kLineEnd;
        return head;
    };

    if (span.header < 0) {
        QByteArray result = lines.isEmpty() ? QByteArray() : endedUpTo(lines.size() - 1);
        return result + '[' + section.toLatin1() + ']' + kLineEnd + keyLine + kLineEnd;
    }
    if (const qsizetype index = findKey(content, lines, span, key); index >= 0) {
        const Line& line = lines[index];
        return content.left(line.start) + keyLine + content.mid(line.textEnd);
    }
    // A new key goes after the section's last line that is not blank, so blank lines that set the next
    // section apart stay where they are.
    qsizetype last = span.header;
    for (qsizetype i = span.header + 1; i < span.end; ++i)
        if (!text(content, lines[i]).trimmed().isEmpty()) last = i;
    return endedUpTo(last) + keyLine + kLineEnd + content.mid(lines[last].end);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue,
                            int bufferSize) const {
    QString answer = defaultValue;
    const FileReader::Content content = FileReader::readAll(path_, FileReader::kLargestSettingsFile);
    if (content.ok()) {
        if (std::optional<QString> found = lookup(content.bytes, section, key)) answer = *found;
    }
    return answer.left(std::max(bufferSize - 1, 0));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) const {
    const QFileInfo info(path_);
    if (info.isDir()) return false;
    QByteArray content;
    const bool existed = info.exists();
    if (existed) {
        // Never replace a file whose old content could not be read: its other lines would be lost.
        FileReader::Content old = FileReader::readAll(path_, FileReader::kLargestSettingsFile);
        if (!old.ok()) return false;
        content = std::move(old.bytes);
    }
    const QByteArray updated = withValue(content, section, key, value);
    if (existed && updated == content) return true;
    return SafeSave::write(path_, updated);
}
