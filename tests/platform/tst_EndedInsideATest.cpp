// Not a test of the program but of the suite's rule that a test program passes only when it has run all its
// test functions: this one ends itself inside its first function, as code under test does when it ends the
// program, with exit status 0. CTest must report it failed; it is registered as a test that is expected to
// fail.
#include <QtTest>

#include "EndProgram.h"

class tst_EndedInsideATest : public QObject {
    Q_OBJECT
private slots:
    // Should the program go on after this, both functions pass, and so does the test: CTest then reports
    // it failed because it was expected to fail.
    void endsTheProgram() { endProgram(); }
    void neverRuns() {}
};

QTEST_MAIN(tst_EndedInsideATest)
#include "tst_EndedInsideATest.moc"
