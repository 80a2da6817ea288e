// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventLoopWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace quorvane {

bool waitInEventLoop(const std::function<bool()>& condition, int milliseconds)
{
    if (condition())
        return true;
    const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    QEventLoop loop;
    QTimer check;
    bool held = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        // A loop nested in the probe's own call leaves objects the game let
        // go at an outer level alive; the game's own loop would have
        // deleted them by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        held = condition();
        if (held || deadline.hasExpired())
            loop.quit();
    });
    check.start(10);
    loop.exec();
    return held;
}

} // namespace quorvane
