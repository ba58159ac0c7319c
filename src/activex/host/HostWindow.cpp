/*
 * The window of the test host: a stage for the control on one side, a log and a command line on
 * the other. A typed line is logged, parsed into a HostCommand and carried out on host_, and its
 * result or error goes to the log. The menus open and register a library, create a control and
 * move its settings between a PropertyBag and a file. Events and property changes reach the same
 * log through callbacks on the host's site.
 */
#include "HostWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "BagFile.h"
#include "ControlError.h"
#include "FileReader.h"
#include "HostCommand.h"
#include "RegistryStore.h"
#include "TypeInformation.h"
#include "VariantCoercion.h"

namespace {

// The log's text for a value: texts are quoted so that "5" differs from the number 5, and pictures
// are given by size.
QString describe(const QVariant& value) {
    if (!value.isValid()) return QStringLiteral("(empty)");
    switch (value.metaType().id()) {
        case QMetaType::QString:
            return u'"' + value.toString() + u'"';
        case QMetaType::QFont:
            return QStringLiteral("font ") + value.value<QFont>().toString();
        case QMetaType::QImage: {
            const QImage image = value.value<QImage>();
            return image.isNull() ? QStringLiteral("(no picture)")
                                  : QStringLiteral("picture %1 x %2").arg(image.width()).arg(image.height());
        }
        default:
            try {
                // Values the conversion rejects fall back to Qt's own text, so that logging a
                // result does not raise an error itself.
                return VariantCoercion::toText(value);
            } catch (const ControlError&) {
                return value.toString();
            }
    }
}

QString describe(const QVariantList& args) {
    QStringList parts;
    for (const QVariant& arg : args) parts << describe(arg);
    return parts.join(QStringLiteral(", "));
}

}  // namespace

HostWindow::HostWindow(QWidget* parent)
    : QMainWindow(parent),
      stage_(new QWidget),
      log_(new QPlainTextEdit),
      command_(new QLineEdit),
      designMode_(new QAction(QStringLiteral("&Design mode"), this)) {
    setWindowTitle(QStringLiteral("Control host"));
    stage_->setObjectName(QStringLiteral("stage"));
    stage_->setMinimumSize(320, 240);
    log_->setObjectName(QStringLiteral("log"));
    log_->setReadOnly(true);
    command_->setObjectName(QStringLiteral("command"));
    command_->setPlaceholderText(QStringLiteral("AddItem \"text\"   ListIndex = 2   List(0)"));
    // The text is copied before the field is cleared, and the field is empty again before the
    // command runs.
    connect(command_, &QLineEdit::returnPressed, this, [this] {
        const QString line = command_->text();
        command_->clear();
        runCommand(line);
    });

    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    layout->addWidget(log_);
    layout->addWidget(command_);
    auto* splitter = new QSplitter;
    splitter->addWidget(stage_);
    splitter->addWidget(side);
    splitter->setSizes({360, 400});
    setCentralWidget(splitter);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open library..."), this, &HostWindow::chooseLibrary);
    file->addAction(QStringLiteral("&Save settings..."), this, &HostWindow::saveSettings);
    file->addAction(QStringLiteral("&Load settings..."), this, &HostWindow::loadSettings);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu* control = menuBar()->addMenu(QStringLiteral("&Control"));
    control->addAction(QStringLiteral("&Register library"), this, [this] {
        const comlite::HResult result = host_.registerLibrary();
        log(QStringLiteral("Register: 0x%1").arg(quint32(result), 8, 16, QChar(u'0')));
        if (result != comlite::S_OK) logRegistryProblem();
    });
    control->addAction(QStringLiteral("&Unregister library"), this, [this] {
        const comlite::HResult result = host_.unregisterLibrary();
        log(QStringLiteral("Unregister: 0x%1").arg(quint32(result), 8, 16, QChar(u'0')));
        if (result != comlite::S_OK) logRegistryProblem();
    });
    control->addAction(QStringLiteral("&Create..."), this, &HostWindow::chooseClass);
    control->addAction(QStringLiteral("&Type information"), this, &HostWindow::logTypeInformation);
    designMode_->setCheckable(true);
    connect(designMode_, &QAction::toggled, this, &HostWindow::setDesignMode);
    control->addAction(designMode_);

    // The site stays the same for the life of the host, so setting the callbacks once covers every
    // control created later.
    host_.site().onEvent = [this](const HostSite::Event& event) {
        log(QStringLiteral("Event %1(%2)").arg(event.id).arg(describe(event.args)));
    };
    host_.site().onChange = [this](const HostSite::Change& change) {
        log(QStringLiteral("Changed: %1").arg(change.name));
    };
    resize(760, 420);
}

