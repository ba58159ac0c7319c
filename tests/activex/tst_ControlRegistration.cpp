// The two control libraries as files a container finds: what they export, what registering puts into
// the registry and takes out again, and how their class factories and unload checks behave.
#include <sys/stat.h>
#include <QProcess>
#include <QtTest>

#include "ComPtr.h"
#include "ControlLibrary.h"
#include "HostRig.h"
#include "HostWindow.h"
#include "RegistryStore.h"
#include "TypeInformation.h"

using namespace comlite;

namespace {

// Ends in a backslash because the helpers below append their key directly. The keys passed to them
// are therefore relative to this one.
const QString kRoot = QStringLiteral("Software\\Classes\\");

// What one library is expected to put into the registry; the tests take their expectations from
// here. The two lists are flat and read in steps of two, and their order differs: interfaces put
// the identifier first, enumerations the name.
struct Library {
    QString file;
    QString progId;
    QString className;
    QString clsid;
    QString typeLibrary;
    QString typeLibraryFolder;  // version and locale
    QStringList interfaces;     // identifier, name, identifier, name
    QStringList enumerations;   // name, identifier
};

// The list box's library. Its enumerations list is empty because they carry no identifiers, not
// because there are none; typeInformationAsRegistered_data lists three.
Library quillet() {
    return {"Quillet",
            "Quillet.TheListBox",
            "TheListBox",
            "{DDBA6417-C8FF-48FB-9168-124145453943}",
            "{CD17F679-3E3A-43D7-9A68-4F94C02BE263}",
            "1.0\\0",
            {"{96E82C5E-1F1D-4699-8E85-EBBB37D6B0D9}", "_TheListBox",
             "{738BA55A-921B-485E-8FEB-E9844221F275}", "__TheListBox"},
            {}};
}

// The progress bar's library. Its type library sits under locale 409 where Quillet's sits under 0,
// so the folder has to be part of the description.
Library tessel() {
    return {"Tessel",
            "Tessel.zovProgressBar",
            "zovProgressBar",
            "{01B0FF78-11BD-4487-8AF8-FBC352F408B5}",
            "{79B4E802-41D3-40DA-B024-4518EC90298C}",
            "1.0\\409",
            {"{837D8189-8D59-494A-AD5B-321D62190978}", "_zovProgressBar",
             "{62578653-A6AA-40EC-A4F0-58A961470984}", "__zovProgressBar"},
            {"pbCaptionFormats", "{114989EF-CA2A-4693-82C2-EC468FD15CD8}", "pbOrientationConstants",
             "{AFBD6F6A-6E01-4B0D-97C5-35EB37D71852}"}};
}

// Reads a key's default value when no name is given. A missing value becomes "<missing>", so a
// failed comparison shows the difference between a value that is absent and one that is empty.
QString value(const QString& key, const QString& name = QString()) {
    return RegistryStore().stringValue(kRoot + key, name).value_or(QStringLiteral("<missing>"));
}

// A key's values as "name=text" in the order they were written, or nothing when the key is missing.
QStringList valuesOf(const QString& key) {
    // A key without values gives the same empty list as a missing key. The row for Quillet's help
    // strings is therefore met by either.
    QStringList out;
    for (const RegistryStore::Value& value :
         RegistryStore().values(kRoot + key).value_or(QList<RegistryStore::Value>{}))
        out << value.name + u'=' + value.text;
    return out;
}

// These texts are compared whole with what the library registers, accents and full stop included,
// so they must change together with the library.
const QString kEnabledHelp = QStringLiteral(
    "Devuelve o establece un valor que determina si un objeto puede responder a eventos generados por el "
    "usuario.");
const QString kMousePointerHelp = QStringLiteral(
    "Devuelve o establece el tipo de puntero del mouse mostrado al pasar por encima de un objeto.");
const QString kMouseIconHelp = QStringLiteral("Establece un icono personalizado para el mouse.");

}  // namespace

// Lets a whole description travel as one column of test data.
Q_DECLARE_METATYPE(Library)

class tst_ControlRegistration : public QObject {
    Q_OBJECT
private slots:
    // The rows shared by the tests that run once per library. Qt Test does not run a slot as a
    // test when its name ends in _data.
    void libraries_data() {
        QTest::addColumn<Library>("library");
        QTest::newRow("Quillet") << quillet();
        QTest::newRow("Tessel") << tessel();
    }

