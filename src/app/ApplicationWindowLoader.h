// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QQuickWindow>

#include <filesystem>
#include <memory>
#include <optional>

class QQmlApplicationEngine;

namespace quorvane {

class LocalizedResource;
class QuorvaneAppBootstrap;
class RootNavigationAdapter;
class ScoreKeeperObject;

// Start-up shared by the game and the tests that open its window, so both run
// exactly the same path: surface format, import path, a network that serves
// only local files, the window's own objects (the localizer and the
// navigation) and the main QML file.
class ApplicationWindowLoader {
public:
    // Must run after QGuiApplication exists and before any window is created:
    // Quick 3D needs its ideal surface format in place first, and every text
    // the game's own font families.
    static void prepareGraphics();
    // The window at the size it asks for where the screen has room for it,
    // else at the screen's available area (what panels and docks leave
    // free), never below its minimum; centred in that area.
    static void fitToScreen(QQuickWindow& window);

    // Without a bootstrap (a test host) the window stays empty.
    // progressFolder: the game's data folder when absent.
    explicit ApplicationWindowLoader(QuorvaneAppBootstrap* bootstrap = nullptr,
                                     std::optional<std::filesystem::path> progressFolder = std::nullopt);
    // Closes the window it loaded, if still there, before the window's own
    // objects go: the window's views read them to the last.
    ~ApplicationWindowLoader();

    // Loads the main window into the engine and shows it, fitted to the
    // screen's available area; returns null (after printing the QML errors)
    // when the window cannot be created. Once per loader.
    QQuickWindow* load(QQmlApplicationEngine& engine);

    RootNavigationAdapter* navigation() const noexcept { return navigation_.get(); }

private:
    QuorvaneAppBootstrap* bootstrap_;
    std::optional<std::filesystem::path> progressFolder_;
    std::unique_ptr<LocalizedResource> localizer_;
    std::unique_ptr<RootNavigationAdapter> navigation_;
    std::unique_ptr<ScoreKeeperObject> scoreKeeper_;
    QPointer<QQuickWindow> window_;
};

} // namespace quorvane
