/*
 * Returns one field of a separated text by cutting leading fields off a working copy until the
 * wanted one is in front.
 */
#include "ParseStrings.h"

#include "ControlError.h"

QString ParseString(const QString& text, int n, const QString& separator) {
    const QString cut = separator.isEmpty() ? QStringLiteral(",") : separator;
    // The added separator ends the last field too: "a,b" with n = 2 leaves "b," and yields "b".
    QString working = text + cut;
    for (int i = 1; i <= n; ++i) {
        const qsizetype index = working.indexOf(cut, 0, Qt::CaseSensitive);
        const qsizetype position = index + 1;  // counted from 1, 0 when absent
        if (position > 32767) throw ControlError::overflow(QStringLiteral("ParseString"));
        if (position == 0) return working;
        if (i == n) return working.left(position - 1);
        if (position == working.size()) return QString();
        working = working.mid(position - 1 + cut.size());
    }
    return QString();
}