    // Qt Test finds the rows by the test's name plus _data, so each sharing test needs a forwarder
    // like this one.
    void exportsTheFourEntryPointsOnly_data() { libraries_data(); }
    // Asks nm for the library's dynamic symbols and compares the full list, so one additional
    // exported symbol fails the test just as a missing one does.
    void exportsTheFourEntryPointsOnly() {
        QFETCH(Library, library);
        QProcess nm;
        // --defined-only leaves out the symbols the library merely imports from others.
        nm.start(QStringLiteral("nm"), {"-D", "--defined-only", HostRig::libraryPath(library.file)});
        QVERIFY(nm.waitForFinished(30000));
        QCOMPARE(nm.exitCode(), 0);
        QStringList symbols;
        // A line of nm ends with the symbol's name after address and type, so the last field is
        // taken. The output's final line break leaves an empty piece, which is skipped.
        for (const QByteArray& line : nm.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty()) symbols << QString::fromLatin1(line.split(' ').last());
        // The expected names are in alphabetical order, so the order in which nm prints them does
        // not matter.
        symbols.sort();
        QCOMPARE(symbols, (QStringList{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                       "DllUnregisterServer"}));
    }

    void registersAndUnregisters_data() { libraries_data(); }
    // Follows one library through its whole registration: the keys after registering, a second
    // registering, then a registry in which its entries are gone and a stranger's remain.
    void registersAndUnregisters() {
        QFETCH(Library, library);
        TestRegistry registry;
        // Another program's class, planted before registering. It must still be there after the
        // library has removed its own entries.
        RegistryStore().setString(QStringLiteral("Software\\Classes\\Other.Control\\CLSID"), QString(),
                                  QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        ControlLibrary file;
        const QString path = HostRig::libraryPath(library.file);
        QVERIFY(file.load(path));
        QCOMPARE(file.registerServer(), S_OK);

        const QString classKey = QStringLiteral("CLSID\\") + library.clsid;
        QCOMPARE(value(classKey), library.className);
        // The server path must be absolute, because a container may run in a different current
        // folder.
        QCOMPARE(value(classKey + "\\InprocServer32"), QFileInfo(path).absoluteFilePath());
        // Apartment tells COM that the control's objects are to be called on the thread that
        // created them.
        QCOMPARE(value(classKey + "\\InprocServer32", "ThreadingModel"), QStringLiteral("Apartment"));
        QCOMPARE(value(classKey + "\\ProgID"), library.progId);
        QCOMPARE(value(classKey + "\\TypeLib"), library.typeLibrary);
        // This key marks the class as a control by being there, so its presence is checked and no
        // value.
        QVERIFY(RegistryStore().keyExists(kRoot + classKey + "\\Control"));
        QCOMPARE(value(library.progId), library.className);
        QCOMPARE(value(library.progId + "\\CLSID"), library.clsid);
        const QString typeLibraryKey = QStringLiteral("TypeLib\\") + library.typeLibrary + "\\1.0";
        QCOMPARE(value(typeLibraryKey), library.file);
        // The file of the type library is registered per version, locale and platform. For Quillet
        // the path ends in 1.0\0\linux64, for Tessel in 1.0\409\linux64.
        QCOMPARE(value(QStringLiteral("TypeLib\\") + library.typeLibrary + "\\" + library.typeLibraryFolder +
                       "\\linux64"),
                 QFileInfo(path).absoluteFilePath());
        for (int i = 0; i < library.interfaces.size(); i += 2) {
            const QString interfaceKey = QStringLiteral("Interface\\") + library.interfaces[i];
            QCOMPARE(value(interfaceKey), library.interfaces[i + 1]);
            QCOMPARE(value(interfaceKey + "\\TypeLib"), library.typeLibrary);
        }
        // Does nothing for Quillet, whose list is empty. The name and the identifier are the other
        // way round from the interfaces above.
        for (int i = 0; i < library.enumerations.size(); i += 2)
            QCOMPARE(value(typeLibraryKey + "\\Enumerations", library.enumerations[i]),
                     library.enumerations[i + 1]);
        QCOMPARE(file.registerServer(), S_OK);  // again: nothing doubles

        QCOMPARE(file.unregisterServer(), S_OK);
        // The registry file is searched as plain text, so a leftover is found under whatever key
        // it stands, not just under those read above.
        const QByteArray left = registry.read();
        QVERIFY2(!left.contains(library.clsid.toLatin1()), left.constData());
        QVERIFY2(!left.contains(library.typeLibrary.toLatin1()), left.constData());
        QVERIFY2(!left.contains(library.interfaces[0].toLatin1()), left.constData());
        QVERIFY2(!left.contains(library.progId.toLatin1()), left.constData());
        QCOMPARE(value(QStringLiteral("Other.Control\\CLSID")),
                 QStringLiteral("{00000000-0000-0000-0000-000000000001}"));

        // The library is still loaded through file, yet the host must not find the control,
        // because it looks the name up in the registry.
        ControlHost host;
        QString error;
        QVERIFY(!host.createControl(library.progId, &error));
        QVERIFY(error.contains(QStringLiteral("not registered")));
    }

    // A registration that cannot be written is reported, not claimed.
    void registrationFailureIsReported() {
        TestRegistry registry;
        // The file has to go first, since a folder cannot be made where a file of that name
        // exists.
        QFile::remove(registry.path());
        QVERIFY(QDir().mkpath(registry.path()));  // a folder where the file should be
        ControlLibrary file;
        QVERIFY(file.load(HostRig::libraryPath(QStringLiteral("Quillet"))));
        // The standard self-registration result for class entries that could not be written.
        QCOMPARE(file.registerServer(), SELFREG_E_CLASS);
    }

    // Registering over a registry file that cannot be read whole never rewrites it with less: it is
    // refused, the file stays byte for byte, and the host says why, naming the file. A pipe or a device
    // is refused without waiting for it.
    void registryReadInPartIsNotWrittenOver_data() {
        QTest::addColumn<QByteArray>("text");  // empty: the kind of file below
        QTest::addColumn<QString>("kind");
        const QByteArray other = "[Software\\Classes\\Other.Control\\CLSID]\n\"\"=\"{1}\"\n";
        QTest::newRow("garbage") << other + "\x01\x02 garbage\n" << QString();
        QTest::newRow("unterminated value") << other + "\"Name\"=\"unfinished" << QString();
        QTest::newRow("pipe") << QByteArray() << QStringLiteral("pipe");
        QTest::newRow("device") << QByteArray() << QStringLiteral("device");
    }
    void registryReadInPartIsNotWrittenOver() {
        QFETCH(QByteArray, text);
        QFETCH(QString, kind);
        TestRegistry registry;
        // A pipe or a link can only be made where no file stands yet.
        QFile::remove(registry.path());
        if (kind == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(registry.path()).constData(), 0600), 0);
        else if (kind == u"device")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), registry.path()));
        else
            registry.write(text);

        HostWindow window;
        // Opening includes registering, so the refused registration makes the whole step fail
        // although the library itself can be loaded.
        QVERIFY(!window.openLibrary(HostRig::libraryPath(QStringLiteral("Tessel"))));
        const QString log = window.logText();
        QVERIFY2(log.contains(u'"' + registry.path() + u'"'), qPrintable(log));
        if (kind.isEmpty()) {
            // The comparison covers the sound entry as well as the damaged line, so rewriting the
            // file with just the readable part would fail here.
            QCOMPARE(registry.read(), text);
            QVERIFY2(log.contains(QStringLiteral("line 3")), qPrintable(log));
        } else {
            // Had the registry been written as a new file over this path, a regular file would
            // stand here now. QFileInfo follows the link, so the device row looks at /dev/zero
            // itself.
            QCOMPARE(QFileInfo(registry.path()).isFile(), false);
        }
    }

    // The type information a library registers beside its classes: each enumeration with its identifier
    // (none for the list box's) and its members' values in declaration order, and the members' help
    // strings, word for word. A host reads them back from the registry.
    void typeInformationAsRegistered_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");  // under the type library's version key
        QTest::addColumn<QStringList>("values");
        // Nothing follows the equals sign because these enumerations have no identifiers. Their
        // names are still registered.
        QTest::newRow("Quillet enumerations")
            << "Quillet"
            << "Enumerations" << QStringList{"MultiSelectType=", "AlignType=", "ImageStyle="};
        QTest::newRow("MultiSelectType")
            << "Quillet"
            << "Enumerations\\MultiSelectType" << QStringList{"None=0", "Simple=1", "extended=2"};
        QTest::newRow("AlignType") << "Quillet"
                                   << "Enumerations\\AlignType"
                                   << QStringList{"LeftJustify=0", "RightJustify=1", "Center=2"};
        QTest::newRow("ImageStyle") << "Quillet"
                                    << "Enumerations\\ImageStyle"
                                    << QStringList{"None=0", "CheckBox=1", "Icon=2"};
        QTest::newRow("Quillet help strings") << "Quillet"
                                              << "HelpStrings" << QStringList{};
        QTest::newRow("Tessel enumerations")
            << "Tessel"
            << "Enumerations"
            << QStringList{"pbCaptionFormats={114989EF-CA2A-4693-82C2-EC468FD15CD8}",
                           "pbOrientationConstants={AFBD6F6A-6E01-4B0D-97C5-35EB37D71852}"};
        // The values are not simply counted up: after fAbs0.00% at 7 comes fCustom at 99.
        QTest::newRow("pbCaptionFormats")
            << "Tessel"
            << "Enumerations\\pbCaptionFormats"
            << QStringList{"fNothing=0", "fValue=1",   "f0%=2",       "f0.0%=3",   "f0.00%=4",
                           "fAbs0%=5",   "fAbs0.0%=6", "fAbs0.00%=7", "fCustom=99"};
        QTest::newRow("pbOrientationConstants")
            << "Tessel"
            << "Enumerations\\pbOrientationConstants" << QStringList{"Horizontal=0", "Vertical=1"};
        // A help string is stored under the interface's name, a dot and the member's name.
        QTest::newRow("Tessel help strings")
            << "Tessel"
            << "HelpStrings"
            << QStringList{"_zovProgressBar.Enabled=" + kEnabledHelp,
                           "_zovProgressBar.MousePointer=" + kMousePointerHelp,
                           "_zovProgressBar.MouseIcon=" + kMouseIconHelp};
    }
    // Registers the library, compares one key under its type library with the expected list, then
    // unregisters and makes sure that the key is gone.
    void typeInformationAsRegistered() {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(QStringList, values);
        TestRegistry registry;
        ControlLibrary library;
        QVERIFY(library.load(HostRig::libraryPath(file)));
        QCOMPARE(library.registerServer(), S_OK);
        const Library described = file == u"Quillet" ? quillet() : tessel();
        const QString typeLibraryKey = QStringLiteral("TypeLib\\") + described.typeLibrary + "\\1.0\\";
        // Lists are compared element by element, so this also fails when the values are right but
        // were written in another order.
        QCOMPARE(valuesOf(typeLibraryKey + key), values);
        QCOMPARE(library.unregisterServer(), S_OK);
        // Checks the key itself, because valuesOf would give an empty list for a key left behind
        // without values.
        QVERIFY(!RegistryStore().keyExists(kRoot + typeLibraryKey + key));
    }

    // Tessel's file version is the shared library's version: the file the hosts load as libTessel.so is
    // libTessel.so.4.01, and that is the name it gives the dynamic linker. Quillet has none.
    void fileVersion() {
        const QString tessel = HostRig::libraryPath(QStringLiteral("Tessel"));
        // canonicalFilePath follows the links from libTessel.so to the real file, whose name
        // carries the version.
        QCOMPARE(QFileInfo(QFileInfo(tessel).canonicalFilePath()).fileName(),
                 QStringLiteral("libTessel.so.4.01"));
        QCOMPARE(TypeInformation::fileVersion(tessel), QStringLiteral("4.01"));
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {"-d", tessel});
        QVERIFY(readelf.waitForFinished(30000));
        QCOMPARE(readelf.exitCode(), 0);
        const QString dynamic = QString::fromLatin1(readelf.readAllStandardOutput());
        // The soname is what the linker records in programs linked against the library and what
        // the loader looks for later, so it has to match the real file's name.
        QVERIFY2(dynamic.contains(QStringLiteral("Library soname: [libTessel.so.4.01]")),
                 qPrintable(dynamic));
        // A library without a version in its file name gives an empty string and not an error.
        QCOMPARE(TypeInformation::fileVersion(HostRig::libraryPath(QStringLiteral("Quillet"))), QString());
    }

    // The host shows the type information of the control it creates, with the library's file version.
    void hostShowsTypeInformation_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("progId");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Quillet")
            << "Quillet"
            << "Quillet.TheListBox"
            << QStringList{"Enumeration MultiSelectType: None = 0, Simple = 1, extended = 2",
                           "Enumeration AlignType: LeftJustify = 0, RightJustify = 1, Center = 2",
                           "Enumeration ImageStyle: None = 0, CheckBox = 1, Icon = 2"};
        // These are the lines that must be present; the log may hold more. The caption formats,
        // for example, are not asked for here.
        QTest::newRow("Tessel") << "Tessel"
                                << "Tessel.zovProgressBar"
                                << QStringList{
                                       "File " +
                                           QFileInfo(HostRig::libraryPath("Tessel")).absoluteFilePath() +
                                           ", version 4.01",
                                       "Enumeration pbOrientationConstants "
                                       "{AFBD6F6A-6E01-4B0D-97C5-35EB37D71852}: Horizontal = 0, "
                                       "Vertical = 1",
                                       "Help _zovProgressBar.Enabled: \"" + kEnabledHelp + "\"",
                                       "Help _zovProgressBar.MousePointer: \"" + kMousePointerHelp + "\"",
                                       "Help _zovProgressBar.MouseIcon: \"" + kMouseIconHelp + "\""};
    }
    void hostShowsTypeInformation() {
        QFETCH(QString, file);
        QFETCH(QString, progId);
        QFETCH(QStringList, lines);
        TestRegistry registry;
        HostWindow window;
        QVERIFY(window.openLibrary(HostRig::libraryPath(file)));
        QVERIFY(window.create(progId));
        // Split into lines, the log must contain each expected text as a whole line. A fragment
        // within a longer line would not count.
        const QStringList log = window.logText().split(u'\n');
        for (const QString& line : lines) QVERIFY2(log.contains(line), qPrintable(window.logText()));
    }

    void classFactoryAndUnloading_data() { libraries_data(); }
    // Follows the library's answer to canUnloadNow while a factory and then a control are held and
    // released.
    void classFactoryAndUnloading() {
        QFETCH(Library, library);
        ControlLibrary file;
        QVERIFY(file.load(HostRig::libraryPath(library.file)));
        // Starts out as something other than null, so the check below proves that the failed call
        // cleared it.
        void* nothing = reinterpret_cast<void*>(1);
        // A freshly made identifier stands for a class the library does not know.
        QCOMPARE(file.getClassObject(QUuid::createUuid(), IID_IClassFactory, &nothing),
                 CLASS_E_CLASSNOTAVAILABLE);
        QCOMPARE(nothing, nullptr);
        // A refused request must not leave a count behind that would keep the library loaded for
        // good.
        QCOMPARE(file.canUnloadNow(), S_OK);

        ComPtr<IClassFactory> factory;
        QCOMPARE(file.getClassObject(QUuid(library.clsid), IID_IClassFactory, factory.out()), S_OK);
        QCOMPARE(file.canUnloadNow(), S_FALSE);  // a factory held keeps the library
        ComPtr<IDispatch> refused;
        // Any outer object means aggregation, which the factory refuses. The factory itself merely
        // serves as a pointer that is not null.
        QCOMPARE(
            factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.get()), IID_IDispatch, refused.out()),
            CLASS_E_NOAGGREGATION);
        ComPtr<IDispatch> control;
        QCOMPARE(factory->CreateInstance(nullptr, IID_IDispatch, control.out()), S_OK);
        // With the factory gone, the control alone has to keep the library in use.
        factory.reset();
        QCOMPARE(file.canUnloadNow(), S_FALSE);

        // The default interface answers by its own identifier; others are refused.
        ComPtr<IDispatch> byInterface;
        QCOMPARE(control->QueryInterface(QUuid(library.interfaces[0]), byInterface.out()), S_OK);
        ComPtr<IDispatch> none;
        // A failed query adds no reference, so the two releases below are enough to free the
        // control.
        QCOMPARE(control->QueryInterface(QUuid::createUuid(), none.out()), E_NOINTERFACE);
        // This pointer holds a reference of its own to the same control. Both must go before the
        // library may report that it can be unloaded.
        byInterface.reset();
        control.reset();
        QCOMPARE(file.canUnloadNow(), S_OK);
    }

    // A file without the entry points is not taken for a control library.
    void otherLibrariesAreRefused() {
        ControlLibrary file;
        QString error;
        // A real library that the dynamic linker can load, so the refusal has to come from the
        // search for the entry points and the message has to say so.
        QVERIFY(!file.load(QStringLiteral("libQt6Core.so.6"), &error));
        QVERIFY2(error.contains(QStringLiteral("entry point")), qPrintable(error));
        // Here loading itself fails, a case that comes before the search for entry points.
        QVERIFY(!file.load(QStringLiteral("/nonexistent/libNothing.so"), &error));
    }
};

QTEST_MAIN(tst_ControlRegistration)
#include "tst_ControlRegistration.moc"
