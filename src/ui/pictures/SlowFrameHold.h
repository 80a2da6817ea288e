// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// Keeps the interface thread from waiting on the render thread while it
// draws the first frame of content known to be slow to draw once (a
// software renderer compiling its shaders, for seconds). In Qt's threaded
// render loop a frame begun while the render thread draws makes the
// interface thread wait, at that frame's synchronisation, until the drawing
// is done, and the first synchronisation of new 3D views and layers asks
// for another frame straight away: the window would answer nothing
// meanwhile. A frame is begun so on two roads: an update request (anything
// asking for a frame, the frame's own synchronisation included) and an
// expose (the window system asking for part of the window to be drawn
// again, as when another window passing over it goes), which the render
// loop answers with a frame at once, and waits until that is drawn. So,
// from its making (or from `window` being set) until the first frame begun
// since has been swapped, an update request or an expose of the still shown
// window that comes from that frame's synchronisation to its end is held,
// and a frame is asked for once it ends. Other frames are left alone, and
// so are exposes that show or hide the window. With `everyFrame` set, every
// frame is held so, one after another; unset, the frame being drawn is
// still held to its end, and set again, the next frame is watched again.
// Made and used on the interface thread.
class SlowFrameHold : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool everyFrame READ everyFrame WRITE setEveryFrame NOTIFY everyFrameChanged)
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)

public:
    explicit SlowFrameHold(QObject* parent = nullptr);
    ~SlowFrameHold() override;

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    bool everyFrame() const noexcept { return everyFrame_; }
    void setEveryFrame(bool everyFrame);
    // Until the slow frame is swapped.
    bool holding() const noexcept { return watching_; }

signals:
    void windowChanged();
    void everyFrameChanged();
    void holdingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FrameState;

    void watch();
    void stop();
    void frameEnded();
    void askHeldFrame();

    QPointer<QQuickWindow> window_;
    std::shared_ptr<FrameState> state_;
    QList<QMetaObject::Connection> connections_;
    bool everyFrame_ = false;
    bool watching_ = false;
    bool held_ = false;
    // Whether the window was shown at the last expose seen.
    bool exposed_ = false;
};

} // namespace quorvane