// The callbacks are removed first, so anything the control raises while it is being released no
// longer reaches the log.
HostWindow::~HostWindow() {
    // The control goes before the stage that holds its widget.
    host_.site().onEvent = nullptr;
    host_.site().onChange = nullptr;
    host_.releaseControl();
}

void HostWindow::log(const QString& line) {
    log_->appendPlainText(line);
}

QString HostWindow::logText() const {
    return log_->toPlainText();
}

// Registers straight after loading, because create finds classes through the registry. False can
// therefore also mean that the library is loaded but its registration failed.
bool HostWindow::openLibrary(const QString& path) {
    QString error;
    if (!host_.loadLibrary(path, &error)) {
        log(QStringLiteral("Cannot load %1: %2").arg(path, error));
        return false;
    }
    const comlite::HResult result = host_.registerLibrary();
    log(QStringLiteral("Loaded and registered %1 (0x%2)")
            .arg(path, QString::number(quint32(result), 16).rightJustified(8, u'0')));
    if (result != comlite::S_OK) logRegistryProblem();
    return result == comlite::S_OK;
}

void HostWindow::logRegistryProblem() {
    // The library answers only that it failed; the store tells why when its file is the cause.
    const QString problem = RegistryStore().check();
    if (!problem.isEmpty()) log(problem);
}

// Nothing when the file cannot be read or holds no picture; the reason is already logged, so
// callers just stop.
std::optional<QImage> HostWindow::readPicture(const QString& path) {
    const FileReader::Content content = FileReader::readAll(path, kLargestPicture);
    if (!content.ok()) {
        log(QStringLiteral("The picture file \"%1\" could not be read: %2").arg(path, content.problem));
        return std::nullopt;
    }
    // No format is given, so Qt recognises it from the content and the file's extension does not
    // matter.
    QImage picture = QImage::fromData(content.bytes);
    if (picture.isNull()) {
        log(QStringLiteral("No picture in %1").arg(path));
        return std::nullopt;
    }
    return picture;
}

// On failure the log holds the reason, and a control that was there before may already have been
// released.
bool HostWindow::create(const QString& progId) {
    QString error;
    if (!host_.createControl(progId, &error)) {
        log(error);
        return false;
    }
    // Passes the menu's current state to the new control before it is shown, so a control created
    // in design mode knows it from the start.
    host_.setUserMode(!designMode_->isChecked());
    host_.place(stage_, QPoint(10, 10));
    log(QStringLiteral("Created %1").arg(progId));
    logTypeInformation();
    return true;
}

void HostWindow::logTypeInformation() {
    if (!host_.hasControl()) return;
    // The description comes from the registry by class id, not from the living control.
    for (const QString& line : TypeInformation::describe(RegistryStore(), host_.classId())) log(line);
}

