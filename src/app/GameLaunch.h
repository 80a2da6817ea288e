// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ApplicationWindowLoader.h"
#include "PreferencesFileGuard.h"
#include "QuorvaneAppBootstrap.h"

#include "game/progress/DataFolderLock.h"

#include <filesystem>
#include <memory>
#include <optional>

class QQmlApplicationEngine;
class QQuickWindow;

namespace quorvane {

class LocalizedResource;

// One start of the game up to its window, shared by main() and the tests that
// run the game in its real window, so both take the same path.
//
// The data folder is locked first, before anything reads it: two copies of
// the game on one folder would each save their own state over the other's.
// When another copy holds it, nothing of the game is made (no progress, story,
// tutorial or score file read or written, no setting written) and the window
// is a notice saying so; closing it ends the process. A folder that cannot be
// locked at all (no home, an unusable folder) is reported and the game runs
// without the lock, as its stores then report their own failures. The
// preferences file is checked next, before the first setting is read.
class GameLaunch {
public:
    // Under a test host nothing is locked and no bootstrap is made.
    GameLaunch(const EnvironmentValues& environment, const InformationDictionary& information);
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    // The game's window, or the notice when another copy runs; null (after
    // printing the QML errors) when the window cannot be made. Once.
    QQuickWindow* load(QQmlApplicationEngine& engine);

    // True when another copy of the game holds the data folder.
    bool anotherCopyRuns() const noexcept { return folderInUse_.has_value(); }
    // Null under a test host or when another copy runs.
    QuorvaneAppBootstrap* bootstrap() const noexcept { return bootstrap_.get(); }
    RootNavigationAdapter* navigation() const noexcept { return loader_->navigation(); }

private:
    // First, so that it goes last: the folder stays held through the game's
    // final saves.
    std::optional<DataFolderLock> lock_;
    std::optional<std::filesystem::path> folderInUse_; // the folder another copy holds
    // What became of a preferences file that could not be used, for the notice.
    PreferencesFileGuard::Outcome preferences_;
    std::unique_ptr<QuorvaneAppBootstrap> bootstrap_;
    std::unique_ptr<ApplicationWindowLoader> loader_;
    std::unique_ptr<LocalizedResource> noticeTexts_;
};

} // namespace quorvane
