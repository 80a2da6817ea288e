// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FreshHomeRun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QTest>

namespace quorvane::testing {

// The test ctest runs for a game that needs an X server to itself: what
// passes over its window must be its own, or its clicks move the server's
// one pointer, which would click any other test's window. It starts this
// binary again with --phase on a fresh home, under an X server of its own
// (skipped where Xvfb is missing), and passes when that process ends
// with status 0.
class OwnScreenRun : public QObject {
    Q_OBJECT

private slots:
    void thePhasePassesOnItsOwnScreen();
};

// The main() of such a test binary: with --phase it plays the Phase test
// object in the game's window as a returning player; without, it is the
// OwnScreenRun that ctest runs.
template <class Phase>
int runPhaseOnOwnScreen(int argc, char* argv[])
{
    if (argc >= 2 && QByteArray(argv[1]) == "--phase")
        return runPhaseOnFreshHome<Phase>(argc, argv);
    QCoreApplication app(argc, argv);
    OwnScreenRun run;
    return QTest::qExec(&run, argc, argv);
}

} // namespace quorvane::testing
