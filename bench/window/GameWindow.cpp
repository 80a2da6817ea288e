// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameWindow.h"

#include "ApplicationWindowLoader.h"
#include "EventLoopWait.h"
#include "QuorvaneAppBootstrap.h"
#include "RootNavigationAdapter.h"
#include "ui/pictures/WindowPressGate.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace quorvane {

// The loader is given a plain pointer to the bootstrap, so bootstrap_ must stay declared before
// loader_: it is then made first and destroyed last.
GameWindow::GameWindow()
    : bootstrap_(QuorvaneAppBootstrap::create(QuorvaneAppBootstrap::processEnvironment(),
                                              QuorvaneAppBootstrap::compiledInformationDictionary()))
    , loader_(std::make_unique<ApplicationWindowLoader>(bootstrap_.get()))
{
    // When no window comes back, frames_ stays null too: callers test window() before they use
    // frames() or find().
    window_ = loader_->load(engine_);
    // The first frame is rendered once the event loop runs: none is missed.
    if (window_)
        frames_ = std::make_unique<FrameLog>(window_);
}

// Defined here, where the types the header only declares are complete, as unique_ptr needs to
// delete them.
GameWindow::~GameWindow() = default;

RootNavigationAdapter* GameWindow::navigation() const
{
    return loader_->navigation();
}

bool GameWindow::isShown(const QQuickItem* item)
{
    // Each opacity is tested alone, not their product: two parents at 0.05 still pass. A null item
    // counts as shown.
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0.01)
            return false;
    return true;
}

// Depth first, a child before its own children; the first match wins, and root itself is not
// tested.
QQuickItem* GameWindow::findShown(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        // A hidden item rules out everything beneath it, so its subtree is skipped.
        if (!isShown(child))
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findShown(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* GameWindow::find(const QString& name) const
{
    return findShown(window_->contentItem(), name);
}

QRectF GameWindow::sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool GameWindow::waitUntil(const std::function<bool()>& test, int milliseconds)
{
    return waitInEventLoop(test, milliseconds);
}

bool GameWindow::waitUntilSettled(const QString& name, int milliseconds)
{
    // A place no item is expected at, so the first look does not count as standing still.
    QPointF last(-1e9, -1e9);
    return waitUntil(
        [&] {
            QQuickItem* item = find(name);
            if (!item || !item->isEnabled())
                return false;
            double opacity = 1;
            // A parent's fade shows on the item as well, so the opacities are multiplied up to the
            // root.
            for (const QQuickItem* each = item; each; each = each->parentItem())
                opacity *= each->opacity();
            const QPointF now = item->mapToScene(QPointF(0, 0));
            const bool still = now == last;
            last = now;
            return still && opacity > 0.99;
        },
        milliseconds);
}

bool GameWindow::waitUntilShown()
{
    const WindowPressGate& gate = WindowPressGate::of(*window_);
    return waitUntil([&] { return !gate.awaitsPresentation(); });
}

double GameWindow::clickAt(QPoint point)
{
    // The result is not looked at: after a timeout the click is made all the same.
    waitUntilShown();
    // Taken after the wait and before the event, so the figures leave out the wait but include the
    // click's own handling.
    const double moment = FrameLog::now();
    QTest::mouseClick(window_, Qt::LeftButton, {}, point);
    return moment;
}

double GameWindow::pressAt(QPoint point)
{
    waitUntilShown();
    const double moment = FrameLog::now();
    QTest::mousePress(window_, Qt::LeftButton, {}, point);
    return moment;
}

// Does not wait for the window as pressAt() does, so the caller alone decides how long the button
// is held.
double GameWindow::releaseAt(QPoint point)
{
    const double moment = FrameLog::now();
    QTest::mouseRelease(window_, Qt::LeftButton, {}, point);
    return moment;
}

double GameWindow::click(const QString& name)
{
    QQuickItem* item = find(name);
    // Zero means that no shown item has the name and nothing was clicked.
    return item ? clickAt(sceneRect(item).center().toPoint()) : 0;
}

} // namespace quorvane
