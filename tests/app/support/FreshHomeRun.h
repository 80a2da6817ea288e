// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameWindowRun.h"

#include <QGuiApplication>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <utility>

namespace quorvane::testing {

// The test ctest runs for a game played in one new process: it starts this
// binary again with --phase on a fresh home and passes when that process
// ends with status 0.
// Given test functions of the phase that need a first launch, it also runs
// the binary with --phase --first-launch and those functions, on a fresh home
// of its own.
class FreshHomeRun : public QObject {
    Q_OBJECT

public:
    explicit FreshHomeRun(QStringList firstLaunchFunctions = {})
        : firstLaunchFunctions_(std::move(firstLaunchFunctions))
    {
    }

private slots:
    void thePhasePassesOnAFreshHome_data();
    void thePhasePassesOnAFreshHome();

private:
    QStringList firstLaunchFunctions_;
};

// The main() of such a test binary: with --phase (Qt Test's own arguments
// may follow, to run a part by hand) it plays the Phase test object in the
// game's window, the introductions counted as seen unless --first-launch
// follows; without, it is the FreshHomeRun that ctest runs. The functions
// named for a first launch are run so; the phase's own run has them skip
// themselves.
template <class Phase>
int runPhaseOnFreshHome(int argc, char* argv[], const QStringList& firstLaunchFunctions = {})
{
    if (argc >= 2 && QByteArray(argv[1]) == "--phase") {
        QGuiApplication app(argc, argv);
        GameWindowRun::prepareApplication();
        QStringList arguments = QCoreApplication::arguments();
        arguments.removeAt(1);
        if (arguments.value(1) == QStringLiteral("--first-launch"))
            arguments.removeAt(1);
        else
            GameWindowRun::skipIntroductions();
        Phase phase;
        return QTest::qExec(&phase, arguments);
    }
    QCoreApplication app(argc, argv);
    FreshHomeRun run(firstLaunchFunctions);
    return QTest::qExec(&run, argc, argv);
}

} // namespace quorvane::testing
