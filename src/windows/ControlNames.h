#pragma once

#include <QFont>
#include <QString>

// Naming the controls a window builds: every control carries the name its window's code knows it by, so
// tests and assistive tools find it; one that shows no caption also answers to that name.
namespace ControlNames {

template <class Control>
Control* named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

template <class Control>
Control* nameless(Control* control, const QString& name) {
    named(control, name);
    control->setAccessibleName(name);
    return control;
}

// An element of a control array: "name_index".
inline QString element(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The windows' one sans-serif face.
inline QFont typeface(double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace ControlNames
