// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MissionBriefStore.h"
#include "PreferenceStartupFlag.h"
#include "StartupIntroStore.h"
#pragma push_macro("emit")
#undef emit
#include "navigation/RootNavigation.h"
#pragma pop_macro("emit")

#include "ui/bridge/QtScheduler.h"
#include "ui/bridge/SessionAdapter.h"
#include "ui/game/GameScreenAdapter.h"
#include "ui/game/GameScreenMusicObject.h"
#include "ui/levelselect/LevelSelectSceneCacheObject.h"
#include "ui/levelselect/SelectedLevelData.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace quorvane {

class GameCenterService;
class LocalizedResource;

// The window's navigation (RootNavigation) for QML: which screen and which
// start-up overlay show, what the shells are handed, and the actions they
// report. It owns the session and the stores through the navigation, the
// start-up flags, the level-select scene cache, and the game screen of the
// level being played, made when a level opens and released when the player
// leaves.
//
// Signals follow the navigation's changes by group: stateChanged (screen,
// level, overlay, access point), selectedChapterChanged, progressChanged
// (everything read from the three stores), gameScreenChanged,
// sceneCacheChanged and progressNoticeChanged.
class RootNavigationAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the navigation for its window.")

    Q_PROPERTY(Screen screen READ screen NOTIFY stateChanged)
    Q_PROPERTY(StartupOverlay startupOverlay READ startupOverlay NOTIFY stateChanged)
    // The level being played; not valid outside the playing screen.
    Q_PROPERTY(quorvane::SelectedLevelData playingLevel READ playingLevel NOTIFY stateChanged)
    // The level the start-up overlays open once they are done; invalid after.
    Q_PROPERTY(quorvane::SelectedLevelData pendingStartupLevel READ pendingStartupLevel NOTIFY stateChanged)
    Q_PROPERTY(bool isAccessPointVisible READ isAccessPointVisible NOTIFY stateChanged)
    Q_PROPERTY(int selectedChapter READ selectedChapter WRITE setSelectedChapter NOTIFY selectedChapterChanged)

    // Read from the stores.
    Q_PROPERTY(bool isFirstLaunch READ isFirstLaunch NOTIFY progressChanged)
    // The stored name of the latest resumable session; empty when there is none.
    Q_PROPERTY(QString lastSessionLevelName READ lastSessionLevelName NOTIFY progressChanged)
    Q_PROPERTY(quorvane::SelectedLevelData continueLevel READ continueLevel NOTIFY progressChanged)
    Q_PROPERTY(QString continueLevelName READ lastSessionLevelName NOTIFY progressChanged)
    Q_PROPERTY(QStringList completedLevelIDs READ completedLevelIDs NOTIFY progressChanged)
    Q_PROPERTY(QStringList seenStoryFragmentIDs READ seenStoryFragmentIDs NOTIFY progressChanged)
    // For the level being played.
    Q_PROPERTY(QString completionPrimaryButtonLabelKey READ completionPrimaryButtonLabelKey NOTIFY progressChanged)
    Q_PROPERTY(QStringList completionStoryFragmentIDs READ completionStoryFragmentIDs NOTIFY progressChanged)
    Q_PROPERTY(bool loadedAsCompleted READ loadedAsCompleted NOTIFY progressChanged)

    Q_PROPERTY(quorvane::GameScreenAdapter* gameScreen READ gameScreen NOTIFY gameScreenChanged)
    // The level-select scene cache, one for the window; replaced by a new,
    // empty one whenever the scenes must be built afresh.
    Q_PROPERTY(quorvane::LevelSelectSceneCacheObject* sceneCache READ sceneCache NOTIFY sceneCacheChanged)
    // The progress notice, all emptied by dismissProgressNotice(). Files that
    // could not be read at start: kept aside, or left untouched where they
    // were when they could not be moved.
    Q_PROPERTY(QStringList keptAsideFiles READ keptAsideFiles NOTIFY progressNoticeChanged)
    Q_PROPERTY(QStringList untouchedFiles READ untouchedFiles NOTIFY progressNoticeChanged)
    // Files read at start that have other names too (hard links), which
    // their next save leaves behind.
    Q_PROPERTY(QStringList hardLinkedFiles READ hardLinkedFiles NOTIFY progressNoticeChanged)
    // Further paragraphs, about the preferences, where this run keeps its
    // files and what became of them while the game ran (see
    // RootNavigation::FileNotice): each {key, argument, detail}, the text's
    // key, what fills its "%1" (a file or folder; empty for none) and its
    // "%2" (the system's words).
    Q_PROPERTY(QVariantList furtherNotices READ furtherNotices NOTIFY progressNoticeChanged)
    // What saving came to (see ProgressSaveStatus): the text key of the
    // notice, empty while there is none, and the text for its "%1": the
    // folder or file concerned, or the system's description.
    Q_PROPERTY(QString saveNoticeKey READ saveNoticeKey NOTIFY progressNoticeChanged)
    Q_PROPERTY(QString saveNoticeArgument READ saveNoticeArgument NOTIFY progressNoticeChanged)
    Q_PROPERTY(bool hasProgressNotice READ hasProgressNotice NOTIFY progressNoticeChanged)
    // Closing with saves that failed even when tried once more: the text
    // keys of what would be lost, one per store; empty otherwise.
    Q_PROPERTY(QStringList unsavedAtClose READ unsavedAtClose NOTIFY closingChanged)

