// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/bridge/ModelHeaders.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "ui/canvas/CanvasDragTargeting.h"

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// The workspace canvas's drag feedback and its few decisions, for QML: the
// canvas feeds in its width, the block views' drag reports and the palette
// drag, and binds its block views to the targets (see CanvasDragTargeting).
// Does nothing until workspace is set.
//
// Socket targets are {blockID, socketID} maps of identifier texts, as the
// block views take them; absent ones are null. dragOverlayInfo is null or
// {blockID, centerX, centerY} in the zoomed layer's coordinates.
// targetingChanged follows every update that may have changed any of them.
class WorkspaceCanvasAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WorkspaceAdapter* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(double canvasWidth READ canvasWidth WRITE setCanvasWidth NOTIFY canvasWidthChanged)
    // A function of a canvas point: whether it lies over the palette.
    Q_PROPERTY(QJSValue isOverPalette READ isOverPalette WRITE setIsOverPalette NOTIFY isOverPaletteChanged)
    // The palette drag: the pointer in canvas coordinates (undefined when
    // none) and the identifier of the dragged definition ("" when none).
    Q_PROPERTY(QVariant paletteDragLocation READ paletteDragLocation WRITE setPaletteDragLocation NOTIFY
                   paletteDragChanged)
    Q_PROPERTY(QString paletteDragDefinitionId READ paletteDragDefinitionId WRITE setPaletteDragDefinitionId
                   NOTIFY paletteDragChanged)

    Q_PROPERTY(QVariantList acceptingSocketTargets READ acceptingSocketTargets NOTIFY targetingChanged)
    Q_PROPERTY(QVariantList rejectingSocketTargets READ rejectingSocketTargets NOTIFY targetingChanged)
    Q_PROPERTY(QVariant activeSocketTarget READ activeSocketTarget NOTIFY targetingChanged)
    Q_PROPERTY(QVariant ghostPreviewLabel READ ghostPreviewLabel NOTIFY targetingChanged)
    Q_PROPERTY(QVariant dragOverlayInfo READ dragOverlayInfo NOTIFY targetingChanged)
    Q_PROPERTY(QString draggedChildBlockID READ draggedChildBlockID NOTIFY targetingChanged)
    // A placed block, root or child, is being dragged.
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY targetingChanged)
    Q_PROPERTY(bool isTrashHighlighted READ isTrashHighlighted NOTIFY targetingChanged)
    Q_PROPERTY(bool paletteHighlighted READ paletteHighlighted NOTIFY targetingChanged)
    // {parentBlockID, socketID} of the socket a palette drop would fill, or null.
    Q_PROPERTY(QVariant paletteDropTarget READ paletteDropTarget NOTIFY targetingChanged)

public:
    explicit WorkspaceCanvasAdapter(QObject* parent = nullptr);
    ~WorkspaceCanvasAdapter() override;

    WorkspaceAdapter* workspace() const { return workspace_; }
    void setWorkspace(WorkspaceAdapter* workspace);
    double canvasWidth() const { return canvasWidth_; }
    void setCanvasWidth(double width);
    QJSValue isOverPalette() const { return isOverPalette_; }
    void setIsOverPalette(const QJSValue& test);
    QVariant paletteDragLocation() const { return paletteDragLocation_; }
    void setPaletteDragLocation(const QVariant& location);
    QString paletteDragDefinitionId() const { return paletteDragDefinitionId_; }
    void setPaletteDragDefinitionId(const QString& definitionId);

    QVariantList acceptingSocketTargets() const;
    QVariantList rejectingSocketTargets() const;
    QVariant activeSocketTarget() const;
    QVariant ghostPreviewLabel() const;
    QVariant dragOverlayInfo() const;
    QString draggedChildBlockID() const;
    bool isDragging() const;
    bool isTrashHighlighted() const;
    bool paletteHighlighted() const;
    QVariant paletteDropTarget() const;

    // A block view's report, as BlockDragHandlingAdapter.dragStateChanged carries it.
    Q_INVOKABLE void updateDragInCanvas(const QVariantMap& state, const QVariant& location);
    Q_INVOKABLE bool isPointOverTrash(QPointF point) const;
    // Stores the size in the controller when it is more than a point each
    // way and differs from the stored one.
    Q_INVOKABLE void reportCanvasSize(QSizeF size);
    // Where the ripple of a block just added from the palette goes, in layer
    // coordinates: {x, y, width, height} of the block, or null while the
    // block is no root block, unknown or not yet measured.
    Q_INVOKABLE QVariant placementFrame(const QString& blockId) const;
    // Moves a root block that its last measurement shows partly outside the
    // canvas back into view (see CanvasPlacement); true when it moved. An
    // unknown, nested or unmeasured block stays.
    Q_INVOKABLE bool keepInView(const QString& blockId);
    // The root block of the tree the block sits in (the block itself when it
    // is a root); empty for an unknown block.
    Q_INVOKABLE QString rootBlockOf(const QString& blockId) const;

signals:
    void workspaceChanged();
    void canvasWidthChanged();
    void isOverPaletteChanged();
    void paletteDragChanged();
    void targetingChanged();

private:
    void updatePaletteDrag();

    WorkspaceAdapter* workspace_ = nullptr;
    double canvasWidth_ = 0;
    QJSValue isOverPalette_;
    QVariant paletteDragLocation_;
    QString paletteDragDefinitionId_;
    std::unique_ptr<CanvasDragTargeting> targeting_;
};

} // namespace quorvane
