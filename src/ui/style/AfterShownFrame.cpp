// SPDX-License-Identifier: GPL-3.0-or-later
#include "AfterShownFrame.h"

#include "ui/pictures/WindowPressGate.h"

#include <QQuickWindow>
#include <QtDebug>

namespace quorvane {

AfterShownFrame::AfterShownFrame(QObject* parent)
    : QObject(parent)
{
    bound_.setSingleShot(true);
    connect(&bound_, &QTimer::timeout, this, &AfterShownFrame::runWaiting);
}

void AfterShownFrame::setItem(QQuickItem* item)
{
    if (item == item_)
        return;
    item_ = item;
    emit itemChanged();
}

void AfterShownFrame::run(const QJSValue& work)
{
    if (!work.isCallable()) {
        qWarning("AfterShownFrame: the work given is not a function");
        return;
    }
    works_.append(work);
    if (works_.size() > 1)
        return; // runs with the first, after the same frame
    emit waitingChanged();
    QQuickWindow* window = item_ ? item_->window() : nullptr;
    if (!window || !window->isExposed()) {
        QMetaObject::invokeMethod(this, &AfterShownFrame::runWaiting, Qt::QueuedConnection);
        return;
    }
    // The press is taken and the screen it was made on is on its way out:
    // no press counts until the frame showing the press is on screen, and
    // by then the work has begun (a screen it changes holds presses anew).
    WindowPressGate::of(*window).awaitPresentation();
    // Emitted on the render thread once the frame's state is taken, the
    // interface thread waiting meanwhile: queued, the work runs only after.
    frame_ = connect(window, &QQuickWindow::afterSynchronizing, this, &AfterShownFrame::runWaiting,
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
    bound_.start(maxWaitMilliseconds);
}

void AfterShownFrame::runWaiting()
{
    disconnect(frame_);
    bound_.stop();
    if (works_.isEmpty())
        return;
    const QList<QJSValue> works = std::exchange(works_, {});
    emit waitingChanged();
    for (QJSValue work : works) {
        const QJSValue result = work.call();
        if (result.isError())
            qWarning().noquote() << "AfterShownFrame:" << result.toString();
    }
}

} // namespace quorvane
