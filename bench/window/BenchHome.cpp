// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchHome.h"

#pragma push_macro("emit")
#undef emit
#include "../BenchmarkSession.h"
#include "editor/WorkspaceController.h"
#include "ui/bridge/BlockDisplayValue.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")

#include <QDir>
#include <QFile>

#include <set>
#include <stdexcept>

namespace quorvane {

BenchHome::BenchHome()
{
    QDir().mkpath(path("config/Quorvane"));
    QDir().mkpath(path("data/Quorvane"));
    QDir().mkpath(path("runtime"));
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(path("config/Quorvane/Quorvane.conf"));
    if (!settings.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the benchmark's settings");
    settings.write("[General]\nHasSeenStartupMnemonicIntro=true\nHasSeenMissionBrief=true\n");

    PlayerProgressStore progress(path("data/Quorvane").toStdString());
    TutorialProgressStore tutorials(path("data/Quorvane").toStdString());
    std::set<std::string> all;
    for (const GameLevel& level : GameLevel::allLevels()) {
        all.insert(level.id);
        tutorials.markSeen(level.id);
    }
    tutorials.save();
    progress.state().completedLevelIDs = std::move(all);
    progress.save();
}

QString BenchHome::path(const char* folder) const
{
    return folder_.filePath(QString::fromLatin1(folder));
}

void BenchHome::keepReferenceSolution(const std::string& levelID)
{
    const BenchmarkSession session;
    PlayerProgressStore progress(path("data/Quorvane").toStdString());
    progress.markCompleted(levelID, session.referenceWorkspace(levelID));
}

void BenchHome::keepUnfinishedSession(const std::string& levelID)
{
    BenchmarkSession session;
    session.playReference(levelID);
    WorkspaceController& controller = session.session().controller();
    const WorkspaceModel& workspace = controller.workspace().get();
    for (const auto& [id, block] : workspace.blocks) {
        const BasicColor colour = swatchColor(*block, workspace);
        const BasicColor other = colour == BasicColor::white ? BasicColor::black : BasicColor::white;
        if (controller.setColorValue(id, other))
            break;
    }
    PlayerProgressStore progress(path("data/Quorvane").toStdString());
    progress.recordSession(levelID, BenchmarkSession::level(levelID).chapter, levelID,
                           controller.workspace().get());
}

QProcessEnvironment BenchHome::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
    // No sound server, as on a machine without a sound card, so the figures
    // are the drawing's and do not depend on whether one runs.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    return environment;
}

} // namespace quorvane
