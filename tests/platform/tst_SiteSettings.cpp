// The site's settings file in the program folder: its values, and a file under its name that is no file.
#include <sys/stat.h>
#include <QFile>
#include <QtTest>

#include "SiteSettings.h"
#include "TestProgramFolder.h"

class tst_SiteSettings : public QObject {
    Q_OBJECT
private slots:
    void valuesAndFilesThatAreNoFiles() {
        TestProgramFolder folder(false);
        folder.write(QStringLiteral("site.inf"), "; the site\r\nUpdateServer = http://updates.example \r\n");
        QCOMPARE(SiteSettings::updateServer(), QStringLiteral("http://updates.example"));
        QCOMPARE(SiteSettings::value(QStringLiteral("Missing"), QStringLiteral("fallback")),
                 QStringLiteral("fallback"));

        // A pipe would hold the read until someone writes to it, a device never ends: both give the
        // fallback at once.
        const QString path = folder.file(QStringLiteral("site.inf"));
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QCOMPARE(SiteSettings::value(QStringLiteral("UpdateServer"), QStringLiteral("none")),
                 QStringLiteral("none"));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        QCOMPARE(SiteSettings::value(QStringLiteral("UpdateServer"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }
};

QTEST_APPLESS_MAIN(tst_SiteSettings)
#include "tst_SiteSettings.moc"