// Runs one line from the command field. ListIndex = 2 sets a property, List(0) reads, and AddItem
// "text" calls a method. ControlErrors from parsing, name lookup and the control itself all end in
// the log, so a bad command leaves the window usable.
void HostWindow::runCommand(const QString& line) {
    if (line.trimmed().isEmpty()) return;
    log(QStringLiteral("> ") + line);
    try {
        // Reading the values is already running the command: a number too large for any type is an
        // Overflow like any other error of the command.
        QString error;
        const auto command = HostCommand::parse(line, &error);
        if (!command) {
            log(error);
            return;
        }
        switch (command->kind) {
            case HostCommand::Kind::Set: {
                if (command->pictureValue) {
                    const auto picture = readPicture(command->value.toString());
                    if (!picture) return;
                    // Pictures are put by reference, unlike plain values, which go through set.
                    host_.setReference(command->name, *picture);
                } else {
                    host_.set(command->name, command->value, command->args);
                }
                break;
            }
            case HostCommand::Kind::Read: {
                QVariantList args = command->args;
                // Both flags are passed because a bare name may be a property or a method without
                // arguments; the control decides which applies.
                const QVariant result =
                    host_.invoke(host_.idOf(command->name),
                                 comlite::DISPATCH_PROPERTYGET | comlite::DISPATCH_METHOD, args);
                log(describe(result));
                break;
            }
            case HostCommand::Kind::Call: {
                QVariantList args = command->args;
                // args is a modifiable copy, so the overload that returns changed arguments is
                // used. Comparing it with the parsed list afterwards shows whether the control
                // wrote to any of them.
                const QVariant result = host_.call(command->name, args);
                // A method without a result logs nothing here, while a Read would log (empty).
                if (result.isValid()) log(describe(result));
                if (args != command->args) log(QStringLiteral("Arguments now: ") + describe(args));
                break;
            }
        }
    } catch (const ControlError& raised) {
        log(QStringLiteral("Error %1: %2").arg(raised.number()).arg(raised.description()));
    }
}

void HostWindow::chooseLibrary() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Control library"), QString(),
                                                      QStringLiteral("Control libraries (*.so)"));
    if (!path.isEmpty()) openLibrary(path);
}

void HostWindow::chooseClass() {
    bool ok = false;
    const QString progId =
        QInputDialog::getText(this, QStringLiteral("Create control"), QStringLiteral("Registered name:"),
                              QLineEdit::Normal, QStringLiteral("Quillet.TheListBox"), &ok);
    // ok is false when the dialog was cancelled; blanks around the name are dropped before the
    // lookup.
    if (ok && !progId.trimmed().isEmpty()) create(progId.trimmed());
}

void HostWindow::saveSettings() {
    if (!host_.hasControl()) return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save settings"), QString(),
                                                      QStringLiteral("Settings (*.json)"));
    if (path.isEmpty()) return;
    PropertyBag bag;
    QString error;
    try {
        // The control fills the bag in memory first, so a control that fails to save leaves the
        // chosen file untouched.
        host_.save(bag);
    } catch (const ControlError& raised) {
        log(raised.description());
        return;
    }
    // The save runs before either text is chosen, so error already holds the reason when it is
    // logged.
    log(BagFile::save(bag, path, &error) ? QStringLiteral("Saved %1").arg(path) : error);
}

void HostWindow::loadSettings() {
    if (!host_.hasControl()) return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Load settings"), QString(),
                                                      QStringLiteral("Settings (*.json)"));
    if (path.isEmpty()) return;
    QString error;
    auto bag = BagFile::load(path, &error);
    // The file is parsed completely before the control sees it, so an unreadable document does not
    // change any of its settings.
    if (!bag) {
        log(error);
        return;
    }
    try {
        host_.load(*bag);
        log(QStringLiteral("Loaded %1").arg(path));
    } catch (const ControlError& raised) {
        log(raised.description());
    }
}

// Design mode is the opposite of the ambient user mode. It works without a control too, as the
// host keeps the value.
void HostWindow::setDesignMode(bool designing) {
    host_.setUserMode(!designing);
    log(designing ? QStringLiteral("Designing") : QStringLiteral("Running"));
}
