// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameWindowRun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace quorvane::testing {

// A fresh home for a phase of a test binary, which this binary plays again
// in a new process on the home's data, configuration and cache folders.
class PhaseHome {
public:
    PhaseHome() = default;
    // Made from that template path (ending in XXXXXX), for a home whose path
    // the test chooses.
    explicit PhaseHome(const QString& templatePath) : folder_(templatePath) {}

    bool isValid() const { return folder_.isValid(); }
    const QTemporaryDir& folder() const { return folder_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // As a returning player left it: the game's data and configuration
    // folders, and preferences in which the start-up video and the mission
    // brief were seen, the lines given added; false when a write failed.
    bool seeIntroductions(const QByteArray& morePreferences = {}) const;

    // Plays this binary with --phase and the arguments on the home; its exit
    // code, or -1 when it did not start, crashed or did not end in time.
    int runPhase(const QStringList& arguments, const QStringList& launcher = {}) const;

private:
    QTemporaryDir folder_;
};

// A phase's process: the application, the game's preparation, then the test
// object made of those arguments, played in the game's window and closed.
template <class Phase, class... Arguments>
int playPhase(int argc, char* argv[], Arguments&&... arguments)
{
    QGuiApplication app(argc, argv);
    GameWindowRun::prepareApplication();
    Phase test(std::forward<Arguments>(arguments)...);
    return GameWindowRun::execThenClose(test, argv[0]);
}

// The main() of a test binary whose phases each play in a process of their
// own: with --phase (and its name and arguments: phaseArgc arguments in all,
// the program's included, at the least) the phase; otherwise the Test object
// that ctest runs, which plays them.
template <class Test, class Phase>
int runPhaseOrTest(int argc, char* argv[], Phase phase, int phaseArgc = 3)
{
    if (argc >= phaseArgc && QByteArray(argv[1]) == "--phase")
        return phase(argc, argv);
    QCoreApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quorvane::testing
