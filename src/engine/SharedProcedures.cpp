#include "SharedProcedures.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

#include "FileReader.h"
#include "ProgramFolder.h"
#include "modINI.h"

namespace {

const QString kTraySection = QStringLiteral("Solvanti");
const QString kTrayKey = QStringLiteral("TRAY");

QString trayIniFile() {
    return ProgramFolder::file(QStringLiteral("VelquinSV.ini"));
}

// Moves a window with the mouse until the left button is released; used where the window system offers no
// move of its own (no window manager, or one that does not support it).
class WindowDrag : public QObject {
public:
    WindowDrag(QWidget* window, QPoint grabOffset)
        : QObject(window), window_(window), grabOffset_(grabOffset) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (finished_ || !window_) return false;
        if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                finish();
                return false;
            }
            window_->move(mouse->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) finish();
        return false;
    }

    void finish() {
        finished_ = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

private:
    QPointer<QWidget> window_;
    QPoint grabOffset_;
    bool finished_ = false;
};

QPointer<WindowDrag> currentDrag;

// A file-name pattern with * and ? as wildcards, every other character literal, letter case ignored.
QRegularExpression namePattern(const QString& pattern) {
    QString expression;
    for (const QChar c : pattern) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(
        QRegularExpression::anchoredPattern(expression),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

namespace Globals {

void DragWindow(QWidget* form) {
    if (!form) return;
    QWidget* window = form->window();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove()) return;
    if (currentDrag) currentDrag->finish();
    currentDrag = new WindowDrag(window, QCursor::pos() - window->pos());
}

bool CanOpenFile(const QString& path) {
    return FileReader::canOpen(path);
}

bool FileIsPresent(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    if (pattern.isEmpty()) return false;
    const bool wildcards = pattern.contains(u'*') || pattern.contains(u'?');
    if (!wildcards && info.isFile() && !info.isHidden()) return true;
    const QDir folder(ProgramFolder::resolveCase(info.path()));
    if (!folder.exists()) return false;
    const QRegularExpression matcher = namePattern(pattern);
    // Files only, no hidden ones, no sockets or devices: the plain files a directory search reports.
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (matcher.match(entry).hasMatch()) return true;
    return false;
}

bool GetTrayOption() {
    const QString file = trayIniFile();
    if (modINI::ReadINI(file, kTraySection, kTrayKey, QString()) == QStringLiteral("True")) return true;
    modINI::WriteINI(file, kTraySection, kTrayKey, QStringLiteral("False"));
    return false;
}

void SetTrayOption(bool flag) {
    modINI::WriteINI(trayIniFile(), kTraySection, kTrayKey,
                     flag ? QStringLiteral("True") : QStringLiteral("False"));
}

}  // namespace Globals
