// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameViewState.h"
#include "StartupFlag.h"

#include "core/Scheduler.h"
#include "game/gamecenter/GameCenterSubmissionResult.h"
#include "game/levels/GameLevel.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/ProgressSaveStatus.h"
#include "game/progress/StoryProgressStore.h"
#include "game/progress/TutorialProgressStore.h"
#include "game/session/SceneViewModel.h"
#include "localization/L10n.h"
#include "ui/game/GameBackNavigationAction.h"
#include "ui/levelselect/Levels.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class GameCenterPlatform;
class GameCenterService;
class GameScreenMusic;

// The window's navigation: which screen shows (title, level selection, a
// level), the start-up overlays above it, and what every action of the
// shells does to the session, the progress files and the score service.
// It owns, for the life of the window, the session and the three progress
// stores (each loaded on creation), and reads the start-up flags through
// StartupFlag. Every write of a store, and of the local scores, goes into
// saveStatus(); once a write succeeds, those whose earlier writes failed are
// saved again at once, so the files catch up with the game as soon as the
// disk takes writes.
//
// Every action is synchronous; the score service's reports run on a later
// turn of the scheduler and store their result even after the player moved
// on. onChanged runs after every change of the state below.
// Single-threaded.
class RootNavigation {
public:
    enum class StartupOverlayPhase { mnemonic, missionBrief };
    // A store whose content would be lost if the game ended now.
    enum class UnsavedStore { progress, story, tutorials, scores };
    // What became of the player's files while the game ran, to be told.
    struct FileNotice {
        enum class Kind {
            // A link put in a file's place was moved to path, not written through.
            linkKeptAside,
            // The data folder was renamed and another copy holds its old
            // path: the progress is saved in path, where no start looks.
            progressMoved,
            // Saved sessions that cannot be opened as saved were dropped;
            // the progress file as it was is kept as path.
            sessionsKeptAside,
        };
        Kind kind{};
        std::filesystem::path path;
        bool operator==(const FileNotice&) const = default;
    };

    struct Environment {
        StartupFlag& startupIntro;
        StartupFlag& missionBrief;
        GameScreenMusic* music = nullptr;          // none: nothing to stop
        GameCenterService* gameCenter = nullptr;   // none: every score step is skipped
        // A text key in the current language.
        std::function<std::string(L10n)> localize;
        // Where the progress files live; the game's data folder when absent.
        std::optional<std::filesystem::path> progressFolder;
    };

    RootNavigation(Scheduler& scheduler, Environment environment);
    ~RootNavigation();
    RootNavigation(const RootNavigation&) = delete;
    RootNavigation& operator=(const RootNavigation&) = delete;

    std::function<void()> onChanged;

    // --- State
    SceneViewModel& model() noexcept { return model_; }
    PlayerProgressStore& progressStore() noexcept { return *progressStore_; }
    StoryProgressStore& storyStore() noexcept { return *storyStore_; }
    TutorialProgressStore& tutorialStore() noexcept { return *tutorialStore_; }
    // What the player is told about saving the three stores and the scores.
    ProgressSaveStatus& saveStatus() noexcept { return saveStatus_; }
    // Told in the order met, each once, until dismissed.
    const std::vector<FileNotice>& fileNotices() const noexcept { return fileNotices_; }
    void dismissFileNotices();
    // Emitted after fileNotices() changed.
    Signal<> fileNoticesChanged;
    // Some store's (or the scores') last write failed: the disk is behind.
    bool hasFailedSave() const;
    // Writes again every store whose last write failed, the scores included;
    // each outcome goes into saveStatus().
    void retryFailedSaves();
    const GameViewState& gameState() const noexcept { return gameState_; }
    std::int64_t selectedChapter() const noexcept { return selectedChapter_; }
    void setSelectedChapter(std::int64_t chapter);
    const std::optional<StartupOverlayPhase>& startupOverlayPhase() const noexcept { return startupOverlayPhase_; }
    // The level the start-up overlays open once they are done; none after.
    const std::optional<Levels::SelectedLevel>& pendingStartupLevel() const noexcept { return pendingStartupLevel_; }
    const std::optional<std::string>& justCompletedLevelID() const noexcept { return justCompletedLevelID_; }
    bool isLevelSelectionOverlayVisible() const noexcept { return isLevelSelectionOverlayVisible_; }
    const std::optional<GameCenterSubmissionResult>& lastGameCenterSubmissionResult() const noexcept
    {
        return lastGameCenterSubmissionResult_;
    }
    // Raised whenever the level-select scenes must be built afresh.
    int sceneCacheGeneration() const noexcept { return sceneCacheGeneration_; }

