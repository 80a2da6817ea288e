// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// Keeps an item that is no longer wanted alive until its window has swapped
// a frame drawn without it. A render thread may still be drawing the frame
// in flight when the interface lets go of an item; a 3D view destroyed then
// has its scene torn down under that drawing. So `kept` stays true after
// `wanted` turns false, until a frame synchronised after that moment has been
// swapped; the owner hides the item meanwhile. A window that is not shown
// draws nothing, so there the item goes at once.
class RetirementHold : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool wanted READ wanted WRITE setWanted NOTIFY wantedChanged)
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool kept READ kept NOTIFY keptChanged)
    Q_PROPERTY(bool retiring READ retiring NOTIFY keptChanged)

public:
    explicit RetirementHold(QObject* parent = nullptr);
    ~RetirementHold() override;

    bool wanted() const noexcept { return wanted_; }
    void setWanted(bool wanted);
    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    // Wanted, or still in a frame that may be drawing.
    bool kept() const noexcept { return wanted_ || retiring_; }
    // No longer wanted but still kept.
    bool retiring() const noexcept { return retiring_; }

signals:
    void wantedChanged();
    void windowChanged();
    void keptChanged();

private:
    struct FrameCounts;

    void watchWindow();
    void frameSwapped();
    void release();

    bool wanted_ = false;
    bool retiring_ = false;
    // The synchronisation count a frame must have reached, once swapped, for
    // the retiring item to be out of every frame.
    quint64 releaseAfterSync_ = 0;
    QPointer<QQuickWindow> window_;
    // Shared with the render thread's connections, which may outlive this.
    std::shared_ptr<FrameCounts> counts_;
    QMetaObject::Connection synced_;
    QMetaObject::Connection swapped_;
};

} // namespace quorvane
