// SPDX-License-Identifier: GPL-3.0-or-later
#include "RetirementHold.h"

#include "HeapReturn.h"

#include <QCoreApplication>

#include <atomic>

namespace quorvane {

struct RetirementHold::FrameCounts {
    // Written on the render thread, read on the interface thread.
    std::atomic<quint64> synced{0};
    std::atomic<quint64> swapped{0};
    // Only touched on the interface thread; null once the hold is gone.
    RetirementHold* owner = nullptr;
};

RetirementHold::RetirementHold(QObject* parent)
    : QObject(parent)
    , counts_(std::make_shared<FrameCounts>())
{
    counts_->owner = this;
}

RetirementHold::~RetirementHold()
{
    counts_->owner = nullptr;
    QObject::disconnect(synced_);
    QObject::disconnect(swapped_);
}

void RetirementHold::setWanted(bool wanted)
{
    if (wanted_ == wanted)
        return;
    const bool wasRetiring = retiring_;
    wanted_ = wanted;
    if (wanted) {
        retiring_ = false;
    } else if (window_ && window_->isVisible()) {
        // The interface thread is not inside a synchronisation here: every
        // frame synchronised so far may still show the item, the next one
        // will not.
        retiring_ = true;
        releaseAfterSync_ = counts_->synced.load() + 1;
        window_->update();
    }
    emit wantedChanged();
    // Wanted turning false while the item stays kept still changes `retiring`.
    if (retiring_ != wasRetiring || !retiring_)
        emit keptChanged();
}

void RetirementHold::setWindow(QQuickWindow* window)
{
    if (window_ == window)
        return;
    QObject::disconnect(synced_);
    QObject::disconnect(swapped_);
    window_ = window;
    watchWindow();
    // Frames of another window say nothing about the old one's drawing,
    // which stopped with it.
    if (retiring_)
        release();
    emit windowChanged();
}

void RetirementHold::watchWindow()
{
    if (!window_)
        return;
    std::shared_ptr<FrameCounts> counts = counts_;
    counts->synced = 0;
    counts->swapped = 0;
    // Both signals come from the render thread, if there is one; the
    // interface thread waits during the synchronisation, so the count it
    // reads afterwards includes it.
    synced_ = connect(window_, &QQuickWindow::afterSynchronizing, window_,
                      [counts] { counts->synced.fetch_add(1); }, Qt::DirectConnection);
    swapped_ = connect(
        window_, &QQuickWindow::frameSwapped, window_,
        [counts] {
            counts->swapped.store(counts->synced.load());
            // The application outlives every hold; the weak pointer tells
            // whether this one still stands.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak = std::weak_ptr<FrameCounts>(counts)] {
                    if (const auto alive = weak.lock(); alive && alive->owner)
                        alive->owner->frameSwapped();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void RetirementHold::frameSwapped()
{
    if (retiring_ && counts_->swapped.load() >= releaseAfterSync_)
        release();
}

void RetirementHold::release()
{
    retiring_ = false;
    emit keptChanged();
    // The item is destroyed now; what it held is given back once it is gone.
    HeapReturn::afterFrames(window_);
}

} // namespace quorvane
