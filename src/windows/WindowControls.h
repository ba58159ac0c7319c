#pragma once

#include <QFont>
#include <QString>

// How the auxiliary windows name and dress the controls they build: every control carries its name as its
// object name (an array element as name_index), and a control without a caption also as its accessible
// name, so tests and assistive tools find it.
namespace WindowControls {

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

inline QString arrayName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The windows' one typeface, in points.
inline QFont typeface(double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace WindowControls
