#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "FakeFileDialog.h"
#include "FileDialog.h"
#include "OnScreenDialog.h"

namespace {
const QString routeFilter = QStringLiteral("Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat");

// The name typed into the dialog's name box, as the user types it once the dialog is active. (selectFile
// would leave the box as it is while the box has the focus, which it has once the dialog is active: the
// dialog then answered its folder, not the file, and stayed open.)
void typeName(QFileDialog* shown, const QString& name) {
    QTRY_VERIFY(shown->isActiveWindow());
    auto* box = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(box);
    box->setText(name);
}
}  // namespace

class tst_FileDialog : public QObject {
    Q_OBJECT
private slots:
    // A dialog a function waited for and never saw fails that function, the last one too.
    void cleanup() { verifyDialogWaitsAreOver(); }

    void nameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("route files") << routeFilter
                                     << QStringList{"Text Files (*.txt)", "Data Files (*.dat)"};
        QTest::newRow("description without patterns") << "All|*.*" << QStringList{"All (*.*)"};
        QTest::newRow("several patterns") << "Pictures|*.bmp;*.jpg" << QStringList{"Pictures (*.bmp *.jpg)"};
        QTest::newRow("pattern differs from description")
            << "Text (*.txt)|*.txt;*.text" << QStringList{"Text (*.txt *.text)"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("description without its pattern is dropped")
            << "Text|*.txt|Odd" << QStringList{"Text (*.txt)"};
    }
    void nameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(qtNameFilters(filter), expected);
    }

    void keepsItsLastNameAndReturnsItOnCancel() {
        FakeFileDialog fake;
        FileDialog dialog;
        dialog.title = "Open";
        dialog.initialFolder = "/routes";
        dialog.filter = routeFilter;

        QCOMPARE(dialog.showOpen(), QString());  // cancelled before any choice

        fake.chooseNext("/routes/Demo.txt");
        QCOMPARE(dialog.showOpen(), "/routes/Demo.txt");

        fake.cancelNext();
        QCOMPARE(dialog.showSave(), "/routes/Demo.txt");
        const FileDialogRequest& request = fake.last();
        QCOMPARE(request.kind, FileDialogRequest::Kind::Save);
        QCOMPARE(request.fileName, "/routes/Demo.txt");  // opened with the remembered name
        QCOMPARE(request.title, "Open");
        QCOMPARE(request.initialFolder, "/routes");
        QCOMPARE(request.filter, routeFilter);
        QCOMPARE(request.filterIndex, 1);
        QCOMPARE(fake.requests().size(), 3);

        // The form that tells a cancel from a choice: nothing on cancel, the kept name stays.
        fake.cancelNext();
        QCOMPARE(dialog.chooseOpen(), std::nullopt);
        QCOMPARE(dialog.fileName(), "/routes/Demo.txt");
        QCOMPARE(fake.last().kind, FileDialogRequest::Kind::Open);
        fake.chooseNext("/routes/Other.txt");
        QCOMPARE(dialog.chooseOpen(), std::optional<QString>("/routes/Other.txt"));
        QCOMPARE(dialog.fileName(), "/routes/Other.txt");
    }

    // The on-screen dialog: set up as asked, accepts a file that does not exist yet, and a cancel keeps the
    // name it was opened with.
    void realDialogAcceptsANewFileAndCancelKeepsTheName() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString newFile = folder.filePath("NewRoute.txt");
        QVERIFY(!QFile::exists(newFile));

        FileDialog dialog;
        dialog.title = "Velquin Solvanti - Open Auto Route Setup File";
        dialog.initialFolder = folder.path();
        dialog.filter = routeFilter;
        dialog.filterIndex = 2;

        QString seenTitle, seenDirectory, seenFilter;
        QStringList seenFilters;
        whenDialogShows<QFileDialog>([&](QFileDialog* shown) {
            seenTitle = shown->windowTitle();
            seenDirectory = shown->directory().absolutePath();
            seenFilters = shown->nameFilters();
            seenFilter = shown->selectedNameFilter();
            typeName(shown, newFile);
            static_cast<QDialog*>(shown)->accept();  // as the OK button does
        });
        QCOMPARE(dialog.showOpen(), newFile);
        QCOMPARE(seenTitle, dialog.title);
        QCOMPARE(seenDirectory, QDir(folder.path()).absolutePath());
        QCOMPARE(seenFilters, QStringList({"Text Files (*.txt)", "Data Files (*.dat)"}));
        QCOMPARE(seenFilter, "Data Files (*.dat)");

        whenDialogShows<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
        QCOMPARE(dialog.showOpen(), newFile);
        QVERIFY(!QFile::exists(newFile));  // choosing a name creates nothing
    }

    void realSaveDialogAnswersTheChosenName() {
        QTemporaryDir folder;
        const QString newFile = folder.filePath("Saved.dat");
        FileDialog dialog;
        dialog.initialFolder = folder.path();
        dialog.filter = routeFilter;
        whenDialogShows<QFileDialog>([&](QFileDialog* shown) {
            QCOMPARE(shown->acceptMode(), QFileDialog::AcceptSave);
            typeName(shown, newFile);
            static_cast<QDialog*>(shown)->accept();  // as the OK button does
        });
        QCOMPARE(dialog.showSave(), newFile);
    }
};

QTEST_MAIN(tst_FileDialog)
#include "tst_FileDialog.moc"
