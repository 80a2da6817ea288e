// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QQmlApplicationEngine;
class QQuickWindow;

namespace quorvane {

// Start-up shared by the game and the tests that open its window, so both run
// exactly the same path: surface format, import path and the main QML file.
class ApplicationWindowLoader {
public:
    // Must run after QGuiApplication exists and before any window is created:
    // Quick 3D needs its ideal surface format in place first.
    static void prepareSurfaceFormat();

    // Loads the main window into the engine; returns null (after printing the
    // QML errors) when the window cannot be created.
    static QQuickWindow* load(QQmlApplicationEngine& engine);
};

} // namespace quorvane
