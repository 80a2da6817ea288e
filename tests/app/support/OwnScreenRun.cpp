// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnScreenRun.h"

#include "GameWindowRun.h"
#include "support/WaitBound.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quorvane::testing {

// Plays the phase in a child process, started through a launcher that gives it its own display,
// and turns the child's end into this test's result. The home is declared before the process, so
// the process object goes first and the folder is removed after it.
void OwnScreenRun::thePhasePassesOnItsOwnScreen()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("Xvfb is not installed: it starts the game's own screen");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess process;
    GameWindowRun::startOnHome(process, home, {QStringLiteral("--phase")}, QProcess::ForwardedChannels,
                               {QStringLiteral(QUORVANE_ON_OWN_DISPLAY)});
    QVERIFY(process.waitForStarted(waitMilliseconds()));
    QVERIFY2(process.waitForFinished(phaseWaitMilliseconds()), "the game did not end");
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

} // namespace quorvane::testing