public:
    enum class Screen { Loading, LevelSelection, Playing };
    Q_ENUM(Screen)
    enum class StartupOverlay { None, Mnemonic, MissionBrief };
    Q_ENUM(StartupOverlay)

    // music: the application's music player (or null); gameCenter may be
    // null. progressFolder: the game's data folder when absent.
    RootNavigationAdapter(LocalizedResource& localizer, QObject* music, GameCenterService* gameCenter,
                          std::optional<std::filesystem::path> progressFolder = std::nullopt,
                          QObject* parent = nullptr);
    ~RootNavigationAdapter() override;

    RootNavigation& navigation() noexcept { return *navigation_; }

    Screen screen() const;
    StartupOverlay startupOverlay() const;
    SelectedLevelData playingLevel() const;
    SelectedLevelData pendingStartupLevel() const;
    bool isAccessPointVisible() const { return navigation_->isAccessPointVisible(); }
    int selectedChapter() const { return int(navigation_->selectedChapter()); }
    void setSelectedChapter(int chapter) { navigation_->setSelectedChapter(chapter); }
    bool isFirstLaunch() const { return navigation_->isFirstLaunch(); }
    bool startsWithVideo() const { return navigation_->startsWithVideo(); }
    QString lastSessionLevelName() const;
    SelectedLevelData continueLevel() const;
    QStringList completedLevelIDs() const;
    QStringList seenStoryFragmentIDs() const;
    QString completionPrimaryButtonLabelKey() const;
    QStringList completionStoryFragmentIDs() const;
    bool loadedAsCompleted() const;
    GameScreenAdapter* gameScreen() const { return gameScreen_; }
    LevelSelectSceneCacheObject* sceneCache() const { return sceneCache_; }
    QStringList keptAsideFiles() const { return keptAsideFiles_; }
    QStringList untouchedFiles() const { return untouchedFiles_; }
    QStringList hardLinkedFiles() const { return hardLinkedFiles_; }
    QVariantList furtherNotices() const;
    QString saveNoticeKey() const;
    QString saveNoticeArgument() const;
    bool hasProgressNotice() const;
    QStringList unsavedAtClose() const { return unsavedAtClose_; }

    // Adds another file read at start that has other names (the score
    // keeper's), before the window shows; nothing adds nothing.
    void addHardLinkedFile(const std::optional<std::filesystem::path>& file);
    // Adds another file that could not be read at start (the score keeper's),
    // before the window shows.
    void addUnreadableFile(const std::optional<std::filesystem::path>& keptAside,
                           const std::optional<std::filesystem::path>& untouched);
    // Adds a further paragraph (see furtherNotices), at start or later.
    void addNotice(L10n text, const QString& argument = {}, const QString& detail = {});

    // The levels of a chapter page, in order: {levelID, order, nameKey,
    // is3D, isUnlocked, isCompleted} each.
    Q_INVOKABLE QVariantList levelsInChapter(int chapter) const;

    Q_INVOKABLE void appear() { navigation_->appear(); }
    // The level screens left go once their view has gone too, even when the
    // next one is made meanwhile: deleted under the view, they would leave
    // its bindings reading a null screen on the way out.
    Q_INVOKABLE void releaseLeftGameScreen();
    Q_INVOKABLE void loaded() { navigation_->loaded(); }
    Q_INVOKABLE void introFinished() { navigation_->introFinished(); }
    Q_INVOKABLE void briefFinished() { navigation_->briefFinished(); }
    Q_INVOKABLE void setLevelSelectionOverlayVisible(bool visible)
    {
        navigation_->setLevelSelectionOverlayVisible(visible);
    }
    Q_INVOKABLE void selectLevel(const quorvane::SelectedLevelData& level);
    Q_INVOKABLE void continueLastSession() { navigation_->continueLastSession(); }
    Q_INVOKABLE void resetAllProgress() { navigation_->resetAllProgress(); }
    Q_INVOKABLE void resetStoryFragments() { navigation_->resetStoryFragments(); }
    Q_INVOKABLE void unlockAllLevels() { navigation_->unlockAllLevels(); }
    Q_INVOKABLE void storyFragmentSeen(const QString& fragmentID)
    {
        navigation_->storyFragmentSeen(fragmentID.toStdString());
    }
    Q_INVOKABLE void dismissProgressNotice();

    // The window is asked to close: true when it may go now. Work not saved
    // in the level being played is asked about first (the leave question);
    // then every store whose save failed tries once more, and what still
    // fails is listed in unsavedAtClose for the player. Either way the
    // window stays, and closeApproved() follows once the player's answer
    // lets it go.
    Q_INVOKABLE bool requestClose();
    // The player's answers to the list of what would be lost.
    Q_INVOKABLE void closeLosingUnsaved();
    Q_INVOKABLE void keepPlaying();

