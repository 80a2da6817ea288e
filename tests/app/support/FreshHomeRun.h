// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameWindowRun.h"

#include <QGuiApplication>
#include <QObject>
#include <QStringList>
#include <QTest>

namespace quorvane::testing {

// The test ctest runs for a game played in one new process: it starts this
// binary again with --phase on a fresh home and passes when that process
// ends with status 0.
class FreshHomeRun : public QObject {
    Q_OBJECT

private slots:
    void thePhasePassesOnAFreshHome();
};

// The main() of such a test binary: with --phase (Qt Test's own arguments
// may follow, to run a part by hand) it plays the Phase test object in the
// game's window, the introductions counted as seen; without, it is the
// FreshHomeRun that ctest runs.
template <class Phase>
int runPhaseOnFreshHome(int argc, char* argv[])
{
    if (argc >= 2 && QByteArray(argv[1]) == "--phase") {
        QGuiApplication app(argc, argv);
        GameWindowRun::prepareApplication();
        GameWindowRun::skipIntroductions();
        QStringList arguments = QCoreApplication::arguments();
        arguments.removeAt(1);
        Phase phase;
        return QTest::qExec(&phase, arguments);
    }
    QCoreApplication app(argc, argv);
    FreshHomeRun run;
    return QTest::qExec(&run, argc, argv);
}

} // namespace quorvane::testing
