#pragma once

// Header only: checks that a window looks finished at its own size, the way a user would see it.

#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "RasterPainter.h"
#include "ThreeDControl.h"

// What of a window is cut off or spills over: a visible control reaching outside its parent, a label or a
// caption whose text does not fit its control. Empty when everything fits. With SOLVANTI_GRAB_DIR set, the
// window is also saved there as <objectName>.png for a person to look at.
inline QStringList layoutFaults(QWidget& window) {
    QStringList faults;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&window) || !child->parentWidget()) continue;
        const QString name = child->objectName().isEmpty()
                                 ? QString::fromLatin1(child->metaObject()->className())
                                 : child->objectName();
        if (!child->parentWidget()->rect().contains(child->geometry()))
            faults << QStringLiteral("%1 reaches outside its parent").arg(name);
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                : label->sizeHint().width() <= label->width() &&
                                                      label->sizeHint().height() <= label->height();
            if (!fits) faults << QStringLiteral("%1's text does not fit").arg(name);
        }
        if (auto* control = qobject_cast<ThreeDControl*>(child); control && !control->Caption().isEmpty()) {
            // Captions wrap at word breaks inside a small margin; a word wider than the control, or more
            // lines than its height holds, is cut.
            const QFontMetrics metrics(RasterPainter::aliasedFont(control->font()));
            const QRect room(0, 0, control->width() - 8, control->height() - 4);
            QString caption = control->Caption();
            caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            const QRect used = metrics.boundingRect(room, Qt::TextWordWrap, caption);
            if (used.width() > room.width() || used.height() > room.height())
                faults << QStringLiteral("%1's caption does not fit").arg(name);
        }
    }
    if (const QString folder = qEnvironmentVariable("SOLVANTI_GRAB_DIR"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        window.grab().save(QDir(folder).filePath(window.objectName() + QStringLiteral(".png")));
    }
    return faults;
}
