// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class QMouseEvent;
class QQuickWindow;

namespace quorvane {

class XcbServerStamp;

// A press acts on what was on screen when it was made. When a window's
// screen changes (a screen held in front lets the next one show, a page
// changes), awaitPresentation() drops every mouse press (and its release)
// until the first frame showing the change has been swapped, and, on X11,
// any press delivered later but made before that swap: a busy interface
// thread hands queued presses over after the change, and the player made
// them looking at the screen before it. A press's time is the X server's,
// and so is the swap's (the server stamps a request sent right after it),
// so the two compare however late the interface thread handles either.
// Elsewhere only the presses handled before the swap are dropped.
class WindowPressGate : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // The window's gate, made on first use; it lives as long as the window.
    static WindowPressGate& of(QQuickWindow& window);
    ~WindowPressGate() override;

    // Interface thread.
    void awaitPresentation();
    // Whether a change is still to be shown.
    bool awaitsPresentation() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit WindowPressGate(QQuickWindow& window);

    bool madeBeforePresentation(const QMouseEvent& press) const;
    void frameSynchronised();
    void frameSwapped();

    QQuickWindow& window_;
    std::unique_ptr<XcbServerStamp> stamp_;

    // Changes asked to be shown, counted; the last one a frame took in (the
    // render thread reads the count while the interface thread waits), and
    // the last one known to be on screen.
    std::atomic<quint64> asked_ = 0;
    std::atomic<quint64> synchronised_ = 0;
    std::atomic<quint64> presented_ = 0;
    // Render thread: the last change whose swap was stamped.
    quint64 stamped_ = 0;
    // The changes whose stamps are on their way, in the order asked.
    std::mutex stampsMutex_;
    std::deque<quint64> stampsAwaited_;
    // The server's time of the last change's swap.
    std::optional<quint32> presentedAt_;
    // The server's times of the latest presses it sent: presses from
    // elsewhere (a test's, an input method's) carry no time of the server.
    std::array<quint32, 32> serverPresses_{};
    std::size_t serverPressCount_ = 0;
    // Buttons whose press was dropped, so that their release is too.
    Qt::MouseButtons dropped_;
};

} // namespace quorvane
