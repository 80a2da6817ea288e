// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeapReturn.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <malloc.h>
#include <memory>

namespace quorvane {

namespace {

std::atomic<bool> trimPending{false};
std::atomic<int> trimRequests{0};

// A window that swaps no more frames (hidden, minimised, or one whose
// screen has gone for good) still gets its trim this long after the request.
constexpr int unswappedTrimMs = 1000;

// Starts the request's trim once, from whichever comes first: the second
// frame swapped or the time-out.
struct TrimRequest {
    std::atomic<bool> started{false};
    QMetaObject::Connection connection;

    void start()
    {
        if (started.exchange(true))
            return;
        QObject::disconnect(connection);
        // Off the interface thread: a trim walks every arena (70 ms, up to
        // 200 ms, measured on a loaded machine). An allocation in the arena
        // being trimmed waits for it; the rest goes on.
        QThreadPool::globalInstance()->start([] {
            malloc_trim(0);
            trimPending = false;
        });
    }
};

} // namespace

bool HeapReturn::pending()
{
    return trimPending.load();
}

int HeapReturn::requests()
{
    return trimRequests.load();
}

void HeapReturn::afterFrames(QQuickWindow* window)
{
    if (window)
        ++trimRequests;
    if (!window || trimPending.exchange(true))
        return;
    auto request = std::make_shared<TrimRequest>();
    auto swaps = std::make_shared<std::atomic<int>>(0);
    // frameSwapped comes from the render thread, if there is one.
    request->connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [request, swaps, target = QPointer<QQuickWindow>(window)] {
            const int swapped = ++*swaps;
            if (swapped > 2)
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [swapped, request, target] {
                    if (swapped == 1 && target) {
                        // The second frame must come even where nothing moves.
                        target->update();
                        return;
                    }
                    request->start();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    QTimer::singleShot(unswappedTrimMs, QCoreApplication::instance(), [request] { request->start(); });
    window->update();
}

} // namespace quorvane
