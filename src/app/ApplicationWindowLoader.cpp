// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationWindowLoader.h"

#include "LocalOnlyNetworkAccessManagerFactory.h"
#include "LocalizedResource.h"
#include "LostReleaseGuard.h"
#include "QuorvaneAppBootstrap.h"
#include "RootNavigationAdapter.h"
#include "ui/feedback/AudioOutputGate.h"
#include "ui/pictures/WindowPressGate.h"
#include "ui/scores/ScoreKeeperObject.h"
#include "ui/style/ButtonAccessibility.h"
#include "ui/style/FontFamilies.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QSurfaceFormat>
#include <QUrl>

#include <algorithm>
#include <QtQuick3D/qquick3d.h>

namespace quorvane {

void ApplicationWindowLoader::fitToScreen(QQuickWindow& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.size().boundedTo(area.size()).expandedTo(window.minimumSize());
    window.resize(size);
    window.setPosition(area.x() + std::max(0, (area.width() - size.width()) / 2),
                       area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void ApplicationWindowLoader::prepareGraphics()
{
    QSurfaceFormat::setDefaultFormat(QQuick3D::idealSurfaceFormat());
    FontFamilies::install();
}

ApplicationWindowLoader::ApplicationWindowLoader(QuorvaneAppBootstrap* bootstrap,
                                                 std::optional<std::filesystem::path> progressFolder)
    : bootstrap_(bootstrap)
    , progressFolder_(std::move(progressFolder))
{
}

ApplicationWindowLoader::~ApplicationWindowLoader()
{
    // The engine may outlive this loader (main() makes the engine first), and
    // its window's bindings would then read a navigation already gone.
    delete window_.data();
}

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
        navigation_->addHardLinkedFile(bootstrap_->scoreFileHardLinked());
        if (LocalGameCenter* scores = bootstrap_->localScores())
            scoreKeeper_ = std::make_unique<ScoreKeeperObject>(*scores);
        engine.setInitialProperties({
            {QStringLiteral("navigation"), QVariant::fromValue(navigation_.get())},
            {QStringLiteral("localizer"), QVariant::fromValue(localizer_.get())},
            {QStringLiteral("localeStore"), QVariant::fromValue(&bootstrap_->localeStore())},
            {QStringLiteral("motionPreference"), QVariant::fromValue(&bootstrap_->motionPreference())},
            {QStringLiteral("musicPlayer"), QVariant::fromValue(&bootstrap_->musicPlayer())},
            {QStringLiteral("scoreKeeper"), QVariant::fromValue(scoreKeeper_.get())},
        });
    }
    ButtonAccessibility::install();
    // GStreamer starts while the window is made when the start-up video
    // shows: its output, made with the window, would otherwise start it (its
    // plugins scanned afresh, on a new player's machine) on this thread.
    // Otherwise it starts once the first frame is on screen, so that it does
    // not compete with the window's start.
    if (bootstrap_ && navigation_ && navigation_->startsWithVideo())
        bootstrap_->mediaBackendWarmUp().start();
    engine.load(QUrl(QStringLiteral("qrc:/Quorvane/App/Main.qml")));
    const auto roots = engine.rootObjects();
    window_ = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.last());
    if (window_) {
        LostReleaseGuard::install(*window_);
        // Judges presses against the screens shown, from the first one on.
        WindowPressGate::of(*window_);
        fitToScreen(*window_);
        window_->show();
        // Once the first frame is on screen: GStreamer, if not started yet,
        // and the sound output's check, so that the first level's music
        // finds the answer ready.
        if (QuorvaneAppBootstrap* bootstrap = bootstrap_) {
            QObject::connect(
                window_, &QQuickWindow::frameSwapped, bootstrap,
                [bootstrap] {
                    bootstrap->mediaBackendWarmUp().start();
                    AudioOutputGate::instance().check();
                },
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        }
    }
    return window_;
}

} // namespace quorvane
