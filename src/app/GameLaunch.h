// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ApplicationWindowLoader.h"
#include "PreferencesFileGuard.h"
#include "QuorvaneAppBootstrap.h"

#include "game/progress/DataFolderLock.h"
#include "game/progress/LinkedFolderLocks.h"

#include <QObject>
#include <QPointer>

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
// - When another copy holds it, or a folder that one of its progress files
//   links into (see LinkedFolderLocks), nothing of the game is made (no progress,
//   story, tutorial or score file read or written, no setting written) and
//   the window is a notice saying so; closing it ends the process.
// - When no lock can be had at all (the file system refuses locks, what
//   stands in the lock file's place cannot be moved, no usable folder), the
//   first window is a notice saying that a second copy could overwrite this
//   one's progress, still before anything is read: quitting there touches
//   nothing, and only playing on makes the game and its window. A folder
//   where no file can be made needs no notice: no copy can save over
//   another there, and the game tells of each save that fails.
// Held, the folder is where every save goes, followed by its device and
// inode: deleted or renamed while the game runs, it is made again at its path,
// where the next start looks, unless a second copy holds a new folder there
// first; then a renamed folder still gets the saves, and the two copies never
// share one folder.
// The preferences file is checked next, before the first setting is read.
// Before all that, the folders are settled (SessionFolders): with no home,
// or a data folder that cannot be made, the game plays on folders of the
// run's own and says that nothing will be kept.
class GameLaunch : public QObject {
    Q_OBJECT

public:
    // Under a test host nothing is locked and no bootstrap is made.
    GameLaunch(const EnvironmentValues& environment, const InformationDictionary& information);
    ~GameLaunch() override;
    GameLaunch(const GameLaunch&) = delete;
    // Settles where this run keeps its files (SessionFolders), as the
    // constructor does too: main() calls it before the application object
    // and its threads exist, since it sets the environment.
    static void settleFolders(const EnvironmentValues& environment);
    GameLaunch& operator=(const GameLaunch&) = delete;

    // The game's window, or the notice when another copy runs or the folder
    // is not locked; null (after printing the QML errors) when the window
    // cannot be made. Once.
    QQuickWindow* load(QQmlApplicationEngine& engine);
    // The window shown now: the game's once the player chose to play on an
    // unlocked folder.
    QQuickWindow* window() const { return window_; }

    // True when another copy of the game holds the data folder, or a folder
    // its progress files link into.
    bool anotherCopyRuns() const noexcept { return folderInUse_.has_value(); }
    // True when the game runs, or would, without holding its folder.
    bool isUnprotected() const noexcept { return unlockedFolder_.has_value(); }
    // Null under a test host, when another copy runs, and on an unlocked
    // folder until the player chose to play.
    QuorvaneAppBootstrap* bootstrap() const noexcept { return bootstrap_.get(); }
    RootNavigationAdapter* navigation() const noexcept { return loader_ ? loader_->navigation() : nullptr; }

signals:
    // The game's window replaced the notice.
    void windowChanged();

private slots:
    void playUnprotected();

private:
    QQuickWindow* loadNotice(const char* file, const std::filesystem::path& folder);
    // The preferences file checked, then the bootstrap made.
    void makeGame();
    QQuickWindow* loadGame();

    // First, so that it goes last: the folder stays held through the game's
    // final saves.
    std::optional<DataFolderLock> lock_;
    // The folders the data folder's links lead into, held as long.
    std::optional<LinkedFolderLocks> linkedFolders_;
    std::optional<std::filesystem::path> folderInUse_;    // the folder another copy holds
    std::optional<std::filesystem::path> unlockedFolder_; // the folder no lock could be had on
    EnvironmentValues environment_;
    InformationDictionary information_;
    // What became of a preferences file that could not be used, for the notice.
    PreferencesFileGuard::Outcome preferences_;
    std::unique_ptr<QuorvaneAppBootstrap> bootstrap_;
    std::unique_ptr<ApplicationWindowLoader> loader_;
    std::unique_ptr<LocalizedResource> noticeTexts_;
    QQmlApplicationEngine* engine_ = nullptr;
    QPointer<QQuickWindow> window_;
};

} // namespace quorvane
