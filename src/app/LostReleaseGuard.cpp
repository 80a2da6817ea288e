// SPDX-License-Identifier: GPL-3.0-or-later
#include "LostReleaseGuard.h"

#include <QMouseEvent>
#include <QQuickWindow>

namespace quorvane {

void LostReleaseGuard::install(QQuickWindow& window)
{
    new LostReleaseGuard(window);
}

LostReleaseGuard::LostReleaseGuard(QQuickWindow& window)
    : QObject(&window)
{
    window.installEventFilter(this);
}

bool LostReleaseGuard::eventFilter(QObject*, QEvent* event)
{
    // Only presses from the window system: a view replaying a press it
    // delayed (a flickable's press delay) means its grab.
    if (event->type() != QEvent::MouseButtonPress || !event->spontaneous())
        return false;
    auto* press = static_cast<QMouseEvent*>(event);
    // With another button held, a grab may be that button's own drag.
    if (press->buttons() != press->button() || press->pointCount() != 1)
        return false;
    const QEventPoint& point = press->point(0);
    if (press->exclusiveGrabber(point))
        press->setExclusiveGrabber(point, nullptr);
    if (!press->passiveGrabbers(point).isEmpty())
        press->clearPassiveGrabbers(point);
    return false;
}

} // namespace quorvane
