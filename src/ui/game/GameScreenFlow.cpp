// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameScreenFlow.h"

#include "game/progress/TutorialProgressStore.h"
#include "game/session/ColorGridComparison.h"
#include "game/session/SceneViewModel.h"
#include "game/story/LevelTutorial.h"
#include "ui/game/GameScreenMusic.h"
#include "ui/pictures/GridImageDataDiff.h"

#include <algorithm>

namespace quorvane {

GameScreenFlow::GameScreenFlow(SceneViewModel& session, Scheduler& scheduler, GameScreenMusic& music,
                               TutorialProgressStore* tutorialStore, Callbacks callbacks)
    : session_(session)
    , scheduler_(scheduler)
    , music_(music)
    , tutorialStore_(tutorialStore)
    , callbacks_(std::move(callbacks))
    , self_(std::make_shared<GameScreenFlow*>(this))
{
}

GameScreenFlow::~GameScreenFlow() = default;

// Tasks hold the token weakly; a shared copy would keep it alive and the check would always pass.
// A flow that has been destroyed, or that has replaced self_, makes the lock fail, and the action
// is skipped.
Scheduler::Task GameScreenFlow::whileAlive(std::function<void(GameScreenFlow&)> action)
{
    return [weak = std::weak_ptr<GameScreenFlow*>(self_), action = std::move(action)] {
        if (const auto self = weak.lock())
            action(**self);
    };
}

void GameScreenFlow::changed()
{
    if (onStateChanged)
        onStateChanged();
}

ColorGrid GameScreenFlow::shownPicture(const ColorGrid& picture) const
{
    // front() on an empty grid is undefined, so an empty picture is returned as it came. A flat
    // picture of three layers comes back as a grid of one layer.
    if (!level_.is3D && !picture.empty())
        return ColorGrid{picture.front()};
    return picture;
}

bool GameScreenFlow::hasTutorial() const
{
    const auto& tutorials = LevelTutorial::byLevelID();
    return tutorials.find(level_.levelID) != tutorials.end();
}

void GameScreenFlow::setLevel(Levels::SelectedLevel level, bool loadedAsCompleted)
{
    level_ = std::move(level);
    loadedAsCompleted_ = loadedAsCompleted;
    state_.completionArmed = !loadedAsCompleted;
    // The session comes from the level played before: its hint and drag
    // would show on this level's palette and canvas as they first appear.
    clearSessionMarks();
    changed();
}

// --- Lifecycle

void GameScreenFlow::handleAppear()
{
    // Music first: starting it stops the result layer, which a restored
    // solved session schedules as soon as its test below presents.
    music_.startBackgroundMusic();
    // This also undoes any arming by earlier edits when the screen appears again. That does no
    // harm: if the picture differs from the target by now, resultGridChanged below arms completion
    // again at once.
    if (loadedAsCompleted_)
        state_.completionArmed = false;
    // Also records the picture the Result view starts from: without it, the
    // first edit of a level opened as solved would not reach the view.
    resultGridChanged();
    // The entrance runs on the first appearance alone, since nothing in the flow lowers this flag
    // again. The music and onGameplayPresented, by contrast, repeat on every appearance.
    if (!state_.isGameplayUIVisible) {
        state_.isGameplayUIVisible = true;
        runPanelEntrance();
    }
    changed();
    if (callbacks_.onGameplayPresented)
        callbacks_.onGameplayPresented();
}

void GameScreenFlow::dropScheduledWork()
{
    cancelCompletionDelay();
    // Every task scheduled so far holds the old token and finds it gone.
    self_ = std::make_shared<GameScreenFlow*>(this);
}

void GameScreenFlow::handleLevelChange(Levels::SelectedLevel level, bool loadedAsCompleted)
{
    // Level and flag go in before the reset: resetLevelState arms completion from
    // loadedAsCompleted_, and shownPicture below reads level_.is3D. The new picture is only
    // recorded here, so one that already matches the target is not tested until the next
    // resultGridChanged.
    level_ = std::move(level);
    loadedAsCompleted_ = loadedAsCompleted;
    resetLevelState();
    // The Result view starts afresh with the picture of now; the next
    // different picture must raise the content version to reach it.
    state_.previousResultGrid = shownPicture(session_.currentCubeColors());
    changed();
    if (!state_.isGameplayUIVisible)
        return;
    music_.startBackgroundMusic();
    if (callbacks_.onGameplayPresented)
        callbacks_.onGameplayPresented();
    scheduler_.post(whileAlive([](GameScreenFlow& flow) { flow.autoOpenTutorial(); }));
}

void GameScreenFlow::handleWorkspaceVersionChange()
{
    resultGridChanged();
    // Every write of the hint notifies, and the canvas passes it down every
    // block: an edit with no hint shown writes none.
    if (session_.activeHint().get())
        session_.setActiveHint(std::nullopt);
    // resultGridChanged notifies only by way of presentCompletion. A raised content version or a
    // pending completion would not reach the views without this call.
    changed();
}

void GameScreenFlow::clearSessionMarks()
{
    session_.setActiveHint(std::nullopt);
    session_.setDraggingDefinition(std::nullopt);
    session_.setDragPreviewLocation(std::nullopt);
    session_.setPaletteDropTarget(std::nullopt);
}

void GameScreenFlow::resetLevelState()
{
    // Callers must have set loadedAsCompleted_ already. The panel and visibility flags stay, as
    // the screen does, and levelCompleteHapticTrigger keeps counting across levels. With
    // previousResultGrid empty, the next resultGridChanged would just record its picture without
    // raising the version.
    cancelCompletionDelay();
    music_.stopResultLayer();
    state_.hasLogicalCompletion = false;
    state_.isCompletionOverlayPresented = false;
    state_.completionArmed = !loadedAsCompleted_;
    state_.isBackConfirmationPresented = false;
    state_.isLeavingLevel = false;
    state_.isTutorialActive = false;
    clearSessionMarks();
    state_.previousResultGrid.reset();
    state_.resultBounceCoordinates.clear();
    state_.resultContentVersion = 0;
    state_.pendingCompletionContentVersion.reset();
}

void GameScreenFlow::runPanelEntrance()
{
    // Runs once in the flow's life, as resetLevelState leaves the flag alone; later levels get
    // their tutorial check from handleLevelChange. It does not notify about the panels itself but
    // relies on handleAppear doing so afterwards.
    if (state_.hasRunPanelEntranceAnimation)
        return;
    state_.hasRunPanelEntranceAnimation = true;
    // The views stagger the slide-in; the state turns over at once.
    state_.isPanelsVisible = true;
    if (reduceMotion_)
        autoOpenTutorial();
    else
        scheduler_.postDelayed(tutorialAfterEntranceDelay,
                               whileAlive([](GameScreenFlow& flow) { flow.autoOpenTutorial(); }));
}

void GameScreenFlow::autoOpenTutorial()
{
    // The level is looked up when the task wakes, not when it was scheduled, so a late task
    // decides for the level then in play. Opening does not mark the tutorial as seen;
    // dismissTutorial does, so one that was never dismissed opens again another time.
    if (!hasTutorial() || !tutorialStore_ || tutorialStore_->seenLevelIDs().contains(level_.levelID))
        return;
    state_.isTutorialActive = true;
    changed();
}

void GameScreenFlow::dismissTutorial()
{
    // markSeen saves only when the level is new to the store.
    if (tutorialStore_)
        tutorialStore_->markSeen(level_.levelID);
    state_.isTutorialActive = false;
    changed();
}

// --- Completion

void GameScreenFlow::resultGridChanged()
{
    // Once the level is solved, further edits neither bounce the Result nor complete it again,
    // until a replay or a level change lowers the flag.
    if (state_.hasLogicalCompletion)
        return;
    const ColorGrid& picture = session_.currentCubeColors();
    ColorGrid shown = shownPicture(picture);
    const int versionBefore = state_.resultContentVersion;
    // The first picture after a reset has nothing to be compared with and is only recorded. From
    // version 0, a different picture gives 1, and an edit that leaves the shown picture alone
    // keeps it at 1.
    if (state_.previousResultGrid && *state_.previousResultGrid != shown) {
        state_.resultBounceCoordinates = bounceOrder(shown);
        state_.resultContentVersion += 1;
    }
    state_.previousResultGrid = std::move(shown);
    const int versionNow = state_.resultContentVersion;
    // The match is tested on the whole picture, while the version follows the shown part. On a
    // flat level, an edit beyond the first layer can therefore change the match without raising
    // the version.
    const bool matches = colorGridsEqual(picture, level_.imageData);

    // For a level opened as completed, the matching picture returns here and stays disarmed, the
    // first mismatch arms, and only a later match goes on to complete.
    if (!state_.completionArmed) {
        if (!matches)
            state_.completionArmed = true;
        return;
    }
    if (!matches)
        return;
    // Raised before the callback, so that a call coming back into this method returns at the top
    // and the level is reported once.
    state_.hasLogicalCompletion = true;
    if (callbacks_.onLevelCompleted)
        callbacks_.onLevelCompleted();
    // With no new version, the Result view has no transition to report, so waiting would never
    // end. If the version went from 4 to 5, 5 becomes pending and the overlay waits for
    // scheduleCompletion with 5.
    if (versionNow == versionBefore)
        presentCompletion();
    else
        state_.pendingCompletionContentVersion = versionNow;
}

const std::vector<VoxelCoordinate>& GameScreenFlow::bounceOrder(const ColorGrid& picture)
{
    // The shape lists the number of layers, then for each layer its row count followed by its row
    // lengths. One layer of two rows with three cells each gives 1, 2, 3, 3. Each count tells how
    // many entries follow, so different shapes cannot give the same list.
    std::vector<std::size_t> shape{picture.size()};
    for (const auto& layer : picture) {
        shape.push_back(layer.size());
        for (const auto& row : layer)
            shape.push_back(row.size());
    }
    // Never empty, so the first picture is always sorted.
    if (shape != bounceShape_) {
        bounceOrder_ = GridImageDataDiff::allCoordinates(picture);
        bounceShape_ = std::move(shape);
    }
    return bounceOrder_;
}

void GameScreenFlow::scheduleCompletion(int version, Clock::Duration transition)
{
    // A report for an outdated version, or one made when nothing is pending, is ignored. A
    // repeated report for the pending version restarts the delay.
    if (!state_.hasLogicalCompletion || state_.pendingCompletionContentVersion != version
        || state_.isCompletionOverlayPresented)
        return;
    cancelCompletionDelay();
    state_.isCompletionDelayRunning = true;
    // Taken after the cancellation above has raised it, so this task is the one that counts and
    // any earlier one finds a different number.
    const auto generation = completionDelayGeneration_;
    auto wake = whileAlive([generation, version](GameScreenFlow& flow) {
        if (flow.completionDelayGeneration_ != generation)
            return; // cancelled
        flow.state_.isCompletionDelayRunning = false;
        if (flow.state_.hasLogicalCompletion && flow.state_.pendingCompletionContentVersion == version
            && !flow.state_.isCompletionOverlayPresented)
            flow.presentCompletion();
        flow.changed();
    });
    // A zero or negative time still goes through the scheduler, so the overlay never opens inside
    // the caller's own report.
    if (transition > Clock::Duration::zero())
        scheduler_.postDelayed(transition, std::move(wake));
    else
        scheduler_.post(std::move(wake));
    changed();
}

void GameScreenFlow::cancelCompletionDelay()
{
    // The task itself stays in the scheduler; it wakes, sees the new number and returns.
    completionDelayGeneration_ += 1;
    state_.isCompletionDelayRunning = false;
}

void GameScreenFlow::presentCompletion()
{
    // Keeps a second call from raising the haptic trigger and scheduling the result layer again.
    // The trigger is a counter, not a flag, so solving again after a replay is once more a change
    // of value.
    if (state_.isCompletionOverlayPresented)
        return;
    cancelCompletionDelay();
    state_.pendingCompletionContentVersion.reset();
    state_.isCompletionOverlayPresented = true;
    state_.levelCompleteHapticTrigger += 1;
    music_.stopBackgroundMusic();
    music_.scheduleResultLayer(resultLayerDelay);
    changed();
}

void GameScreenFlow::continueAfterCompletion()
{
    // No state changes here: the overlay stays up until handleLevelChange or replayLevel takes it
    // down.
    music_.stopResultLayer();
    if (callbacks_.onCompletionContinue)
        callbacks_.onCompletionContinue();
}

void GameScreenFlow::replayLevel()
{
    cancelCompletionDelay();
    music_.stopResultLayer();
    session_.captureSessionBaseline();
    state_.hasLogicalCompletion = false;
    state_.isCompletionOverlayPresented = false;
    // Armed even if the level was opened as completed, unlike in resetLevelState, because a replay
    // is meant to be solved. The content version is kept and goes on rising from where it was.
    state_.completionArmed = true;
    state_.pendingCompletionContentVersion.reset();
    music_.startBackgroundMusic();
    changed();
    if (callbacks_.onReplayLevel)
        callbacks_.onReplayLevel();
}

// --- Leaving

void GameScreenFlow::handleBackRequest()
{
    if (state_.isLeavingLevel || state_.isBackConfirmationPresented)
        return;
    // The order matters: a solved picture leaves without a question even when there are unsaved
    // changes. The question comes only for an unsolved picture with unsaved changes. The
    // unregistered match below does not call onLevelCompleted.
    if (state_.hasLogicalCompletion) {
        leaveLevel(GameBackNavigationAction::discardAndLeave());
    } else if (colorGridsEqual(session_.currentCubeColors(), level_.imageData)) {
        // Solved but never registered (waiting for a mismatch): nothing to save.
        state_.hasLogicalCompletion = true;
        leaveLevel(GameBackNavigationAction::discardAndLeave());
    } else if (session_.hasUnsavedChanges()) {
        state_.isBackConfirmationPresented = true;
        changed();
    } else {
        leaveLevel(GameBackNavigationAction::leaveWithoutSaving());
    }
}

bool GameScreenFlow::askBeforeClosing()
{
    if (state_.isBackConfirmationPresented)
        return true;
    // A solved level keeps nothing worth asking about, as on the way back.
    if (state_.isLeavingLevel || state_.hasLogicalCompletion
        || colorGridsEqual(session_.currentCubeColors(), level_.imageData) || !session_.hasUnsavedChanges())
        return false;
    state_.isBackConfirmationPresented = true;
    changed();
    return true;
}

void GameScreenFlow::leaveLevel(GameBackNavigationAction action)
{
    // The flag is raised before the shell is called and stays up until resetLevelState, so a
    // second tap or a call from within the callback ends here. The shell gets a reference to this
    // call's own parameter and must copy what it keeps.
    if (state_.isLeavingLevel)
        return;
    cancelCompletionDelay();
    music_.stopResultLayer();
    state_.isLeavingLevel = true;
    state_.isBackConfirmationPresented = false;
    changed();
    if (callbacks_.onBackToLevelSelect)
        callbacks_.onBackToLevelSelect(action);
}

void GameScreenFlow::confirmSaveAndLeave()
{
    leaveLevel(GameBackNavigationAction::saveAndLeave(session_.controller().workspace().get()));
}

void GameScreenFlow::confirmDiscardAndLeave()
{
    leaveLevel(GameBackNavigationAction::discardAndLeave());
}

void GameScreenFlow::dismissBackConfirmation()
{
    state_.isBackConfirmationPresented = false;
    changed();
}

// --- Header

void GameScreenFlow::handleHeaderEvent(GameHeaderEvent event)
{
    switch (event) {
    case GameHeaderEvent::undo:
        session_.undo();
        break;
    case GameHeaderEvent::redo:
        session_.redo();
        break;
    case GameHeaderEvent::didTapBack:
        handleBackRequest();
        break;
    case GameHeaderEvent::didTapZoomMinus:
        zoomBy(0.9);
        break;
    case GameHeaderEvent::didTapZoomPlus:
        zoomBy(1.1);
        break;
    case GameHeaderEvent::didTapZoomFit:
        session_.autoLayoutRootBlocks(true);
        session_.scheduleOnMain();
        break;
    case GameHeaderEvent::didTapHint:
        // Reported for each tap, before the request and whatever hint comes of it.
        if (callbacks_.onHintUsed)
            callbacks_.onHintUsed();
        session_.requestHint(level_.levelID);
        break;
    case GameHeaderEvent::didTapTutorial:
        // Opens on request even if the store has the tutorial as seen, which autoOpenTutorial
        // would not do.
        state_.isTutorialActive = true;
        changed();
        break;
    }
}

void GameScreenFlow::zoomBy(double factor)
{
    WorkspaceController& controller = session_.controller();
    // The factors multiply, so minus and then plus do not cancel out: 1.0 becomes 0.9, then 0.99.
    // The fixed point is the canvas centre, measured from its own corner: a frame of 800 by 600
    // gives 400, 300. A frame without size counts as 1 by 1.
    const double scale = controller.viewport().get().scale * factor;
    const Rect frame = session_.canvasGlobalFrame().get();
    const double width = std::max(frame.size.width, 1.0);
    const double height = std::max(frame.size.height, 1.0);
    controller.zoom(scale, Point{width * 0.5, height * 0.5});
}

// --- Transient marks

void GameScreenFlow::handleHintChanged()
{
    // Raised before the test, so a cleared or ordinary hint also voids an expiry still waiting. If
    // one all-correct hint follows another after one second, the first task wakes at 2.5 seconds
    // and does nothing; the second hint goes at 3.5.
    const auto generation = ++hintGeneration_;
    const auto& hint = session_.activeHint().get();
    if (!hint || hint->kind != HintResult::Kind::allCorrect)
        return;
    scheduler_.postDelayed(allCorrectHintLifetime, whileAlive([generation](GameScreenFlow& flow) {
        if (flow.hintGeneration_ == generation)
            flow.session_.setActiveHint(std::nullopt);
    }));
}

void GameScreenFlow::handleLastAddedBlockChanged()
{
    // A copy, not a reference: the task must compare the block marked now with whatever the
    // session marks when it wakes.
    const auto blockID = session_.lastAddedBlockID().get();
    if (!blockID)
        return;
    scheduler_.postDelayed(lastAddedBlockLifetime, whileAlive([blockID](GameScreenFlow& flow) {
        // A newer block keeps its own mark for its full lifetime.
        if (flow.session_.lastAddedBlockID().get() == blockID)
            flow.session_.setLastAddedBlockID(std::nullopt);
    }));
}

} // namespace quorvane
