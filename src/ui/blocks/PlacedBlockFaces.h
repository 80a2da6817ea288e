// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

class Subscription;
class WorkspaceController;

// What the placed block views read of the workspace, one query per need, with
// blocks and sockets named by their ids as text. Reads only: the one write is
// a view's measured geometry, which the model keeps for the canvas's hit test.
// workspaceChanged follows the controller's workspace version, so bindings
// that read workspaceVersion are evaluated again after every edit.
class PlacedBlockFaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the game around its workspace controller.")
    Q_PROPERTY(qint64 workspaceVersion READ workspaceVersion NOTIFY workspaceChanged)

public:
    explicit PlacedBlockFaces(WorkspaceController& controller, QObject* parent = nullptr);
    ~PlacedBlockFaces() override;

    qint64 workspaceVersion() const;

    // The block's definition as a blockDefinitionData; undefined when the
    // block or its definition is unknown.
    Q_INVOKABLE QVariant definition(const QString& blockId) const;
    // The block connected to that socket of the block, when its definition is
    // known; "" otherwise, and the socket then shows as empty.
    Q_INVOKABLE QString childBlock(const QString& blockId, const QString& socketId) const;
    // See displayLabel in BlockDisplayValue.h; "" for an unknown block.
    Q_INVOKABLE QString displayLabel(const QString& blockId) const;
    // The colour of the Color block's swatch; blue without a usable node.
    Q_INVOKABLE QColor swatchColor(const QString& blockId) const;
    Q_INVOKABLE bool isRootBlock(const QString& blockId) const;
    // Workspace coordinates.
    Q_INVOKABLE QPointF position(const QString& blockId) const;
    // Stores a measurement in canvas coordinates: the block's frame and the
    // frames of its empty sockets (socket id to rect). A measurement equal to
    // the stored one notifies no one.
    Q_INVOKABLE void recordFrames(const QString& blockId, const QRectF& frame, const QVariantMap& socketFrames);

signals:
    void workspaceChanged();

private:
    WorkspaceController& controller_;
    // Held by pointer: the model's signal header cannot follow Qt's `emit` macro.
    std::unique_ptr<Subscription> versionSubscription_;
};

} // namespace quorvane
