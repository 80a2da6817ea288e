// SPDX-License-Identifier: GPL-3.0-or-later
#include "RootNavigation.h"

#include "game/gamecenter/GameCenterService.h"
#include "game/gamecenter/LocalGameCenter.h"
#include "game/progress/ProgressDataFolder.h"
#include "game/session/SavedSessionCheck.h"
#include "plugins/DefaultBlocks.h"
#include "plugins/PluginRegistry.h"
#include "ui/game/GameScreenMusic.h"

#include <algorithm>

namespace quorvane {

// Decides which screen the game shows and keeps saved progress, the score service and the
// workspace model in step with it. Player actions change gameState_ and its companions, then call
// changed(), which updates the access point and notifies the listener. Saves take a second path:
// each store reports its writes to followWrite, which records the result, checks the progress
// folder and retries what failed earlier. isCatchingUp_ is shared by the functions on that path,
// so that the saves they start do not set off further rounds. appear() has to run before sessions
// are opened, because it registers the block definitions.
RootNavigation::RootNavigation(Scheduler& scheduler, Environment environment)
    : scheduler_(scheduler)
    , environment_(std::move(environment))
    , model_(scheduler)
    // Each store reads its file here, so the last run's progress is in
    // memory before the first frame.
    , progressStore_(std::make_unique<PlayerProgressStore>(environment_.progressFolder))
    , storyStore_(std::make_unique<StoryProgressStore>(environment_.progressFolder))
    , tutorialStore_(std::make_unique<TutorialProgressStore>(environment_.progressFolder))
    , self_(std::make_shared<RootNavigation*>(this))
{
    followSaves(*progressStore_);
    followSaves(*storyStore_);
    followSaves(*tutorialStore_);
    // The scores count as saved progress too: a best time the disk did not
    // take is told like any failed save, and written when the disk is back.
    // The score service may outlive this navigation, or go first.
    if (GameCenterPlatform* scores = scorePlatform())
        scores->setSaveObserver([self = std::weak_ptr(self_)](const std::optional<SaveFailure>& failure) {
            // The lock fails once self_ has gone with this object, so a late report does nothing.
            // The platform is asked for again inside instead of being captured as a pointer.
            if (const auto navigation = self.lock()) {
                (*navigation)->followWrite(LocalGameCenter::fileName, failure);
                if (GameCenterPlatform* platform = (*navigation)->scorePlatform())
                    (*navigation)->tellKeptLink(platform->linkKeptAsideWhileRunning());
            }
        });
}

RootNavigation::~RootNavigation() = default;

// Null both without a score service and when the service has no platform, so callers need just one
// test.
GameCenterPlatform* RootNavigation::scorePlatform() const
{
    return environment_.gameCenter ? environment_.gameCenter->platform() : nullptr;
}

void RootNavigation::setSelectedChapter(std::int64_t chapter)
{
    if (chapter == selectedChapter_)
        return;
    selectedChapter_ = chapter;
    changed();
}

// Gives the latest session only if its level is in the catalogue. It does not fall back to an
// older session when the latest one fails that test.
std::optional<PlayerLastSession> RootNavigation::latestResumableSession() const
{
    auto session = progressStore_->latestSession();
    if (!session)
        return std::nullopt;
    // Only levels of the catalogue itself, not the placeholders of chapters without levels.
    for (const GameLevel& level : GameLevel::allLevels())
        if (level.id == session->levelID)
            return session;
    return std::nullopt;
}

std::optional<std::string> RootNavigation::lastSessionLevelName() const
{
    if (auto session = latestResumableSession())
        return session->levelName;
    return std::nullopt;
}

Levels::SelectedLevel RootNavigation::makeSelectedLevel(const GameLevel& level, std::int64_t chapter) const
{
    // Without a localize function the name is the text of the key itself, so a level has a name
    // either way.
    std::string name = environment_.localize ? environment_.localize(level.nameKey) : std::string(key(level.nameKey));
    return {chapter, level.order, level.id, std::move(name), level.targetGrid, level.is3D};
}

std::optional<Levels::SelectedLevel> RootNavigation::continueLevel() const
{
    const auto session = latestResumableSession();
    if (!session)
        return std::nullopt;
    // The dereference relies on latestResumableSession() letting through only IDs from the
    // catalogue. Chapter and name are taken from the catalogue too, not from the saved session, so
    // the name follows the current language.
    const auto level = GameLevel::lookup(session->levelID);
    return makeSelectedLevel(*level, level->chapter);
}

std::vector<StoryFragment> RootNavigation::completionStoryFragments(const std::string& levelID) const
{
    return storyStore_->unseenFragments(levelID);
}

L10n RootNavigation::completionPrimaryButtonLabel(const std::string& levelID) const
{
    const bool fragmentsWaiting = !completionStoryFragments(levelID).empty();
    // "Next level" is offered only if a level follows and no story fragment waits; with either
    // condition unmet the button says "Continue".
    return GameLevel::nextLevel(levelID) && !fragmentsWaiting ? L10n::commonNextLevel : L10n::commonContinue;
}

// Tells whether loadLevel() would show the stored solution. The tests must match the order there:
// a saved session wins over a solution, and a solution counts only for a completed level.
bool RootNavigation::loadedAsCompleted(const std::string& levelID) const
{
    const PlayerProgressState& state = progressStore_->state();
    return !state.sessionsByLevelID.contains(levelID) && state.completedLevelIDs.contains(levelID)
        && state.completedSolutionsByLevelID.contains(levelID);
}

bool RootNavigation::isAccessPointVisible() const
{
    if (startupOverlayPhase_)
        return false;
    switch (gameState_.kind) {
    case GameViewState::Kind::playing:
        return true;
    case GameViewState::Kind::levelSelection:
        return !isLevelSelectionOverlayVisible_;
    case GameViewState::Kind::loading:
        break;
    }
    return false;
}

// --- Root view

void RootNavigation::appear()
{
    // Preparation happens once per object, however often the view appears. Signing in and the
    // access point rule below run on each appearance.
    if (!hasPreparedStartupFlow_) {
        hasPreparedStartupFlow_ = true;

        PluginRegistry registry;
        registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
        WorkspaceController& controller = model_.controller();
        for (const BlockDefinition& definition : registry.allBlockDefinitions())
            controller.registerBlockDefinition(definition);
        controller.setPaletteConfiguration(PaletteConfiguration{registry.paletteSections()});
        model_.setUndoManager(std::make_unique<UndoManager>());
        controller.setUndoCheckpoint(model_.undoCheckpointAction());
        // Has to follow the registration above, since sessions are judged by the block definitions
        // the controller knows.
        keepUnopenableSessionsAside();

        // Any saved session, resumable or not, picks the chapter page.
        if (const auto session = progressStore_->latestSession())
            selectedChapter_ = session->chapter;

        const std::vector<GameLevel>& chapter1 = GameLevel::chapter1Levels();
        if (!environment_.startupIntro.hasSeen() && !chapter1.empty()) {
            // The level waits here while the intro and the mission brief are shown;
            // openPendingLevel() starts it afterwards. Until then gameState_ stays at loading.
            pendingStartupLevel_ = makeSelectedLevel(chapter1.front(), chapter1.front().chapter);
            gameState_ = GameViewState::loading();
            startupOverlayPhase_ = StartupOverlayPhase::mnemonic;
        }
    }
    if (environment_.gameCenter)
        environment_.gameCenter->authenticate();
    // Passing true sends the visibility even if it equals the last one applied.
    applyAccessPointRule(true);
    changed();
}

void RootNavigation::loaded()
{
    // While a startup overlay is up, the way onward is through introFinished() or briefFinished(),
    // so the end of loading must not switch to level selection behind it.
    if (startupOverlayPhase_ || gameState_.kind != GameViewState::Kind::loading)
        return;
    gameState_ = GameViewState::levelSelection();
    changed();
}

void RootNavigation::introFinished()
{
    // A second or late "finished" signal finds another phase and is ignored, so the intro cannot
    // skip the brief or open the level twice.
    if (startupOverlayPhase_ != StartupOverlayPhase::mnemonic)
        return;
    environment_.startupIntro.markSeen();
    if (environment_.missionBrief.hasSeen()) {
        startupOverlayPhase_.reset();
        openPendingLevel();
    } else {
        startupOverlayPhase_ = StartupOverlayPhase::missionBrief;
    }
    changed();
}

void RootNavigation::briefFinished()
{
    if (startupOverlayPhase_ != StartupOverlayPhase::missionBrief)
        return;
    environment_.missionBrief.markSeen();
    startupOverlayPhase_.reset();
    openPendingLevel();
    changed();
}

void RootNavigation::openPendingLevel()
{
    if (!pendingStartupLevel_)
        return;
    Levels::SelectedLevel level = std::move(*pendingStartupLevel_);
    // Cleared before the level opens, so a pending level starts once. The chapter is read below
    // before the level is moved into the state.
    pendingStartupLevel_.reset();
    selectedChapter_ = level.chapter;
    gameState_ = GameViewState::playing(std::move(level));
}

void RootNavigation::setLevelSelectionOverlayVisible(bool visible)
{
    if (visible == isLevelSelectionOverlayVisible_)
        return;
    isLevelSelectionOverlayVisible_ = visible;
    changed();
}

// --- Level selection

void RootNavigation::play(Levels::SelectedLevel level)
{
    selectedChapter_ = level.chapter;
    lastGameCenterSubmissionResult_.reset();
    gameState_ = GameViewState::playing(std::move(level));
    changed();
}

void RootNavigation::selectLevel(const Levels::SelectedLevel& level)
{
    // A locked level is ignored without any change or notification.
    if (!GameLevel::isUnlocked(level.levelID, progressStore_->state().completedLevelIDs))
        return;
    play(level);
}

void RootNavigation::continueLastSession()
{
    // No unlock test: a saved session always reopens.
    if (auto level = continueLevel())
        play(std::move(*level));
}

void RootNavigation::resetAllProgress()
{
    progressStore_->reset();
    storyStore_->reset();
    tutorialStore_->reset();
    environment_.startupIntro.reset();
    environment_.missionBrief.reset();
    ++sceneCacheGeneration_;
    selectedChapter_ = 1;
    // With no startup overlay up, the next loaded() leads on to level selection.
    // hasPreparedStartupFlow_ stays set, so a later appear() does not start the intro again in
    // this object.
    gameState_ = GameViewState::loading();
    lastGameCenterSubmissionResult_.reset();
    changed();
}

void RootNavigation::resetStoryFragments()
{
    // The same store, so that a delete the disk refused stays its failure
    // (told, and retried as a save of the empty set); read back only when
    // the file is really gone, else the old fragments would come back.
    storyStore_->reset();
    if (!storyStore_->lastSaveFailure())
        storyStore_->load();
    ++sceneCacheGeneration_;
    changed();
}

void RootNavigation::unlockAllLevels()
{
    std::set<std::string> all;
    for (const GameLevel& level : GameLevel::allLevels())
        all.insert(level.id);
    // Only the completed set is replaced. Levels gain no stored solution by this, so loadLevel()
    // still opens one that was never solved without a saved workspace.
    progressStore_->state().completedLevelIDs = std::move(all);
    progressStore_->save();
    ++sceneCacheGeneration_;
    changed();
}

// --- Game shell

const Levels::SelectedLevel* RootNavigation::playingLevel() const
{
    return gameState_.level ? &*gameState_.level : nullptr;
}

void RootNavigation::loadLevel(const Levels::SelectedLevel& level)
{
    model_.setCurrentLevelIs3D(level.is3D);
    const PlayerProgressState& state = progressStore_->state();
    model_.applyLevelPalette(level.levelID, state.completedLevelIDs);
    // The order decides what the player sees: unfinished work first, then the stored solution of a
    // completed level, then the plain baseline. gameplayPresented() classifies the attempt by the
    // same order, so a change here needs one there.
    if (const auto session = progressStore_->session(level.levelID)) {
        model_.applySavedWorkspace(session->workspace, true);
        return;
    }
    const auto solution = state.completedSolutionsByLevelID.find(level.levelID);
    if (state.completedLevelIDs.contains(level.levelID) && solution != state.completedSolutionsByLevelID.end()) {
        model_.applySavedWorkspace(solution->second, true);
        return;
    }
    model_.captureSessionBaseline();
}

void RootNavigation::gameplayPresented()
{
    const Levels::SelectedLevel* level = playingLevel();
    if (!level)
        return;
    lastGameCenterSubmissionResult_.reset();
    if (environment_.gameCenter) {
        // An attempt is fresh unless a saved session or a stored solution supplied the workspace.
        // The session is tested first because loadLevel() prefers it.
        LevelAttemptSource source = LevelAttemptSource::fresh;
        if (progressStore_->state().sessionsByLevelID.contains(level->levelID))
            source = LevelAttemptSource::restoredSession;
        else if (loadedAsCompleted(level->levelID))
            source = LevelAttemptSource::completedReplay;
        environment_.gameCenter->startAttempt(level->levelID, source);
    }
    changed();
}

void RootNavigation::hintUsed()
{
    if (!environment_.gameCenter)
        return;
    // Without a running attempt there is nothing to mark, and the hint is not remembered for a
    // later one.
    if (environment_.gameCenter->attemptTracker().currentAttempt())
        environment_.gameCenter->attemptTracker().markHintUsed();
}

void RootNavigation::debugSolutionLoaded()
{
    if (!environment_.gameCenter)
        return;
    if (environment_.gameCenter->attemptTracker().currentAttempt())
        environment_.gameCenter->attemptTracker().markDebugSolutionLoaded();
}

void RootNavigation::levelCompleted()
{
    const Levels::SelectedLevel* level = playingLevel();
    if (!level)
        return;
    // A copy, because level points into gameState_ and the ID should not depend on that state
    // during the calls below.
    const std::string levelID = level->levelID;
    progressStore_->markCompleted(levelID, model_.controller().workspace().get());
    // The palette depends on the completed levels, so it is applied after markCompleted(), from
    // the store's current set.
    model_.applyLevelPalette(levelID, progressStore_->state().completedLevelIDs);
    justCompletedLevelID_ = levelID;
    submitCompletion(levelID);
    changed();
}

void RootNavigation::submitCompletion(const std::string& levelID)
{
    if (!environment_.gameCenter)
        return;
    // The stores are read when the report starts, as the player left them.
    auto completed = progressStore_->state().completedLevelIDs;
    auto seen = storyStore_->seenFragmentIDs();
    // The task owns copies of both sets, so progress made or reset before it runs does not alter
    // the report. self_ holds a pointer to this object, hence the double dereference; if the
    // object is gone, the report is dropped.
    scheduler_.post([weak = std::weak_ptr<RootNavigation*>(self_), levelID, completed, seen] {
        const auto self = weak.lock();
        if (!self)
            return;
        RootNavigation& navigation = **self;
        navigation.lastGameCenterSubmissionResult_ =
            navigation.environment_.gameCenter->submitCompletion(levelID, completed, seen);
        // The result is set when the posted task runs, apart from levelCompleted()'s own
        // notification, so listeners need telling again.
        navigation.changed();
    });
}

void RootNavigation::syncAchievements()
{
    if (!environment_.gameCenter)
        return;
    auto completed = progressStore_->state().completedLevelIDs;
    auto seen = storyStore_->seenFragmentIDs();
    scheduler_.post([weak = std::weak_ptr<RootNavigation*>(self_), completed, seen] {
        if (const auto self = weak.lock())
            (*self)->environment_.gameCenter->syncAchievements(completed, seen);
    });
}

void RootNavigation::storyFragmentSeen(const std::string& fragmentID)
{
    storyStore_->markSeen(fragmentID);
    // Comes after markSeen(), because syncAchievements() copies the set of seen fragments at once.
    syncAchievements();
    changed();
}

void RootNavigation::removeSession(const std::string& levelID)
{
    progressStore_->clearSession(levelID);
}

void RootNavigation::completionContinue()
{
    const Levels::SelectedLevel* level = playingLevel();
    if (!level)
        return;
    // Copied because level points into gameState_, which both branches below replace.
    const Levels::SelectedLevel current = *level;
    if (const auto next = GameLevel::nextLevel(current.levelID)) {
        Levels::SelectedLevel nextLevel = makeSelectedLevel(*next, next->chapter);
        // With the session cleared, opening this level again goes past the session test in
        // loadLevel() to the stored solution.
        removeSession(current.levelID);
        justCompletedLevelID_.reset();
        lastGameCenterSubmissionResult_.reset();
        selectedChapter_ = nextLevel.chapter;
        // The music keeps playing; the game shell loads the next level.
        gameState_ = GameViewState::playing(std::move(nextLevel));
    } else {
        removeSession(current.levelID);
        if (environment_.music)
            environment_.music->stopBackgroundMusic();
        justCompletedLevelID_.reset();
        lastGameCenterSubmissionResult_.reset();
        model_.captureSessionBaseline();
        selectedChapter_ = current.chapter;
        gameState_ = GameViewState::levelSelection();
    }
    changed();
}

void RootNavigation::replayLevel()
{
    const Levels::SelectedLevel* level = playingLevel();
    if (!level)
        return;
    removeSession(level->levelID);
    lastGameCenterSubmissionResult_.reset();
    if (environment_.gameCenter)
        environment_.gameCenter->startAttempt(level->levelID, LevelAttemptSource::fresh);
    changed();
}

void RootNavigation::backToLevelSelect(const GameBackNavigationAction& action)
{
    const Levels::SelectedLevel* playing = playingLevel();
    if (!playing)
        return;
    // Copied because gameState_ is replaced further down while the chapter is still needed.
    const Levels::SelectedLevel level = *playing;
    switch (action.kind) {
    case GameBackNavigationAction::Kind::saveAndLeave:
        // Without a workspace nothing is recorded, and an earlier session of this level stays as
        // it was. Leaving without saving also keeps that earlier session; only discarding removes
        // it.
        if (action.workspace)
            progressStore_->recordSession(level.levelID, level.chapter, level.levelName, *action.workspace);
        break;
    case GameBackNavigationAction::Kind::discardAndLeave:
        removeSession(level.levelID);
        break;
    case GameBackNavigationAction::Kind::leaveWithoutSaving:
        break;
    }
    if (environment_.music)
        environment_.music->stopBackgroundMusic();
    justCompletedLevelID_.reset();
    lastGameCenterSubmissionResult_.reset();
    model_.captureSessionBaseline();
    selectedChapter_ = level.chapter;
    gameState_ = GameViewState::levelSelection();
    changed();
}

void RootNavigation::applyAccessPointRule(bool always)
{
    if (!environment_.gameCenter)
        return;
    const bool visible = isAccessPointVisible();
    // Remembers the last visibility sent, so the frequent calls from changed() reach the service
    // only when the answer differs.
    if (!always && appliedAccessPointVisibility_ == visible)
        return;
    appliedAccessPointVisibility_ = visible;
    environment_.gameCenter->setAccessPointVisible(visible);
}

template<class Store>
void RootNavigation::followSaves(Store& store)
{
    // Plain references suffice here because the stores belong to this object. The score service
    // does not, which is why its observer holds a weak pointer.
    store.setSaveObserver([this, &store](const std::optional<SaveFailure>& failure) {
        followWrite(Store::fileName, failure);
        tellKeptLink(store.linkKeptAsideWhileRunning());
    });
}

void RootNavigation::followWrite(const std::string& fileName, const std::optional<SaveFailure>& failure)
{
    // The result is recorded before anything else, as the steps below may start saves that report
    // back here. If a story save succeeds after a failed progress save, the retry writes progress;
    // its report then finds isCatchingUp_ set and stops at the test below.
    saveStatus_.record(fileName, failure);
    followFolder();
    if (failure || isCatchingUp_)
        return;
    // The disk takes writes again: whatever an earlier failure left unsaved
    // is written now, not at some later change of that store.
    retryFailedSaves();
}

void RootNavigation::followFolder()
{
    if (const int renewals = ProgressDataFolder::renewals(); renewals != folderRenewals_) {
        // The new count is stored before the saves: each save reports through followWrite() to
        // this function again, and an old count would start another full round.
        folderRenewals_ = renewals;
        // Made afresh, the folder holds only the file whose save found it
        // gone: best times, achievements and tutorials seen would be lost.
        const bool wasCatchingUp = isCatchingUp_;
        isCatchingUp_ = true;
        progressStore_->save();
        storyStore_->save();
        tutorialStore_->save();
        if (GameCenterPlatform* scores = scorePlatform())
            scores->saveAgain();
        isCatchingUp_ = wasCatchingUp;
    }
    // This is reached on each reported write; tell() makes sure the player hears of the move once.
    if (const auto& moved = ProgressDataFolder::displacedFolder())
        tell({FileNotice::Kind::progressMoved, *moved});
}

void RootNavigation::tellKeptLink(const std::optional<std::filesystem::path>& link)
{
    if (link)
        tell({FileNotice::Kind::linkKeptAside, *link});
}

void RootNavigation::tell(FileNotice notice)
{
    // told_ keeps each notice for the life of this object, while fileNotices_ holds those not yet
    // dismissed. Dismissing therefore does not let the same notice return at the next save.
    if (std::ranges::find(told_, notice) != told_.end())
        return;
    told_.push_back(notice);
    fileNotices_.push_back(std::move(notice));
    fileNoticesChanged.emit();
}

void RootNavigation::dismissFileNotices()
{
    // Nothing to dismiss means no signal, so listeners are not woken for an unchanged list.
    if (fileNotices_.empty())
        return;
    fileNotices_.clear();
    fileNoticesChanged.emit();
}

void RootNavigation::keepUnopenableSessionsAside()
{
    const auto& definitions = model_.controller().blockDefinitions().get();
    std::vector<std::string> unopenable;
    // The IDs are gathered first and handed over together, so the session map is not touched while
    // it is being walked.
    for (const auto& [levelID, session] : progressStore_->state().sessionsByLevelID)
        if (!SavedSessionCheck::canOpen(session, definitions))
            unopenable.push_back(levelID);
    if (const auto copy = progressStore_->keepSessionsAside(unopenable))
        tell({FileNotice::Kind::sessionsKeptAside, *copy});
}

bool RootNavigation::hasFailedSave() const
{
    return saveStatus_.isFailing();
}

void RootNavigation::retryFailedSaves()
{
    // Saves made below report to followWrite(), which calls this function after a success; the
    // flag ends that circle.
    if (isCatchingUp_)
        return;
    isCatchingUp_ = true;
    if (progressStore_->lastSaveFailure())
        progressStore_->save();
    if (storyStore_->lastSaveFailure())
        storyStore_->save();
    if (tutorialStore_->lastSaveFailure())
        tutorialStore_->save();
    // The score platform is asked each time, without a failure test here, unlike the three stores.
    if (GameCenterPlatform* scores = scorePlatform())
        scores->retryFailedSave();
    isCatchingUp_ = false;
}

std::vector<RootNavigation::UnsavedStore> RootNavigation::saveFailedStoresOnce()
{
    std::vector<UnsavedStore> unsaved;
    // A store without a failure is left alone. The failure is read again after the save, so only
    // stores that still could not be written are listed.
    const auto retry = [&unsaved](auto& store, UnsavedStore kind) {
        if (!store.lastSaveFailure())
            return;
        store.save();
        if (store.lastSaveFailure())
            unsaved.push_back(kind);
    };
    // One try each: a write that works must not start the catch-up's own round.
    isCatchingUp_ = true;
    retry(*progressStore_, UnsavedStore::progress);
    retry(*storyStore_, UnsavedStore::story);
    retry(*tutorialStore_, UnsavedStore::tutorials);
    if (GameCenterPlatform* scores = scorePlatform(); scores && saveStatus_.isFailing(LocalGameCenter::fileName)) {
        scores->retryFailedSave();
        // The scores' outcome is read from saveStatus_, which their save observer updates, so this
        // test relies on that report having arrived during the retry.
        if (saveStatus_.isFailing(LocalGameCenter::fileName))
            unsaved.push_back(UnsavedStore::scores);
    }
    isCatchingUp_ = false;
    return unsaved;
}

void RootNavigation::changed()
{
    // The access point is brought up to date first, so a listener that reads the state finds both
    // in agreement. onChanged may be unset.
    applyAccessPointRule(false);
    if (onChanged)
        onChanged();
}

} // namespace quorvane
