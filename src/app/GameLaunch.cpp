// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameLaunch.h"

#include "AppLocaleStore.h"
#include "GuardedPreferences.h"
#include "LocalizedResource.h"
#include "RootNavigationAdapter.h"
#include "SessionFolders.h"

#pragma push_macro("emit")
#undef emit
#include "game/gamecenter/LocalGameCenter.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/ProgressDataFolder.h"
#include "game/progress/StoryProgressStore.h"
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include <cstdlib>
#include <exception>

namespace quorvane {

namespace {

// The folder as the environment names it, for a notice when it cannot even
// be made: where the game would keep its progress.
std::filesystem::path intendedFolder(const EnvironmentValues& environment)
{
    const auto dataHome = environment.find("XDG_DATA_HOME");
    if (dataHome != environment.end() && std::filesystem::path(dataHome->second).is_absolute())
        return std::filesystem::path(dataHome->second) / ProgressDataFolder::folderName;
    const auto home = environment.find("HOME");
    return std::filesystem::path(home != environment.end() ? home->second : std::string()) / ".local" / "share"
        / ProgressDataFolder::folderName;
}

} // namespace

GameLaunch::GameLaunch(const EnvironmentValues& environment, const InformationDictionary& information)
    : environment_(environment)
    , information_(information)
{
    settleFolders(environment);
    if (!AppRuntimeConfiguration::isTestHost(environment)) {
        std::string failure;
        std::filesystem::path folder = intendedFolder(environment);
        try {
            folder = ProgressDataFolder::locate();
            lock_.emplace(folder);
            if (lock_->state() == DataFolderLock::State::heldElsewhere)
                folderInUse_ = folder;
            // Every save goes to the folder held, even once it is renamed.
            if (lock_->state() == DataFolderLock::State::held) {
                ProgressDataFolder::follow(*lock_);
                // A link into a folder another copy writes would share its file.
                linkedFolders_.emplace(folder, std::vector<std::string>{PlayerProgressStore::fileName,
                                                                        StoryProgressStore::fileName,
                                                                        TutorialProgressStore::fileName,
                                                                        LocalGameCenter::fileName});
                if (const auto& other = linkedFolders_->heldElsewhere())
                    folderInUse_ = *other;
            }
            failure = lock_->failure();
            if (const auto& kept = lock_->keptAsideFile())
                qWarning().noquote() << "GameLaunch: what stood in the place of the lock file was moved to"
                                     << QString::fromStdString(kept->string());
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (folderInUse_) {
            qWarning().noquote() << "GameLaunch: Quorvane is already running on"
                                 << QString::fromStdString(folderInUse_->string()) << "- this copy closes";
        } else if (!failure.empty()) {
            qWarning().noquote() << "GameLaunch: no lock on the data folder:" << QString::fromStdString(failure);
            // A folder that takes no writes protects itself: no copy can save
            // there, and each save failure is told as such.
            if (!lock_ || !lock_->isFolderReadOnly())
                unlockedFolder_ = folder;
        }
    }
    // Nothing is read before the player chose to play on an unlocked folder.
    if (!folderInUse_ && !unlockedFolder_) {
        makeGame();
    }
    loader_ = std::make_unique<ApplicationWindowLoader>(bootstrap_.get());
}

GameLaunch::~GameLaunch() = default;

void GameLaunch::settleFolders(const EnvironmentValues& environment)
{
    if (!AppRuntimeConfiguration::isTestHost(environment))
        SessionFolders::prepare();
}

QQuickWindow* GameLaunch::load(QQmlApplicationEngine& engine)
{
    engine_ = &engine;
    if (folderInUse_)
        window_ = loadNotice("AlreadyRunningNotice.qml", *folderInUse_);
    else if (unlockedFolder_) {
        window_ = loadNotice("UnlockedFolderNotice.qml", *unlockedFolder_);
        if (window_)
            connect(window_, SIGNAL(playChosen()), this, SLOT(playUnprotected()));
    } else
        window_ = loadGame();
    return window_;
}

void GameLaunch::makeGame()
{
    // The preferences file is checked before the first setting is read.
    if (!AppRuntimeConfiguration::isTestHost(environment_))
        preferences_ = PreferencesFileGuard::guardGamePreferences();
    bootstrap_ = QuorvaneAppBootstrap::create(environment_, information_);
}

QQuickWindow* GameLaunch::loadGame()
{
    QQuickWindow* window = loader_->load(*engine_);
    RootNavigationAdapter* navigation = loader_->navigation();
    if (!navigation || AppRuntimeConfiguration::isTestHost(environment_))
        return window;
    const auto text = [](const std::filesystem::path& path) { return QString::fromStdString(path.string()); };
    if (preferences_.keptAside)
        navigation->addNotice(L10n::preferencesFileKeptAside, text(*preferences_.keptAside));
    if (preferences_.untouched)
        navigation->addNotice(L10n::preferencesFileLeftUntouched, text(*preferences_.untouched));
    const SessionFolders::Outcome& folders = SessionFolders::prepare();
    if (folders.kept == SessionFolders::Kept::nothingNoHome)
        navigation->addNotice(L10n::progressSessionOnlyNoHome);
    else if (folders.kept == SessionFolders::Kept::nothingFolderNotMade)
        navigation->addNotice(L10n::progressSessionOnlyFolder, text(folders.folder),
                              QString::fromStdString(folders.reason));
    // A file replaced while the game runs is told as it is found.
    GuardedPreferences& preferences = GuardedPreferences::instance();
    connect(&preferences, &GuardedPreferences::fileKeptAside, navigation,
            [navigation](const QString& keptAs) { navigation->addNotice(L10n::preferencesFileReplaced, keptAs); });
    connect(&preferences, &GuardedPreferences::fileLeftUntouched, navigation, [navigation](const QString& file) {
        navigation->addNotice(L10n::preferencesFileLeftUntouched, file);
    });
    return window;
}

void GameLaunch::playUnprotected()
{
    if (bootstrap_ || !engine_)
        return;
    QQuickWindow* notice = window_;
    makeGame();
    loader_ = std::make_unique<ApplicationWindowLoader>(bootstrap_.get());
    // The game's window first: closing the last window would end the game.
    window_ = loadGame();
    if (notice)
        notice->close();
    emit windowChanged();
}

QQuickWindow* GameLaunch::loadNotice(const char* file, const std::filesystem::path& folder)
{
    engine_->addImportPath(QStringLiteral("qrc:/"));
    // The language as the game would pick it, read without writing the setting.
    noticeTexts_ = std::make_unique<LocalizedResource>(AppLocaleStore::storedLanguageCode());
    engine_->setInitialProperties({
        {QStringLiteral("texts"), noticeTexts_->texts()},
        {QStringLiteral("folder"), QString::fromStdString(folder.string())},
    });
    engine_->load(QUrl(QStringLiteral("qrc:/Quorvane/App/") + QString::fromLatin1(file)));
    const auto roots = engine_->rootObjects();
    auto* notice = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.last());
    // Where the game's own window would open, not where the window system
    // drops a window that asks for no place; again as its text, laid out,
    // sets its height.
    if (notice) {
        ApplicationWindowLoader::fitToScreen(*notice);
        QObject::connect(notice, &QWindow::heightChanged, notice,
                         [notice] { ApplicationWindowLoader::fitToScreen(*notice); });
        notice->show();
    }
    return notice;
}

} // namespace quorvane
