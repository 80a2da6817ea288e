// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameLog.h"
#include "ProbePace.h"

#include <QPoint>
#include <QQmlApplicationEngine>
#include <QRectF>

#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace quorvane {

class ApplicationWindowLoader;
class QuorvaneAppBootstrap;
class RootNavigationAdapter;

// The game's window in this process, started exactly as the game starts it
// (bootstrap, loader, main QML file), with its frames logged from the first,
// and the few means of finding and clicking its items that the measurements
// need. Items are found by object name among those shown.
class GameWindow {
public:
    GameWindow();
    ~GameWindow();

    QQuickWindow* window() const { return window_; }
    RootNavigationAdapter* navigation() const;
    FrameLog& frames() { return *frames_; }

    QQuickItem* find(const QString& name) const;
    static QQuickItem* findShown(QQuickItem* root, const QString& name);
    static bool isShown(const QQuickItem* item);
    static QRectF sceneRect(const QQuickItem* item);

    // Waits (events running) until the test holds; false on timeout.
    static bool waitUntil(const std::function<bool()>& test,
                          int milliseconds = ProbePace::giveUpMilliseconds());
    // Waits until the named item is shown, enabled and fully opaque, and
    // stands still between two looks.
    bool waitUntilSettled(const QString& name, int milliseconds = ProbePace::giveUpMilliseconds());
    // Waits until the window shows its latest change of screen: the game
    // drops a press made before, as one the player made on the screen before.
    bool waitUntilShown();
    // The moment of the click, on the frame log's clock, taken once the
    // window shows its latest change.
    double clickAt(QPoint point);
    // The left button alone, pressed (once the latest change shows) or let
    // go at the point; the moment of each.
    double pressAt(QPoint point);
    double releaseAt(QPoint point);
    double click(const QString& name);

private:
    std::unique_ptr<QuorvaneAppBootstrap> bootstrap_;
    std::unique_ptr<ApplicationWindowLoader> loader_;
    QQmlApplicationEngine engine_;
    QQuickWindow* window_ = nullptr;
    std::unique_ptr<FrameLog> frames_;
};

} // namespace quorvane
