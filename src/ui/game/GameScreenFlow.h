// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Scheduler.h"
#include "core/Uuid.h"
#include "game/levels/ColorGrid.h"
#include "ui/game/GameBackNavigationAction.h"
#include "ui/game/GameHeaderEvent.h"
#include "ui/levelselect/Levels.h"
#include "ui/pictures/VoxelCoordinate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorvane {

class SceneViewModel;
class GameScreenMusic;
class TutorialProgressStore;

// What the game screen decides while a level is played: when the level
// counts as solved, when the completion overlay opens, how the player leaves
// (at most one leave reaches the shell per level), what each header command
// does, and the transient clean-ups of hints and the last added block.
//
// Completion is armed on construction. A level opened as already completed
// is disarmed until its picture first differs from the target. A match whose
// shown picture changed waits for the result view's transition report of
// that picture's content version, then for the reported time; a match that
// changed nothing presents at once.
//
// Deferred work goes through the scheduler and checks on waking that it is
// still wanted (same content version, same hint, same block); a task that
// wakes after the flow is gone does nothing. Single-threaded.
class GameScreenFlow {
public:
    struct Callbacks {
        std::function<void(const GameBackNavigationAction&)> onBackToLevelSelect;
        std::function<void()> onLevelCompleted;
        std::function<void()> onGameplayPresented;
        std::function<void()> onHintUsed;
        std::function<void()> onCompletionContinue;
        std::function<void()> onReplayLevel;
    };

    // The screen's own state, as the views read it.
    struct State {
        bool hasLogicalCompletion = false;
        bool isCompletionOverlayPresented = false;
        bool isBackConfirmationPresented = false;
        bool isLeavingLevel = false;
        bool isPanelsVisible = false;
        bool hasRunPanelEntranceAnimation = false;
        bool isGameplayUIVisible = false;
        bool isTutorialActive = false;
        bool completionArmed = true;
        int levelCompleteHapticTrigger = 0;
        std::optional<ColorGrid> previousResultGrid;
        std::vector<VoxelCoordinate> resultBounceCoordinates;
        int resultContentVersion = 0;
        std::optional<int> pendingCompletionContentVersion;
        bool isCompletionDelayRunning = false;
    };

    static constexpr Clock::Duration resultLayerDelay = std::chrono::seconds(2);
    static constexpr Clock::Duration tutorialAfterEntranceDelay = std::chrono::milliseconds(500);
    static constexpr Clock::Duration allCorrectHintLifetime = std::chrono::milliseconds(2500);
    static constexpr Clock::Duration lastAddedBlockLifetime = std::chrono::milliseconds(600);

    // The session, the scheduler, the music and the tutorial store must
    // outlive the flow; the tutorial store may be absent (no tutorial opens).
    GameScreenFlow(SceneViewModel& session, Scheduler& scheduler, GameScreenMusic& music,
                   TutorialProgressStore* tutorialStore, Callbacks callbacks);
    ~GameScreenFlow();
    GameScreenFlow(const GameScreenFlow&) = delete;
    GameScreenFlow& operator=(const GameScreenFlow&) = delete;

    const State& state() const noexcept { return state_; }
    const Levels::SelectedLevel& level() const noexcept { return level_; }
    bool loadedAsCompleted() const noexcept { return loadedAsCompleted_; }
    bool reduceMotion() const noexcept { return reduceMotion_; }
    void setReduceMotion(bool reduceMotion) { reduceMotion_ = reduceMotion; }

    // Called after every operation that may have changed state().
    std::function<void()> onStateChanged;

    // The shown picture: the first layer alone for a flat level, else all.
    ColorGrid shownPicture(const ColorGrid& picture) const;
    bool hasTutorial() const;

    // --- Lifecycle
    // Sets the level before the screen appears, clearing what the session
    // still marks of the level played before (its hint, a drag); no
    // other reaction.
    void setLevel(Levels::SelectedLevel level, bool loadedAsCompleted);
    void handleAppear();
    void handleDisappear() { cancelCompletionDelay(); }
    // The level has been left: the work scheduled for later (the tutorial,
    // the completion, a hint's end) is dropped, none of it for the level
    // played next.
    void dropScheduledWork();
    // A new level while the screen stays: reset, then, when shown, music,
    // the presented report and the tutorial check on the next turn.
    void handleLevelChange(Levels::SelectedLevel level, bool loadedAsCompleted);
    // An edit: the Result's bounce and completion follow the new picture,
    // and a shown hint goes.
    void handleWorkspaceVersionChange();

    // --- Completion
    // The result view's report: the content version whose transition starts
    // now and how long it runs.
    void scheduleCompletion(int version, Clock::Duration transition);
    void presentCompletion();
    void continueAfterCompletion();
    void replayLevel();

    // --- Leaving
    void handleBackRequest();
    void confirmSaveAndLeave();
    void confirmDiscardAndLeave();
    void dismissBackConfirmation();
    // The window is closing: asks the leave question when leaving now would
    // drop the player's work, and returns true while that question is up
    // (also when it already was); false when the level may go as it is.
    bool askBeforeClosing();

    // --- Header, tutorial, transient marks
    void handleHeaderEvent(GameHeaderEvent event);
    void dismissTutorial();
    // The session's hint changed: an all-correct hint goes after its lifetime.
    void handleHintChanged();
    // The session's last added block changed: the mark goes after its lifetime.
    void handleLastAddedBlockChanged();

private:
    void resultGridChanged();
    // Every cell of a picture of that shape, in the order they bounce.
    const std::vector<VoxelCoordinate>& bounceOrder(const ColorGrid& picture);
    void resetLevelState();
    // The session's marks of one level: the hint and a palette drag.
    void clearSessionMarks();
    void runPanelEntrance();
    void autoOpenTutorial();
    void leaveLevel(GameBackNavigationAction action);
    void cancelCompletionDelay();
    void zoomBy(double factor);
    void changed();
    // A scheduler task that runs action on this flow if it still exists.
    Scheduler::Task whileAlive(std::function<void(GameScreenFlow&)> action);

    SceneViewModel& session_;
    Scheduler& scheduler_;
    GameScreenMusic& music_;
    TutorialProgressStore* tutorialStore_;
    Callbacks callbacks_;
    Levels::SelectedLevel level_;
    bool loadedAsCompleted_ = false;
    bool reduceMotion_ = false;
    State state_;
    // Raised by every cancellation: a delay task that wakes under another
    // generation was cancelled.
    std::uint64_t completionDelayGeneration_ = 0;
    // Raised by every hint change: an expiry that wakes under another one
    // belongs to a hint already replaced.
    std::uint64_t hintGeneration_ = 0;
    std::shared_ptr<GameScreenFlow*> self_;
    // The bounce order depends on the picture's shape alone (the length of
    // each layer and row), so it is sorted again only when that changes,
    // not on every edit.
    std::vector<std::size_t> bounceShape_;
    std::vector<VoxelCoordinate> bounceOrder_;
};

} // namespace quorvane
