// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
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
//
// Then, if the item's 3D views draw any node, the nodes are taken out of
// their scenes first (SceneRelease) and the item goes only once a frame
// synchronised after that has been swapped: what the renderer keeps for
// them is let go while their views still stand. An item wanted again by
// then has lost its scenes: it is let go at once (no frame draws it any
// more) and a fresh one is made in its place.
class RetirementHold : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool wanted READ wanted WRITE setWanted NOTIFY wantedChanged)
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    // The item kept, whose 3D views' nodes are taken out before it goes.
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool kept READ kept NOTIFY keptChanged)
    Q_PROPERTY(bool retiring READ retiring NOTIFY keptChanged)

public:
    explicit RetirementHold(QObject* parent = nullptr);
    ~RetirementHold() override;

    bool wanted() const noexcept { return wanted_; }
    void setWanted(bool wanted);
    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);
    // Wanted, or still in a frame that may be drawing, or still letting go
    // of its scenes. False for a moment when an item that has lost its
    // scenes is wanted again, so that its owner makes a fresh one.
    bool kept() const noexcept { return (wanted_ && !renewing_) || retiring(); }
    // No longer wanted but still kept.
    bool retiring() const noexcept { return stage_ != Stage::None; }

signals:
    void wantedChanged();
    void windowChanged();
    void itemChanged();
    void keptChanged();

private:
    struct FrameCounts;

    enum class Stage {
        // Wanted, or gone.
        None,
        // Hidden; a frame in flight may still draw it.
        OutOfFrames,
        // In no frame; its nodes are out of their scenes, to be cleaned up
        // by a frame synchronised after that.
        ScenesReleased,
    };

    void watchWindow();
    void frameSwapped();
    // Waits for a frame synchronised from now on to be swapped.
    void awaitNextFrame();
    void release();

    bool wanted_ = false;
    bool renewing_ = false;
    Stage stage_ = Stage::None;
    QPointer<QQuickItem> item_;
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
