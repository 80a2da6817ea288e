// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhaseHome.h"

#include "DataFolder.h"
#include "GameWindowRun.h"

#include <QDir>

namespace quorvane::testing {

// Fills a temporary home as a returning player's and plays phases on it. The && chain stops at the
// first failure, so the preferences are written only once their folder exists; lines added follow
// [General] and so belong to it.
bool PhaseHome::seeIntroductions(const QByteArray& morePreferences) const
{
    return isValid() && QDir().mkpath(filePath(QStringLiteral("data/Quorvane")))
        && QDir().mkpath(filePath(QStringLiteral("config/Quorvane")))
        && writeFile(filePath(QStringLiteral("config/Quorvane/Quorvane.conf")),
                     "[General]\nHasSeenStartupMnemonicIntro=true\nHasSeenMissionBrief=true\n" + morePreferences);
}

int PhaseHome::runPhase(const QStringList& arguments, const QStringList& launcher) const
{
    // --phase goes first because runPhaseOrTest looks for it in argv[1].
    return GameWindowRun::runOnHome(folder_, QStringList{QStringLiteral("--phase")} + arguments, launcher);
}

} // namespace quorvane::testing
