// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameLaunch.h"

#include "AppLocaleStore.h"
#include "LocalizedResource.h"
#include "RootNavigationAdapter.h"

#include "game/progress/ProgressDataFolder.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include <exception>

namespace quorvane {

GameLaunch::GameLaunch(const EnvironmentValues& environment, const InformationDictionary& information)
{
    if (!AppRuntimeConfiguration::isTestHost(environment)) {
        std::string failure;
        try {
            const std::filesystem::path folder = ProgressDataFolder::locate();
            lock_.emplace(folder);
            if (lock_->state() == DataFolderLock::State::heldElsewhere)
                folderInUse_ = folder;
            failure = lock_->failure();
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (folderInUse_)
            qWarning().noquote() << "GameLaunch: Quorvane is already running on"
                                 << QString::fromStdString(folderInUse_->string()) << "- this copy closes";
        else if (!failure.empty())
            qWarning().noquote() << "GameLaunch: running without a lock on the data folder:"
                                 << QString::fromStdString(failure);
    }
    if (!folderInUse_) {
        if (!AppRuntimeConfiguration::isTestHost(environment))
            preferences_ = PreferencesFileGuard::guardGamePreferences();
        bootstrap_ = QuorvaneAppBootstrap::create(environment, information);
    }
    loader_ = std::make_unique<ApplicationWindowLoader>(bootstrap_.get());
}

GameLaunch::~GameLaunch() = default;

QQuickWindow* GameLaunch::load(QQmlApplicationEngine& engine)
{
    if (!folderInUse_) {
        QQuickWindow* window = loader_->load(engine);
        if (RootNavigationAdapter* navigation = loader_->navigation())
            navigation->addUnreadableFile(preferences_.keptAside, preferences_.untouched);
        return window;
    }
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The language as the game would pick it, read without writing the setting.
    noticeTexts_ = std::make_unique<LocalizedResource>(AppLocaleStore::storedLanguageCode());
    engine.setInitialProperties({
        {QStringLiteral("texts"), noticeTexts_->texts()},
        {QStringLiteral("folder"), QString::fromStdString(folderInUse_->string())},
    });
    engine.load(QUrl(QStringLiteral("qrc:/Quorvane/App/AlreadyRunningNotice.qml")));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

} // namespace quorvane
