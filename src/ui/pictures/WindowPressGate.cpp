// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPressGate.h"

#include "XcbServerStamp.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickWindow>

#include <algorithm>

namespace quorvane {

// Numbers each change of a window's screen and drops mouse presses until that change is shown.
// awaitPresentation() raises the count on the interface thread, frameSynchronised() notes the
// count a frame took in, and frameSwapped() passes it on: straight to the presented count, or
// through a request whose stamp nativeEventFilter() picks up. eventFilter() then judges presses by
// those counts and times. The counts that cross threads are atomic, and the list of awaited stamps
// is locked.
WindowPressGate& WindowPressGate::of(QQuickWindow& window)
{
    if (auto* gate = window.findChild<WindowPressGate*>(QString(), Qt::FindDirectChildrenOnly))
        return *gate;
    return *new WindowPressGate(window);
}

WindowPressGate::WindowPressGate(QQuickWindow& window)
    : QObject(&window)
    , window_(window)
    , stamp_(XcbServerStamp::forApplication())
{
    window.installEventFilter(this);
    if (stamp_)
        QCoreApplication::instance()->installNativeEventFilter(this);
    // Direct, so the count is read while the interface thread still waits; a queued call could
    // take in a change made after the frame was synchronised.
    connect(&window, &QQuickWindow::afterSynchronizing, this, [this] { frameSynchronised(); }, Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, [this] { frameSwapped(); }, Qt::DirectConnection);
}

WindowPressGate::~WindowPressGate()
{
    if (stamp_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowPressGate::awaitPresentation()
{
    if (stamp_)
        stamp_->setWindow(window_);
    ++asked_;
    window_.update();
}

bool WindowPressGate::awaitsPresentation() const
{
    return presented_.load() < asked_.load();
}

// Render thread, the interface thread waiting: what was changed before is in this frame.
void WindowPressGate::frameSynchronised()
{
    synchronised_ = asked_.load();
}

// Render thread: the frame is on screen.
void WindowPressGate::frameSwapped()
{
    const quint64 shown = synchronised_.load();
    if (!stamp_) {
        presented_ = std::max(presented_.load(), shown);
        return;
    }
    // A frame with no new change needs no stamp: with 3 already stamped, another frame showing 3
    // stops here.
    if (shown <= stamped_)
        return;
    stamped_ = shown;
    // The lock spans both the push and the request, so a stamp finds its number in the list
    // however soon it arrives.
    const std::lock_guard lock(stampsMutex_);
    stampsAwaited_.push_back(shown);
    stamp_->request();
}

bool WindowPressGate::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    if (const std::optional<quint32> press = stamp_->pressIn(message)) {
        // A ring of 32 times: the 33rd press overwrites the first.
        serverPresses_[serverPressCount_ % serverPresses_.size()] = *press;
        ++serverPressCount_;
    } else if (const std::optional<quint32> stamp = stamp_->stampIn(message)) {
        const std::lock_guard lock(stampsMutex_);
        if (!stampsAwaited_.empty()) {
            presented_ = stampsAwaited_.front();
            stampsAwaited_.pop_front();
            presentedAt_ = *stamp;
        }
    }
    return false;
}

bool WindowPressGate::madeBeforePresentation(const QMouseEvent& press) const
{
    if (awaitsPresentation())
        return true;
    if (!presentedAt_)
        return false;
    // Cut to 32 bits like the server's time. With the swap at 4294967290 and a press at 5, the
    // difference below is 11, so the press counts as later.
    const auto made = static_cast<quint32>(press.timestamp());
    // Until the ring has filled, its unused slots hold 0 and are left out of the search.
    const auto known = serverPresses_.begin() + std::min(serverPressCount_, serverPresses_.size());
    if (std::find(serverPresses_.begin(), known, made) == known)
        return false;
    // The server's milliseconds wrap after 49 days: compared as a difference.
    // A press in the swap's own millisecond cannot have answered it.
    return static_cast<qint32>(made - *presentedAt_) <= 0;
}

bool WindowPressGate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& press = static_cast<const QMouseEvent&>(*event);
        const bool drop = madeBeforePresentation(press);
        // Set or cleared on each press, so a mark left by an earlier press whose release never
        // came does not swallow this one's release.
        dropped_.setFlag(press.button(), drop);
        return drop;
    }
    // The second press of a double click comes as a press, then this.
    case QEvent::MouseButtonDblClick: {
        const auto& press = static_cast<const QMouseEvent&>(*event);
        return dropped_.testFlag(press.button()) || madeBeforePresentation(press);
    }
    case QEvent::MouseButtonRelease: {
        const auto& release = static_cast<const QMouseEvent&>(*event);
        if (!dropped_.testFlag(release.button()))
            return false;
        dropped_ &= ~Qt::MouseButtons(release.button());
        return true;
    }
    default:
        return false;
    }
}

} // namespace quorvane
