// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelHeaders.h"
#include "ui/bridge/PlacedBlockState.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// One block of the workspace as its placed view reads it. Each property
// notifies only when its own value changes: an edit elsewhere in the
// document wakes no view of this block. The workspace adapter makes one per
// block asked for and hands it the block's state after every edit (update);
// the position follows the block's own observed position, drags included.
//
// A block that leaves the document keeps its adapter, which then reads as
// not there: no definition, not a root block, "" as label, the blue swatch,
// no children. It reads the block again when an undo brings it back.
class PlacedBlockAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The workspace provides its placed blocks.")
    Q_PROPERTY(QString blockId READ blockId CONSTANT)
    Q_PROPERTY(bool exists READ exists NOTIFY existsChanged)
    // A blockDefinitionData; undefined when the block or its definition is unknown.
    Q_PROPERTY(QVariant definition READ definition NOTIFY definitionChanged)
    Q_PROPERTY(bool isRootBlock READ isRootBlock NOTIFY isRootBlockChanged)
    // Workspace coordinates.
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString displayLabel READ displayLabel NOTIFY displayLabelChanged)
    Q_PROPERTY(QColor swatchColor READ swatchColor NOTIFY swatchColorChanged)
    // Socket id to the id of the block plugged into it, filled sockets only.
    Q_PROPERTY(QVariantMap childBlocks READ childBlocks NOTIFY childBlocksChanged)

public:
    PlacedBlockAdapter(const Uuid& blockID, QObject* parent = nullptr);
    ~PlacedBlockAdapter() override;

    const Uuid& id() const noexcept { return id_; }
    QString blockId() const;
    bool exists() const { return state_.exists; }
    const QVariant& definition() const { return definition_; }
    bool isRootBlock() const { return state_.isRootBlock; }
    QPointF position() const { return position_; }
    const QString& displayLabel() const { return displayLabel_; }
    QColor swatchColor() const;
    const QVariantMap& childBlocks() const { return childBlocks_; }

    // The block as the document now holds it (null when it is missing), its
    // state and its definition's data. Notifies what changed, after storing
    // everything, so that each notification reads the new values throughout.
    void update(std::shared_ptr<WorkspaceBlock> block, PlacedBlockState state, QVariant definition);

signals:
    void existsChanged();
    void definitionChanged();
    void isRootBlockChanged();
    void positionChanged();
    void displayLabelChanged();
    void swatchColorChanged();
    void childBlocksChanged();

private:
    void followPosition();

    Uuid id_;
    std::shared_ptr<WorkspaceBlock> block_;
    PlacedBlockState state_;
    QVariant definition_;
    QPointF position_;
    QString displayLabel_;
    QVariantMap childBlocks_;
    Subscription positionSubscription_;
};

} // namespace quorvane
