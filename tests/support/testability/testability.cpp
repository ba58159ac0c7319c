// Loaded by QApplication when the program runs with QT_LOAD_TESTABILITY=1; the program itself holds no test
// code. Qt does not pass objectName over the accessibility bus, so each widget's objectName is copied into
// its accessible description (when that is empty), and end-to-end tests find widgets by their names.
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
class ObjectNameExposer : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(object))
                if (widget->accessibleDescription().isEmpty() && !widget->objectName().isEmpty())
                    widget->setAccessibleDescription(widget->objectName());
        }
        return false;
    }
};
}  // namespace

extern "C" Q_DECL_EXPORT void qt_testability_init() {
    qApp->installEventFilter(new ObjectNameExposer);
}
