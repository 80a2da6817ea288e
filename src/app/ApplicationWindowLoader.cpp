// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationWindowLoader.h"

#include "LocalOnlyNetworkAccessManagerFactory.h"
#include "LocalizedResource.h"
#include "QuorvaneAppBootstrap.h"
#include "RootNavigationAdapter.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QUrl>
#include <QtQuick3D/qquick3d.h>

namespace quorvane {

void ApplicationWindowLoader::prepareSurfaceFormat()
{
    QSurfaceFormat::setDefaultFormat(QQuick3D::idealSurfaceFormat());
}

ApplicationWindowLoader::ApplicationWindowLoader(QuorvaneAppBootstrap* bootstrap,
                                                 std::optional<std::filesystem::path> progressFolder)
    : bootstrap_(bootstrap)
    , progressFolder_(std::move(progressFolder))
{
}

ApplicationWindowLoader::~ApplicationWindowLoader() = default;

QQuickWindow* ApplicationWindowLoader::load(QQmlApplicationEngine& engine)
{
    // The QML modules are compiled into the binary; their qmldir files live
    // under the resource root.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Stateless, and outlives every engine and the threads that ask it.
    static LocalOnlyNetworkAccessManagerFactory localOnlyNetwork;
    engine.setNetworkAccessManagerFactory(&localOnlyNetwork);
    if (bootstrap_ && !navigation_) {
        localizer_ = std::make_unique<LocalizedResource>(bootstrap_->localeStore());
        GameCenterAdapter* gameCenter = bootstrap_->gameCenter();
        navigation_ = std::make_unique<RootNavigationAdapter>(
            *localizer_, &bootstrap_->musicPlayer(), gameCenter ? &gameCenter->service() : nullptr, progressFolder_);
        navigation_->addUnreadableFile(bootstrap_->scoreFileKeptAside(), bootstrap_->scoreFileUntouched());
        engine.setInitialProperties({
            {QStringLiteral("navigation"), QVariant::fromValue(navigation_.get())},
            {QStringLiteral("localizer"), QVariant::fromValue(localizer_.get())},
            {QStringLiteral("localeStore"), QVariant::fromValue(&bootstrap_->localeStore())},
            {QStringLiteral("motionPreference"), QVariant::fromValue(&bootstrap_->motionPreference())},
            {QStringLiteral("musicPlayer"), QVariant::fromValue(&bootstrap_->musicPlayer())},
        });
    }
    engine.load(QUrl(QStringLiteral("qrc:/Quorvane/App/Main.qml")));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

} // namespace quorvane
