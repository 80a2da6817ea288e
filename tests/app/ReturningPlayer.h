// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppLocaleStore.h"
#include "LocalizedResource.h"
#include "TemporarySettings.h"

#pragma push_macro("emit")
#undef emit
#include "core/Scheduler.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/session/SceneViewModel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "plugins/DefaultBlocks.h"
#pragma pop_macro("emit")

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace quorvane::testing {

// What the navigation tests start from: a player who has seen both start-up
// overlays, reads English, and whose progress folder is empty until the test
// saves what it needs. Preferences go to a temporary folder.
class ReturningPlayer {
protected:
    // Afresh before each test.
    void resetPlayer()
    {
        TemporarySettings::clear();
        QSettings().setValue(QStringLiteral("HasSeenStartupMnemonicIntro"), true);
        QSettings().setValue(QStringLiteral("HasSeenMissionBrief"), true);
        folder = std::make_unique<QTemporaryDir>();
        localeStore = std::make_unique<AppLocaleStore>();
        localeStore->setPreferredLanguageCode(QStringLiteral("en"));
        localizer = std::make_unique<LocalizedResource>(*localeStore);
    }

    std::filesystem::path progressFolder() const { return folder->path().toStdString(); }

    // The level's reference solution, built as the game builds it.
    static WorkspaceModel solution(const std::string& levelID)
    {
        ManualScheduler scheduler;
        SceneViewModel builder(scheduler);
        const DefaultBlocks blocks;
        builder.controller().setBlockDefinitions({blocks.definitionMap().begin(), blocks.definitionMap().end()});
        return *builder.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint(levelID));
    }

    // These levels solved (each with one workspace as its solution), and a
    // session of one level, saved under that name, when one is given.
    void saveProgress(const QStringList& solved, const QString& sessionLevel = {}, int sessionChapter = 1,
                      const QString& sessionName = {}) const
    {
        PlayerProgressStore store(progressFolder());
        const WorkspaceModel workspace = solution("ch1-l01");
        for (const QString& levelID : solved)
            store.markCompleted(levelID.toStdString(), workspace);
        if (!sessionLevel.isEmpty())
            store.recordSession(sessionLevel.toStdString(), sessionChapter, sessionName.toStdString(), workspace);
    }

    // ch1-l01 to ch1-l<last>, in order.
    static QStringList chapterOneUpTo(int last)
    {
        QStringList levels;
        for (int order = 1; order <= last; ++order)
            levels.append(QStringLiteral("ch1-l%1").arg(order, 2, 10, QLatin1Char('0')));
        return levels;
    }

    TemporarySettings settings;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<AppLocaleStore> localeStore;
    std::unique_ptr<LocalizedResource> localizer;
};

} // namespace quorvane::testing
