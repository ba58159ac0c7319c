/*
 * Runs a table of links through WebLink::open and checks what the desktop was asked to open and
 * what the user was told. Each row pairs an address with a way of failing and the exact box
 * expected. The check opens the link, lets the opener fail afterwards where the row says so, and
 * only then compares the box. WebLink is handed neither recorder, so both exist before the link is
 * opened.
 */
#include <QtTest>

#include "MessageBox.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "WebLink.h"

// Web pages and mail links that cannot be opened say so and name the address, whether the desktop refuses
// them at once or its opener gives up later; one that opens says nothing.
class tst_WebLink : public QObject {
    Q_OBJECT
private slots:
    void aLinkThatCannotBeOpenedNamesTheAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("failure");  // "", "at once", "later"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString page = "http://www.quorvex.example/solvanti/";
        // The subject keeps its plain spaces, so comparing it with what the shell received also
        // shows that the address is passed on unencoded.
        const QString mail =
            "mailto:support@solvanti.example?subject=Velquin Intelligence Solvanti - Bug Report";
        const QString pageText =
            "The web page could not be opened.\r\n\r\n" + page +
            "\r\n\r\nNo program of this computer opens web pages. Please open the address "
            "in a web browser.";
        const QString mailText = "The e-mail could not be started.\r\n\r\n" + mail +
                                 "\r\n\r\nNo program of this computer writes e-mail. Please write to this "
                                 "address with your own e-mail program.";
        // An empty text marks the row that expects no box; its title is never compared.
        QTest::newRow("web page opened") << page << ""
                                         << ""
                                         << "";
        QTest::newRow("web page refused") << page << "at once" << pageText << "Velquin Solvanti - Web Page";
        QTest::newRow("web page given up") << page << "later" << pageText << "Velquin Solvanti - Web Page";
        QTest::newRow("mail refused") << mail << "at once" << mailText << "Velquin Solvanti - E-Mail";
        QTest::newRow("mail given up") << mail << "later" << mailText << "Velquin Solvanti - E-Mail";
    }
    void aLinkThatCannotBeOpenedNamesTheAddress() {
        QFETCH(QString, address);
        QFETCH(QString, failure);
        QFETCH(QString, text);
        QFETCH(QString, title);
        RecordingShell shell;
        RecordingMessageBox boxes;
        // "later" counts as a success here: the shell accepts the address, open() returns true,
        // and the failure follows through openerFails().
        shell.setSucceeds(failure != "at once");
        QCOMPARE(WebLink::open(address), failure != "at once");
        QCOMPARE(shell.opened(), QStringList{address});
        if (failure == "later") {
            QVERIFY(boxes.shown().isEmpty());
            shell.openerFails();
        }
        if (text.isEmpty()) {
            QVERIFY(boxes.shown().isEmpty());
            return;
        }
        // Checked before last() is read: a failed QCOMPARE leaves the function, so last() is not
        // called without a box.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().prompt, text);
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(boxes.last().style, MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly);
    }
};

QTEST_MAIN(tst_WebLink)
#include "tst_WebLink.moc"
