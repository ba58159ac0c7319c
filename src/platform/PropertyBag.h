#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The design settings of one control instance, kept by its window: an ordered list of named values. A
// control reads every property with the default it would have on a new instance, and writes a value only
// when it differs from the default it names, so a bag holds just what the designer changed.
class PropertyBag {
public:
    // The stored value of name (letter case ignored), or defaultValue when none is stored.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    // Stores value under name. When a default is given and the value equals it, nothing is kept for the
    // name (an earlier value is dropped), so reading it back gives the default.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    void remove(const QString& name);
    void clear() { entries_.clear(); }
    QStringList names() const;  // in the order they were first written
    int count() const { return int(entries_.size()); }

private:
    qsizetype indexOf(const QString& name) const;

    QList<QPair<QString, QVariant>> entries_;
};
