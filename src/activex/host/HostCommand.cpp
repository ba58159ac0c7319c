/*
 * Turns one typed line into a HostCommand without touching a control. A small reader moves through
 * the text from left to right, and parse decides the kind of command from what follows the name:
 * brackets, an equals sign, the end of the line or a bare argument list. For example, List(0)
 * becomes a Read with the argument 0, and ListIndex = 2 becomes a Set with the value 2.
 */
#include "HostCommand.h"

#include <cmath>

#include "Basic.h"

namespace {

// A cursor over the line. It only moves forward, and a failed take consumes nothing but blanks, so
// the caller can try one character after another.
class Reader {
public:
    explicit Reader(const QString& text) : text_(text) {}

    void skipBlanks() {
        while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
    }
    bool atEnd() {
        skipBlanks();
        return at_ >= text_.size();
    }
    bool take(QChar c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Empty, with the cursor on the offending character, when no letter, digit or underscore comes
    // next.
    QString name() {
        skipBlanks();
        const qsizetype start = at_;
        while (at_ < text_.size() && (text_[at_].isLetterOrNumber() || text_[at_] == u'_')) ++at_;
        return text_.mid(start, at_ - start);
    }
    // A value, or nothing when there is none at this point.
    std::optional<QVariant> value(bool* picture) {
        skipBlanks();
        if (at_ >= text_.size()) return std::nullopt;
        if (text_[at_] == u'"') {
            QString out;
            // A doubled quote stands for one quote and does not end the text: "a""b" gives a"b.
            // Commas and brackets inside the quotes are ordinary characters.
            for (++at_; at_ < text_.size(); ++at_) {
                if (text_[at_] == u'"') {
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == u'"') {
                        out += u'"';
                        ++at_;
                        continue;
                    }
                    ++at_;
                    return QVariant(out);
                }
                out += text_[at_];
            }
            return std::nullopt;  // no closing quote
        }
        if (text_[at_] == u'@') {
            if (picture) *picture = true;
            // The path runs to the end of the line, so it may hold blanks, commas and brackets,
            // and nothing can follow it.
            const QString path = text_.mid(at_ + 1).trimmed();
            at_ = text_.size();
            if (path.isEmpty()) return std::nullopt;
            return QVariant(path);
        }
        const qsizetype start = at_;
        while (at_ < text_.size() && text_[at_] != u',' && text_[at_] != u')') ++at_;
        const QString word = text_.mid(start, at_ - start).trimmed();
        if (word.compare(u"True", Qt::CaseInsensitive) == 0) return QVariant(true);
        if (word.compare(u"False", Qt::CaseInsensitive) == 0) return QVariant(false);
        if (!Basic::IsNumeric(word)) return std::nullopt;
        const double number = Basic::Val(word);
        // Whole numbers take the narrowest fitting type: 5 becomes an int, 3000000000 is above
        // 2147483647 and becomes a uint, while 5000000000 and 2.5 stay doubles. The range check
        // comes before the casts because converting a double outside the target range is
        // undefined.
        if (number == std::floor(number) && number >= -2147483648.0 && number <= 4294967295.0) {
            if (number > 2147483647.0) return QVariant(uint(number));
            return QVariant(int(number));
        }
        return QVariant(number);
    }

private:
    // A reference, so the text must outlive the reader.
    const QString& text_;
    qsizetype at_ = 0;
};

}  // namespace

std::optional<HostCommand> HostCommand::parse(const QString& line, QString* error) {
    auto fail = [error](const QString& reason) -> std::optional<HostCommand> {
        if (error) *error = reason;
        return std::nullopt;
    };
    Reader reader(line);
    HostCommand command;
    command.name = reader.name();
    if (command.name.isEmpty()) return fail(QStringLiteral("A command begins with a member name"));
    // Reads values separated by commas up to the given end character; a null character means a
    // list without brackets. The first test accepts empty brackets, where asking for a value would
    // fail.
    auto list = [&](QChar end) -> bool {
        if (end != QChar() && reader.take(end)) return true;
        do {
            const auto value = reader.value(nullptr);
            if (!value) return false;
            command.args.append(*value);
        } while (reader.take(u','));
        return end == QChar() || reader.take(end);
    };
    bool bracketed = false;
    if (reader.take(u'(')) {
        if (!list(u')')) return fail(QStringLiteral("The arguments in brackets are not complete"));
        bracketed = true;
    }
    if (reader.take(u'=')) {
        const auto value = reader.value(&command.pictureValue);
        if (!value || !reader.atEnd()) return fail(QStringLiteral("After = comes one value"));
        command.kind = Kind::Set;
        command.value = *value;
        return command;
    }
    if (reader.atEnd()) {
        // Name and Name(1) both end up as Read, since the text alone cannot tell a property from a
        // method.
        command.kind = bracketed || command.args.isEmpty() ? Kind::Read : Kind::Call;
        return command;
    }
    if (bracketed) return fail(QStringLiteral("Unexpected text after the brackets"));
    if (!list(QChar()) || !reader.atEnd()) return fail(QStringLiteral("The arguments are not values"));
    command.kind = Kind::Call;
    return command;
}
