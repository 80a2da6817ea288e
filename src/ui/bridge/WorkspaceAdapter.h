// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelHeaders.h"
#include "PlacedBlockAdapter.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quorvane {

// The workspace controller as QML sees it: its versions, counters and
// viewport as properties, its operations as methods that forward to it and
// return its result.
//
// Each change signal is emitted exactly when the controller's observed
// property notifies, inside the controller's write: never for a write the
// controller keeps silent, never by polling. The viewport notifies on every
// write, equal or not, and so does viewportChanged. A reaction that edits the
// workspace belongs on a later turn (a queued connection), not in the slot.
//
// Identifiers travel as their 36-character text; an operation handed text
// that is not an identifier prints a warning and does nothing (false where it
// answers). The block views' reads answer an unknown block quietly with an
// empty value: a view may ask once more while its block is being removed.
// The controller must outlive the adapter.
class WorkspaceAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The game's session provides the workspace.")
    Q_PROPERTY(qint64 workspaceVersion READ workspaceVersion NOTIFY workspaceVersionChanged)
    Q_PROPERTY(qint64 astVersion READ astVersion NOTIFY astVersionChanged)
    Q_PROPERTY(qint64 blockCount READ blockCount NOTIFY blockCountChanged)
    Q_PROPERTY(qint64 userConnectCounter READ userConnectCounter NOTIFY userConnectCounterChanged)
    Q_PROPERTY(qint64 userDisconnectCounter READ userDisconnectCounter NOTIFY userDisconnectCounterChanged)
    Q_PROPERTY(QPointF viewportOffset READ viewportOffset NOTIFY viewportChanged)
    Q_PROPERTY(double viewportScale READ viewportScale NOTIFY viewportChanged)
    Q_PROPERTY(QSizeF viewportSize READ viewportSize NOTIFY viewportSizeChanged)

public:
    explicit WorkspaceAdapter(WorkspaceController& controller, QObject* parent = nullptr);
    ~WorkspaceAdapter() override;

    WorkspaceController& controller() const noexcept { return controller_; }

    qint64 workspaceVersion() const;
    qint64 astVersion() const;
    qint64 blockCount() const;
    qint64 userConnectCounter() const;
    qint64 userDisconnectCounter() const;
    QPointF viewportOffset() const;
    double viewportScale() const;
    QSizeF viewportSize() const;

    // --- Blocks
    Q_INVOKABLE void moveBlock(const QString& blockId, QPointF position);
    Q_INVOKABLE void setBlockPosition(const QString& blockId, QPointF position);
    Q_INVOKABLE void moveBlockFromTo(const QString& blockId, QPointF from, QPointF to);
    Q_INVOKABLE void removeBlock(const QString& blockId);
    Q_INVOKABLE void removeBlockTree(const QString& blockId);

    // --- Connections
    Q_INVOKABLE bool createConnection(const QString& childBlockId, const QString& childSocketId,
                                      const QString& parentBlockId, const QString& parentSocketId);
    Q_INVOKABLE void removeConnection(const QString& connectionId);
    Q_INVOKABLE bool detachBlock(const QString& blockId);

    // --- Values. colorName is a colour's raw value ("coral").
    Q_INVOKABLE bool setNumberValue(const QString& blockId, double value);
    Q_INVOKABLE bool setColorValue(const QString& blockId, const QString& colorName);

    // --- What the placed block views read: one adapter per block, made on
    // first ask and kept with this adapter, whose properties notify only when
    // that block's own state changes. Null for text that is not an
    // identifier; a block the document does not hold reads as not there.
    Q_INVOKABLE quorvane::PlacedBlockAdapter* placedBlock(const QString& blockId);

    // --- The same reads one at a time, for callers outside a binding (the
    // value picker, the tests). The block's definition as a blockDefinitionData; undefined when the
    // block or its definition is unknown.
    Q_INVOKABLE QVariant blockDefinition(const QString& blockId) const;
    // The block connected to that socket of the block, when its definition is
    // known; "" otherwise, and the socket then shows as empty.
    Q_INVOKABLE QString childBlock(const QString& blockId, const QString& socketId) const;
    // See displayLabel in BlockDisplayValue.h; "" for an unknown block.
    Q_INVOKABLE QString displayLabel(const QString& blockId) const;
    // The colour of the Color block's swatch; blue without a usable node.
    Q_INVOKABLE QColor swatchColor(const QString& blockId) const;
    // What the value picker reads: the editor a block gets, "number" or
    // "color" ("" for a block without a value or with an unknown definition),
    // and the number it starts from (0 without a usable Number node).
    Q_INVOKABLE QString valueEditorKind(const QString& blockId) const;
    Q_INVOKABLE double numberValue(const QString& blockId) const;
    Q_INVOKABLE bool isRootBlock(const QString& blockId) const;
    // Workspace coordinates.
    Q_INVOKABLE QPointF blockPosition(const QString& blockId) const;
    // The one write of the views: their measurement in canvas coordinates,
    // the block's frame and the frames of its empty sockets (socket id to
    // rect), kept by the block for the canvas's hit test. A measurement equal
    // to the stored one notifies no one.
    Q_INVOKABLE void recordFrames(const QString& blockId, const QRectF& frame, const QVariantMap& socketFrames);

    // Runs the undo checkpoint the session installed; false when none is.
    Q_INVOKABLE bool runUndoCheckpoint();

    // --- Viewport
    Q_INVOKABLE void updateViewportSize(QSizeF size);
    Q_INVOKABLE void pan(double dx, double dy);
    Q_INVOKABLE void zoom(double newScale, QPointF anchor);
    Q_INVOKABLE void resetViewport();
    Q_INVOKABLE void zoomToFit();

signals:
    void workspaceVersionChanged();
    void astVersionChanged();
    void blockCountChanged();
    void userConnectCounterChanged();
    void userDisconnectCounterChanged();
    void viewportChanged();
    void viewportSizeChanged();

private:
    // Hands every placed block adapter its block's state as the document now
    // holds it: one pass over the connections, then each block on its own.
    void refreshPlacedBlocks();
    // Who is plugged in where in the current document, worked out once per version.
    const SocketOccupancy& occupancy();
    QVariant definitionData(const std::optional<Uuid>& definitionID);
    void refreshPlacedBlock(PlacedBlockAdapter& placed, const SocketOccupancy& occupancy);

    WorkspaceController& controller_;
    std::vector<Subscription> subscriptions_;
    std::unordered_map<Uuid, PlacedBlockAdapter*> placedBlocks_; // children of this adapter
    std::unordered_map<Uuid, QVariant> definitionData_;         // by definition id
    std::optional<SocketOccupancy> occupancy_;
    std::int64_t occupancyVersion_ = 0;
};

} // namespace quorvane