    // --- What the screens are given
    // The latest saved session whose level still exists.
    std::optional<PlayerLastSession> latestResumableSession() const;
    bool isFirstLaunch() const { return progressStore_->state().completedLevelIDs.empty(); }
    // Whether appearing shows the start-up video: its introduction not yet seen.
    bool startsWithVideo() const { return !environment_.startupIntro.hasSeen(); }
    std::optional<std::string> lastSessionLevelName() const;
    // The latest resumable session's level, named in the current language.
    std::optional<Levels::SelectedLevel> continueLevel() const;
    std::vector<StoryFragment> completionStoryFragments(const std::string& levelID) const;
    // "common_next_level" while a level follows and no fragment waits, else "common_continue".
    L10n completionPrimaryButtonLabel(const std::string& levelID) const;
    // No saved session, completed, and a stored solution to show.
    bool loadedAsCompleted(const std::string& levelID) const;
    bool isAccessPointVisible() const;
    // The level as level selection hands it on, named in the current language.
    Levels::SelectedLevel makeSelectedLevel(const GameLevel& level, std::int64_t chapter) const;

    // --- Root view
    // Every appearance; prepares the start-up flow on the first one only.
    void appear();
    // The title screen's button.
    void loaded();
    // The start-up video's end.
    void introFinished();
    // The mission brief's begin.
    void briefFinished();
    void setLevelSelectionOverlayVisible(bool visible);

    // --- Level selection
    void selectLevel(const Levels::SelectedLevel& level);
    void continueLastSession();
    void resetAllProgress();
    void resetStoryFragments();
    void unlockAllLevels();

    // --- Game shell (each for the level being played; nothing when none is)
    void loadLevel(const Levels::SelectedLevel& level);
    void gameplayPresented();
    void hintUsed();
    void debugSolutionLoaded();
    void levelCompleted();
    void storyFragmentSeen(const std::string& fragmentID);
    void completionContinue();
    void replayLevel();
    void backToLevelSelect(const GameBackNavigationAction& action);

    // --- Closing
    // Each store whose last write failed writes once more; the stores still
    // behind the game after that, in the order above.
    std::vector<UnsavedStore> saveFailedStoresOnce();

private:
    const Levels::SelectedLevel* playingLevel() const;
    void openPendingLevel();
    void removeSession(const std::string& levelID);
    void play(Levels::SelectedLevel level);
    void submitCompletion(const std::string& levelID);
    void syncAchievements();
    void applyAccessPointRule(bool always);
    void changed();
    template<class Store>
    void followSaves(Store& store);
    void followWrite(const std::string& fileName, const std::optional<SaveFailure>& failure);
    // After any write: every store written again into a data folder made
    // afresh, and a folder the progress moved to told.
    void followFolder();
    void tell(FileNotice notice);
    void tellKeptLink(const std::optional<std::filesystem::path>& link);
    // Sessions that cannot be opened as saved go, their file kept, and told.
    void keepUnopenableSessionsAside();
    GameCenterPlatform* scorePlatform() const;

    Scheduler& scheduler_;
    Environment environment_;
    SceneViewModel model_;
    std::unique_ptr<PlayerProgressStore> progressStore_;
    std::unique_ptr<StoryProgressStore> storyStore_;
    std::unique_ptr<TutorialProgressStore> tutorialStore_;
    ProgressSaveStatus saveStatus_;
    bool isCatchingUp_ = false;
    std::vector<FileNotice> fileNotices_;
    // Every notice told since the start, so none comes twice.
    std::vector<FileNotice> told_;
    int folderRenewals_ = 0;

    GameViewState gameState_;
    std::int64_t selectedChapter_ = 1;
    std::optional<StartupOverlayPhase> startupOverlayPhase_;
    std::optional<Levels::SelectedLevel> pendingStartupLevel_;
    bool hasPreparedStartupFlow_ = false;
    std::optional<std::string> justCompletedLevelID_;
    bool isLevelSelectionOverlayVisible_ = false;
    std::optional<GameCenterSubmissionResult> lastGameCenterSubmissionResult_;
    int sceneCacheGeneration_ = 0;
    std::optional<bool> appliedAccessPointVisibility_;
    // Score reports posted to the scheduler hold this weakly.
    std::shared_ptr<RootNavigation*> self_;
};

} // namespace quorvane
