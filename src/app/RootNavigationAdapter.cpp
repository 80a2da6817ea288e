// SPDX-License-Identifier: GPL-3.0-or-later
#include "RootNavigationAdapter.h"

#include "LocalizedResource.h"

#include <QQmlEngine>

namespace quorvane {
namespace {

// Shows the navigation's state to the QML screens as Qt values and signals. Requests go down to
// the navigation, and its onChanged callback comes back to followNavigation(), which first brings
// the game screen in line and then compares a snapshot with the last one to choose the signals to
// emit. The same object gathers file and save notices into one set that is dismissed together. It
// also steers the closing of the window, which may have to wait for the game screen's question or
// for the player's choice about stores that could not be saved.
QStringList toStringList(const std::set<std::string>& identifiers)
{
    QStringList list;
    for (const std::string& identifier : identifiers)
        list.append(QString::fromStdString(identifier));
    return list;
}

} // namespace

// The flags are made from the dereferenced stores, so the class has to declare the stores before
// the flags: members are initialised in the order of their declaration, whatever the order of this
// list.
RootNavigationAdapter::RootNavigationAdapter(LocalizedResource& localizer, QObject* music,
                                             GameCenterService* gameCenter,
                                             std::optional<std::filesystem::path> progressFolder, QObject* parent)
    : QObject(parent)
    , music_(music)
    , musicObject_(music)
    , introStore_(std::make_unique<StartupIntroStore>())
    , briefStore_(std::make_unique<MissionBriefStore>())
    , introFlag_(*introStore_)
    , briefFlag_(*briefStore_)
{
    // Should the localizer be destroyed before the navigation, the pointer turns null and the
    // callback gives the key's own name instead of reading a dead object.
    QPointer<LocalizedResource> texts(&localizer);
    navigation_ = std::make_unique<RootNavigation>(
        scheduler_, RootNavigation::Environment{introFlag_, briefFlag_, &music_, gameCenter,
                                                [texts](L10n key) {
                                                    return texts ? texts->string(key).toStdString()
                                                                 : std::string(quorvane::key(key));
                                                },
                                                std::move(progressFolder)});
    session_ = std::make_unique<SessionAdapter>(navigation_->model());
    renewSceneCache();
    // The stores already dealt with their files while navigation_ was being made, so their results
    // are collected here. No outside object can be connected yet to hear the signals these calls
    // emit; it has to read the notices once by itself.
    addUnreadableFile(navigation_->progressStore().keptAsideFile(), navigation_->progressStore().untouchedFile());
    addUnreadableFile(navigation_->storyStore().keptAsideFile(), navigation_->storyStore().untouchedFile());
    addUnreadableFile(navigation_->tutorialStore().keptAsideFile(), navigation_->tutorialStore().untouchedFile());
    addHardLinkedFile(navigation_->progressStore().hardLinkedFile());
    addHardLinkedFile(navigation_->storyStore().hardLinkedFile());
    addHardLinkedFile(navigation_->tutorialStore().hardLinkedFile());
    saveNoticeSubscription_ =
        navigation_->saveStatus().noticeChanged.connect([this] { emit progressNoticeChanged(); });
    fileNoticeSubscription_ = navigation_->fileNoticesChanged.connect([this] { emit progressNoticeChanged(); });
    // Taken before onChanged is set, so the first report is compared with the real starting state.
    last_ = snapshot();
    navigation_->onChanged = [this] { followNavigation(); };
    // A new language renames the levels the screens were handed.
    connect(&localizer, &LocalizedResource::textsChanged, this, &RootNavigationAdapter::progressChanged);
}

RootNavigationAdapter::~RootNavigationAdapter()
{
    // Cleared first, so that nothing the deletions below set off in the navigation can run
    // followNavigation() on an object being torn down.
    navigation_->onChanged = nullptr;
    // The screens are children of this object, but ~QObject would delete them only after the
    // members are gone, and they hold references to the session, the scheduler and the navigation.
    // So they go by hand, before those members.
    delete gameScreen_;
    for (GameScreenAdapter* left : leftGameScreens_)
        delete left;
}

void RootNavigationAdapter::releaseLeftGameScreen()
{
    // Later, not now: the caller may be one of the screen's own views.
    for (GameScreenAdapter* left : leftGameScreens_)
        left->deleteLater();
    // Dropping the pointers now keeps a second call and the destructor from touching screens
    // already due for deletion.
    leftGameScreens_.clear();
}

RootNavigationAdapter::Screen RootNavigationAdapter::screen() const
{
    switch (navigation_->gameState().kind) {
    case GameViewState::Kind::levelSelection:
        return Screen::LevelSelection;
    case GameViewState::Kind::playing:
        return Screen::Playing;
    case GameViewState::Kind::loading:
        break;
    }
    return Screen::Loading;
}

RootNavigationAdapter::StartupOverlay RootNavigationAdapter::startupOverlay() const
{
    const auto& phase = navigation_->startupOverlayPhase();
    if (!phase)
        return StartupOverlay::None;
    // Any phase other than mnemonic reads as the mission brief, so a further phase would need a
    // branch of its own.
    return *phase == RootNavigation::StartupOverlayPhase::mnemonic ? StartupOverlay::Mnemonic
                                                                    : StartupOverlay::MissionBrief;
}

SelectedLevelData RootNavigationAdapter::playingLevel() const
{
    const auto& level = navigation_->gameState().level;
    return level ? SelectedLevelData(*level) : SelectedLevelData();
}

SelectedLevelData RootNavigationAdapter::pendingStartupLevel() const
{
    const auto& level = navigation_->pendingStartupLevel();
    return level ? SelectedLevelData(*level) : SelectedLevelData();
}

QString RootNavigationAdapter::lastSessionLevelName() const
{
    // Read from a file: its line breaks would stack the name over the screen.
    return QString::fromStdString(navigation_->lastSessionLevelName().value_or(std::string())).simplified();
}

SelectedLevelData RootNavigationAdapter::continueLevel() const
{
    auto level = navigation_->continueLevel();
    return level ? SelectedLevelData(std::move(*level)) : SelectedLevelData();
}

QStringList RootNavigationAdapter::completedLevelIDs() const
{
    return toStringList(navigation_->progressStore().state().completedLevelIDs);
}

QStringList RootNavigationAdapter::seenStoryFragmentIDs() const
{
    return toStringList(navigation_->storyStore().seenFragmentIDs());
}

QString RootNavigationAdapter::completionPrimaryButtonLabelKey() const
{
    const auto& level = navigation_->gameState().level;
    // Without a level the navigation is asked about an empty ID, so there is a label key in that
    // case too.
    const L10n label = navigation_->completionPrimaryButtonLabel(level ? level->levelID : std::string());
    // The length is passed along with the data, so the conversion does not rely on a closing NUL
    // byte.
    return QString::fromUtf8(key(label).data(), qsizetype(key(label).size()));
}

QStringList RootNavigationAdapter::completionStoryFragmentIDs() const
{
    QStringList identifiers;
    if (const auto& level = navigation_->gameState().level)
        for (const StoryFragment& fragment : navigation_->completionStoryFragments(level->levelID))
            identifiers.append(QString::fromStdString(fragment.id));
    return identifiers;
}

bool RootNavigationAdapter::loadedAsCompleted() const
{
    const auto& level = navigation_->gameState().level;
    return level && navigation_->loadedAsCompleted(level->levelID);
}

// The list is built anew on each call from the IDs completed at that moment. A view that keeps it
// has to ask again after progressChanged() to see a level unlocked. Names go out as keys, so the
// translation is left to the reader of the list.
QVariantList RootNavigationAdapter::levelsInChapter(int chapter) const
{
    const auto& completed = navigation_->progressStore().state().completedLevelIDs;
    QVariantList levels;
    for (const GameLevel& level : GameLevel::levelsInChapter(chapter)) {
        const auto nameKey = key(level.nameKey);
        levels.append(QVariantMap{
            {QStringLiteral("levelID"), QString::fromStdString(level.id)},
            {QStringLiteral("order"), int(level.order)},
            {QStringLiteral("nameKey"), QString::fromUtf8(nameKey.data(), qsizetype(nameKey.size()))},
            {QStringLiteral("is3D"), level.is3D},
            {QStringLiteral("isUnlocked"), GameLevel::isUnlocked(level.id, completed)},
            {QStringLiteral("isCompleted"), completed.contains(level.id)},
        });
    }
    return levels;
}

void RootNavigationAdapter::selectLevel(const SelectedLevelData& level)
{
    // A value that is not valid is dropped without a signal, and the navigation stays as it was.
    if (level.isValid())
        navigation_->selectLevel(level.level());
}

void RootNavigationAdapter::addUnreadableFile(const std::optional<std::filesystem::path>& keptAside,
                                              const std::optional<std::filesystem::path>& untouched)
{
    // Either path, both or neither may be set. Each goes to its own list, one signal covers both,
    // and two empty values emit nothing.
    if (keptAside)
        keptAsideFiles_.append(QString::fromStdString(keptAside->string()));
    if (untouched)
        untouchedFiles_.append(QString::fromStdString(untouched->string()));
    if (keptAside || untouched)
        emit progressNoticeChanged();
}

void RootNavigationAdapter::addNotice(L10n text, const QString& argument, const QString& detail)
{
    // The map has the same three keys as those furtherNotices() builds for the navigation's own
    // file notices, so a view can read both kinds alike.
    furtherNotices_.append(QVariantMap{
        {QStringLiteral("key"), QString::fromUtf8(key(text).data(), qsizetype(key(text).size()))},
        {QStringLiteral("argument"), argument},
        {QStringLiteral("detail"), detail},
    });
    emit progressNoticeChanged();
}

void RootNavigationAdapter::addHardLinkedFile(const std::optional<std::filesystem::path>& file)
{
    if (!file)
        return;
    hardLinkedFiles_.append(QString::fromStdString(file->string()));
    emit progressNoticeChanged();
}

QString RootNavigationAdapter::saveNoticeKey() const
{
    const auto& notice = navigation_->saveStatus().notice();
    if (!notice)
        return {};
    // This first value stands for a notice that is not a failure; a saveFailed notice replaces it
    // according to its reason, so noSpace ends as the key of progressSaveFailedNoSpace. Such a
    // notice has to carry a failure, since its reason is read below.
    L10n text = L10n::progressSavedAgain;
    if (notice->kind == ProgressSaveStatus::Notice::Kind::saveFailed) {
        switch (notice->failure->reason) {
        case SaveFailure::Reason::permissionDenied:
            text = L10n::progressSaveFailedPermission;
            break;
        case SaveFailure::Reason::noSpace:
            text = L10n::progressSaveFailedNoSpace;
            break;
        case SaveFailure::Reason::unreadableFileKept:
            text = L10n::progressSaveFailedDamagedFile;
            break;
        case SaveFailure::Reason::other:
            text = L10n::progressSaveFailedOther;
            break;
        }
    }
    return QString::fromUtf8(key(text).data(), qsizetype(key(text).size()));
}

// Supplies the detail that goes with saveNoticeKey(). A noSpace failure with the path "/a/b" gives
// "/a/b"; the same failure with an empty path gives its description, and so does the reason other
// even when a path is set. The result is empty without a notice or without a failure in it.
QString RootNavigationAdapter::saveNoticeArgument() const
{
    const auto& notice = navigation_->saveStatus().notice();
    if (!notice || !notice->failure)
        return {};
    const SaveFailure& failure = *notice->failure;
    // Where a folder or file is known, the player can go and look there.
    if (failure.reason == SaveFailure::Reason::other || failure.path.empty())
        return QString::fromStdString(failure.description);
    return QString::fromStdString(failure.path.string());
}

QVariantList RootNavigationAdapter::furtherNotices() const
{
    // Works on a copy, so the navigation's notices are added to the answer but never to
    // furtherNotices_; otherwise each call would store them once more.
    QVariantList notices = furtherNotices_;
    for (const RootNavigation::FileNotice& notice : navigation_->fileNotices()) {
        L10n text = L10n::progressLinkKeptAside;
        switch (notice.kind) {
        case RootNavigation::FileNotice::Kind::linkKeptAside:
            break;
        case RootNavigation::FileNotice::Kind::progressMoved:
            text = L10n::progressFolderMoved;
            break;
        case RootNavigation::FileNotice::Kind::sessionsKeptAside:
            text = L10n::progressSessionKeptAside;
            break;
        }
        notices.append(QVariantMap{
            {QStringLiteral("key"), QString::fromUtf8(key(text).data(), qsizetype(key(text).size()))},
            {QStringLiteral("argument"), QString::fromStdString(notice.path.string())},
            {QStringLiteral("detail"), QString()},
        });
    }
    return notices;
}

bool RootNavigationAdapter::hasProgressNotice() const
{
    // Has to ask every source that dismissProgressNotice() clears. A new kind of notice must be
    // added in both places, or it would either stay hidden or refuse to go away.
    return !keptAsideFiles_.isEmpty() || !untouchedFiles_.isEmpty() || !hardLinkedFiles_.isEmpty()
        || !furtherNotices_.isEmpty() || !navigation_->fileNotices().empty()
        || navigation_->saveStatus().notice();
}

void RootNavigationAdapter::dismissProgressNotice()
{
    if (!hasProgressNotice())
        return;
    keptAsideFiles_.clear();
    untouchedFiles_.clear();
    hardLinkedFiles_.clear();
    furtherNotices_.clear();
    // Cleared first, so the status's own signal reports the final state.
    navigation_->dismissFileNotices();
    navigation_->saveStatus().dismiss();
    // The four lists have no signal of their own, so this one is needed even when the navigation
    // had nothing to dismiss. A listener may hear the signal more than once for one dismissal.
    emit progressNoticeChanged();
}

// Answers whether the window may close at once. After false, the close either goes on through
// continueClose() or closeLosingUnsaved(), or is given up. Both set isCloseApproved_ before they
// emit closeApproved(), so a new request made in answer to that signal gets true without asking or
// saving again.
bool RootNavigationAdapter::requestClose()
{
    if (isCloseApproved_)
        return true;
    // The list of what would be lost is up: its buttons decide.
    if (!unsavedAtClose_.isEmpty())
        return false;
    if (gameScreen_ && navigation_->gameState().kind == GameViewState::Kind::playing
        && gameScreen_->flow().askBeforeClosing()) {
        // The answer comes back through the screen's back callback or its stateChanged signal.
        // This mark tells both that a close, not the player's wish to leave the level, raised the
        // question.
        isClosePending_ = true;
        return false;
    }
    isCloseApproved_ = saveBeforeClosing();
    return isCloseApproved_;
}

namespace {

// What the player loses of a store that still takes no write at close.
L10n closingLossText(RootNavigation::UnsavedStore store)
{
    switch (store) {
    case RootNavigation::UnsavedStore::progress:
        return L10n::closingUnsavedProgress;
    case RootNavigation::UnsavedStore::story:
        return L10n::closingUnsavedStory;
    case RootNavigation::UnsavedStore::tutorials:
        return L10n::closingUnsavedTutorials;
    case RootNavigation::UnsavedStore::scores:
        break;
    }
    return L10n::closingUnsavedScores;
}

} // namespace

// Has the failed stores saved once more and lists, as text keys, the losses of those still
// reported. If only the story store is left, the list holds the one key of closingUnsavedStory,
// closingChanged() goes out and the close is held. Entries are appended, so the list must be empty
// on entry; requestClose() checks that before coming here.
bool RootNavigationAdapter::saveBeforeClosing()
{
    for (const RootNavigation::UnsavedStore store : navigation_->saveFailedStoresOnce()) {
        const L10n text = closingLossText(store);
        unsavedAtClose_.append(QString::fromUtf8(key(text).data(), qsizetype(key(text).size())));
    }
    if (unsavedAtClose_.isEmpty())
        return true;
    emit closingChanged();
    return false;
}

void RootNavigationAdapter::continueClose()
{
    // The mark is taken down before the saves, so a call queued twice goes on only once. If "Stay"
    // cleared it between the queueing and this turn, nothing happens.
    if (!std::exchange(isClosePending_, false))
        return;
    isCloseApproved_ = saveBeforeClosing();
    if (isCloseApproved_)
        emit closeApproved();
}

void RootNavigationAdapter::closeLosingUnsaved()
{
    if (unsavedAtClose_.isEmpty())
        return;
    // The list stays filled. That does not hold the window, because requestClose() looks at the
    // approval before it looks at the list.
    isCloseApproved_ = true;
    emit closeApproved();
}

void RootNavigationAdapter::keepPlaying()
{
    if (unsavedAtClose_.isEmpty())
        return;
    // A later close tries the saves again.
    unsavedAtClose_.clear();
    emit closingChanged();
}

// Takes copies, not references, so the old values outlive the navigation's next change and
// followNavigation() has something to compare with. Without a level the ID is empty, so entering
// or leaving one shows as a difference.
RootNavigationAdapter::Snapshot RootNavigationAdapter::snapshot() const
{
    const GameViewState& state = navigation_->gameState();
    return {state.kind,
            state.level ? state.level->levelID : std::string(),
            navigation_->startupOverlayPhase(),
            navigation_->isAccessPointVisible(),
            navigation_->selectedChapter(),
            navigation_->sceneCacheGeneration()};
}

void RootNavigationAdapter::followNavigation()
{
    // The game screen's own reports (its presentation on a level change) come
    // back here while the screen is being set up; the outer call covers them.
    if (isFollowing_)
        return;
    isFollowing_ = true;
    // Done before the signals below, so a listener of stateChanged() that asks for the game screen
    // finds the one that fits the new state.
    followGameScreen();
    isFollowing_ = false;

    const Snapshot now = snapshot();
    // last_ is renewed before any signal goes out. A listener that moves the navigation again
    // causes a nested call, which then compares with this state and does not report the same
    // difference twice.
    const Snapshot before = std::exchange(last_, now);
    if (now.kind != before.kind || now.levelID != before.levelID || now.overlay != before.overlay
        || now.accessPoint != before.accessPoint)
        emit stateChanged();
    if (now.chapter != before.chapter)
        emit selectedChapterChanged();
    if (now.sceneCacheGeneration != before.sceneCacheGeneration) {
        // Renewed before the signal, so whoever reads the cache in answer to it gets the new
        // object.
        renewSceneCache();
        emit sceneCacheChanged();
    }
    // Every action may have touched a store; the lists compare cheaply in QML.
    emit progressChanged();
}

void RootNavigationAdapter::renewSceneCache()
{
    // The screens may still show the old cache's boards until this turn ends.
    if (sceneCache_)
        sceneCache_->deleteLater();
    sceneCache_ = new LevelSelectSceneCacheObject(this);
    // Said outright so that the QML engine never takes the cache for its own and collects it; its
    // parent or deleteLater() ends it.
    QQmlEngine::setObjectOwnership(sceneCache_, QQmlEngine::CppOwnership);
}

void RootNavigationAdapter::followGameScreen()
{
    const GameViewState& state = navigation_->gameState();
    if (state.kind != GameViewState::Kind::playing) {
        if (gameScreen_) {
            gameScreen_->leave();
            // The left screen may itself be the caller, through the callbacks it was given, and
            // views may still show it. So it is only put by here, until releaseLeftGameScreen() or
            // the destructor deletes it.
            leftGameScreens_.push_back(gameScreen_);
            gameScreen_ = nullptr;
            emit gameScreenChanged();
        }
        return;
    }
    // A copy, as loadLevel() may change the state this level is read from. A playing state has to
    // carry a level.
    const Levels::SelectedLevel level = *state.level;
    if (!gameScreen_) {
        // In both branches the completed mark is read before loadLevel(), so it tells of the level
        // as it stood before this loading.
        const bool asCompleted = navigation_->loadedAsCompleted(level.levelID);
        navigation_->loadLevel(level);
        // The callbacks keep this reference for as long as the screen lives, so a screen must not
        // be used once navigation_ is gone.
        RootNavigation& nav = *navigation_;
        gameScreen_ = new GameScreenAdapter(
            *session_, scheduler_, musicObject_.data(), &nav.tutorialStore(),
            {[this, &nav](const GameBackNavigationAction& action) {
                 // Sent before the navigation goes back, while gameScreen_ still points to the
                 // screen being left.
                 emit leavingLevel();
                 nav.backToLevelSelect(action);
                 // On a later turn: the answer's button is still handling its click.
                 if (isClosePending_)
                     QMetaObject::invokeMethod(this, &RootNavigationAdapter::continueClose, Qt::QueuedConnection);
             },
             [&nav] { nav.levelCompleted(); }, [&nav] { nav.gameplayPresented(); }, [&nav] { nav.hintUsed(); },
             [&nav] { nav.completionContinue(); }, [&nav] { nav.replayLevel(); }},
            this);
        gameScreen_->setLevel(level, asCompleted);
        // "Stay" on a leave question asked by a close keeps the window.
        connect(gameScreen_, &GameScreenAdapter::stateChanged, this, [this] {
            // Leaving also takes the question down, so a missing question alone does not mean
            // "Stay"; only when no leaving is under way either is the pending close dropped. The
            // pointer is tested because the screen may have been left already.
            if (isClosePending_ && gameScreen_ && !gameScreen_->isBackConfirmationPresented()
                && !gameScreen_->flow().state().isLeavingLevel)
                isClosePending_ = false;
        });
        emit gameScreenChanged();
    } else if (gameScreen_->levelID() != QString::fromStdString(level.levelID)) {
        // The same screen object goes on to the next level, so gameScreenChanged() is not emitted;
        // the new level ID makes followNavigation() emit stateChanged() instead.
        const bool asCompleted = navigation_->loadedAsCompleted(level.levelID);
        navigation_->loadLevel(level);
        gameScreen_->changeLevel(level, asCompleted);
    }
    // Handed over on every report while playing, even with the level unchanged, since a result can
    // arrive without a change of level.
    gameScreen_->setGameCenterSubmissionResult(navigation_->lastGameCenterSubmissionResult());
}

} // namespace quorvane