signals:
    void stateChanged();
    void selectedChapterChanged();
    void progressChanged();
    void gameScreenChanged();
    void sceneCacheChanged();
    void progressNoticeChanged();
    void closingChanged();
    // The window may close now: the player answered what closing asked.
    void closeApproved();
    // The level is about to be left for level selection: what it shows now
    // is what the player left; it changes as soon as this returns.
    void leavingLevel();

private:
    struct Snapshot {
        GameViewState::Kind kind{};
        std::string levelID;
        std::optional<RootNavigation::StartupOverlayPhase> overlay;
        bool accessPoint = false;
        std::int64_t chapter = 0;
        int sceneCacheGeneration = 0;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const;
    void followNavigation();
    void followGameScreen();
    void renewSceneCache();
    // After the leave question was answered for a close.
    void continueClose();
    // The saves' last try; true when nothing is lost.
    bool saveBeforeClosing();

    QtScheduler scheduler_;
    GameScreenMusicObject music_;
    QPointer<QObject> musicObject_;
    std::unique_ptr<StartupIntroStore> introStore_;
    std::unique_ptr<MissionBriefStore> briefStore_;
    PreferenceStartupFlag introFlag_;
    PreferenceStartupFlag briefFlag_;
    std::unique_ptr<RootNavigation> navigation_;
    std::unique_ptr<SessionAdapter> session_;
    GameScreenAdapter* gameScreen_ = nullptr;
    std::vector<GameScreenAdapter*> leftGameScreens_;
    LevelSelectSceneCacheObject* sceneCache_ = nullptr; // a child
    Snapshot last_;
    QStringList keptAsideFiles_;
    QStringList untouchedFiles_;
    QStringList hardLinkedFiles_;
    QVariantList furtherNotices_;
    Subscription saveNoticeSubscription_;
    Subscription fileNoticeSubscription_;
    bool isFollowing_ = false;
    // The leave question is up because the window was asked to close.
    bool isClosePending_ = false;
    bool isCloseApproved_ = false;
    QStringList unsavedAtClose_;
};

} // namespace quorvane
