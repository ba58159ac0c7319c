/*
 * Keeps named values in a list searched linearly without regard to letter case. Reads, writes and
 * removals all go through indexOf, so a name has at most one entry.
 */
#include "PropertyBag.h"

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    const qsizetype index = indexOf(name);
    return index < 0 ? defaultValue : entries_.at(index).second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    // An omitted default is an invalid QVariant, so the value is then stored whatever it is.
    if (defaultValue.isValid() && value == defaultValue) {
        remove(name);
        return;
    }
    // Overwriting keeps the entry's position and the spelling of its first write.
    const qsizetype index = indexOf(name);
    if (index < 0)
        entries_.append({name, value});
    else
        entries_[index].second = value;
}

void PropertyBag::remove(const QString& name) {
    const qsizetype index = indexOf(name);
    if (index >= 0) entries_.removeAt(index);
}

QStringList PropertyBag::names() const {
    QStringList result;
    for (const auto& entry : entries_) result.append(entry.first);
    return result;
}

qsizetype PropertyBag::indexOf(const QString& name) const {
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_.at(i).first.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
