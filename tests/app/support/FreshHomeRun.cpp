// SPDX-License-Identifier: GPL-3.0-or-later
#include "FreshHomeRun.h"

#include "support/WaitBound.h"

#include <QProcess>
#include <QTemporaryDir>

namespace quorvane::testing {

// Starts this test binary again as a child process, one data row per way of launching, and passes
// when the child ends normally with status 0.
void FreshHomeRun::thePhasePassesOnAFreshHome_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("returning player") << QStringList{QStringLiteral("--phase")};
    // The flags go first, in this order: runPhaseOnFreshHome looks for them by position and leaves
    // the function names to Qt Test.
    if (!firstLaunchFunctions_.isEmpty())
        QTest::newRow("first launch") << QStringList{QStringLiteral("--phase"), QStringLiteral("--first-launch")}
                                                + firstLaunchFunctions_;
}

void FreshHomeRun::thePhasePassesOnAFreshHome()
{
    QFETCH(QStringList, arguments);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    // Declared before the process, so an early return kills the child before its folder is
    // removed.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess process;
    GameWindowRun::startOnHome(process, home, arguments);
    QVERIFY(process.waitForStarted(testing::waitMilliseconds()));
    QVERIFY2(process.waitForFinished(testing::phaseWaitMilliseconds()), "the game did not end");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

} // namespace quorvane::testing
