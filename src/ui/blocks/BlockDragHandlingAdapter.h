// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/bridge/ModelHeaders.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "editor/BlockDragHandling.h"

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// The press-and-drag of one placed block view, for QML: the view's gesture
// hands in its stages, this object keeps the drag state and resolves the
// release (see BlockDragHandling). It does nothing until both workspace and
// blockId are set.
//
// Reports, as the canvas takes them:
// - dragStateChanged(state, location): state is {dragging: false} or
//   {dragging: true, blockID, startPosition, currentPosition,
//   initialCanvasFrame, isChildBlock}; location is the pointer in canvas
//   coordinates, undefined with idle.
// - isOverTrash: a function taking a canvas point and answering whether it
//   lies over a deleting zone. Unset, no drop deletes; whoever sets it
//   handles droppedOnTrash(blockId) by removing the block's tree.
class BlockDragHandlingAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WorkspaceAdapter* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(QString blockId READ blockId WRITE setBlockId NOTIFY blockIdChanged)
    Q_PROPERTY(QJSValue isOverTrash READ isOverTrash WRITE setIsOverTrash NOTIFY isOverTrashChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)

public:
    explicit BlockDragHandlingAdapter(QObject* parent = nullptr);
    ~BlockDragHandlingAdapter() override;

    WorkspaceAdapter* workspace() const { return workspace_; }
    void setWorkspace(WorkspaceAdapter* workspace);
    QString blockId() const { return blockId_; }
    void setBlockId(const QString& blockId);
    QJSValue isOverTrash() const { return isOverTrash_; }
    void setIsOverTrash(const QJSValue& test);
    bool isDragging() const { return handling_ && handling_->isDragging(); }

    // The view has measured its block.
    Q_INVOKABLE void recordGeometry();
    // The gesture's handlers; points and sizes in canvas coordinates.
    Q_INVOKABLE void updateStartLocation();
    Q_INVOKABLE void firstStageChanged(bool pressed);
    Q_INVOKABLE void secondStageChanged(bool pressed);
    Q_INVOKABLE void dragChanged(bool pressed, QSizeF translation, QPointF location);
    Q_INVOKABLE void endedWithoutDrag();
    Q_INVOKABLE void endedWithDrag(QSizeF translation, QPointF location);
    Q_INVOKABLE void cancelled();

    // The QML form of a drag state, as dragStateChanged carries it.
    static QVariantMap dragStateData(const DragState& state);
    // Its inverse; anything without a dragging flag and a block identifier is idle.
    static DragState dragStateFromData(const QVariantMap& data);

signals:
    void workspaceChanged();
    void blockIdChanged();
    void isOverTrashChanged();
    void isDraggingChanged();
    void dragStateChanged(const QVariantMap& state, const QVariant& location);
    void droppedOnTrash(const QString& blockId);

private:
    void rebuild();
    // Runs a step of the gesture and announces a change of isDragging.
    template<class Step>
    void step(Step&& run);
    bool askIsOverTrash(Point point);

    WorkspaceAdapter* workspace_ = nullptr;
    QString blockId_;
    QJSValue isOverTrash_;
    std::unique_ptr<BlockDragHandling> handling_;
};

} // namespace quorvane
