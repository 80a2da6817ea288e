// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeapReturn.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QThreadPool>

#include <atomic>
#include <malloc.h>
#include <memory>

namespace quorvane {

namespace {

std::atomic<bool> trimPending{false};

} // namespace

void HeapReturn::afterFrames(QQuickWindow* window)
{
    if (!window || trimPending.exchange(true))
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto swaps = std::make_shared<std::atomic<int>>(0);
    // frameSwapped comes from the render thread, if there is one.
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [connection, swaps, target = QPointer<QQuickWindow>(window)] {
            const int swapped = ++*swaps;
            if (swapped > 2)
                return;
            if (swapped == 2)
                QObject::disconnect(*connection);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [swapped, target] {
                    if (swapped == 1 && target) {
                        // The second frame must come even where nothing moves.
                        target->update();
                        return;
                    }
                    // Off the interface thread: a trim walks every arena
                    // (70 ms, up to 200 ms, measured on a loaded machine).
                    // An allocation in the arena being trimmed waits for
                    // it; the rest goes on.
                    QThreadPool::globalInstance()->start([] {
                        malloc_trim(0);
                        trimPending = false;
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    window->update();
}

} // namespace quorvane
